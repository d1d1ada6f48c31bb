#pragma once
#include "app/assets/ImageSet.h"

namespace Moss {

// The look every dialog shares (frames, buttons, slider, check box, text field); the map and
// hiscore screens use its buttons too.
struct DialogLook : ImageSet {
  Image* Dialog = nullptr;       // credits, in-game menu, options
  Image* SmallDialog = nullptr;  // the 351 x 274 dialogs
  Image* BigDialog = nullptr;    // player selection
  Image* HugeDialog = nullptr;   // help
  Image* Button = nullptr;       // and its pressed picture
  Image* ButtonPressed = nullptr;
  Image* SmallButton = nullptr;  // every other dialog text button
  Image* SmallButtonPressed = nullptr;
  Image* BigButton = nullptr;  // the in-game menu's first two buttons
  Image* BigButtonPressed = nullptr;
  Image* Slider = nullptr;
  Image* SliderThumb = nullptr;
  Image* Checkbox = nullptr;  // left half unticked, right half ticked
  Image* TextField = nullptr;
};

// On the loading thread: false at the first picture that is missing.
bool LoadDialogImages(MossAppBase& app, GameAssets& assets);
void FreeDialogImages(GameAssets& assets);

}  // namespace Moss

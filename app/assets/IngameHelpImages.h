#pragma once
#include "app/assets/ImageSet.h"

namespace Moss {

// The in-game help tip's own frame and Close button.
struct IngameHelpLook : ImageSet {
  Image* Frame = nullptr;
  Image* TinyButton = nullptr;
  Image* TinyButtonPressed = nullptr;
};

// On the loading thread: false at the first picture that is missing.
bool LoadIngameHelpImages(MossAppBase& app, GameAssets& assets);
void FreeIngameHelpImages(GameAssets& assets);

}  // namespace Moss

/*
 * Loads the frames, buttons and controls that the dialogs share, and frees them through the set's
 * record of filled slots.
 */
#include "app/assets/DialogImages.h"

#include "app/assets/GameAssets.h"

namespace Moss {

bool LoadDialogImages(MossAppBase& app, GameAssets& assets) {
  DialogLook& s = assets.DialogImages;
  // No grid is given, so each picture is a single cel. That includes the check box, whose two
  // states are halves of one picture and must be selected by whoever draws it.
  return s.Load(app, s.Dialog, "data/dialog") && s.Load(app, s.SmallDialog, "data/small_dialog") &&
         s.Load(app, s.BigDialog, "data/big_dialog") &&
         s.Load(app, s.HugeDialog, "data/huge_dialog") && s.Load(app, s.Button, "data/button") &&
         s.Load(app, s.ButtonPressed, "data/buttonp") &&
         s.Load(app, s.SmallButton, "data/small_button") &&
         s.Load(app, s.SmallButtonPressed, "data/small_buttonp") &&
         s.Load(app, s.BigButton, "data/big_button") &&
         s.Load(app, s.BigButtonPressed, "data/big_buttonp") &&
         s.Load(app, s.Slider, "data/slider") && s.Load(app, s.SliderThumb, "data/sliderthumb") &&
         s.Load(app, s.Checkbox, "data/checkbox") && s.Load(app, s.TextField, "data/textfield");
}

void FreeDialogImages(GameAssets& assets) { assets.DialogImages.FreeAll(); }

}  // namespace Moss

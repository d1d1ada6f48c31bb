/*
 * Loads the help tip's frame and its button's two states as single cels, and frees them through
 * the set's slot record.
 */
#include "app/assets/IngameHelpImages.h"

#include "app/assets/GameAssets.h"

namespace Moss {

bool LoadIngameHelpImages(MossAppBase& app, GameAssets& assets) {
  IngameHelpLook& s = assets.IngameHelpImages;
  return s.Load(app, s.Frame, "data/ighelpdialog") &&
         s.Load(app, s.TinyButton, "data/tiny_button") &&
         s.Load(app, s.TinyButtonPressed, "data/tiny_buttonp");
}

void FreeIngameHelpImages(GameAssets& assets) { assets.IngameHelpImages.FreeAll(); }

}  // namespace Moss

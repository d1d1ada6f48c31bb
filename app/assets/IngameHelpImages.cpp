#include "app/assets/IngameHelpImages.h"

namespace Moss {

IngameHelpLook TheIngameHelpLook;

bool LoadIngameHelpImages(MossAppBase& app) {
  IngameHelpLook& s = TheIngameHelpLook;
  return s.Load(app, s.Frame, "data/ighelpdialog") &&
         s.Load(app, s.TinyButton, "data/tiny_button") &&
         s.Load(app, s.TinyButtonPressed, "data/tiny_buttonp");
}

void FreeIngameHelpImages() { TheIngameHelpLook.FreeAll(); }

}  // namespace Moss

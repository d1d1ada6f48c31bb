#include "app/assets/FrogImages.h"

namespace Moss {

FrogImageSet FrogImages;

bool LoadFrogImages(MossAppBase& app) {
  FrogImageSet& s = FrogImages;
  return s.Load(app, s.OpenMouth[0], "data/yellow_frog") &&
         s.Load(app, s.OpenMouth[1], "data/red_frog") &&
         s.Load(app, s.OpenMouth[2], "data/green_frog") &&
         s.Load(app, s.Closed, "data/frog");
}

void FreeFrogImages() { FrogImages.FreeAll(); }

}  // namespace Moss

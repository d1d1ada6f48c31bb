/*
 * Loads the frog pictures and frees them through the set's slot record.
 */
#include "app/assets/FrogImages.h"

#include "app/assets/GameAssets.h"

namespace Moss {

bool LoadFrogImages(MossAppBase& app, GameAssets& assets) {
  FrogImageSet& s = assets.FrogImages;
  // The index is the frog kind: 0 yellow, 1 red, 2 green.
  return s.Load(app, s.OpenMouth[0], "data/yellow_frog") &&
         s.Load(app, s.OpenMouth[1], "data/red_frog") &&
         s.Load(app, s.OpenMouth[2], "data/green_frog") && s.Load(app, s.Closed, "data/frog");
}

void FreeFrogImages(GameAssets& assets) { assets.FrogImages.FreeAll(); }

}  // namespace Moss

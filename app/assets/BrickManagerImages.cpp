/*
 * Loads the brick manager's effect pictures through one && chain and frees them from the slots
 * that chain recorded.
 */
#include "app/assets/BrickManagerImages.h"

#include "app/assets/GameAssets.h"

namespace Moss {

bool LoadBrickManagerImages(MossAppBase& app, GameAssets& assets) {
  BrickManagerImageSet& s = assets.BrickManagerImages;
  // Each number is the picture's column count and has to match the artwork, since Load cuts the
  // cels by it. The order of the Flashes entries matters too, because the array index is what ties
  // a flash to its picture.
  return s.Load(app, s.WaterSplash, "data/watersplash", 6) &&
         s.Load(app, s.WaterPuff, "data/waterpuff", 8) &&
         s.Load(app, s.FlyingWitch, "data/flying_witch", 2) &&
         s.Load(app, s.FlyingWitchGlow, "data/flying_witchglow", 2) &&
         s.Load(app, s.FlyingWitchGlow2, "data/flying_witchglow2", 2) &&
         s.Load(app, s.WitchPuff, "data/witchpuff", 4) &&
         s.Load(app, s.BonusPoff, "data/bonuspoff", 4) &&
         s.Load(app, s.Flashes[0], "data/fx_key") && s.Load(app, s.Flashes[1], "data/fx_fairy") &&
         s.Load(app, s.Flashes[2], "data/fx_owl") && s.Load(app, s.Flashes[3], "data/fx_witch") &&
         s.Load(app, s.Flashes[4], "data/fx_devil");
}

void FreeBrickManagerImages(GameAssets& assets) { assets.BrickManagerImages.FreeAll(); }

}  // namespace Moss

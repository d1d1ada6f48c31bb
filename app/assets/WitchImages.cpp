/*
 * Loads the witch pictures and frees them through the set's slot record.
 */
#include "app/assets/WitchImages.h"

#include "app/assets/GameAssets.h"

namespace Moss {

bool LoadWitchImages(MossAppBase& app, GameAssets& assets) {
  WitchImageSet& s = assets.WitchImages;
  // Kinds are rows in the two-row pictures but columns in the two particle pictures.
  return s.Load(app, s.Witch, "data/witch", 5, 2) &&
         s.Load(app, s.Spark, "data/witchspark", 7, 2) &&
         s.Load(app, s.Particle, "data/witchparticle", 2) &&
         s.Load(app, s.SmallParticle, "data/witchparticlesmall", 2);
}

void FreeWitchImages(GameAssets& assets) { assets.WitchImages.FreeAll(); }

}  // namespace Moss

#include "app/assets/WitchImages.h"

namespace Moss {

WitchImageSet WitchImages;

bool LoadWitchImages(MossAppBase& app) {
  WitchImageSet& s = WitchImages;
  return s.Load(app, s.Witch, "data/witch", 5, 2) &&
         s.Load(app, s.Spark, "data/witchspark", 7, 2) &&
         s.Load(app, s.Particle, "data/witchparticle", 2) &&
         s.Load(app, s.SmallParticle, "data/witchparticlesmall", 2);
}

void FreeWitchImages() { WitchImages.FreeAll(); }

}  // namespace Moss

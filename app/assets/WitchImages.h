#pragma once
#include "app/assets/ImageSet.h"

namespace Moss {

// The witches living in bricks; every picture has one row (or cel) per witch kind.
struct WitchImageSet : ImageSet {
  Image* Witch = nullptr;          // 5 columns x 2 rows
  Image* Spark = nullptr;          // 7 columns x 2 rows
  Image* Particle = nullptr;       // 2 columns
  Image* SmallParticle = nullptr;  // 2 columns
};

// On the loading thread: false at the first picture that is missing.
bool LoadWitchImages(MossAppBase& app, GameAssets& assets);
void FreeWitchImages(GameAssets& assets);

}  // namespace Moss

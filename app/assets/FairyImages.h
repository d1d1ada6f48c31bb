#pragma once
#include "app/assets/ImageSet.h"

namespace Moss {

// The brick fairies (and the level intro's fairy).
struct FairyImageSet : ImageSet {
  Image* Fairy = nullptr;      // 3 columns of wing cels x 4 rows, one row per facing
  Image* LeftGlow0 = nullptr;  // the two glows while facing left
  Image* LeftGlow1 = nullptr;
  Image* RightGlow0 = nullptr;  // and while facing right
  Image* RightGlow1 = nullptr;
  Image* Particle = nullptr;  // 3 columns: trail and strike sparkles
};

// On the loading thread: false at the first picture that is missing.
bool LoadFairyImages(MossAppBase& app, GameAssets& assets);
void FreeFairyImages(GameAssets& assets);

}  // namespace Moss

#pragma once
#include "app/assets/ImageSet.h"

namespace Moss {

// The brick manager's effect pictures: water, the level intro's flying witch, ring bursts and the
// flash effects.
struct BrickManagerImageSet : ImageSet {
  Image* WaterSplash = nullptr;       // 6 columns
  Image* WaterPuff = nullptr;         // 8 columns
  Image* FlyingWitch = nullptr;       // 2 columns: facing right, facing left
  Image* FlyingWitchGlow = nullptr;   // 2 columns, behind her
  Image* FlyingWitchGlow2 = nullptr;  // 2 columns, in front of her
  Image* WitchPuff = nullptr;         // 4 columns
  Image* BonusPoff = nullptr;         // 4 columns
  // The flash effects: key, fairy, owl, witch, devil (kinds 3 and 4 both use the witch).
  Image* Flashes[5] = {};
};

// On the loading thread: false at the first picture that is missing.
bool LoadBrickManagerImages(MossAppBase& app, GameAssets& assets);
void FreeBrickManagerImages(GameAssets& assets);

}  // namespace Moss

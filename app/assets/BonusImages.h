#pragma once
#include "app/assets/ImageSet.h"

namespace Moss {

// The pictures of the bonus holders and the falling bonuses, loaded once at start-up.
struct BonusImageSet : ImageSet {
  static constexpr int kBonusPictures = 28;

  Image* BonusDust = nullptr;         // 4 columns
  Image* BadBonusDust = nullptr;      // 4 columns
  Image* MushroomParticle = nullptr;  // 4 columns
  Image* Pot = nullptr;               // 4 columns x 2 rows
  Image* FairyBubble = nullptr;
  Image* Mushroom = nullptr;
  Image* BombMushroom = nullptr;
  Image* PoisonMushroom = nullptr;
  Image* ChainPot = nullptr;   // 14 columns
  Image* ChainLamp = nullptr;  // 14 columns
  Image* Bucket = nullptr;
  Image* Fire = nullptr;  // 6 columns
  Image* RedBottle = nullptr;
  Image* BlueBottle = nullptr;
  Image* FireBottle = nullptr;
  Image* HangingPot = nullptr;  // 13 columns x 4 rows: swing by pot colour
  Image* FairyBubbleGlow = nullptr;
  Image* BombMushroomLight = nullptr;
  Image* Explosion = nullptr;  // 6 columns; the brick manager's explosions too
  Image* PotGlow = nullptr;
  Image* PotDust = nullptr;     // 4 columns
  Image* PoisonFrames[3] = {};  // the poison mushroom's animation
  Image* LampLight0 = nullptr;
  Image* LampLight1 = nullptr;
  Image* Flame = nullptr;             // 7 columns
  Image* Bonus[kBonusPictures] = {};  // by bonus kind
  Image* BonusGlow = nullptr;
  Image* BadBonusGlow = nullptr;
  Image* OneUpGlow = nullptr;
  Image* ScrollGlow = nullptr;
  Image* Bonus0Glow = nullptr;
  Image* Bonus1Glow = nullptr;
  Image* Bonus2Glow = nullptr;
  Image* Bonus14Glow = nullptr;
  Image* Bonus7Frames[5] = {};
  Image* GoodHolderParticle = nullptr;  // 6 columns
  Image* BottleGlass = nullptr;         // 4 columns
};

// The cel columns of bonus picture n: most are single pictures.
constexpr int BonusPictureColumns(int n) {
  if (n == 3 || n == 14) return 4;
  if (n == 18) return 5;
  if (n >= 22 && n <= 24) return 6;
  return 1;
}

// On the loading thread: false at the first picture that is missing.
bool LoadBonusImages(MossAppBase& app, GameAssets& assets);
void FreeBonusImages(GameAssets& assets);

}  // namespace Moss

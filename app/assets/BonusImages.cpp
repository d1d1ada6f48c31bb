/*
 * Loads the bonus pictures in two stages into one set: first the holders and their effects, then
 * the falling bonuses, whose file names are partly built from their index. The second stage runs
 * only if the first succeeds. Both record their slots in the same set, so a single FreeAll
 * releases whatever either stage had loaded.
 */
#include "app/assets/BonusImages.h"

#include <cstdio>

#include "app/assets/GameAssets.h"

namespace Moss {

namespace {

// The file poisonmush0 is loaded twice, for PoisonMushroom and for PoisonFrames[0]. FreeAll
// deletes through both slots, so each must own its own picture.
bool LoadHolderPictures(MossAppBase& app, BonusImageSet& s) {
  return s.Load(app, s.BonusDust, "data/bonusdust", 4) &&
         s.Load(app, s.BadBonusDust, "data/badbonusdust", 4) &&
         s.Load(app, s.MushroomParticle, "data/mushprt", 4) &&
         s.Load(app, s.Pot, "data/pot0", 4, 2) && s.Load(app, s.FairyBubble, "data/fairybubble0") &&
         s.Load(app, s.Mushroom, "data/mush0") && s.Load(app, s.BombMushroom, "data/bombmush") &&
         s.Load(app, s.PoisonMushroom, "data/poisonmush0") &&
         s.Load(app, s.ChainPot, "data/chainpot", 14) &&
         s.Load(app, s.ChainLamp, "data/chainlamp", 14) && s.Load(app, s.Bucket, "data/bucket") &&
         s.Load(app, s.Fire, "data/fire", 6) && s.Load(app, s.RedBottle, "data/redbottle") &&
         s.Load(app, s.BlueBottle, "data/bluebottle") &&
         s.Load(app, s.FireBottle, "data/firebottle") &&
         s.Load(app, s.HangingPot, "data/hpot", 13, 4) &&
         s.Load(app, s.FairyBubbleGlow, "data/fairybubble0_glow") &&
         s.Load(app, s.BombMushroomLight, "data/bombmush_light") &&
         s.Load(app, s.Explosion, "data/explosion", 6) && s.Load(app, s.PotGlow, "data/pot0glow") &&
         s.Load(app, s.PotDust, "data/pot0dust", 4) &&
         s.Load(app, s.PoisonFrames[0], "data/poisonmush0") &&
         s.Load(app, s.PoisonFrames[1], "data/poisonmush1") &&
         s.Load(app, s.PoisonFrames[2], "data/poisonmush2") &&
         s.Load(app, s.LampLight0, "data/lamplight0") &&
         s.Load(app, s.LampLight1, "data/lamplight1") && s.Load(app, s.Flame, "data/flame", 7);
}

// Reuses one name buffer for both numbered series; the longest name, such as "data/bonus7_4",
// takes 14 of its 32 bytes with the terminator.
bool LoadBonusPictures(MossAppBase& app, BonusImageSet& s) {
  char name[32];
  for (int n = 0; n < BonusImageSet::kBonusPictures; ++n) {
    std::snprintf(name, sizeof name, "data/bonus%d", n);
    // The index picks both the file and its cel count: n = 18 loads data/bonus18 as 5 columns, n =
    // 23 loads data/bonus23 as 6, and n = 0 stays a single picture.
    if (!s.Load(app, s.Bonus[n], name, BonusPictureColumns(n))) return false;
  }
  if (!(s.Load(app, s.BonusGlow, "data/bonusglow") &&
        s.Load(app, s.BadBonusGlow, "data/badbonusglow") &&
        s.Load(app, s.OneUpGlow, "data/1upglow") && s.Load(app, s.ScrollGlow, "data/scrollglow") &&
        s.Load(app, s.Bonus0Glow, "data/bonus0glow") &&
        s.Load(app, s.Bonus1Glow, "data/bonus1glow") &&
        s.Load(app, s.Bonus2Glow, "data/bonus2glow") &&
        s.Load(app, s.Bonus14Glow, "data/bonus14glow"))) {
    return false;
  }
  // These five frames are separate single-cel files, kept apart from Bonus[7], which the first
  // loop filled from data/bonus7.
  for (int n = 0; n < 5; ++n) {
    std::snprintf(name, sizeof name, "data/bonus7_%d", n);
    if (!s.Load(app, s.Bonus7Frames[n], name)) return false;
  }
  return s.Load(app, s.GoodHolderParticle, "data/goodholderprt", 6) &&
         s.Load(app, s.BottleGlass, "data/bottleglass.png", 4);
}

}  // namespace

bool LoadBonusImages(MossAppBase& app, GameAssets& assets) {
  BonusImageSet& s = assets.BonusImages;
  return LoadHolderPictures(app, s) && LoadBonusPictures(app, s);
}

void FreeBonusImages(GameAssets& assets) { assets.BonusImages.FreeAll(); }

}  // namespace Moss

#pragma once
#include "app/assets/AngleTables.h"
#include "app/assets/BoardImages.h"
#include "app/assets/BonusImages.h"
#include "app/assets/BrickManagerImages.h"
#include "app/assets/DialogImages.h"
#include "app/assets/FairyImages.h"
#include "app/assets/FrogImages.h"
#include "app/assets/GameFonts.h"
#include "app/assets/IngameHelpImages.h"
#include "app/assets/TextBannerImages.h"
#include "app/assets/WitchImages.h"

namespace Moss {

// What the whole run draws with: the fonts and picture sets the loading thread makes, and the
// angle tables. The game application owns one and game code asks its host for it; tests build
// their own.
struct GameAssets {
  GameFonts Fonts;
  BoardImageSet BoardImages;
  BonusImageSet BonusImages;
  BrickManagerImageSet BrickManagerImages;
  DialogLook DialogImages;
  FairyImageSet FairyImages;
  FrogImageSet FrogImages;
  IngameHelpLook IngameHelpImages;
  TextBannerImageSet TextBannerImages;
  WitchImageSet WitchImages;
  static constexpr AngleTables Angles = MakeAngleTables();
};

}  // namespace Moss

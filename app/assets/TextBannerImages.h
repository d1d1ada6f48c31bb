#pragma once
#include "app/assets/ImageSet.h"

namespace Moss {

// The puff drawn under each letter of a flying-letter banner.
struct TextBannerImageSet : ImageSet {
  Image* Puff = nullptr;
};

// Loaded as part of the board's set; false when the puff is missing.
bool LoadTextBannerImages(MossAppBase& app, GameAssets& assets);
void FreeTextBannerImages(GameAssets& assets);

}  // namespace Moss

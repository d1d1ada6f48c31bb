#pragma once
#include "app/assets/ImageSet.h"

namespace Moss {

// The puff drawn under each letter of a flying-letter banner.
struct TextBannerImageSet : ImageSet {
  Image* Puff = nullptr;
};

extern TextBannerImageSet TextBannerImages;

// Loaded as part of the board's set; false when the puff is missing.
bool LoadTextBannerImages(MossAppBase& app);
void FreeTextBannerImages();

}  // namespace Moss

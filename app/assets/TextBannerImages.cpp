/*
 * Loads and frees the banner's single puff picture, kept in its own set although the board's
 * loader calls this.
 */
#include "app/assets/TextBannerImages.h"

#include "app/assets/GameAssets.h"

namespace Moss {

bool LoadTextBannerImages(MossAppBase& app, GameAssets& assets) {
  return assets.TextBannerImages.Load(app, assets.TextBannerImages.Puff, "data/textpuff");
}

void FreeTextBannerImages(GameAssets& assets) { assets.TextBannerImages.FreeAll(); }

}  // namespace Moss

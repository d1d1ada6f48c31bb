#include "app/assets/TextBannerImages.h"

namespace Moss {

TextBannerImageSet TextBannerImages;

bool LoadTextBannerImages(MossAppBase& app) {
  return TextBannerImages.Load(app, TextBannerImages.Puff, "data/textpuff");
}

void FreeTextBannerImages() { TextBannerImages.FreeAll(); }

}  // namespace Moss

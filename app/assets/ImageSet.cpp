#include "app/assets/ImageSet.h"

#include "app/frame/MossAppBase.h"
#include "framework/DDImage.h"

namespace Moss {

bool ImageSet::Load(MossAppBase& app, Image*& slot, const char* name, int columns, int rows) {
  DDImage* picture = app.LoadPicture(name);
  if (!picture) return false;
  picture->SetCelGrid(columns, rows);
  delete slot;  // a second load replaces the picture rather than leaking it
  slot = picture;
  mLoaded.push_back(&slot);
  return true;
}

void ImageSet::FreeAll() {
  for (Image** slot : mLoaded) {
    delete *slot;
    *slot = nullptr;
  }
  mLoaded.clear();
}

}  // namespace Moss

/*
 * Keeps the picture that Load reads and passes its pixels to the display; without one, Show fails
 * before calling the display.
 */
#include "app/frame/OpenHandCursor.h"

#include "framework/Display.h"

namespace Moss {

bool OpenHandCursor::Load(const std::string& name) {
  mPicture = ImageLib::ReadPicture(name);
  return Loaded();
}

bool OpenHandCursor::Show(Display& display) const {
  return mPicture && display.UsePictureCursor(mPicture->pixels.data(), mPicture->width,
                                              mPicture->height, kHotX, kHotY);
}

}  // namespace Moss

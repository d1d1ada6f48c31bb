/*
 * Paints a cursor picture into a frame image and later restores the pixels it covered. Draw calls
 * Erase first, so mUnder never saves pixels of the previous cursor, then keeps the clipped area
 * and blits over it. Erase copies that area back only into an image with the same Identity.
 */
#include "app/frame/PlaybackCursor.h"

#include <algorithm>

#include "framework/Graphics.h"
#include "framework/MemoryImage.h"

namespace Moss {

void PlaybackCursor::Erase(MemoryImage& screen) {
  if (!mShown) return;
  mShown = false;
  // A new frame image (a display reopened at another size) holds no cursor.
  uint32_t* bits = screen.RendererBits();
  if (screen.Identity() != mScreenIdentity || !bits || mArea.IsEmpty()) return;
  for (int row = 0; row < mArea.h; ++row) {
    std::copy_n(mUnder.begin() + static_cast<ptrdiff_t>(row) * mArea.w, mArea.w,
                bits + static_cast<ptrdiff_t>(mArea.y + row) * screen.Width() + mArea.x);
  }
  screen.NotePainted(mArea, false);
}

void PlaybackCursor::Draw(MemoryImage& screen, const Image* picture, int x, int y) {
  Erase(screen);
  mPicture = picture;
  mX = x;
  mY = y;
  mDrawn = false;
  const uint32_t* bits = screen.Bits();
  if (!picture || !picture->Bits() || !bits) return;
  // Set before the clip, so a picture wholly outside the frame still counts as drawn and Differs
  // stays false until picture or place changes.
  mDrawn = true;
  // The clip keeps both row copies inside the frame: a picture 32 wide at x = -5 leaves mArea.x 0
  // and mArea.w 27.
  mArea = Rect(x, y, picture->Width(), picture->Height())
              .Intersect(Rect(0, 0, screen.Width(), screen.Height()));
  if (mArea.IsEmpty()) return;
  mUnder.resize(static_cast<size_t>(mArea.w) * mArea.h);
  for (int row = 0; row < mArea.h; ++row) {
    std::copy_n(bits + static_cast<ptrdiff_t>(mArea.y + row) * screen.Width() + mArea.x, mArea.w,
                mUnder.begin() + static_cast<ptrdiff_t>(row) * mArea.w);
  }
  mScreenIdentity = screen.Identity();
  mShown = true;
  screen.OpenPainter()->BlitAt(picture, x, y);
}

bool PlaybackCursor::Differs(const Image* picture, int x, int y) const {
  const bool wanted = picture && picture->Bits();
  if (!wanted) return mDrawn;
  return !mDrawn || picture != mPicture || x != mX || y != mY;
}

}  // namespace Moss

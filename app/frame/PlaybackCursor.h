#pragma once
#include <cstdint>
#include <vector>

#include "framework/Rect.h"

namespace Moss {

class Image;
class MemoryImage;

// While a recording plays, the recorded pointer is drawn into the finished frame, where the
// recorded run's cursor was; the real pointer does nothing. What the picture covers is kept and
// put back before the widgets paint again, so the cursor leaves no trail over parts that did not
// change.
class PlaybackCursor {
 public:
  // Before the widgets paint: the frame gets back what the cursor covered.
  void Erase(MemoryImage& screen);
  // After they painted: the picture with its top-left at (x, y), the hot spot of the game's
  // cursors; null draws nothing.
  void Draw(MemoryImage& screen, const Image* picture, int x, int y);
  // A frame that was not shown after all: the cursor goes back where the frame on show has it.
  void Redraw(MemoryImage& screen) {
    if (mDrawn) Draw(screen, mPicture, mX, mY);
  }
  // Drawing that would show something else than the last frame drawn.
  bool Differs(const Image* picture, int x, int y) const;

 private:
  std::vector<uint32_t> mUnder;
  Rect mArea;
  uint64_t mScreenIdentity = 0;
  const Image* mPicture = nullptr;
  int mX = 0;
  int mY = 0;
  bool mShown = false;  // the frame image holds the cursor now
  bool mDrawn = false;  // the last frame drawn held it (at mX, mY)
};

}  // namespace Moss

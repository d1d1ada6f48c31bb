#pragma once
#include <cstdint>
#include <vector>

#include "framework/Rect.h"

namespace Moss {

// A part of a width x height image made of whole cells of kCell x kCell pixels: where a draw walk
// draws again when only a few small things moved. Graphics drawing through a region writes only
// inside it; its rectangles never overlap, so each pixel is drawn once by each drawing call, and
// a blend over what was put back below gives what a whole redraw gives.
class DrawRegion {
 public:
  static constexpr int kCell = 8;

  // Empty, over an image of the size.
  void Reset(int width, int height);
  // Takes in every cell the rectangle touches, within the image.
  void Add(const Rect& r);
  void Add(const std::vector<Rect>& rects) {
    for (const Rect& r : rects) Add(r);
  }
  // Works out the rectangles of what was added; Parts and the rest answer for it from then on.
  void Finish();
  // Becomes, finished, the cells that both hold; empty when their sizes differ.
  void Intersect(const DrawRegion& a, const DrawRegion& b);

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }

  bool IsEmpty() const { return mRects.empty(); }
  // Runs of cells along each row of cells, lengthened downwards while the run below is the same.
  const std::vector<Rect>& Rects() const { return mRects; }
  // The pixels it covers.
  int64_t Area() const;
  // Whether every cell the rectangle touches within the image is in the region (and the
  // rectangle meets the image at all).
  bool Holds(const Rect& r) const;

  // Calls part(rect) for every rectangle of the region that meets the bounds, with the part of it
  // inside them, each once.
  template <typename Part>
  void ForEachPart(const Rect& bounds, Part&& part) const {
    const Rect b = bounds.Intersect(Rect(0, 0, mWidth, mHeight));
    if (b.IsEmpty() || mRects.empty()) return;
    const int first = b.y / kCell, last = (b.Bottom() - 1) / kCell;
    for (int row = first; row <= last; ++row) {
      for (int k = mRowStart[size_t(row)]; k < mRowStart[size_t(row) + 1]; ++k) {
        const Rect& r = mRects[size_t(mRowRects[size_t(k)])];
        if (r.x >= b.Right()) break;  // a row's rectangles come left to right
        // A rectangle over several rows is taken in the first of them the bounds reach.
        if (std::max(r.y / kCell, first) != row) continue;
        const Rect inside = r.Intersect(b);
        if (!inside.IsEmpty()) part(inside);
      }
    }
  }

 private:
  int mWidth = 0, mHeight = 0, mColumns = 0, mRows = 0;
  // The cells, a bit each: cell c of a row is bit c % 64 of word c / 64 of the row's mWords.
  int mWords = 0;
  std::vector<uint64_t> mCells;
  std::vector<Rect> mRects;
  // For each row of cells, the rectangles over it, left to right: mRowRects[mRowStart[row] ..
  // mRowStart[row + 1]).
  std::vector<int> mRowStart, mRowRects;
  std::vector<size_t> mAbove, mHere;  // while making the rectangles
};

}  // namespace Moss

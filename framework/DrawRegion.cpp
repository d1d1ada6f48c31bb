/*
 * Marks cells in a bit grid and turns them into rectangles. Reset comes first, since it sizes the
 * grid. Add only sets bits, so the rectangles that Area sums stay as they were until Finish
 * rebuilds them, while Holds reads the bits and sees an addition at once. Intersect combines two
 * grids and finishes the result itself.
 */
#include "framework/DrawRegion.h"

#include "framework/CellRuns.h"

#include <algorithm>
#include <cstddef>

namespace Moss {

void DrawRegion::Reset(int width, int height) {
  mWidth = std::max(width, 0);
  mHeight = std::max(height, 0);
  // Rounded up, so a partial cell at the edge counts: a width of 801 gives 101 columns, held in 2
  // words.
  mColumns = (mWidth + kCell - 1) / kCell;
  mRows = (mHeight + kCell - 1) / kCell;
  mWords = (mColumns + 63) / 64;
  mCells.assign(size_t(mWords) * mRows, 0);
  mRects.clear();
  // One entry more than there are rows, so the last row has an end too.
  mRowStart.assign(size_t(mRows) + 1, 0);
  mRowRects.clear();
}

void DrawRegion::Add(const Rect& r) {
  const Rect in = r.Intersect(Rect(0, 0, mWidth, mHeight));
  if (in.IsEmpty()) return;
  // Right() lies one past the last pixel, hence the - 1: x 8 and width 8 touch cell 1 only, not
  // cell 2.
  const int c0 = in.x / kCell, c1 = (in.Right() - 1) / kCell;
  for (int row = in.y / kCell; row <= (in.Bottom() - 1) / kCell; ++row) {
    uint64_t* words = mCells.data() + size_t(row) * mWords;
    MarkCells(words, c0, c1);
  }
}

void DrawRegion::Finish() {
  mRects.clear();
  mRowRects.clear();
  const Rect whole(0, 0, mWidth, mHeight);
  // The rectangles that reach the bottom of the row above, in order of their columns; those of
  // a row, made or lengthened there, are the rectangles over it.
  std::vector<size_t>& above = mAbove;
  std::vector<size_t>& here = mHere;
  above.clear();
  mRowStart[0] = 0;
  for (int row = 0; row < mRows; ++row) {
    const uint64_t* cells = mCells.data() + size_t(row) * mWords;
    AddMarkedRuns(row, cells, mColumns, kCell, whole, mRects, above, here);
    for (const size_t i : here) mRowRects.push_back(int(i));
    mRowStart[size_t(row) + 1] = int(mRowRects.size());
    // This row's list serves as the one above for the next row.
    std::swap(above, here);
  }
}

void DrawRegion::Intersect(const DrawRegion& a, const DrawRegion& b) {
  const bool same = a.mWidth == b.mWidth && a.mHeight == b.mHeight;
  // When the result is also an operand, a Reset would wipe the cells about to be read.
  if (this != &a && this != &b) Reset(a.mWidth, a.mHeight);
  if (same) {
    for (size_t i = 0; i < mCells.size(); ++i) mCells[i] = a.mCells[i] & b.mCells[i];
  } else {
    std::fill(mCells.begin(), mCells.end(), 0);
  }
  Finish();
}

bool DrawRegion::Holds(const Rect& r) const {
  const Rect in = r.Intersect(Rect(0, 0, mWidth, mHeight));
  if (in.IsEmpty()) return false;
  const int c0 = in.x / kCell, c1 = (in.Right() - 1) / kCell;
  for (int row = in.y / kCell; row <= (in.Bottom() - 1) / kCell; ++row) {
    const uint64_t* words = mCells.data() + size_t(row) * mWords;
    for (int w = c0 >> 6; w <= c1 >> 6; ++w) {
      const uint64_t wanted = CellBits(c0, c1, w);
      if ((words[w] & wanted) != wanted) return false;
    }
  }
  return true;
}

int64_t DrawRegion::Area() const {
  int64_t area = 0;
  for (const Rect& r : mRects) area += int64_t(r.w) * r.h;
  return area;
}

}  // namespace Moss

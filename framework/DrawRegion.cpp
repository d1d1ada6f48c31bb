#include "framework/DrawRegion.h"

#include "framework/CellRuns.h"

#include <algorithm>
#include <cstddef>

namespace Moss {

void DrawRegion::Reset(int width, int height) {
  mWidth = std::max(width, 0);
  mHeight = std::max(height, 0);
  mColumns = (mWidth + kCell - 1) / kCell;
  mRows = (mHeight + kCell - 1) / kCell;
  mCells.assign(size_t(mColumns) * mRows, 0);
  mRects.clear();
  mRowStart.assign(size_t(mRows) + 1, 0);
  mRowRects.clear();
}

void DrawRegion::Add(const Rect& r) {
  const Rect in = r.Intersect(Rect(0, 0, mWidth, mHeight));
  if (in.IsEmpty()) return;
  const int c0 = in.x / kCell, c1 = (in.Right() - 1) / kCell;
  for (int row = in.y / kCell; row <= (in.Bottom() - 1) / kCell; ++row)
    std::fill_n(mCells.begin() + std::ptrdiff_t(size_t(row) * mColumns + c0), c1 - c0 + 1,
                uint8_t(1));
}

void DrawRegion::Finish() {
  mRects.clear();
  const Rect whole(0, 0, mWidth, mHeight);
  // The rectangles that reach the bottom of the row above, in order of their columns.
  std::vector<size_t>& above = mAbove;
  std::vector<size_t>& here = mHere;
  above.clear();
  for (int row = 0; row < mRows; ++row) {
    const uint8_t* cells = mCells.data() + size_t(row) * mColumns;
    AddCellRuns(
        row, mColumns, kCell, whole, [&](int c) { return cells[c] != 0; }, mRects, above, here);
    std::swap(above, here);
  }
  // Each row's rectangles, counted first, then laid out row by row.
  std::fill(mRowStart.begin(), mRowStart.end(), 0);
  for (const Rect& r : mRects) {
    for (int row = r.y / kCell; row <= (r.Bottom() - 1) / kCell; ++row)
      ++mRowStart[size_t(row) + 1];
  }
  for (int row = 0; row < mRows; ++row) mRowStart[size_t(row) + 1] += mRowStart[size_t(row)];
  mRowRects.assign(size_t(mRowStart[size_t(mRows)]), 0);
  mFilled.assign(mRowStart.begin(), mRowStart.end() - 1);
  for (size_t i = 0; i < mRects.size(); ++i) {
    const Rect& r = mRects[i];
    for (int row = r.y / kCell; row <= (r.Bottom() - 1) / kCell; ++row)
      mRowRects[size_t(mFilled[size_t(row)]++)] = int(i);
  }
}

int64_t DrawRegion::Area() const {
  int64_t area = 0;
  for (const Rect& r : mRects) area += int64_t(r.w) * r.h;
  return area;
}

}  // namespace Moss

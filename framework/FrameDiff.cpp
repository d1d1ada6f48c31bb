#include "framework/FrameDiff.h"

#include <algorithm>
#include <cstring>

namespace Moss {
namespace {

// One row of a tile, compared without a call per row: the compiler makes it a few wide loads.
inline bool SameRow(const uint32_t* a, const uint32_t* b, int n) {
  if (n == kDiffTile) {
    uint32_t differ = 0;
    for (int i = 0; i < kDiffTile; ++i) differ |= a[i] ^ b[i];
    return differ == 0;
  }
  return std::memcmp(a, b, size_t(n) * 4) == 0;
}

}  // namespace

void TakeChangedTiles(const uint32_t* frame, uint32_t* copy, int width, int height,
                      const std::vector<Rect>& parts, std::vector<Rect>& changed) {
  changed.clear();
  const int columns = (width + kDiffTile - 1) / kDiffTile,
            rows = (height + kDiffTile - 1) / kDiffTile;
  if (columns <= 0 || rows <= 0) return;
  // The tiles the parts touch, each looked at once even where parts overlap.
  thread_local std::vector<uint8_t> marks;
  marks.assign(size_t(columns) * rows, 0);
  const Rect whole(0, 0, width, height);
  for (const Rect& part : parts) {
    const Rect r = part.Intersect(whole);
    if (r.IsEmpty()) continue;
    for (int ty = r.y / kDiffTile; ty <= (r.Bottom() - 1) / kDiffTile; ++ty) {
      for (int tx = r.x / kDiffTile; tx <= (r.Right() - 1) / kDiffTile; ++tx)
        marks[size_t(ty) * columns + tx] = 1;
    }
  }
  for (int ty = 0; ty < rows; ++ty) {
    const int y0 = ty * kDiffTile, y1 = std::min(y0 + kDiffTile, height);
    int runStart = -1;
    auto endRun = [&](int end) {
      if (runStart < 0) return;
      const int x0 = runStart * kDiffTile, x1 = std::min(end * kDiffTile, width);
      changed.push_back(Rect(x0, y0, x1 - x0, y1 - y0));
      runStart = -1;
    };
    for (int tx = 0; tx < columns; ++tx) {
      if (!marks[size_t(ty) * columns + tx]) {
        endRun(tx);
        continue;
      }
      const int x0 = tx * kDiffTile;
      const int n = std::min(kDiffTile, width - x0);
      const size_t bytes = size_t(n) * 4;
      int y = y0;
      while (y < y1 && SameRow(frame + size_t(y) * width + x0, copy + size_t(y) * width + x0, n)) {
        ++y;
      }
      if (y == y1) {
        endRun(tx);
        continue;
      }
      for (; y < y1; ++y)
        std::memcpy(copy + size_t(y) * width + x0, frame + size_t(y) * width + x0, bytes);
      if (runStart < 0) runStart = tx;
    }
    endRun(columns);
  }
}

}  // namespace Moss

#include "framework/FrameDiff.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define MOSS_DIFF_X86 1
#include <immintrin.h>
#endif

namespace Moss {
namespace {

// Whether one row of a tile differs: a whole tile's row with a few wide loads, a narrower one at
// the frame's right edge with memcmp.
inline bool RowDiffers(const uint32_t* a, const uint32_t* b, int n) {
  if (n == kDiffTile) {
    uint32_t differ = 0;
    for (int i = 0; i < kDiffTile; ++i) differ |= a[i] ^ b[i];
    return differ != 0;
  }
  return std::memcmp(a, b, size_t(n) * 4) != 0;
}

// The same with AVX2 loads of eight pixels a side.
#ifdef MOSS_DIFF_X86
static_assert(kDiffTile % 8 == 0, "a tile's row is a whole number of AVX2 loads");
[[gnu::target("avx2")]] [[gnu::always_inline]] inline bool RowDiffersAvx2(const uint32_t* a,
                                                                          const uint32_t* b,
                                                                          int n) {
  if (n != kDiffTile) return std::memcmp(a, b, size_t(n) * 4) != 0;
  __m256i x = _mm256_setzero_si256();
  for (int i = 0; i < kDiffTile; i += 8) {
    x = _mm256_or_si256(
        x, _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i)),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i))));
  }
  return !_mm256_testz_si256(x, x);
}
#endif

// Which tiles of the run [first, end) of one row of tiles differ (differs[tile] set), looked at
// pixel row by pixel row across the whole run: the reads go along the rows, as memory lies, and
// a tile already found to differ is not looked at again.
template <typename DiffersFn>
[[gnu::always_inline]] inline void FindDifferingBody(const uint32_t* frame, const uint32_t* copy,
                                                     int width, int y0, int y1, int first, int end,
                                                     uint8_t* differs, DiffersFn Differs) {
  for (int y = y0; y < y1; ++y) {
    const uint32_t* a = frame + size_t(y) * width;
    const uint32_t* b = copy + size_t(y) * width;
    for (int tx = first; tx < end; ++tx) {
      if (differs[tx]) continue;
      const int x0 = tx * kDiffTile;
      differs[tx] = Differs(a + x0, b + x0, std::min(kDiffTile, width - x0));
    }
  }
}

using FindFn = void (*)(const uint32_t*, const uint32_t*, int, int, int, int, int, uint8_t*);

void FindDifferingTiles(const uint32_t* frame, const uint32_t* copy, int width, int y0, int y1,
                        int first, int end, uint8_t* differs) {
  FindDifferingBody(frame, copy, width, y0, y1, first, end, differs, RowDiffers);
}

#ifdef MOSS_DIFF_X86
[[gnu::target("avx2")]] void FindDifferingTilesAvx2(const uint32_t* frame, const uint32_t* copy,
                                                    int width, int y0, int y1, int first, int end,
                                                    uint8_t* differs) {
  FindDifferingBody(frame, copy, width, y0, y1, first, end, differs, RowDiffersAvx2);
}
#endif

FindFn BestFind() {
#ifdef MOSS_DIFF_X86
  if (__builtin_cpu_supports("avx2")) return &FindDifferingTilesAvx2;
#endif
  return &FindDifferingTiles;
}

}  // namespace

void TakeChangedTiles(const uint32_t* frame, uint32_t* copy, int width, int height,
                      const std::vector<Rect>& parts, std::vector<Rect>& changed) {
  changed.clear();
  const int columns = (width + kDiffTile - 1) / kDiffTile,
            rows = (height + kDiffTile - 1) / kDiffTile;
  if (columns <= 0 || rows <= 0) return;
  static const FindFn find = BestFind();
  // The tiles the parts touch, each looked at once even where parts overlap.
  thread_local std::vector<uint8_t> marks, differs;
  marks.assign(size_t(columns) * rows, 0);
  differs.resize(size_t(columns));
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
    const uint8_t* marked = marks.data() + size_t(ty) * columns;
    // Every run of marked tiles in this row looked at, then the differing ones copied and named
    // as runs of their own.
    std::fill(differs.begin(), differs.end(), uint8_t{0});
    bool any = false;
    for (int tx = 0; tx < columns;) {
      if (!marked[tx]) {
        ++tx;
        continue;
      }
      int end = tx + 1;
      while (end < columns && marked[end]) ++end;
      find(frame, copy, width, y0, y1, tx, end, differs.data());
      any = true;
      tx = end;
    }
    if (!any) continue;
    for (int tx = 0; tx < columns;) {
      if (!differs[tx]) {
        ++tx;
        continue;
      }
      int end = tx + 1;
      while (end < columns && differs[end]) ++end;
      const int x0 = tx * kDiffTile, x1 = std::min(end * kDiffTile, width);
      for (int y = y0; y < y1; ++y)
        std::memcpy(copy + size_t(y) * width + x0, frame + size_t(y) * width + x0,
                    size_t(x1 - x0) * 4);
      changed.push_back(Rect(x0, y0, x1 - x0, y1 - y0));
      tx = end;
    }
  }
}

}  // namespace Moss

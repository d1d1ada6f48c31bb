#include "framework/FrameDiff.h"

#include <algorithm>
#include <cstring>

#include "framework/CellRuns.h"
#include "framework/MemoryImage.h"

#if defined(__x86_64__) || defined(__i386__)
#define MOSS_DIFF_X86 1
#include <immintrin.h>
#endif

namespace Moss {
namespace {

static_assert(kDiffTile == MemoryImage::kChangeTile, "the screen image marks whole diff tiles");

// One tile, `rows` rows of n pixels (fewer at the frame's right and bottom edges), at a in the
// frame and b in the copy: copied into the copy, and whether any pixel differed.
inline bool TakeTile(const uint32_t* a, uint32_t* b, int width, int rows, int n) {
  bool differs = false;
  for (int y = 0; y < rows; ++y, a += width, b += width) {
    if (std::memcmp(a, b, size_t(n) * 4) == 0) continue;
    std::memcpy(b, a, size_t(n) * 4);
    differs = true;
  }
  return differs;
}

// The same for a whole tile with AVX2 loads of eight pixels a side. Every row is stored, whether
// or not it differs: within a tile that changed, which rows did is too random for a branch.
#ifdef MOSS_DIFF_X86
static_assert(kDiffTile % 8 == 0, "a tile's row is a whole number of AVX2 loads");
[[gnu::target("avx2")]] [[gnu::always_inline]] inline bool TakeTileAvx2(const uint32_t* a,
                                                                        uint32_t* b, int width,
                                                                        int rows, int n) {
  if (n != kDiffTile || rows != kDiffTile) return TakeTile(a, b, width, rows, n);
  __m256i differ = _mm256_setzero_si256();
  for (int y = 0; y < kDiffTile; ++y, a += width, b += width) {
    for (int i = 0; i < kDiffTile; i += 8) {
      const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
      differ = _mm256_or_si256(
          differ, _mm256_xor_si256(x, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i))));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(b + i), x);
    }
  }
  return !_mm256_testz_si256(differ, differ);
}
#endif

// The run [first, end) of the row of tiles from pixel row y0 (rows high): every tile taken, and
// the bit of each tile where any pixel differed set in differs.
template <typename TakeFn>
[[gnu::always_inline]] inline void TakeRunBody(const uint32_t* frame, uint32_t* copy, int width,
                                               int y0, int rows, int first, int end,
                                               uint64_t* differs, TakeFn Take) {
  const size_t row = size_t(y0) * width;
  for (int tx = first; tx < end; ++tx) {
    const int x0 = tx * kDiffTile;
    const bool differ =
        Take(frame + row + x0, copy + row + x0, width, rows, std::min(kDiffTile, width - x0));
    differs[tx >> 6] |= uint64_t(differ) << (tx & 63);
  }
}

using TakeRunFn = void (*)(const uint32_t*, uint32_t*, int, int, int, int, int, uint64_t*);

void TakeRun(const uint32_t* frame, uint32_t* copy, int width, int y0, int rows, int first, int end,
             uint64_t* differs) {
  TakeRunBody(frame, copy, width, y0, rows, first, end, differs, TakeTile);
}

#ifdef MOSS_DIFF_X86
[[gnu::target("avx2")]] void TakeRunAvx2(const uint32_t* frame, uint32_t* copy, int width, int y0,
                                         int rows, int first, int end, uint64_t* differs) {
  TakeRunBody(frame, copy, width, y0, rows, first, end, differs, TakeTileAvx2);
}
#endif

TakeRunFn BestTakeRun() {
#ifdef MOSS_DIFF_X86
  if (__builtin_cpu_supports("avx2")) return &TakeRunAvx2;
#endif
  return &TakeRun;
}

}  // namespace

void TakeMarkedTiles(const uint32_t* frame, uint32_t* copy, int width, int height,
                     const uint64_t* marks, std::vector<Rect>& changed) {
  changed.clear();
  const int columns = (width + kDiffTile - 1) / kDiffTile,
            rows = (height + kDiffTile - 1) / kDiffTile;
  if (columns <= 0 || rows <= 0) return;
  static const TakeRunFn takeRun = BestTakeRun();
  const int words = CellWords(columns);
  thread_local std::vector<uint64_t> differs;
  thread_local std::vector<size_t> above, here;
  differs.resize(size_t(words));
  // Room for the most there can be, once: a frame allocates nothing.
  above.reserve(size_t(columns));
  here.reserve(size_t(columns));
  above.clear();
  const Rect whole(0, 0, width, height);
  for (int ty = 0; ty < rows; ++ty) {
    const uint64_t* marked = marks + size_t(ty) * words;
    if (std::all_of(marked, marked + words, [](uint64_t m) { return m == 0; })) {
      above.clear();
      continue;
    }
    const int y0 = ty * kDiffTile, tall = std::min(kDiffTile, height - y0);
    std::fill(differs.begin(), differs.end(), uint64_t{0});
    ForEachMarkedRun(marked, columns, [&](int first, int end) {
      takeRun(frame, copy, width, y0, tall, first, end, differs.data());
    });
    AddMarkedRuns(ty, differs.data(), columns, kDiffTile, whole, changed, above, here);
    std::swap(above, here);
  }
}

void TakeChangedTiles(const uint32_t* frame, uint32_t* copy, int width, int height,
                      const std::vector<Rect>& parts, std::vector<Rect>& changed) {
  const int columns = (width + kDiffTile - 1) / kDiffTile,
            rows = (height + kDiffTile - 1) / kDiffTile;
  if (columns <= 0 || rows <= 0) {
    changed.clear();
    return;
  }
  // The tiles the parts touch, each looked at once even where parts overlap.
  const size_t words = size_t(CellWords(columns));
  thread_local std::vector<uint64_t> marks;
  marks.assign(words * rows, 0);
  const Rect whole(0, 0, width, height);
  for (const Rect& part : parts) {
    const Rect r = part.Intersect(whole);
    if (r.IsEmpty()) continue;
    const int c0 = r.x / kDiffTile, c1 = (r.Right() - 1) / kDiffTile;
    for (int ty = r.y / kDiffTile; ty <= (r.Bottom() - 1) / kDiffTile; ++ty)
      MarkCells(marks.data() + size_t(ty) * words, c0, c1);
  }
  TakeMarkedTiles(frame, copy, width, height, marks.data(), changed);
}

void TakeChangedTiles(const MemoryImage& frame, uint64_t serial, uint32_t* copy,
                      std::vector<Rect>& changed) {
  thread_local std::vector<uint64_t> marks;
  frame.MarkChangedSince(serial, marks);
  if (!frame.Bits()) {
    changed.clear();
    return;
  }
  TakeMarkedTiles(frame.Bits(), copy, frame.Width(), frame.Height(), marks.data(), changed);
}

}  // namespace Moss

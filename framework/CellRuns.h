#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/Rect.h"

namespace Moss {

// Rows of cells marked a bit each: bit c % 64 of word c / 64 of its row for column c, the bits
// past the last column clear.
constexpr int CellWords(int columns) { return (columns + 63) / 64; }

// The first marked cell from c on in a row of cells, or columns when none is.
inline int NextMarked(const uint64_t* row, int words, int columns, int c) {
  int w = c >> 6;
  if (w >= words) return columns;
  uint64_t bits = row[w] & (~0ull << (c & 63));
  while (bits == 0) {
    if (++w >= words) return columns;
    bits = row[w];
  }
  return std::min(columns, (w << 6) + __builtin_ctzll(bits));
}

// The first unmarked cell from c on, or columns when all the rest are marked.
inline int NextUnmarked(const uint64_t* row, int words, int columns, int c) {
  int w = c >> 6;
  if (w >= words) return columns;
  uint64_t bits = ~row[w] & (~0ull << (c & 63));
  while (bits == 0) {
    if (++w >= words) return columns;
    bits = ~row[w];
  }
  return std::min(columns, (w << 6) + __builtin_ctzll(bits));
}

// The bits of word w of a row that stand for the cells c0 .. c1.
inline uint64_t CellBits(int c0, int c1, int w) {
  const int from = std::max(c0 - (w << 6), 0), to = std::min(c1 - (w << 6), 63);
  return (~0ull << from) & (~0ull >> (63 - to));
}

// Marks the cells c0 .. c1 of a row.
inline void MarkCells(uint64_t* row, int c0, int c1) {
  for (int w = c0 >> 6; w <= c1 >> 6; ++w) row[w] |= CellBits(c0, c1, w);
}

// Calls visit(c, end) for each run [c, end) of marked cells of a row, left to right.
template <typename Visit>
void ForEachMarkedRun(const uint64_t* row, int columns, Visit&& visit) {
  const int words = CellWords(columns);
  for (int c = NextMarked(row, words, columns, 0); c < columns;) {
    const int end = NextUnmarked(row, words, columns, c);
    visit(c, end);
    c = NextMarked(row, words, columns, end);
  }
}

// Adds the run of cells [c, end) of a row (see AddMarkedRuns); `next` is where in `above` the
// search goes on, the runs of a row coming left to right.
inline void AddCellRun(int row, int c, int end, int cell, const Rect& whole, std::vector<Rect>& out,
                       const std::vector<size_t>& above, std::vector<size_t>& here, size_t& next) {
  const Rect run = Rect(c * cell, row * cell, (end - c) * cell, cell).Intersect(whole);
  while (next < above.size() && out[above[next]].x < run.x) ++next;
  if (next < above.size() && out[above[next]].x == run.x && out[above[next]].w == run.w) {
    out[above[next]].h += run.h;
    here.push_back(above[next]);
  } else {
    here.push_back(out.size());
    out.push_back(run);
  }
}

// One row of a grid of cells of cell x cell pixels: its runs of marked cells as rectangles
// clipped to `whole`. A run with the same span as a rectangle of `out` ending just above
// lengthens that rectangle instead; `above` holds those of the row above (indices into `out`,
// left to right), and `here` is given this row's, left to right, for the next row.
inline void AddMarkedRuns(int row, const uint64_t* marks, int columns, int cell, const Rect& whole,
                          std::vector<Rect>& out, const std::vector<size_t>& above,
                          std::vector<size_t>& here) {
  here.clear();
  size_t next = 0;
  ForEachMarkedRun(marks, columns, [&](int c, int end) {
    AddCellRun(row, c, end, cell, whole, out, above, here, next);
  });
}

}  // namespace Moss

#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/Rect.h"

namespace Moss {

// One row of a grid of cells of cell x cell pixels: its runs of marked cells as rectangles
// clipped to `whole`, given by forEachRun(visit), which calls visit(first, end) for each run of
// columns [first, end), left to right. A run with the same span as a rectangle of `out` ending
// just above lengthens that rectangle instead; `above` holds those of the row above (indices
// into `out`, left to right), and `here` is given this row's, left to right, for the next row.
template <typename ForEachRun>
void AddRuns(int row, int cell, const Rect& whole, ForEachRun&& forEachRun, std::vector<Rect>& out,
             const std::vector<size_t>& above, std::vector<size_t>& here) {
  here.clear();
  size_t next = 0;  // where in `above` the search goes on, the runs coming left to right
  forEachRun([&](int c, int end) {
    const Rect run = Rect(c * cell, row * cell, (end - c) * cell, cell).Intersect(whole);
    while (next < above.size() && out[above[next]].x < run.x) ++next;
    if (next < above.size() && out[above[next]].x == run.x && out[above[next]].w == run.w) {
      out[above[next]].h += run.h;
      here.push_back(above[next]);
    } else {
      here.push_back(out.size());
      out.push_back(run);
    }
  });
}

// The same with the marked cells told by marked(column).
template <typename Marked>
void AddCellRuns(int row, int columns, int cell, const Rect& whole, Marked&& marked,
                 std::vector<Rect>& out, const std::vector<size_t>& above,
                 std::vector<size_t>& here) {
  AddRuns(
      row, cell, whole,
      [&](auto&& visit) {
        for (int c = 0; c < columns;) {
          if (!marked(c)) {
            ++c;
            continue;
          }
          int end = c + 1;
          while (end < columns && marked(end)) ++end;
          visit(c, end);
          c = end;
        }
      },
      out, above, here);
}

// A row of cells marked one bit a cell: bit c % 64 of word c / 64 for column c, the bits past
// the last column clear.
constexpr int CellWords(int columns) { return (columns + 63) / 64; }

inline void MarkCells(uint64_t* words, int first, int end) {
  for (int c = first; c < end;) {
    const int bit = c & 63, n = std::min(64 - bit, end - c);
    words[c >> 6] |= (n == 64 ? ~uint64_t{0} : ((uint64_t{1} << n) - 1)) << bit;
    c += n;
  }
}

// Calls visit(first, end) for each run of marked columns of the row, left to right.
template <typename Visit>
void ForEachMarkedRun(const uint64_t* words, int columns, Visit&& visit) {
  const int count = CellWords(columns);
  int w = 0;
  uint64_t m = count > 0 ? words[0] : 0;
  while (true) {
    while (m == 0) {
      if (++w >= count) return;
      m = words[w];
    }
    const int first = w * 64 + __builtin_ctzll(m);
    // The run goes on while the bits are set, maybe into the next words.
    uint64_t clear = ~words[w] & (~uint64_t{0} << (first & 63));
    while (clear == 0) {
      if (++w >= count) {
        visit(first, columns);
        return;
      }
      clear = ~words[w];
    }
    const int end = std::min(columns, w * 64 + __builtin_ctzll(clear));
    visit(first, end);
    if (end >= columns) return;
    m = words[w] & (~uint64_t{0} << (end & 63));
  }
}

}  // namespace Moss

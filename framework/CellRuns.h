#pragma once
#include <cstddef>
#include <vector>

#include "framework/Rect.h"

namespace Moss {

// Adds the run of cells [c, end) of a row (see AddCellRuns); `next` is where in `above` the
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

// One row of a grid of cells of cell x cell pixels: its runs of marked cells (marked(column)) as
// rectangles clipped to `whole`. A run with the same span as a rectangle of `out` ending just
// above lengthens that rectangle instead; `above` holds those of the row above (indices into
// `out`, left to right), and `here` is given this row's, left to right, for the next row.
template <typename Marked>
void AddCellRuns(int row, int columns, int cell, const Rect& whole, Marked&& marked,
                 std::vector<Rect>& out, const std::vector<size_t>& above,
                 std::vector<size_t>& here) {
  here.clear();
  size_t next = 0;
  for (int c = 0; c < columns;) {
    if (!marked(c)) {
      ++c;
      continue;
    }
    int end = c + 1;
    while (end < columns && marked(end)) ++end;
    AddCellRun(row, c, end, cell, whole, out, above, here, next);
    c = end;
  }
}

}  // namespace Moss

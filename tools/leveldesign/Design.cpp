/*
 * Builds common level pieces on top of Builder. Records are passed around as lists of indexes:
 * Disc and Pyramid return the bricks they make, Within, ByHeight, ByX and Join narrow, sort or
 * merge such lists, and the holder and gate recipes take them as input. The order of a list
 * matters to OpenWith, which chains the gates in that order.
 */
#include "tools/leveldesign/Design.h"

#include <algorithm>
#include <cmath>

namespace LevelDesign {
namespace {

// Indexes 0, n-1, 1, n-2, ...: outside in, alternating sides.
std::vector<size_t> OutsideIn(size_t n) {
  std::vector<size_t> order;
  for (size_t lo = 0, hi = n; lo < hi;) {
    order.push_back(lo++);
    if (lo < hi) order.push_back(--hi);
  }
  return order;
}

void Spread(Builder& b, const std::vector<int>& places, const std::vector<int>& kinds, bool under) {
  if (places.empty() || kinds.empty()) return;
  // Pick places evenly: with k holders over n places use every n/k-th, outside in.
  const size_t n = places.size(), k = std::min(kinds.size(), places.size());
  // The right half mirrors the left, so symmetric places give symmetric holders.
  std::vector<size_t> chosen(k);
  for (size_t i = 0; i < (k + 1) / 2; ++i) {
    // With 8 places and 4 holders the left half gets 0 and 2, the mirror 7 and 5; plain division
    // would have put the third at 4. A single holder takes the middle, which also avoids dividing
    // by zero.
    chosen[i] = k == 1 ? n / 2 : i * (n - 1) / (k - 1);
    chosen[k - 1 - i] = k == 1 ? n / 2 : n - 1 - chosen[i];
  }
  std::vector<size_t> order = OutsideIn(chosen.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const int r = places[chosen[order[i]]];
    const float x = std::round(b.Left(r) + (b.W(b.level[r].type) - 40) / 2);
    const float y = under ? b.Bottom(r) : b.Top(r) - 40;
    // A holder whose cell is taken is dropped, and its kind is not tried elsewhere.
    if (!b.CellFree(x, y, 40, 40)) continue;
    if (under)
      b.HangUnder(r, kinds[i]);
    else
      b.StandOn(r, kinds[i]);
  }
}

}  // namespace

void SpreadOnTops(Builder& b, const std::vector<int>& among, const std::vector<int>& kinds) {
  Spread(b, b.Tops(among), kinds, false);
}

void SpreadUnder(Builder& b, const std::vector<int>& among, const std::vector<int>& kinds) {
  Spread(b, b.Bottoms(among), kinds, true);
}

// Left and top edges count, right and bottom do not, so adjoining rectangles never share a record.
std::vector<int> Within(const Builder& b, const std::vector<int>& among, float x0, float y0,
                        float x1, float y1) {
  std::vector<int> out;
  for (int r : among)
    if (b.Left(r) >= x0 && b.Left(r) < x1 && b.Top(r) >= y0 && b.Top(r) < y1) out.push_back(r);
  return out;
}

// y grows downwards, so the lowest record has the largest Top. The stable sort keeps the given
// order within a row.
std::vector<int> ByHeight(const Builder& b, std::vector<int> records, bool lowestFirst) {
  std::stable_sort(records.begin(), records.end(), [&](int p, int q) {
    return lowestFirst ? b.Top(p) > b.Top(q) : b.Top(p) < b.Top(q);
  });
  return records;
}

std::vector<int> ByX(const Builder& b, std::vector<int> records) {
  std::stable_sort(records.begin(), records.end(),
                   [&](int p, int q) { return b.Left(p) < b.Left(q); });
  return records;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& c) {
  a.insert(a.end(), c.begin(), c.end());
  return a;
}

int OpenWith(Builder& b, const std::vector<int>& gates, float x, float y) {
  // Three gates become a chain: switch to first, first to second, second to third. The last one
  // has no link of its own, so its signal is set separately.
  for (size_t i = 0; i + 1 < gates.size(); ++i) b.Link(gates[i], gates[i + 1], Signal::kDestroy);
  if (!gates.empty()) b.level[gates.back()].signal = Signal::kDestroy;
  return b.SwitchTo(gates.empty() ? -1 : gates[0], x, y, Signal::kDestroy);
}

int Lift(Builder& b, int type, float x, float y, float dx, float dy, float leverX, float leverY) {
  const int lift = b.At(type, x, y);
  b.Move(lift, {{dx, dy}}, 0);
  b.LeverTo(lift, leverX, leverY, Signal::kMoveOnce);
  return lift;
}

std::vector<int> Disc(Builder& b, int type, float cx, float cy, float rx, float ry, bool masonry) {
  std::vector<int> made;
  const float w = b.W(type), h = b.H(type);
  for (float y = cy - ry; y + h <= cy + ry + 0.5f; y += h) {
    // Rounded, because y is a running sum of floats and truncation could fall one row short.
    const int row = static_cast<int>(std::lround((y - (cy - ry)) / h));
    const float shift = masonry && row % 2 ? w / 2 : 0;
    // Whole bricks placed symmetrically about cx.
    for (float x = cx - w / 2 - shift - std::floor(rx / w) * w; x + w <= cx + rx + 0.5f; x += w) {
      const float mx = x + w / 2 - cx, my = y + h / 2 - cy;
      if (x < 0 || x + w > kFieldWidth) continue;
      if ((mx * mx) / (rx * rx) + (my * my) / (ry * ry) <= 1) made.push_back(b.At(type, x, y));
    }
  }
  return made;
}

std::vector<int> Pyramid(Builder& b, int type, float cx, float bottom, int count, int step) {
  std::vector<int> made;
  const float w = b.W(type), h = b.H(type);
  // A count of 5 and a step of 2 give rows of 5, 3 and 1. The step must be positive, or the rows
  // never run out.
  for (int row = 0; count - row * step > 0; ++row) {
    const int n = count - row * step;
    const float y = bottom - (row + 1) * h;
    for (int i = 0; i < n; ++i) made.push_back(b.At(type, cx - n * w / 2 + i * w, y));
  }
  return made;
}

}  // namespace LevelDesign

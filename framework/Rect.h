#pragma once
#include <algorithm>

namespace Moss {

// An integer rectangle: left x, top y, width w and height h. Right and bottom edges are exclusive.
struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  constexpr Rect() = default;
  constexpr Rect(int left, int top, int width, int height) : x(left), y(top), w(width), h(height) {}

  constexpr int Right() const { return x + w; }
  constexpr int Bottom() const { return y + h; }
  constexpr bool IsEmpty() const { return w <= 0 || h <= 0; }
  constexpr bool Contains(int px, int py) const {
    return px >= x && py >= y && px < x + w && py < y + h;
  }

  // The overlap of two rectangles; empty (w or h 0) when they do not meet.
  constexpr Rect Intersect(const Rect& o) const {
    int left = std::max(x, o.x), top = std::max(y, o.y);
    int right = std::min(Right(), o.Right()), bottom = std::min(Bottom(), o.Bottom());
    if (right <= left || bottom <= top) return Rect(left, top, 0, 0);
    return Rect(left, top, right - left, bottom - top);
  }

  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Moss

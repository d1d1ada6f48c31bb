#pragma once
// Small drawing pieces the map screens share.
#include "framework/Color.h"
#include "framework/Graphics.h"

namespace Moss {

// The painted area of the map: the colours and the story's writing copy cover it.
inline constexpr int kMapAreaX = 26, kMapAreaY = 74, kMapAreaWidth = 734, kMapAreaHeight = 393;

inline Color WithAlpha(Color c, int alpha) {
  c.a = static_cast<uint8_t>(alpha);
  return c;
}

// Pictures drawn through the pen at the opacity, until EndOpacity.
inline void UseOpacity(Graphics& g, int alpha) {
  g.TintImagesWithPen(alpha < 255);
  g.UsePenColor(Color(255, 255, 255, alpha));
}

inline void EndOpacity(Graphics& g) {
  g.TintImagesWithPen(false);
  g.UsePenColor(Color::White());
}

}  // namespace Moss

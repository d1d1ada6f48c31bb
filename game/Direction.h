#pragma once
#include <cmath>

namespace Moss {

// Scales (x, y) to unit length. A zero-length (or non-finite) vector is left as it is and false
// comes back, so a blend that cancels out never turns a heading into NaN: the caller keeps the
// heading it had.
inline bool Normalise(float& x, float& y) {
  const float length = std::sqrt(x * x + y * y);
  if (!(length > 1e-12f) || !std::isfinite(length)) return false;
  x /= length;
  y /= length;
  return true;
}

// A whole-degree angle brought into 0..359, for the angle tables.
inline int WrapDegrees(int a) { return ((a % 360) + 360) % 360; }

// Sets (dirX, dirY) to the unit vector of (x, y); leaves it unchanged when (x, y) has no length.
inline void SetDirection(float& dirX, float& dirY, float x, float y) {
  if (Normalise(x, y)) dirX = x, dirY = y;
}

}  // namespace Moss

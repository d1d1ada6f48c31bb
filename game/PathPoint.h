#pragma once

namespace Moss {

// A point of a curve in window pixels: the points given to flight paths and splines.
struct PathPoint {
  float X = 0;
  float Y = 0;
};
static_assert(sizeof(PathPoint) == 2 * sizeof(float));

}  // namespace Moss

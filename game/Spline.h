#pragma once
#include "game/PathPoint.h"

namespace Moss {

// A spline point with a depth scale, for fliers that dive into the picture.
struct SplinePoint3 {
  float X = 0;
  float Y = 0;
  float Scale = 0;
};
static_assert(sizeof(SplinePoint3) == 3 * sizeof(float));

// Cardinal splines through caller-owned points, t in [0, 1] over the whole curve. A closed curve
// passes through every point and returns to the first at t = 1; an open one ends on the last point.
// On an open curve the point after next wraps to the start rather than being clamped, which bends
// the last segment toward the first point; the fairies' routes were drawn with that bend.
// With fewer than one point the outputs are left untouched.
void EvalSpline(float& x, float& y, const PathPoint* points, int count, float t, bool closed,
                float tension);
void EvalSpline3(float& x, float& y, float& scale, const SplinePoint3* points, int count, float t,
                 bool closed, float tension);

// The segment of an open curve in which t lies; t = 1 gives count - 1, the last point's index.
int SplineSegment(float t, int count);

}  // namespace Moss

#pragma once
#include <vector>

#include "game/PathPoint.h"

namespace Moss {

// The curve flying things follow: cubic Bezier segments through a list of points, the control
// points laid along the neighbours' tangents with an optional random spread. t runs from 0 to 1
// over the segments, each segment taking an equal share whatever its length.
//
// A path is a value that owns its segments; whoever starts a flight keeps the path and drops it
// when the flight ends.
class FlightPath {
 public:
  struct Segment {
    float StartX, StartY;
    float Control1X, Control1Y;
    float Control2X, Control2Y;
    float EndX, EndY;
  };
  static_assert(sizeof(Segment) == 8 * sizeof(float));

  // The empty path: PointAt leaves its outputs alone.
  FlightPath() = default;
  // Through n points shifted by (ox, oy); fewer than 2 points give the empty path.
  FlightPath(const PathPoint* points, int n, float curvature, float ox, float oy);

  // From (x0, y0) to (x1, y1) through inner points jittered by up to jitter pixels, one point
  // for every 50 pixels of distance, 2 to 8 points in all. A jitter of 0 or less keeps the inner
  // points on the straight line and draws no random numbers for them.
  static FlightPath MakeBetween(float x0, float y0, float x1, float y1, int jitter);
  // The same with count inner points (none when count is 0 or less).
  static FlightPath MakeBetweenCount(float x0, float y0, float x1, float y1, int jitter, int count);

  // The point at t, clamped to [0, 1]; t = 0 and t = 1 give the end points exactly.
  void PointAt(float& x, float& y, float t) const;

  int SegmentCount() const { return static_cast<int>(mSegments.size()); }
  bool Empty() const { return mSegments.empty(); }
  const Segment& SegmentAt(int i) const { return mSegments[i]; }

 private:
  void Build(const PathPoint* points, int n, float curvature, float ox, float oy);
  static FlightPath Between(float x0, float y0, float x1, float y1, int jitter, int n);

  std::vector<Segment> mSegments;
};

}  // namespace Moss

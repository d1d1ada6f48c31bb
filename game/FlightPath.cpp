/*
 * Builds a smooth curve of cubic Bezier segments through a list of points and reads positions from
 * it. Build turns each neighbouring pair of points into a segment, with control points aimed along
 * the line between the points on either side of a joint. The two makers choose how many points to
 * lay between two ends, scatter the inner ones and hand them to Build. PointAt then maps 0..1 over
 * the segments, giving each an equal share of t whatever its length.
 */
#include "game/FlightPath.h"

#include <algorithm>
#include <cmath>

#include "framework/ClampToInt.h"
#include "framework/Random.h"

namespace Moss {
namespace {

constexpr int kMaxBetweenPoints = 8;
constexpr float kInnerPointFloorY = 500;  // inner points never dip into the water

// A unit vector along (dx, dy); coincident neighbours give a zero tangent, not NaN.
void Normalise(float& dx, float& dy) {
  float len = std::sqrt(dx * dx + dy * dy);
  if (len == 0) {
    dx = dy = 0;
    return;
  }
  dx /= len;
  dy /= len;
}

// How far along the tangent a control point sits, in chord lengths.
float ControlReach(float curvature) {
  // The random number is drawn even at curvature 0, where the reach stays 0.3; at curvature 1 it
  // runs from 0.3 to 0.4999.
  int r = Rand() % 2000;
  return static_cast<float>(0.3 + curvature * r * 0.0001);
}

int JitterOffset(int jitter) {
  // Also keeps zero out of the remainder below. A jitter of 10 gives -5 to 4.
  if (jitter <= 0) return 0;
  return Rand() % jitter - jitter / 2;
}

}  // namespace

FlightPath::FlightPath(const PathPoint* points, int n, float curvature, float ox, float oy) {
  Build(points, n, curvature, ox, oy);
}

void FlightPath::Build(const PathPoint* points, int n, float curvature, float ox, float oy) {
  mSegments.clear();
  // Too few points leave the path empty, and PointAt then leaves its outputs untouched.
  if (points == nullptr || n < 2) return;
  auto at = [&](int i) { return PathPoint{points[i].X + ox, points[i].Y + oy}; };
  int count = n - 1;
  mSegments.resize(count);
  for (int i = 0; i < count; ++i) {
    PathPoint start = at(i), end = at(i + 1);
    float len =
        std::sqrt((end.X - start.X) * (end.X - start.X) + (end.Y - start.Y) * (end.Y - start.Y));
    Segment& s = mSegments[i];
    s.StartX = start.X;
    s.StartY = start.Y;
    s.EndX = end.X;
    s.EndY = end.Y;
    if (i == 0) {
      // The path's first point has no neighbour before it to take a tangent from, so the control
      // point rests on the point itself; the last point is treated alike.
      s.Control1X = start.X;
      s.Control1Y = start.Y;
    } else {
      PathPoint before = at(i - 1);
      float tx = end.X - before.X, ty = end.Y - before.Y;
      Normalise(tx, ty);
      float k = ControlReach(curvature);
      s.Control1X = start.X + k * len * tx;
      s.Control1Y = start.Y + k * len * ty;
    }
    if (i == count - 1) {
      s.Control2X = end.X;
      s.Control2Y = end.Y;
    } else {
      PathPoint after = at(i + 2);
      // Points backward from the segment's end, along the same line the next segment uses forward
      // for its first control point. That shared line is what keeps the joint free of a corner.
      float ux = start.X - after.X, uy = start.Y - after.Y;
      Normalise(ux, uy);
      float k = ControlReach(curvature);
      s.Control2X = end.X + k * len * ux;
      s.Control2Y = end.Y + k * len * uy;
    }
  }
}

FlightPath FlightPath::Between(float x0, float y0, float x1, float y1, int jitter, int n) {
  // n must be at least 2 to hold both ends; both makers see to that.
  std::vector<PathPoint> points(n);
  points[0] = {x0, y0};
  points[n - 1] = {x1, y1};
  // Inner points sit at steps of 1/n, so the last stretch to the end is two steps long.
  for (int k = 1; k <= n - 2; ++k) {
    float t = static_cast<float>(k) / static_cast<float>(n);
    float x = x0 + (x1 - x0) * t + static_cast<float>(JitterOffset(jitter));
    float y = y0 + (y1 - y0) * t + static_cast<float>(JitterOffset(jitter));
    points[k] = {x, std::min(y, kInnerPointFloorY)};
  }
  return FlightPath(points.data(), n, 0, 0, 0);
}

FlightPath FlightPath::MakeBetween(float x0, float y0, float x1, float y1, int jitter) {
  float dx = x1 - x0, dy = y1 - y0;
  // About one point per 50 pixels, both ends included: a distance of 320 gives 6, 60 is raised to
  // 2 and 1000 is held at 8.
  int n = ClampToInt(0.02f * std::sqrt(dx * dx + dy * dy));
  return Between(x0, y0, x1, y1, jitter, std::clamp(n, 2, kMaxBetweenPoints));
}

FlightPath FlightPath::MakeBetweenCount(float x0, float y0, float x1, float y1, int jitter,
                                        int count) {
  return Between(x0, y0, x1, y1, jitter, std::max(count, 0) + 2);
}

void FlightPath::PointAt(float& x, float& y, float t) const {
  if (mSegments.empty()) return;
  int count = SegmentCount();
  t = std::clamp(t, 0.0f, 1.0f);
  // The whole part picks the segment and the fraction the place in it: with 4 segments, t 0.6
  // gives 2.4, so segment 2 at 0.4.
  float s = static_cast<float>(count) * t;
  int i = ClampToInt(s);
  float f = s - std::floor(s);
  if (i < 0) {
    i = 0;
    f = 0;
  }
  // t = 1 lands one past the last segment; it becomes the end of that segment, so the path
  // finishes exactly on its last point.
  if (i >= count) {
    i = count - 1;
    f = 1;
  }
  float g = 1 - f;
  const Segment& seg = mSegments[i];
  float w0 = g * g * g, w1 = 3 * g * g * f, w2 = 3 * g * f * f, w3 = f * f * f;
  x = w0 * seg.StartX + w1 * seg.Control1X + w2 * seg.Control2X + w3 * seg.EndX;
  y = w0 * seg.StartY + w1 * seg.Control1Y + w2 * seg.Control2Y + w3 * seg.EndY;
}

}  // namespace Moss

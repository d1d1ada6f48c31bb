#include "game/Spline.h"

namespace Moss {
namespace {

// Where on the curve t falls: the four neighbouring point indices and the share u of the segment.
struct SplineSpan {
  int P0, P1, P2, P3;
  float U;
};

int Wrap(int index, int count) {
  int r = index % count;
  return r < 0 ? r + count : r;
}

SplineSpan LocateSpan(int count, float t, bool closed) {
  SplineSpan span;
  if (closed) {
    float s = t * static_cast<float>(count);
    int i = static_cast<int>(s);
    span.U = s - static_cast<float>(i);
    // Wrapping every index matches "i - 1, plus count when negative" for t in [0, 1] and keeps a
    // stray t from reading outside the points.
    span.P0 = Wrap(i - 1, count);
    span.P1 = Wrap(i, count);
    span.P2 = Wrap(i + 1, count);
    span.P3 = Wrap(i + 2, count);
  } else {
    float s = t * static_cast<float>(count - 1);
    int i = static_cast<int>(s);
    if (i < 0) i = 0;
    if (i > count - 1) i = count - 1;  // a stray t past the end stays on the points
    span.U = s - static_cast<float>(i);
    span.P0 = i > 0 ? i - 1 : 0;
    span.P1 = i;
    span.P2 = Wrap(i + 1, count);
    span.P3 = Wrap(i + 2, count);
  }
  return span;
}

struct BezierWeights {
  float W0, W1, W2, W3;
};

// Computed wide, then rounded to single precision before use.
BezierWeights WeightsAt(float u) {
  double du = u;
  double v = 1.0 - du;
  return {static_cast<float>(v * v * v), static_cast<float>(3.0 * du * v * v),
          static_cast<float>(3.0 * du * du * v), static_cast<float>(du * du * du)};
}

float Blend(const BezierWeights& w, float p0, float p1, float p2, float p3, float tension) {
  float b0 = p1;
  float b1 = p1 + tension * (p2 - p0);
  float b2 = p2 - tension * (p3 - p1);
  float b3 = p2;
  return w.W0 * b0 + w.W1 * b1 + w.W2 * b2 + w.W3 * b3;
}

}  // namespace

void EvalSpline(float& x, float& y, const PathPoint* points, int count, float t, bool closed,
                float tension) {
  if (points == nullptr || count < 1) return;
  SplineSpan s = LocateSpan(count, t, closed);
  BezierWeights w = WeightsAt(s.U);
  const PathPoint &a = points[s.P0], &b = points[s.P1], &c = points[s.P2], &d = points[s.P3];
  x = Blend(w, a.X, b.X, c.X, d.X, tension);
  y = Blend(w, a.Y, b.Y, c.Y, d.Y, tension);
}

void EvalSpline3(float& x, float& y, float& scale, const SplinePoint3* points, int count, float t,
                 bool closed, float tension) {
  if (points == nullptr || count < 1) return;
  SplineSpan s = LocateSpan(count, t, closed);
  BezierWeights w = WeightsAt(s.U);
  const SplinePoint3 &a = points[s.P0], &b = points[s.P1], &c = points[s.P2], &d = points[s.P3];
  x = Blend(w, a.X, b.X, c.X, d.X, tension);
  y = Blend(w, a.Y, b.Y, c.Y, d.Y, tension);
  scale = Blend(w, a.Scale, b.Scale, c.Scale, d.Scale, tension);
}

int SplineSegment(float t, int count) {
  return static_cast<int>(static_cast<float>(count - 1) * t);
}

}  // namespace Moss

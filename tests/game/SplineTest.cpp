/*
 * Checks the cardinal spline evaluators against a cubic Bezier worked out here by hand. A table
 * pairs each curve parameter with the neighbours and local position it should resolve to, and the
 * evaluator must agree with the reference there. The remaining tests cover exact end points, the
 * variant that carries a scale, parameters out of range and the segment lookup.
 */
#include "game/Spline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Moss::PathPoint;

constexpr PathPoint kPoints[] = {{0, 0}, {100, 0}, {140, 90}, {20, 120}, {-30, 60}};

// The cardinal segment between b and c with neighbours a and d, worked out independently.
PathPoint Reference(int a, int b, int c, int d, double u, double k) {
  auto one = [&](double pa, double pb, double pc, double pd) {
    // The inner control points lean along the chords of the neighbours. For x with a=3, b=0, c=1,
    // d=2 and k=0.25 they are 0 + 0.25 * (100 - 20) = 20 and 100 - 0.25 * (140 - 0) = 65, so u=0.5
    // gives 44.375.
    double b1 = pb + k * (pc - pa), b2 = pc - k * (pd - pb), v = 1 - u;
    return v * v * v * pb + 3 * u * v * v * b1 + 3 * u * u * v * b2 + u * u * u * pc;
  };
  const PathPoint &A = kPoints[a], &B = kPoints[b], &C = kPoints[c], &D = kPoints[d];
  return {static_cast<float>(one(A.X, B.X, C.X, D.X)), static_cast<float>(one(A.Y, B.Y, C.Y, D.Y))};
}

struct SplineCase {
  const char* what;
  int count;
  bool closed;
  float t;
  int p0, p1, p2, p3;  // the neighbours the segment must use
  double u;
};

// Both four closed points and five open ones make four segments, so t * 4 splits into segment and
// u: 0.4375 gives 1.75, segment 1 at u 0.75.
constexpr SplineCase kCases[] = {
    {"closed start", 4, true, 0.0f, 3, 0, 1, 2, 0.0},
    {"closed end returns to the first point", 4, true, 1.0f, 3, 0, 1, 2, 0.0},
    {"closed first segment wraps its predecessor", 4, true, 0.125f, 3, 0, 1, 2, 0.5},
    {"closed last segment", 4, true, 0.875f, 2, 3, 0, 1, 0.5},
    {"open start", 5, false, 0.0f, 0, 0, 1, 2, 0.0},
    {"open end is the last point", 5, false, 1.0f, 3, 4, 0, 1, 0.0},
    {"open first segment is its own predecessor", 5, false, 0.125f, 0, 0, 1, 2, 0.5},
    {"open last segment bends toward the first point", 5, false, 0.875f, 2, 3, 4, 0, 0.5},
    {"open inner segment", 5, false, 0.4375f, 0, 1, 2, 3, 0.75},
};

TEST(Spline, EvaluatesTheRightSegmentWithTheRightNeighbours) {
  for (float tension : {0.25f, 0.2f, 0.0f}) {
    for (const SplineCase& c : kCases) {
      // NaN fails any EXPECT_NEAR, so an output left unwritten cannot pass.
      float x = NAN, y = NAN;
      Moss::EvalSpline(x, y, kPoints, c.count, c.t, c.closed, tension);
      PathPoint want = Reference(c.p0, c.p1, c.p2, c.p3, c.u, tension);
      EXPECT_NEAR(x, want.X, 1e-3) << c.what << ", tension " << tension;
      EXPECT_NEAR(y, want.Y, 1e-3) << c.what << ", tension " << tension;
    }
  }
}

TEST(Spline, EndsLandExactlyOnThePoints) {
  float x, y;
  Moss::EvalSpline(x, y, kPoints, 5, 0.0f, true, 0.25f);
  EXPECT_EQ(x, kPoints[0].X);
  EXPECT_EQ(y, kPoints[0].Y);
  Moss::EvalSpline(x, y, kPoints, 5, 1.0f, true, 0.25f);
  EXPECT_EQ(x, kPoints[0].X);
  EXPECT_EQ(y, kPoints[0].Y);
  Moss::EvalSpline(x, y, kPoints, 5, 1.0f, false, 0.25f);
  EXPECT_EQ(x, kPoints[4].X);
  EXPECT_EQ(y, kPoints[4].Y);
}

TEST(Spline, DepthScaleFollowsTheSameWeights) {
  Moss::SplinePoint3 points3[5];
  PathPoint xScale[5];
  for (int i = 0; i < 5; ++i) {
    points3[i] = {kPoints[i].X, kPoints[i].Y, 0.2f * static_cast<float>(i + 1)};
    // Pairing x with the scale lets the plain evaluator return the expected scale as its y.
    xScale[i] = {kPoints[i].X, points3[i].Scale};
  }
  for (bool closed : {true, false}) {
    for (float t : {0.0f, 0.3f, 0.61f, 0.99f, 1.0f}) {
      float x, y, scale, x2, scale2;
      Moss::EvalSpline3(x, y, scale, points3, 5, t, closed, 0.2f);
      Moss::EvalSpline(x2, scale2, xScale, 5, t, closed, 0.2f);
      float y2;
      Moss::EvalSpline(x2, y2, kPoints, 5, t, closed, 0.2f);
      EXPECT_EQ(x, x2) << "t " << t;
      EXPECT_EQ(y, y2) << "t " << t;
      EXPECT_EQ(scale, scale2) << "t " << t;
    }
  }
}

TEST(Spline, StrayParametersAndEmptyListsStayInBounds) {
  float x = 7, y = 8;
  // With no points the outputs must keep the values they came with.
  Moss::EvalSpline(x, y, kPoints, 0, 0.5f, true, 0.25f);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
  for (bool closed : {true, false}) {
    for (float t : {-0.7f, 1.6f, 2.5f}) {
      Moss::EvalSpline(x, y, kPoints, 5, t, closed, 0.25f);
      EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << "t " << t;
    }
  }
}

TEST(Spline, SegmentOfAnOpenCurve) {
  struct Case {
    float t;
    // The segment is t * (count - 1) cut to a whole number: 0.24 * 4 = 0.96 gives 0, while t = 1
    // gives the last point's index.
    int count, segment;
  } cases[] = {{0.0f, 5, 0}, {0.24f, 5, 0}, {0.25f, 5, 1}, {0.99f, 5, 3},
               {1.0f, 5, 4}, {1.0f, 2, 1},  {0.5f, 1, 0},  {1.0f, 64, 63}};
  for (const Case& c : cases)
    EXPECT_EQ(Moss::SplineSegment(c.t, c.count), c.segment) << "t " << c.t << ", count " << c.count;
}

}  // namespace

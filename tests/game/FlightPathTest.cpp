/*
 * Checks the curved paths built from cubic segments between two places. The factories pick inner
 * points on the straight line, shift them by random jitter and hand over to the same kind of
 * segments that the constructor makes from given points. PointAt then maps t from 0 to 1 onto the
 * whole chain. Tests that predict values replay the seed in a second generator, so both the number
 * and the order of the random draws matter.
 */
#include "game/FlightPath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/Random.h"

namespace {

using Moss::FlightPath;
using Moss::PathPoint;

// Samples 101 places including both ends. A failed ASSERT leaves just this helper, so the calling
// test carries on with its next check.
void ExpectFiniteAlong(const FlightPath& path, const char* what) {
  for (int i = 0; i <= 100; ++i) {
    float x = 0, y = 0;
    path.PointAt(x, y, static_cast<float>(i) / 100);
    ASSERT_TRUE(std::isfinite(x) && std::isfinite(y)) << what << " at step " << i;
  }
}

TEST(FlightPath, PointCountFollowsTheDistance) {
  struct Case {
    float distance;
    // The counts fit one point per full 50 pixels, held between 2 and 8: 230 gives 4, 399 gives 7,
    // while 99 is raised to 2 and 1000 cut to 8.
    int points;
  } cases[] = {{0, 2}, {40, 2}, {99, 2}, {150, 3}, {230, 4}, {399, 7}, {400, 8}, {1000, 8}};
  for (const Case& c : cases) {
    Moss::SRand(3);
    FlightPath path = FlightPath::MakeBetween(10, 20, 10 + c.distance, 20, 100);
    EXPECT_EQ(path.SegmentCount(), c.points - 1) << "distance " << c.distance;
  }
  // Here the last argument counts inner points, so 2 of them make 3 segments; a negative count
  // acts as zero and leaves one segment.
  EXPECT_EQ(FlightPath::MakeBetweenCount(0, 0, 10, 0, 200, 2).SegmentCount(), 3);
  EXPECT_EQ(FlightPath::MakeBetweenCount(0, 0, 10, 0, 200, 0).SegmentCount(), 1);
  EXPECT_EQ(FlightPath::MakeBetweenCount(0, 0, 10, 0, 200, -4).SegmentCount(), 1);
}

TEST(FlightPath, EndsAreExactAndParameterIsClamped) {
  struct Case {
    float x0, y0, x1, y1;
  } cases[] = {
      {730, 325, 336, 300}, {336.5f, 300.25f, 730, 325}, {0, 0, 40, 0}, {5, 700, 900, 710}};
  for (uint32_t seed : {1u, 77u, 4242u}) {
    for (const Case& c : cases) {
      Moss::SRand(seed);
      FlightPath path = FlightPath::MakeBetween(c.x0, c.y0, c.x1, c.y1, 300);
      float x, y;
      // The ends are compared exactly because a t outside 0 to 1 must land on the end itself, with
      // no rounding left over.
      for (float t : {0.0f, -1.0f}) {
        path.PointAt(x, y, t);
        EXPECT_EQ(x, c.x0) << "t " << t;
        EXPECT_EQ(y, c.y0) << "t " << t;
      }
      for (float t : {1.0f, 2.0f}) {
        path.PointAt(x, y, t);
        EXPECT_EQ(x, c.x1) << "t " << t;
        EXPECT_EQ(y, c.y1) << "t " << t;
      }
      ExpectFiniteAlong(path, "between");
    }
  }
}

TEST(FlightPath, InnerPointsStayAboveTheWaterButEndsDoNot) {
  Moss::SRand(9);
  FlightPath path = FlightPath::MakeBetween(0, 700, 1000, 700, 300);
  ASSERT_EQ(path.SegmentCount(), 7);
  EXPECT_EQ(path.SegmentAt(0).StartY, 700);
  EXPECT_EQ(path.SegmentAt(6).EndY, 700);
  // Jitter of 300 shifts 700 by -150 to 149, so an inner Y is at least 550 before the limit. Each
  // one is thus cut to 500 whatever the seed.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(path.SegmentAt(i).EndY, 500) << "inner point " << i + 1;
}

TEST(FlightPath, DrawsJitterXThenYThenOneFactorPerInnerControl) {
  const uint32_t seed = 1234;
  Moss::RandomGenerator expected(seed);
  // 200 pixels: four points at steps of a quarter, inner ones at t = 1/4 and 2/4.
  float innerX[2], innerY[2];
  for (int k = 0; k < 2; ++k) {
    // The divisor is the number of points, not of segments, so before jitter the inner points sit
    // at X 50 and 100 and the last segment spans half the distance.
    float t = (k + 1) / 4.0f;
    innerX[k] = 200 * t + static_cast<float>(expected.Next() % 300 - 150);
    innerY[k] = std::min(50.0f + static_cast<float>(expected.Next() % 300 - 150), 500.0f);
  }
  // Three segments have six control points; the two outer ones take no draw. These draws come
  // after the jitter of all the inner points.
  for (int i = 0; i < 4; ++i) expected.Next();  // one factor per inner control point

  Moss::SRand(seed);
  FlightPath path = FlightPath::MakeBetween(0, 50, 200, 50, 300);
  ASSERT_EQ(path.SegmentCount(), 3);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(path.SegmentAt(k).EndX, innerX[k]) << "inner point " << k;
    EXPECT_EQ(path.SegmentAt(k).EndY, innerY[k]) << "inner point " << k;
  }
  EXPECT_EQ(Moss::GameRandom().State(), expected.State());
}

TEST(FlightPath, ControlPointsLieAlongTheTangents) {
  const PathPoint points[] = {{0, 0}, {100, 0}, {200, 100}};
  const uint32_t seed = 55;
  Moss::RandomGenerator draws(seed);
  // The draw spans 0 to 1999, so with the factor 2 the reach runs from 0.3 to just under 0.7 of a
  // chord.
  float reach0 = 0.3f + 2.0f * static_cast<float>(draws.Next() % 2000) * 0.0001f;
  float reach1 = 0.3f + 2.0f * static_cast<float>(draws.Next() % 2000) * 0.0001f;

  Moss::SRand(seed);
  FlightPath path(points, 3, 2.0f, 10, 5);
  ASSERT_EQ(path.SegmentCount(), 2);
  const FlightPath::Segment &a = path.SegmentAt(0), &b = path.SegmentAt(1);
  // The outer control points sit on the ends; the offset shifts everything.
  EXPECT_EQ(a.Control1X, 10);
  EXPECT_EQ(a.Control1Y, 5);
  EXPECT_EQ(b.Control2X, 210);
  EXPECT_EQ(b.Control2Y, 105);
  // Around the inner point both controls lie on the line through its neighbours, on either side.
  // Tangent at the inner point: from its predecessor to its successor, (2, 1) / sqrt(5).
  const float tx = 2 / std::sqrt(5.0f), ty = 1 / std::sqrt(5.0f);
  // The inner point (100, 0) plus the offset is (110, 5). Each control is scaled by the chord of
  // its own segment: 100 pixels before the point, about 141 after it.
  EXPECT_NEAR(a.Control2X, 110 - reach0 * 100 * tx, 1e-3);
  EXPECT_NEAR(a.Control2Y, 5 - reach0 * 100 * ty, 1e-3);
  const float chord = std::sqrt(2.0f) * 100;
  EXPECT_NEAR(b.Control1X, 110 + reach1 * chord * tx, 1e-3);
  EXPECT_NEAR(b.Control1Y, 5 + reach1 * chord * ty, 1e-3);
}

TEST(FlightPath, DegenerateInputGivesNoNaN) {
  // Coincident points have neither chord nor tangent length to divide by. In the second set the
  // chords are 100 long, but the middle point's neighbours coincide, so its tangent is zero.
  const PathPoint same[] = {{50, 50}, {50, 50}, {50, 50}, {50, 50}};
  const PathPoint back[] = {{0, 0}, {100, 0}, {0, 0}};
  ExpectFiniteAlong(FlightPath(same, 4, 0.5f, 0, 0), "coincident points");
  ExpectFiniteAlong(FlightPath(back, 3, 0.5f, 0, 0), "there and back");
  ExpectFiniteAlong(FlightPath::MakeBetween(300, 300, 300, 300, 300), "zero distance");

  // No jitter: the inner points stay on the line, with no modulo by zero.
  for (int jitter : {0, -5}) {
    FlightPath path = FlightPath::MakeBetween(0, 100, 400, 300, jitter);
    ASSERT_EQ(path.SegmentCount(), 7);
    for (int i = 0; i < 6; ++i) {
      // The distance is about 447, giving 8 points. The inner ones stop at t = 6/8, which is (300,
      // 250).
      float t = (i + 1) / 8.0f;
      EXPECT_FLOAT_EQ(path.SegmentAt(i).EndX, 400 * t) << "jitter " << jitter;
      EXPECT_FLOAT_EQ(path.SegmentAt(i).EndY, 100 + 200 * t) << "jitter " << jitter;
    }
  }

  // One point makes no segment, and PointAt on an empty path leaves the caller's x and y as they
  // were.
  FlightPath empty(same, 1, 0, 0, 0);
  EXPECT_TRUE(empty.Empty());
  float x = 3, y = 4;
  empty.PointAt(x, y, 0.5f);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
}

TEST(FlightPath, StraightSegmentIsEvenlyParameterisedPerSegment) {
  // At 40 pixels there are no inner points, so the jitter of 300 has nothing to move.
  FlightPath path = FlightPath::MakeBetween(0, 0, 40, 0, 300);
  float x, y;
  path.PointAt(x, y, 0.5f);
  EXPECT_FLOAT_EQ(x, 20);
  EXPECT_FLOAT_EQ(y, 0);
}

}  // namespace

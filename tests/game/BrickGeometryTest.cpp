/*
 * Checks the two contact tests a brick offers to a moving circle: tracing its path onto the edges
 * and touching the corners. Each call takes a start point, a move and a radius of 5. The edge
 * trace overwrites its arguments with the contact point and the bounced move, while the corner
 * test gathers its finds in a record passed from brick to brick.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/BrickWorld.h"

namespace {

class BrickGeometry : public MossTest::BrickWorld {};

TEST_F(BrickGeometry, TraceEdgesFindsTheFirstFacingEdge) {
  Add(kPlain, 100, 100);  // 40 x 20 rectangle
  Build();
  // The bounds reach 20 pixels past the shape on each side: 100 - 20 = 80 and 140 + 20 = 160.
  EXPECT_EQ(B(0).Left, 80);
  EXPECT_EQ(B(0).Right, 160);
  EXPECT_EQ(B(0).Top, 80);
  EXPECT_EQ(B(0).Bottom, 140);
  struct Case {
    const char* name;
    float x, y, dx, dy;
    float distance;  // -1 no contact
    float hitX, hitY, outDx, outDy;
    int edge;
  };
  // Distances are squared, and contact comes 5 short of the edge: from y 80 the top is met at 95,
  // and 15 x 15 = 225.
  const Case cases[] = {
      {"down onto the top", 120, 80, 0, 20, 225, 120, 95, 0, -20, 0},
      {"right onto the left side", 80, 110, 20, 0, 225, 95, 110, -20, 0, 3},
      {"up onto the bottom", 130, 140, 0, -30, 225, 130, 125, 0, 30, 2},
      {"slanting onto the top", 110, 85, 10, 10, 200, 120, 95, 10, -10, 0},
      {"moving away", 120, 80, 0, -20, -1, 0, 0, 0, 0, 0},
      {"stopping short", 120, 80, 0, 10, -1, 0, 0, 0, 0, 0},
      {"passing beside", 170, 80, 0, 40, -1, 0, 0, 0, 0, 0},
      {"not moving", 120, 80, 0, 0, -1, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float x = c.x, y = c.y, dx = c.dx, dy = c.dy;
    int edge = -1;
    const float d = B(0).TraceEdges(x, y, dx, dy, edge, 5);
    EXPECT_FLOAT_EQ(d, c.distance);
    if (c.distance < 0) continue;
    EXPECT_FLOAT_EQ(x, c.hitX);
    EXPECT_FLOAT_EQ(y, c.hitY);
    EXPECT_FLOAT_EQ(dx, c.outDx);
    EXPECT_FLOAT_EQ(dy, c.outDy);
    EXPECT_EQ(edge, c.edge);
  }
  // A destroyed brick is never hit.
  B(0).HitPoints = 0;
  float x = 120, y = 80, dx = 0, dy = 20;
  int edge = -1;
  EXPECT_EQ(B(0).TraceEdges(x, y, dx, dy, edge, 5), -1);
}

TEST_F(BrickGeometry, TouchCornersKeepsTheFirstCornerAndItsSharers) {
  Add(kPlain, 100, 100);
  Add(kPlain, 60, 100);   // its top-right corner is the first brick's top-left
  Add(kPlain, 100, 200);  // touched too, but after the record has its corner
  Build();
  Moss::BrickCorner corner;
  B(0).TouchCorners(corner, 90, 90, 10, 10, 5);
  ASSERT_EQ(corner.Count, 1);
  EXPECT_EQ(corner.X, 100);
  EXPECT_EQ(corner.Y, 100);
  // The smaller root of 200t² - 400t + 175 = 0, when the centre first comes within 5 of the
  // corner.
  const float t = (400 - std::sqrt(20000.0f)) / 400;
  EXPECT_NEAR(corner.Distance, t * t * 200, 1e-3);
  EXPECT_EQ(corner.DirX, -40);  // away from both neighbouring corners
  EXPECT_EQ(corner.DirY, -20);
  B(1).TouchCorners(corner, 90, 90, 10, 10, 5);
  ASSERT_EQ(corner.Count, 2);
  EXPECT_EQ(corner.Bricks[1], &B(1));
  // The second brick adds (40, -20), so the sideways parts cancel.
  EXPECT_EQ(corner.DirX, 0);
  EXPECT_EQ(corner.DirY, -40);
  // This contact lies at a squared distance of 25, nearer than the recorded 83.6, yet the first
  // corner stays.
  B(2).TouchCorners(corner, 100, 190, 0, 10, 5);
  EXPECT_EQ(corner.Count, 2);
  EXPECT_EQ(corner.X, 100);
  // Out of reach, and a passing miss, touch nothing.
  Moss::BrickCorner none;
  B(0).TouchCorners(none, 80, 80, 5, 5, 5);
  B(0).TouchCorners(none, 90, 80, 0, 40, 5);
  EXPECT_EQ(none.Count, 0);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/BrickWorld.h"

namespace {

using Moss::BrickTrace;

// Every brick of these tests is a 40 x 20 rectangle; Add puts its top-left corner at (x, y).
class BrickTraceTest : public MossTest::BrickWorld {
 public:
  BrickTrace Trace(float x, float y, float ux, float uy, float length, float radius = 8) {
    return mManager.TraceBricks(x, y, ux, uy, length, radius);
  }
  bool Lists(const BrickTrace& t, int record) {
    for (int i = 0; i < t.Count; ++i) {
      if (t.Bricks[i] == &B(record)) return true;
    }
    return false;
  }
};

TEST_F(BrickTraceTest, EdgeHitsGiveTheCentreAtContactAndTheMirroredDirection) {
  Add(kPlain, 200, 200);  // 200..240 x 200..220
  Add(kPlain, 250, 185);  // 250..290 x 185..205
  Build();
  struct Case {
    const char* name;
    float x, y, ux, uy, length;
    float hitX, hitY, dirX, dirY, distance;
    int edge, brick;
  };
  const Case cases[] = {
      {"straight down onto the top", 220, 150, 0, 1, 60, 220, 192, 0, -1, 42 * 42, 0, 0},
      {"contact exactly at the end of the step", 220, 150, 0, 1, 42, 220, 192, 0, -1, 42 * 42, 0,
       0},
      {"a slanted fall bounces back up", 190, 150, 0.6f, 0.8f, 60, 221.5f, 192, 0.6f, -0.8f,
       52.5f * 52.5f, 0, 0},
      {"an edge further on beats a nearer corner", 170, 195, 1, 0, 100, 242, 195, -1, 0, 72 * 72, 3,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BrickTrace t = Trace(c.x, c.y, c.ux, c.uy, c.length);
    ASSERT_TRUE(t.Hit());
    EXPECT_NEAR(t.X, c.hitX, 1e-3);
    EXPECT_NEAR(t.Y, c.hitY, 1e-3);
    EXPECT_NEAR(t.DirX, c.dirX, 1e-5);
    EXPECT_NEAR(t.DirY, c.dirY, 1e-5);
    EXPECT_NEAR(t.Distance, c.distance, 1e-2);
    EXPECT_EQ(t.Edge, c.edge);
    ASSERT_EQ(t.Count, 1);
    EXPECT_EQ(t.Bricks[0], &B(c.brick));
  }
  // One step short of the brick: no contact, and every other field empty.
  const BrickTrace miss = Trace(220, 150, 0, 1, 41);
  EXPECT_FALSE(miss.Hit());
  EXPECT_EQ(miss.Distance, -1);
  EXPECT_EQ(miss.Edge, -1);
  EXPECT_EQ(miss.Count, 0);
}

TEST_F(BrickTraceTest, BricksHitAtExactlyTheSameDistanceAreAllListed) {
  Add(kPlain, 200, 200);
  Add(kSolid, 220, 200);  // overlaps the first: its top is met at the same point and distance
  Add(kPlain, 225, 210);  // further down: not touched at that contact
  Build();
  const BrickTrace t = Trace(230, 150, 0, 1, 80);
  ASSERT_TRUE(t.Hit());
  ASSERT_EQ(t.Count, 2);
  EXPECT_EQ(t.Bricks[0], &B(0));
  EXPECT_EQ(t.Bricks[1], &B(1));
  EXPECT_NEAR(t.Distance, 42 * 42, 1e-2);

  // A nearer edge later in slot order starts the list again.
  Add(kPlain, 215, 195);
  mManager.Reset();
  Build();
  const BrickTrace nearer = Trace(230, 150, 0, 1, 80);
  ASSERT_EQ(nearer.Count, 1);
  EXPECT_EQ(nearer.Bricks[0], &B(3));
  EXPECT_NEAR(nearer.Distance, 37 * 37, 1e-2);
}

TEST_F(BrickTraceTest, AGrazedCornerIsTheContactAndTheBallLeansAwayFromIt) {
  Add(kPlain, 200, 200);
  Build();
  // Passing 5 pixels above the top-left corner with radius 8: no edge faces the motion in reach.
  const float x = 170, y = 195;
  const BrickTrace t = Trace(x, y, 1, 0, 40);
  ASSERT_TRUE(t.Hit());
  EXPECT_EQ(t.Edge, -1);
  EXPECT_EQ(t.X, 200);
  EXPECT_EQ(t.Y, 200);
  const float travelled = 30 - std::sqrt(64.0f - 25.0f);
  EXPECT_NEAR(t.Distance, travelled * travelled, 1e-2);
  ASSERT_EQ(t.Count, 1);
  EXPECT_EQ(t.Bricks[0], &B(0));
  // The sum of: away from the corner, the corner's outward lean (up and left), and onward.
  const float away = std::hypot(x - 200, y - 200);
  const float ax = (x - 200) / away, ay = (y - 200) / away;
  const float lx = -40 / std::hypot(40.0f, 20.0f), ly = -20 / std::hypot(40.0f, 20.0f);
  const float sx = ax + lx + 1, sy = ay + ly;
  EXPECT_NEAR(t.DirX, sx / std::hypot(sx, sy), 1e-5);
  EXPECT_NEAR(t.DirY, sy / std::hypot(sx, sy), 1e-5);
  EXPECT_LT(t.DirY, 0);  // deflected upward, away from the brick
  EXPECT_NEAR(std::hypot(t.DirX, t.DirY), 1, 1e-5);
}

TEST_F(BrickTraceTest, ACornerSharedByTwoBricksTouchesBoth) {
  Add(kPlain, 160, 200);  // its top-right corner is the next brick's top-left corner
  Add(kPlain, 200, 200);
  Build();
  const BrickTrace t = Trace(170, 195, 1, 0, 40);
  ASSERT_TRUE(t.Hit());
  EXPECT_EQ(t.Edge, -1);
  EXPECT_EQ(t.X, 200);
  EXPECT_EQ(t.Y, 200);
  ASSERT_EQ(t.Count, 2);
  EXPECT_TRUE(Lists(t, 0) && Lists(t, 1));
  EXPECT_LT(t.DirY, 0);
}

TEST_F(BrickTraceTest, PassThroughAndDestroyedBricksAreNeverMet) {
  Add(kGhost, 200, 200);
  Add(kPlain, 200, 260);
  Add(kPlain, 200, 320);
  Build();
  B(1).HitPoints = 0;
  const BrickTrace t = Trace(220, 150, 0, 1, 220);
  ASSERT_TRUE(t.Hit());
  ASSERT_EQ(t.Count, 1);
  EXPECT_EQ(t.Bricks[0], &B(2));
  EXPECT_NEAR(t.Y, 312, 1e-3);
}

TEST_F(BrickTraceTest, AlongAMotionVectorIsTheSameQuery) {
  Add(kPlain, 200, 200);
  Build();
  const BrickTrace along = mManager.TraceBricksAlong(190, 150, 36, 48, 8);
  const BrickTrace direct = Trace(190, 150, 0.6f, 0.8f, 60);
  ASSERT_TRUE(along.Hit());
  EXPECT_NEAR(along.Distance, direct.Distance, 1e-2);
  EXPECT_NEAR(along.X, direct.X, 1e-4);
  EXPECT_NEAR(along.DirY, direct.DirY, 1e-5);
  // Standing still meets nothing, and never divides by zero.
  const BrickTrace still = mManager.TraceBricksAlong(220, 192, 0, 0, 8);
  EXPECT_FALSE(still.Hit());
  EXPECT_EQ(still.Count, 0);
}

}  // namespace

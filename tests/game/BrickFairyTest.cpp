#include <gtest/gtest.h>

#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/Random.h"
#include "game/BrickFairy.h"
#include "game/FlightPath.h"
#include "tests/game/BrickWorld.h"

namespace {

using Moss::BrickFairy;

class BrickFairyTest : public MossTest::BrickWorld {
 public:
  // Manager ticks outside play, so no helper fairy joins in; stops early once the fairy in ring
  // slot 0 reaches the state (or is gone).
  void TickUntil(int state, int maxTicks = 5000) {
    for (int t = 0; t < maxTicks; ++t) {
      const BrickFairy* f = mManager.Fairies()[0];
      if (f == nullptr || f->State == state) return;
      mManager.Update(nullptr, 0, false);
    }
  }
  BrickFairy* First() { return mManager.Fairies()[0]; }
  static bool OnScreenEdge(float x, float y) {
    return (y == -48 && x >= 16 && x < 656) || (x == -32 && y >= 16 && y < 416);
  }
};

TEST_F(BrickFairyTest, AFreedFairyStartsTheLinkedMovingBrickWhenSheStrikes) {
  const int mover = Add(kPlain, 300, 100);
  AddPath(mover, {{300, 100}, {500, 100}}, 0);  // waits for a signal to move
  const int source = Add(kSolid, 100, 300, mover, Moss::BrickSignal::kStartSlow);
  Build();
  Moss::SRand(7);
  mManager.ReleaseFairy(&B(source), Moss::BrickSignal::kStartSlow, 120, 310);
  ASSERT_NE(First(), nullptr);
  EXPECT_EQ(First()->Target, &B(mover));
  EXPECT_EQ(First()->State, BrickFairy::kWaiting);

  TickUntil(BrickFairy::kStriking);
  ASSERT_NE(First(), nullptr);
  ASSERT_EQ(First()->State, BrickFairy::kStriking);
  EXPECT_EQ(First()->Facing % 2, 1);  // the striking pose
  EXPECT_EQ(B(mover).Speed, 0);
  const int particlesBefore = mManager.NextParticle();
  TickUntil(BrickFairy::kStruck);
  ASSERT_EQ(First()->State, BrickFairy::kStruck);
  EXPECT_GT(B(mover).Speed, 0);
  EXPECT_EQ(First()->Facing % 2, 0);
  // She hangs still while striking, so the tick of the strike makes exactly its burst.
  EXPECT_EQ((mManager.NextParticle() - particlesBefore + Moss::BrickManager::kMaxParticles) %
                Moss::BrickManager::kMaxParticles,
            32);

  TickUntil(-1);  // off the screen and out of the ring
  EXPECT_EQ(First(), nullptr);
}

TEST_F(BrickFairyTest, ATargetBrokenWhileSheHoversIsNotStruck) {
  const int target = Add(kPlain, 300, 100);
  const int source = Add(kSolid, 100, 300, target, Moss::BrickSignal::kDestroy);
  Build();
  mManager.ReleaseFairy(&B(source), Moss::BrickSignal::kDestroy, 120, 310);
  TickUntil(BrickFairy::kHovering);
  ASSERT_EQ(First()->State, BrickFairy::kHovering);
  B(target).HitPoints = 0;
  const int particlesBefore = mManager.NextParticle();
  for (int t = 0; t < 100 && First()->State == BrickFairy::kHovering; ++t) {
    mManager.Update(nullptr, 0, false);
  }
  EXPECT_EQ(First()->State, BrickFairy::kLeaving);
  EXPECT_EQ(mManager.NextParticle(), particlesBefore);  // no burst of sparkles
  float x = 0, y = 0;
  First()->Path->PointAt(x, y, 1);
  EXPECT_TRUE(OnScreenEdge(x, y)) << x << ", " << y;
}

TEST_F(BrickFairyTest, WithNoBrickLeftToStrikeSheFliesOffAtOnce) {
  Add(kForcedOnly, 300, 100);  // no fairy picks a force-only brick
  Build();
  mManager.ReleaseFairy(nullptr, Moss::BrickSignal::kDestroy, 200.5f, 250);
  BrickFairy* f = First();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->State, BrickFairy::kLeaving);
  EXPECT_EQ(f->Target, nullptr);
  EXPECT_EQ(f->Signal, 0);
  EXPECT_EQ(f->X, 184);
  EXPECT_EQ(f->Y, 230);
  ASSERT_NE(f->Path, nullptr);
  float x = 0, y = 0;
  f->Path->PointAt(x, y, 0);
  EXPECT_FLOAT_EQ(x, 200.5f);
  EXPECT_FLOAT_EQ(y, 250);
  f->Path->PointAt(x, y, 1);
  EXPECT_TRUE(OnScreenEdge(x, y)) << x << ", " << y;
  TickUntil(-1);
  EXPECT_EQ(First(), nullptr);
}

// The side of the edge is drawn first, then the place along it, then the path's own jitter.
TEST_F(BrickFairyTest, FromTheEdgeTheSideIsDrawnBeforeThePlaceAndThePath) {
  const int target = Add(kPlain, 300, 100);
  Build();
  const float goalX = B(target).CentreX(), goalY = B(target).Bottom - 8;
  bool sawTop = false, sawLeft = false;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    Moss::RandomGenerator replay(seed);
    float x = -32, y = -48;
    if (replay.Next() % 3 == 0) {
      x = static_cast<float>(16 + replay.Next() % 640);
      sawTop = true;
    } else {
      y = static_cast<float>(16 + replay.Next() % 400);
      sawLeft = true;
    }
    Moss::SRand(replay.State());
    const Moss::FlightPath expected = Moss::FlightPath::MakeBetween(x, y, goalX, goalY, 300);
    const uint32_t after = Moss::GameRandom().State();

    Moss::SRand(seed);
    BrickFairy f(mManager);
    f.LaunchToBrick(&B(target));
    EXPECT_EQ(f.State, BrickFairy::kFlying) << "seed " << seed;
    EXPECT_EQ(f.Signal, Moss::BrickSignal::kDestroyQuiet);
    EXPECT_EQ(f.X, static_cast<int>(x) - 16) << "seed " << seed;
    EXPECT_EQ(f.Y, static_cast<int>(y) - 20) << "seed " << seed;
    ASSERT_EQ(f.Path->SegmentCount(), expected.SegmentCount()) << "seed " << seed;
    for (int i = 0; i < expected.SegmentCount(); ++i) {
      EXPECT_EQ(f.Path->SegmentAt(i).StartX, expected.SegmentAt(i).StartX) << "seed " << seed;
      EXPECT_EQ(f.Path->SegmentAt(i).StartY, expected.SegmentAt(i).StartY) << "seed " << seed;
      EXPECT_EQ(f.Path->SegmentAt(i).Control1X, expected.SegmentAt(i).Control1X);
    }
    EXPECT_EQ(Moss::GameRandom().State(), after) << "seed " << seed;  // nothing more drawn
  }
  EXPECT_TRUE(sawTop);
  EXPECT_TRUE(sawLeft);
}

TEST_F(BrickFairyTest, PathsHaveAPointPerFiftyPixelsAndKeepOutOfTheWater) {
  struct Case {
    float x0, y0, x1, y1;
    int points;
  } cases[] = {
      {0, 100, 100, 100, 2},    // no inner points
      {0, 100, 160, 220, 4},    // 200 pixels
      {0, 100, 1000, 100, 8},   // capped
      {0, 490, 1000, 490, 8},   // inner points jittered below 500 are held at 500
      {-32, 560, 900, 590, 8},  // the end points themselves are never held
  };
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      Moss::SRand(seed);
      BrickFairy f(mManager);
      f.BuildPath(c.x0, c.y0, c.x1, c.y1);
      ASSERT_EQ(f.Path->SegmentCount(), c.points - 1) << c.x1 << "," << c.y1;
      EXPECT_EQ(f.Progress, 0);
      EXPECT_EQ(f.Speed, 0);
      EXPECT_FLOAT_EQ(f.Acceleration, 0.00001f);
      const auto& first = f.Path->SegmentAt(0);
      const auto& last = f.Path->SegmentAt(c.points - 2);
      EXPECT_EQ(first.StartY, c.y0);
      EXPECT_EQ(last.EndY, c.y1);
      for (int i = 1; i < c.points - 1; ++i) {
        EXPECT_LE(f.Path->SegmentAt(i).StartY, 500) << "seed " << seed << " point " << i;
      }
    }
  }
}

// Sent away she leaves along a fresh path, and a second call changes nothing.
TEST_F(BrickFairyTest, SentAwaySheLeavesOnce) {
  const int target = Add(kPlain, 300, 100);
  Build();
  mManager.ReleaseFairy(nullptr, Moss::BrickSignal::kDestroy, 400, 400);
  ASSERT_EQ(First()->Target, &B(target));
  for (int t = 0; t < 150; ++t) mManager.Update(nullptr, 0, false);
  ASSERT_EQ(First()->State, BrickFairy::kFlying);
  mManager.DismissFairies();
  EXPECT_EQ(First()->State, BrickFairy::kLeaving);
  EXPECT_EQ(First()->Progress, 0);
  const Moss::FlightPath* exit = First()->Path;
  for (int t = 0; t < 10; ++t) mManager.Update(nullptr, 0, false);
  First()->SendAway();
  EXPECT_EQ(First()->Path, exit);
  EXPECT_GT(First()->Progress, 0);
  TickUntil(-1);
  EXPECT_EQ(First(), nullptr);
  EXPECT_EQ(B(target).HitPoints, 2);
}

// The glows stay in their bands and the wings cycle through 28 steps.
TEST_F(BrickFairyTest, GlowsAndWingsStayInTheirRanges) {
  Add(kPlain, 300, 100);
  Build();
  Moss::SRand(5);
  mManager.ReleaseFairy(nullptr, Moss::BrickSignal::kDestroy, 400, 400);
  for (int t = 0; t < 600 && First() != nullptr; ++t) {
    mManager.Update(nullptr, 0, false);
    const BrickFairy& f = *First();
    ASSERT_GE(f.Glow0, 25);
    ASSERT_LE(f.Glow0, 100);
    ASSERT_GE(f.Glow1, 50);
    ASSERT_LE(f.Glow1, 200);
    ASSERT_EQ(f.WingCounter, (t + 1) % 28);
  }
}

// The wing cel follows the wing counter (columns 0, 2, 1, 2) and the facing (the row); the glows
// are the facing side's, tinted additively around her.
TEST_F(BrickFairyTest, DrawsTheWingCelOfHerFacingBetweenHerGlows) {
  Moss::MemoryImage wings(3 * 4, 4 * 4);  // 4 x 4 cels, each a colour of its own
  wings.SetCelGrid(3, 4);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 12; ++x) wings.SetPixel(x, y, 0xff000000u | (x / 4 * 16 + y / 4));
  }
  Moss::MemoryImage glow(4, 4);
  glow.Clear(0xffffffff);
  mHost.Pictures->FairyImages.Fairy = &wings;
  struct Case {
    int facing, wingCounter;
    int column, row;
    bool rightGlow;
  } cases[] = {{0, 0, 0, 0, false}, {1, 7, 2, 1, false}, {2, 14, 1, 2, true}, {3, 27, 2, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    mHost.Pictures->FairyImages.LeftGlow0 = c.rightGlow ? nullptr : &glow;
    mHost.Pictures->FairyImages.RightGlow0 = c.rightGlow ? &glow : nullptr;
    BrickFairy f(mManager);
    f.X = 40, f.Y = 50;
    f.Facing = c.facing;
    f.WingCounter = c.wingCounter;
    f.Glow0 = 100;
    Moss::MemoryImage target(80, 80);
    Moss::Graphics g(target);
    f.Draw(g);
    EXPECT_EQ(target.GetPixel(24, 30), 0xff000000u | (c.column * 16 + c.row));
    EXPECT_EQ(target.GetPixel(16, 20) & 0xffffff, 0x646464u);  // glow0 at pen 100
  }
}

}  // namespace

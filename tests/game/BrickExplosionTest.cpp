#include <gtest/gtest.h>

#include "tests/game/BrickWorld.h"

namespace {

using Moss::BrickSignal::kChainStart;
using Moss::BrickSignal::kDelayedDestroy;
using Moss::BrickSignal::kDestroy;

class Explosions : public MossTest::BrickWorld {};

TEST_F(Explosions, NearerBricksBreakSoonerAndTheNearestWaitTwentyTicks) {
  struct Case {
    float distance;
    int delay;  // 0: out of reach
  };
  const Case cases[] = {{3, 20}, {7, 20}, {12, 3}, {60, 35}, {75, 45}, {76, 0}};
  constexpr int kCount = sizeof cases / sizeof cases[0];
  // Far enough apart that each explosion reaches only its own brick.
  for (int i = 0; i < kCount; ++i) Add(kPlain, 100 + 200 * (i % 3), 100 + 200 * (i / 3));
  Build();
  for (int i = 0; i < kCount; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.distance);
    mManager.ExplodeAt(B(i).CentreX() - c.distance, B(i).CentreY(), 75);
    // Never at once, not even where the delay works out at -1.
    ASSERT_EQ(B(i).HitPoints, 2);
    if (c.delay == 0) {
      EXPECT_EQ(B(i).PendingSignal, 0);
      continue;
    }
    EXPECT_EQ(B(i).PendingSignal, kDelayedDestroy);
    Tick(c.delay - 1);
    EXPECT_EQ(B(i).HitPoints, 2);
    Tick(1);
    EXPECT_EQ(B(i).HitPoints, 0);
  }
}

TEST_F(Explosions, PassThroughForceOnlyAndDestroyedBricksAreLeftAlone) {
  Add(kGhost, 100, 100);
  Add(kForcedOnly, 130, 100);
  Add(kPlain, 100, 130);
  Add(kSolid, 130, 130);
  Build();
  B(3).HitPoints = 0;
  mManager.ExplodeAt(140, 130, 75);
  EXPECT_EQ(B(0).PendingSignal, 0);
  EXPECT_EQ(B(1).PendingSignal, 0);
  EXPECT_EQ(B(2).PendingSignal, kDelayedDestroy);
  EXPECT_EQ(B(3).PendingSignal, 0);
  // The smoke: 16 particles at the centre.
  EXPECT_EQ(mManager.NextParticle(), 16);
}

TEST_F(Explosions, ChainsAndLoopsSetOffByAnExplosionRunThroughTheBricksGuards) {
  // A loop of three bricks passing destroy to each other, all in reach.
  Add(kPlain, 100, 100, 1, kDestroy);
  Add(kPlain, 150, 100, 2, kDestroy);
  Add(kPlain, 200, 100, 0, kDestroy);
  // A chain starter in reach whose chain runs out of reach.
  Add(kSolid, 100, 150, 4, kChainStart);
  Add(kPlain, 500, 400, 5, kDelayedDestroy);
  Add(kPlain, 600, 400);
  Build();
  mManager.ExplodeAt(150, 140, 75);
  Tick(25);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(B(i).HitPoints, 0) << i;  // the third one out of reach too
  // The chain has timed the two far bricks 20 ticks apart from the starter's break.
  EXPECT_EQ(B(4).PendingSignal, kDelayedDestroy);
  EXPECT_EQ(B(5).PendingSignal, kDelayedDestroy);
  EXPECT_EQ(B(5).SignalDelay - B(4).SignalDelay, 20);
  Tick(100);
  EXPECT_EQ(mManager.BreakableLeft(), 0);
  EXPECT_EQ(mHost.LevelsEnded, 1);
}

}  // namespace

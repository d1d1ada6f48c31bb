#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/game/BrickWorld.h"

namespace {

using Moss::BonusHolder;
using Moss::BonusKind;

class BrickCounters : public MossTest::BrickWorld {
 public:
  BonusHolder& H(int i) { return mManager.Holders()[i]; }
  // The holders have no pictures here: give them a size.
  void SizeHolders() {
    for (int i = 0; i < mManager.HolderCount(); ++i) {
      H(i).Width = H(i).Height = 30;
      H(i).Radius = (30 + 30) / 4.0f - 2;
    }
  }
  // Updates and moves the holder until it has gone or the time is up; returns its last y.
  float FallUntilGone(BonusHolder& holder, int ticks = 2000) {
    float y = holder.Y;
    for (int t = 0; t < ticks && holder.InUse(); ++t) {
      y = holder.Y;
      holder.UpdateFalling();
      mManager.MoveFallingItems(1);
    }
    return y;
  }
};

struct CounterCase {
  const char* name;
  bool bonusLevel;
  const char* steps;  // b: the brick breaks, h: the holder breaks, s: the holder sinks
  int endsAfter;      // index of the step after which the level has ended, -1 never
  int holdersLeft;    // the count at the end
};

class LevelEnd : public BrickCounters, public ::testing::WithParamInterface<CounterCase> {};

// Each step acts on a level of one brick and one holder; the level must end after exactly the
// marked step, and only once.
TEST_P(LevelEnd, AfterTheLastBrickOrInABonusLevelTheLastHolder) {
  const CounterCase& c = GetParam();
  Add(kSolid, 100, 300);
  AddHolder(BonusKind::PointsSmall, -1, 400, 100);
  Build();
  SizeHolders();
  mHost.BonusLevel = c.bonusLevel;
  ASSERT_EQ(mManager.BreakableLeft(), 1);
  ASSERT_EQ(mManager.HoldersLeft(), 1);
  for (int i = 0; c.steps[i] != 0; ++i) {
    switch (c.steps[i]) {
      case 'b': B(0).Hit(120, 310, 0, 1, 1, false, true, true); break;
      case 'h': H(0).Break(0, -2, false, true); break;
      case 's':
        H(0).Falling = true;
        EXPECT_GE(FallUntilGone(H(0)), BonusHolder::kFieldBottom);
        break;
    }
    EXPECT_EQ(mHost.LevelsEnded, c.endsAfter >= 0 && i >= c.endsAfter ? 1 : 0)
        << "after step " << i;
  }
  EXPECT_EQ(mManager.HoldersLeft(), c.holdersLeft);
  EXPECT_EQ(mManager.BreakableLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Counters, LevelEnd,
    ::testing::Values(CounterCase{"an ordinary level ends on its last brick", false, "bh", 0, 0},
                      CounterCase{"a bonus level waits for its last holder", true, "bh", 1, 0},
                      CounterCase{"a bonus level whose holders went first ends on its last brick",
                                  true, "hb", 1, 0},
                      // Its clock ends that level instead.
                      CounterCase{
                          "a holder that sinks out of the field is not counted as destroyed", true,
                          "bs", -1, 1},
                      CounterCase{"a holder broken twice counts once", true, "hhb", 2, 0}),
    [](const ::testing::TestParamInfo<CounterCase>& info) {
      std::string name;
      for (const char* p = info.param.name; *p != 0; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      }
      return name;
    });

TEST_F(BrickCounters, AHolderFallsFromItsBrickAndBreaksOnlyOnASolidOne) {
  Add(kSolid, 100, 100);  // carries a pot
  Add(kRing, 95, 250);    // a falling holder passes through 0x80 bricks
  Add(kSolid, 90, 400);   // and breaks on this one
  Add(kSolid, 300, 100);  // carries a mushroom, which breaks in place
  AddHolder(BonusKind::PointsSmall, 0, 100, 60);
  AddHolder(BonusKind::Mushroom, 3, 300, 60);
  Build();
  SizeHolders();
  mHost.BonusLevel = true;
  ASSERT_EQ(mManager.HoldersLeft(), 2);
  B(0).HitPoints = 0;
  B(3).HitPoints = 0;
  H(0).UpdateFalling();
  H(1).UpdateFalling();
  EXPECT_TRUE(H(0).Falling);
  EXPECT_EQ(H(0).VY, -1);  // a little hop first
  EXPECT_FALSE(H(1).InUse());
  EXPECT_EQ(mManager.HoldersLeft(), 1);
  const float lastY = FallUntilGone(H(0));
  EXPECT_FALSE(H(0).InUse());
  EXPECT_GT(lastY, 250);           // through the ring brick
  EXPECT_LT(lastY + 30, 400 + 1);  // broken on top of the solid one
  EXPECT_EQ(mManager.HoldersLeft(), 0);
}

TEST_F(BrickCounters, AFallingHolderSlowsInTheWaterThenSinks) {
  AddHolder(BonusKind::PointsSmall, -1, 400, 500);
  Build();
  SizeHolders();
  BonusHolder& holder = H(0);
  holder.Falling = true;
  holder.VY = 6.4f;
  holder.UpdateFalling();
  EXPECT_FLOAT_EQ(holder.VY, 6.45f);
  holder.UpdateFalling();
  EXPECT_FLOAT_EQ(holder.VY, 6.5f);  // the fastest fall
  holder.Y = 546;
  holder.UpdateFalling();
  EXPECT_FLOAT_EQ(holder.VY, 1.2f);
  EXPECT_TRUE(holder.InUse());
  holder.Y = 600;
  holder.UpdateFalling();
  EXPECT_FALSE(holder.InUse());
  EXPECT_EQ(mManager.HoldersLeft(), 1) << "sunk, not destroyed";
}

TEST_F(BrickCounters, SmashingBreaksEveryHolderOverlappingTheArea) {
  AddHolder(BonusKind::PointsSmall, -1, 100, 100);  // 30 x 30 at (100, 100) once sized
  AddHolder(BonusKind::PointsSmall, -1, 200, 100);
  AddHolder(BonusKind::PointsSmall, -1, 300, 100);
  Build();
  SizeHolders();
  // Touching the holder's right edge still counts; ending at its left edge does not.
  EXPECT_TRUE(mManager.BreakHoldersInRect(130, 90, 200, 101));
  EXPECT_FALSE(H(0).InUse());
  EXPECT_TRUE(H(1).InUse());
  EXPECT_FALSE(mManager.BreakHoldersInRect(0, 0, 100, 50));
  mManager.BreakHoldersNear(340, 120, 10);
  EXPECT_FALSE(H(2).InUse());
  EXPECT_TRUE(H(1).InUse());
  EXPECT_EQ(mManager.HoldersLeft(), 1);
}

TEST_F(BrickCounters, NothingFallsWhileTheBoardHoldsStillAfterAResume) {
  AddHolder(BonusKind::PointsSmall, -1, 100, 100);
  Build();
  SizeHolders();
  H(0).Falling = true;
  H(0).VY = 2;
  mManager.SpawnBonus(BonusKind::PointsSmall, 300, 300, 0, 3);
  mHost.Frozen = true;
  mManager.MoveFallingItems(1.5f);
  EXPECT_EQ(H(0).Y, 100);
  const float bonusY = mManager.Bonuses()[0].Sprite.Y;
  mHost.Frozen = false;
  mManager.MoveFallingItems(1.5f);
  EXPECT_EQ(H(0).Y, 103);
  EXPECT_GT(mManager.Bonuses()[0].Sprite.Y, bonusY);
}

}  // namespace

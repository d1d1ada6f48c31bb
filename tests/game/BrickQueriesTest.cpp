#include <gtest/gtest.h>

#include "framework/Random.h"
#include "game/BrickFairy.h"
#include "tests/game/BrickWorld.h"

namespace {

using Moss::BonusKind;
class BrickQueries : public MossTest::BrickWorld {};

TEST_F(BrickQueries, AFairyLooksForTheLastFreeStandingBrick) {
  Add(kPlain, 100, 100);       // 0 qualifies
  Add(kPlain, 150, 100);       // 1 qualifies, and is the last that does
  Add(kRing, 200, 100);        // 0x80
  Add(kForcedOnly, 250, 100);  // 0x4
  Add(kGhost, 300, 100);       // 0x1
  const int moving = Add(kPlain, 350, 100);
  AddPath(moving, {{350, 100}, {400, 100}}, 1);
  const int noPick = Add(kPlain, 450, 100);
  mLevel.Records[noPick].NoPick = true;
  Add(kUnlock, 500, 100);  // a switch, disarmed below
  Build();
  B(7).HitPoints = 1;
  EXPECT_EQ(mManager.FindFairyBrick(), &B(1));
  // Already a fairy's target: none this time, even though brick 0 still qualifies.
  mManager.ReleaseFairy(&B(0), 9, 0, 0);  // brick 0 has no link: she takes brick 1 herself
  ASSERT_NE(mManager.Fairies()[0], nullptr);
  EXPECT_EQ(mManager.Fairies()[0]->Target, &B(1));
  EXPECT_EQ(mManager.FindFairyBrick(), nullptr);
  // A fairy freed with nothing to strike leaves at once.
  mManager.ReleaseFairy(nullptr, 9, 0, 0);
  EXPECT_EQ(mManager.Fairies()[1]->Target, nullptr);
  EXPECT_EQ(mManager.Fairies()[1]->Signal, 0);
  EXPECT_EQ(mManager.Fairies()[1]->State, Moss::BrickFairy::kLeaving);
  // An armed switch qualifies, and is last.
  B(7).HitPoints = 2;
  EXPECT_EQ(mManager.FindFairyBrick(), &B(7));
}

TEST_F(BrickQueries, AWitchPicksAmongTheDestroyedBricksSheMayRestore) {
  Add(kPlain, 100, 100);   // 0: a candidate
  Add(kTriple, 150, 100);  // behaviour 1
  Add(kRing, 200, 100);    // 0x80
  Add(kUnlock, 250, 100);  // 0x20
  Add(kSolid, 300, 100);   // 4: a candidate
  const int noPick = Add(kSolid, 350, 100);
  mLevel.Records[noPick].NoPick = true;
  Add(kPlain, 400, 100);  // standing
  Build();
  EXPECT_EQ(mManager.PickBrickToResurrect(), nullptr);  // nothing destroyed yet
  for (int i = 0; i < 6; ++i) B(i).HitPoints = 0;
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    Moss::SRand(seed);
    Moss::RandomGenerator copy(seed);
    const Moss::Brick* expected = copy.Next() % 2 == 0 ? &B(0) : &B(4);
    EXPECT_EQ(mManager.PickBrickToResurrect(), expected) << seed;
  }
}

TEST_F(BrickQueries, ABrickComesBackOnlyWhenNoBallIsInItsWay) {
  Add(kPlain, 100, 100);  // 100..140 x 100..120, bounds 80..160 x 80..140
  Add(kPlain, 300, 100);
  Build();
  const int breakable = mManager.BreakableLeft();
  // A standing brick is healed.
  B(1).HitPoints = 1;
  mManager.ResurrectBrick(&B(1));
  EXPECT_EQ(B(1).HitPoints, 2);
  EXPECT_EQ(mManager.BreakableLeft(), breakable);

  B(0).HitPoints = 0;
  B(0).Bonus = BonusKind::ExtraLife;
  B(0).Dirty = false;
  mHost.Balls.resize(2);
  mHost.Balls[1].Active = true;
  mHost.Balls[1].Radius = 8;
  mHost.Balls[1].X = 165;  // its square reaches into the bounds
  mHost.Balls[1].Y = 110;
  mManager.ResurrectBrick(&B(0));
  EXPECT_EQ(B(0).HitPoints, 0);
  EXPECT_EQ(B(0).Bonus, BonusKind::ExtraLife);
  EXPECT_EQ(mManager.BreakableLeft(), breakable);

  mHost.Balls[1].X = 169;  // clear of it
  mManager.ResurrectBrick(&B(0));
  EXPECT_EQ(B(0).HitPoints, 2);
  EXPECT_EQ(B(0).Bonus, BonusKind::None);
  EXPECT_TRUE(B(0).Dirty);
  EXPECT_EQ(mManager.BreakableLeft(), breakable + 1);
  mManager.ResurrectBrick(nullptr);  // nothing happens
}

}  // namespace

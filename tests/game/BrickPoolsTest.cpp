/*
 * Checks the brick manager's fixed-size pools: particles, falling bonuses, fairies and flash
 * effects. Each is a ring with a next index that moves on with every item stored and wraps to 0,
 * so a full pool overwrites its oldest entry. Tests fill a ring, add one more and look at slots 0
 * and 1 to see what was replaced. Side effects of adding are covered too, such as help tips and
 * fairies sent to the piles on the last level.
 */
#include <gtest/gtest.h>

#include "framework/Random.h"
#include "game/BrickFairy.h"
#include "tests/game/BrickWorld.h"

namespace {

using Moss::BonusKind;
class BrickPools : public MossTest::BrickWorld {
 public:
  Moss::Particle At(float x, float y) {
    Moss::Particle p;
    p.SetCentre(x, y);
    return p;
  }
};

TEST_F(BrickPools, TheParticleRingDropsOutsideStartsAndOverwritesItsOldest) {
  struct Case {
    float x, y;
    bool added;
  };
  // The edges count as inside: 0, 0 and 800, 600 are accepted, while half a pixel beyond is
  // dropped.
  const Case cases[] = {{0, 0, true},        {800, 600, true}, {-0.5f, 10, false},
                        {10, 600.5f, false}, {801, 10, false}, {10, -1, false}};
  for (const Case& c : cases) {
    // A dropped particle must not use up a slot, so the index moves by 1 or stays. With so few
    // added it cannot wrap in this loop.
    const int before = mManager.NextParticle();
    mManager.AddParticle(At(c.x, c.y));
    EXPECT_EQ(mManager.NextParticle() - before, c.added ? 1 : 0) << c.x << ", " << c.y;
  }
  // A particle with a rectangle of its own is judged by that one.
  Moss::Particle wide = At(-50, 10);
  // Its centre at x -50 is off the screen but inside these bounds, which begin at -100, so it
  // becomes the third particle accepted.
  wide.SetBounds(-100, 0, 800, 600);
  mManager.AddParticle(wide);
  EXPECT_EQ(mManager.NextParticle(), 3);

  for (int i = 3; i < Moss::BrickManager::kMaxParticles; ++i) mManager.AddParticle(At(i, 5));
  EXPECT_EQ(mManager.NextParticle(), 0);
  mManager.AddParticle(At(123, 456));
  EXPECT_EQ(mManager.NextParticle(), 1);
  EXPECT_EQ(mManager.Particles()[0].X, 123);
  // Slot 1 holds the second accepted case, the one at 800, 600.
  EXPECT_EQ(mManager.Particles()[1].X, 800);  // the next oldest is still there
}

TEST_F(BrickPools, TheSixtyFifthBonusReplacesTheFirst) {
  for (int i = 0; i < Moss::BrickManager::kMaxBonuses; ++i)
    mManager.SpawnBonus(BonusKind::PointsSmall, 100, 100, 0, 0);
  // Sixty-four bonuses have filled the ring exactly, so the index is back at the start and the
  // next one lands on the first.
  EXPECT_EQ(mManager.NextBonus(), 0);
  mManager.SpawnBonus(BonusKind::ExtraBatRight, 300, 200, 1.5f, -2);
  EXPECT_EQ(mManager.NextBonus(), 1);
  const Moss::Bonus& first = mManager.Bonuses()[0];
  EXPECT_EQ(first.Kind, BonusKind::ExtraBatRight);
  EXPECT_EQ(first.Sprite.VelX, 1.5f);
  // The upward -2 passed in is just the starting speed; the target does not depend on it.
  EXPECT_EQ(first.Sprite.TargetVelY, 6.5f);  // every bonus ends up falling at the same speed
  EXPECT_EQ(mManager.Bonuses()[1].Kind, BonusKind::PointsSmall);
  // It falls, and its slot empties once it has left the screen.
  mManager.Bonuses()[0].Sprite.Y = 599;
  // From 599 a step of 5 goes past the screen's height of 600 in a single tick.
  mManager.Bonuses()[0].Sprite.VelY = 5;
  mManager.MoveFallingItems(1);
  EXPECT_EQ(mManager.Bonuses()[0].Kind, BonusKind::None);
  EXPECT_EQ(mManager.Bonuses()[1].Kind, BonusKind::PointsSmall);
}

TEST_F(BrickPools, TheFirstBonusOfAKindOpensItsHelpTipOnce) {
  struct Case {
    BonusKind kind;
    int tip;  // -1: none
  };
  using enum Moss::BonusKind;
  const Case cases[] = {{Coin, 0},      {ScrollPart, 1}, {ChainBallKey, 2},
                        {DevilDrop, 3}, {ExtraLife, -1}, {Sticky, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    mHost.HelpTips.clear();
    mManager.SpawnBonus(c.kind, 100, 100, 0, 0);
    // The second bonus of the kind must add no tip, because the first one has set the hint's shown
    // flag.
    mManager.SpawnBonus(c.kind, 100, 100, 0, 0);
    if (c.tip < 0) {
      EXPECT_TRUE(mHost.HelpTips.empty());
      continue;
    }
    ASSERT_EQ(mHost.HelpTips.size(), 1u);
    EXPECT_EQ(mHost.HelpTips[0], std::make_pair(c.tip, 50));
    EXPECT_TRUE(mHost.HintsShown[c.tip]);
  }
}

TEST_F(BrickPools, FairiesFillAnEightSlotRingAndLeaveWithTheLevel) {
  Add(kPlain, 100, 100);
  Add(kPlain, 200, 100, 0, Moss::BrickSignal::kStartSlow);
  Build();
  // The ninth fairy, released at x 80, wraps round and takes slot 0 from the first. Brick 1 is the
  // source and its link names brick 0, which becomes her target.
  for (int i = 0; i < 9; ++i) mManager.ReleaseFairy(&B(1), 2, 10.0f * i, 50);
  EXPECT_EQ(mManager.NextFairy(), 1);
  for (int i = 0; i < Moss::BrickManager::kMaxFairies; ++i)
    ASSERT_NE(mManager.Fairies()[i], nullptr);
  const Moss::BrickFairy& newest = *mManager.Fairies()[0];
  // Her position lies 16 to the left of the point where she was released.
  EXPECT_EQ(newest.X, 80 - 16);
  EXPECT_EQ(newest.Target, &B(0));
  EXPECT_EQ(newest.Signal, 2);
  EXPECT_EQ(newest.State, Moss::BrickFairy::kWaiting);
  mManager.Reset();
  for (int i = 0; i < Moss::BrickManager::kMaxFairies; ++i)
    EXPECT_EQ(mManager.Fairies()[i], nullptr);
  EXPECT_EQ(mManager.NextFairy(), 1);  // the ring goes on where it was
  // Unlike Reset, Clear also rewinds the ring to slot 0.
  mManager.Clear();
  EXPECT_EQ(mManager.NextFairy(), 0);
}

TEST_F(BrickPools, OnTheLastLevelAFairyWithoutALinkedBrickFliesToThePiles) {
  Add(kPlain, 100, 100);
  Add(kPlain, 200, 100, 0, Moss::BrickSignal::kDestroy);
  Build();
  mHost.LastLevel = true;
  // With no source there is no link to follow, so on the last level she goes to the host as a pile
  // flier, at whole pixels: 100.7 becomes 100. She takes no slot in the ring.
  mManager.ReleaseFairy(nullptr, 9, 100.7f, 200.2f);
  mManager.ReleaseFairy(&B(0), 9, 300, 250);  // a source without a link
  EXPECT_EQ(mHost.PileFliers, (std::vector<std::pair<int, int>>{{100, 200}, {300, 250}}));
  EXPECT_EQ(mManager.Fairies()[0], nullptr);
  // A linked source still gives an ordinary fairy on the last level, and the pile list stays at
  // two.
  mManager.ReleaseFairy(&B(1), 1, 0, 0);
  ASSERT_NE(mManager.Fairies()[0], nullptr);
  EXPECT_EQ(mManager.Fairies()[0]->Target, &B(0));
  EXPECT_EQ(mHost.PileFliers.size(), 2u);
}

TEST_F(BrickPools, FlashEffectsStartByKindInATenSlotRing) {
  using enum Moss::FlashKind;
  struct Case {
    Moss::FlashKind kind;
    float scale, growth;
  };
  // Only the devil's flash starts with a growth; the two witch glows begin at a larger scale than
  // the rest.
  const Case cases[] = {{Key, 0.05f, 0},
                        {Owl, 0.05f, 0},
                        {WitchGlow, 0.75f, 0},
                        {YellowWitchGlow, 0.75f, 0},
                        {Devil, 0.05f, 0.08f}};
  for (const Case& c : cases) {
    // Read before adding, since the call moves the index on.
    const int slot = mManager.NextFlashEffect();
    mManager.AddFlashEffect(c.kind, 10.9f, 20.5f, 1, 0);
    const Moss::FlashEffect& e = mManager.FlashEffects()[slot];
    EXPECT_TRUE(e.Active);
    EXPECT_EQ(e.Kind, c.kind);
    EXPECT_EQ(e.Scale, c.scale) << static_cast<int>(c.kind);
    EXPECT_EQ(e.Growth, c.growth) << static_cast<int>(c.kind);
    EXPECT_EQ(e.Alpha, 255);
    EXPECT_EQ(e.X, 10);
    EXPECT_EQ(e.Y, 20);
  }
  // Five effects from the table and six more make eleven, one beyond the ten slots, so the last
  // fairy flash replaces the key in slot 0.
  for (int i = 0; i < 6; ++i) mManager.StartFlashEffect(Fairy, 0, 0);
  EXPECT_EQ(mManager.NextFlashEffect(), 1);
  EXPECT_EQ(mManager.FlashEffects()[0].Kind, Fairy);
  mManager.Reset();
  for (int i = 0; i < Moss::BrickManager::kMaxFlashEffects; ++i) {
    EXPECT_FALSE(mManager.FlashEffects()[i].Active);
  }
}

}  // namespace

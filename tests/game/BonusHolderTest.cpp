/*
 * Checks where bonus holders stand, what breaks them and what they release, in small levels built
 * for each test. A test first queues bricks and holders with Add and AddHolder, then calls Build,
 * and only then reads or updates holders through H and Step. Holder sizes come from picture cels,
 * so the fixture lends its own pictures to the host's shared picture set for the length of a test.
 * Step only updates a holder; the tests of a fall also call MoveFallingItems to change its
 * position. The last test goes through the manager's own Update instead, to see what reaches the
 * host.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/DDImage.h"
#include "tests/game/BrickWorld.h"

namespace {

using Moss::BallSpot;
using Moss::BatSpot;
using Moss::BonusHolder;
using Moss::BonusKind;
using Moss::Sfx;
namespace Looks = Moss::HolderLooks;

// Holder pictures with the real cel grids: a pot cel is 36 x 40, a hanging pot cel 40 x 55.
class BonusHolderTest : public MossTest::BrickWorld {
 public:
  // The pictures must be in their slots before a test calls Build, because a holder takes its
  // width, height and radius from its cel.
  void SetUp() override {
    BrickWorld::SetUp();
    Moss::BonusImageSet& s = mHost.Pictures->BonusImages;
    Give(s.Pot, 36, 40, 4, 2);
    Give(s.HangingPot, 40, 55, 13, 4);
    Give(s.Fire, 32, 40, 6, 1);
    Give(s.Mushroom, 24, 24, 1, 1);
    Give(s.BombMushroom, 30, 30, 1, 1);
    Give(s.PoisonMushroom, 28, 28, 1, 1);
    Give(s.FairyBubble, 40, 40, 1, 1);
    Give(s.ChainPot, 30, 50, 14, 1);
    Give(s.ChainLamp, 30, 60, 14, 1);
    Give(s.RedBottle, 20, 30, 1, 1);
  }
  // The picture set holds plain pointers to images owned by mPictures. That vector is destroyed
  // before the inherited mHost, so the slots are emptied here to leave none of them dangling.
  void TearDown() override {
    for (Moss::Image** slot : mSlots) *slot = nullptr;
  }

  // Makes a sheet just large enough for its grid: the pot's 36 x 40 cels in 4 columns and 2 rows
  // need 144 x 80 pixels. The slot is taken by reference so that its address can be kept for
  // TearDown.
  void Give(Moss::Image*& slot, int celW, int celH, int columns, int rows) {
    mPictures.push_back(std::make_unique<Moss::DDImage>(celW * columns, celH * rows));
    mPictures.back()->SetCelGrid(columns, rows);
    slot = mPictures.back().get();
    mSlots.push_back(&slot);
  }

  // Holders are numbered in the order of the AddHolder calls.
  BonusHolder& H(int i) { return mManager.Holders()[i]; }
  // Returns the event with the index of the ball that caused it, or None with -1. Without bats in
  // the call, only balls and the holder's own brick can affect it.
  std::pair<Moss::BallEvent, int> Step(int i, const BallSpot* balls, int n,
                                       const BatSpot* bats = nullptr, int batCount = 0) {
    return H(i).Update(balls, n, bats, batCount);
  }
  static BallSpot BallAt(float x, float y, float dirX = 0.6f) {
    BallSpot b;
    b.Active = true;
    b.X = x, b.Y = y, b.Radius = 8, b.DirX = dirX;
    return b;
  }

  // Held by pointer, so the addresses given to the slots stay valid while the vector grows.
  std::vector<std::unique_ptr<Moss::DDImage>> mPictures;
  std::vector<Moss::Image**> mSlots;
};

// Where each kind stands in the cell at (100, 100) over a brick at (100, 140).
TEST_F(BonusHolderTest, KindsTakeTheirLookAndStandOnTheirCellsBottom) {
  struct Row {
    BonusKind kind;
    int look;
    float x, y, w, h;
    bool fallsWithBrick;
  };
  // Pictures are centred in a cell 40 pixels wide and most end at its bottom, y 140. The mushroom
  // gives x = 100 + (40 - 24) / 2 = 108 and y = 140 - 24 = 116; the lamp, taller than the cell,
  // starts above it at 140 - 60 = 80.
  const Row rows[] = {
      {BonusKind::PointsSmall, Looks::kPot, 102, 101, 36, 40,
       true},  // a pot sits 1 pixel into its brick
      {BonusKind::Coin, Looks::kChainPot, 105, 100, 30, 50, true},  // hangs from the cell's top
      {BonusKind::FireBottle, Looks::kChainLamp, 105, 80, 30, 60, true},
      {BonusKind::Fire, Looks::kFire, 104, 100, 32, 40, false},
      {BonusKind::Mushroom, Looks::kMushroom, 108, 116, 24, 24, false},
      {BonusKind::BombMushroom, Looks::kBombMushroom, 105, 110, 30, 30, false},
      {BonusKind::Sticky, Looks::kPoisonMushroom, 106, 112, 28, 28, false},
      {BonusKind::TrappedFairy, Looks::kFairyBubble, 100, 100, 40, 40, false},
      {BonusKind::WackyBalls, Looks::kRedBottle, 110, 110, 20, 30, true},
  };
  // All the holders share one brick and cell, so differences between rows come from the kind
  // alone.
  const int brick = Add(kSolid, 100, 140);
  for (const Row& row : rows) AddHolder(row.kind, brick, 100, 100);
  Build();
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    const BonusHolder& h = H(static_cast<int>(i));
    SCOPED_TRACE(static_cast<int>(row.kind));
    EXPECT_EQ(h.Look, row.look);
    EXPECT_FLOAT_EQ(h.X, row.x);
    EXPECT_FLOAT_EQ(h.Y, row.y);
    EXPECT_FLOAT_EQ(h.Width, row.w);
    EXPECT_FLOAT_EQ(h.Height, row.h);
    // Half the average side, less 2: the pot gets (36 + 40) / 4 - 2 = 17.
    EXPECT_FLOAT_EQ(h.Radius, (row.w + row.h) / 4 - 2);
    EXPECT_EQ(h.FallsWithBrick, row.fallsWithBrick);
    EXPECT_FALSE(h.Falling);
  }
}

TEST_F(BonusHolderTest, APotWithNothingUnderItHangsAndPotsTakeTheColoursInTurn) {
  const int above = Add(kSolid, 300, 90);  // the brick's top lies above the pot's top
  AddHolder(BonusKind::PointsSmall, -1, 100, 100);
  AddHolder(BonusKind::PointsSmall, above, 300, 100);
  for (int i = 0; i < 4; ++i)
    AddHolder(BonusKind::ExtraBatLeft, Add(kSolid, 100 + 40 * i, 300), 100 + 40 * i, 260);
  Build();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(H(i).Look, Looks::kHangingPot);
    EXPECT_FLOAT_EQ(H(i).Y, 100);
    EXPECT_FLOAT_EQ(H(i).Height, 55);
    // The hanging cel is 4 pixels wider than the pot's, which cancels the pot's inset of 2: it
    // fills the cell's width.
    EXPECT_FLOAT_EQ(H(i).X, (i == 0 ? 100 : 300) + 2 - 2);
  }
  // The colours run on across levels: each pot takes the next of the four.
  for (int i = 1; i < 6; ++i) EXPECT_EQ(H(i).PotColour, (H(0).PotColour + i) % 4);
}

TEST_F(BonusHolderTest, ABallBreaksAHolderAndItsBonusFliesTheBallsWay) {
  const int brick = Add(kSolid, 100, 140);
  AddHolder(BonusKind::ExtraBatRight, brick, 100, 100);
  Build();
  const BallSpot far = BallAt(400, 400);
  EXPECT_EQ(Step(0, &far, 1), std::make_pair(Moss::BallEvent::None, -1));
  EXPECT_TRUE(H(0).InUse());
  // The ball that hits comes second and has another direction than the far one, so taking the
  // direction from the wrong ball would show in VX.
  const BallSpot balls[2] = {far, BallAt(120, 120, -0.8f)};
  EXPECT_EQ(Step(0, balls, 2), std::make_pair(Moss::BallEvent::None, -1));
  EXPECT_FALSE(H(0).InUse());
  EXPECT_EQ(mManager.HoldersLeft(), 0);
  ASSERT_EQ(Bonuses().size(), 1u);
  EXPECT_EQ(Bonuses()[0].Kind, BonusKind::ExtraBatRight);
  EXPECT_FLOAT_EQ(Bonuses()[0].VX, -0.8f);
  EXPECT_FLOAT_EQ(Bonuses()[0].VY, -2);
  EXPECT_NE(std::find(mHost.Sounds.begin(), mHost.Sounds.end(), Sfx::Jar), mHost.Sounds.end());
  // Broken twice in one update (a ball and an explosion): counted and emptied once.
  H(0).Break(0, 0, false, true);
  EXPECT_EQ(mManager.HoldersLeft(), 0);
  EXPECT_EQ(Bonuses().size(), 1u);
}

TEST_F(BonusHolderTest, ABallCatchesFireWhileABatPutsTheFireOut) {
  AddHolder(BonusKind::Fire, Add(kSolid, 100, 140), 100, 100);
  Build();
  const BallSpot balls[2] = {BallAt(400, 400), BallAt(110, 130)};
  // A ball does not use the fire up: each update reports the touch again, with the ball's index 1.
  for (int t = 0; t < 3; ++t)
    EXPECT_EQ(Step(0, balls, 2), std::make_pair(Moss::BallEvent::SetOnFire, 1));
  EXPECT_TRUE(H(0).InUse());
  BatSpot bat{true, 120, 135, 128, 32, 64};
  EXPECT_EQ(Step(0, nullptr, 0, &bat, 1), std::make_pair(Moss::BallEvent::None, -1));
  EXPECT_FALSE(H(0).InUse());
  EXPECT_TRUE(Bonuses().empty());
}

TEST_F(BonusHolderTest, ABatBreaksAHolderAndThrowsItsBonusAwayFromItsCentre) {
  AddHolder(BonusKind::ExtraLife, Add(kSolid, 100, 140), 100,
            100);  // pot at x 102, 36 wide: centre 120
  Build();
  // The first bat is switched off and lies right under the pot's centre; if it counted, VX would
  // be 0 instead of 2 * 32 / 64 = 1.
  BatSpot bats[2] = {{false, 120, 130, 128, 32, 64}, {true, 88, 130, 128, 32, 64}};
  Step(0, nullptr, 0, bats, 2);
  ASSERT_EQ(Bonuses().size(), 1u);
  EXPECT_FLOAT_EQ(Bonuses()[0].VX, 2 * (120 - 88) / 64.0f);
  EXPECT_FLOAT_EQ(Bonuses()[0].VY, -2);
}

// What breaking releases, with content and at the level end pop (no content).
TEST_F(BonusHolderTest, BreakingReleasesByKind) {
  struct Row {
    BonusKind kind;
    bool noContent;
    size_t bonuses;
    BonusKind bonusKind;
  };
  using enum Moss::BonusKind;
  const Row rows[] = {
      {PointsSmall, false, 1, PointsSmall},
      {PointsSmall, true, 0, None},
      {Coin, false, 8, Coin},
      {Coin, true, 0, None},
      {Sticky, false, 8, Sticky},
      {Sticky, true, 0, None},
      {WackyBalls, false, 16, WackyBalls},
      {Explosives, true, 0, None},
      {Fire, false, 0, None},
      {Mushroom, false, 0, None},
      {FireBottle, false, 0, None},
      {StrongBalls, false, 1, StrongBalls},
  };
  for (const Row& row : rows) AddHolder(row.kind, Add(kSolid, 100, 540), 100, 500);
  Build();
  // Bonuses pile up from row to row, so each row is judged by the growth: the total runs 1, 1, 9,
  // 9, 17, 17, 33 and ends at 34.
  size_t before = 0;
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(static_cast<int>(rows[i].kind));
    H(static_cast<int>(i)).Break(0, 1, rows[i].noContent, true);
    const auto spawned = Bonuses();
    ASSERT_EQ(spawned.size() - before, rows[i].bonuses);
    for (size_t b = before; b < spawned.size(); ++b) EXPECT_EQ(spawned[b].Kind, rows[i].bonusKind);
    before = spawned.size();
  }
}

TEST_F(BonusHolderTest, ATrappedFairyIsFreedAndThanksEvenAtTheLevelEndPop) {
  AddHolder(BonusKind::TrappedFairy, Add(kSolid, 100, 140), 100, 100);
  Build();
  // The third argument withholds the content, yet the fairy still comes out. With the last one
  // false, no sound is recorded.
  H(0).Break(0, 1, true, false);
  EXPECT_NE(mManager.Fairies()[0], nullptr);
  ASSERT_EQ(mHost.Texts.size(), 1u);
  EXPECT_EQ(mHost.Texts[0].Words, "Thank You!");
  EXPECT_FLOAT_EQ(mHost.Texts[0].X, 120);
  EXPECT_TRUE(mHost.Sounds.empty());
}

TEST_F(BonusHolderTest, ABombMushroomExplodesEvenWithoutContent) {
  // One brick 60 pixels to the side must be destroyed, and one 400 across and 300 down must
  // survive, which bounds the blast from both sides.
  const int near = Add(kSolid, 160, 140);
  const int away = Add(kSolid, 500, 400);
  AddHolder(BonusKind::BombMushroom, Add(kSolid, 100, 140), 100, 100);
  Build();
  H(0).Break(0, 1, true, false);
  Tick(200);
  EXPECT_EQ(B(near).HitPoints, 0);
  EXPECT_GT(B(away).HitPoints, 0);
}

TEST_F(BonusHolderTest, AHolderWhoseBrickIsGoneFallsOrBreaksInPlace) {
  const int brick = Add(kSolid, 100, 140);
  AddHolder(BonusKind::PointsSmall, brick, 100, 100);  // falls with its brick
  AddHolder(BonusKind::Mushroom, brick, 100, 100);     // a mushroom breaks where it stands
  Build();
  // Emptying the hit points removes the brick without a ball or blast that could touch the
  // holders. They notice it in their own next update.
  B(brick).HitPoints = 0;
  Step(0, nullptr, 0);
  Step(1, nullptr, 0);
  EXPECT_TRUE(H(0).Falling);
  EXPECT_FLOAT_EQ(H(0).VY, -1);
  EXPECT_FALSE(H(1).InUse());
  // A falling pot still counts as left; only the broken mushroom has been taken off.
  EXPECT_EQ(mManager.HoldersLeft(), 1);
}

TEST_F(BonusHolderTest, AFallingPotPassesGhostBricksAndBreaksOnASolidOne) {
  const int brick = Add(kSolid, 100, 140);
  const int ghost = Add(kGhost, 100, 200);
  const int floor = Add(kSolid, 100, 300);
  AddHolder(BonusKind::ExtraBatLeft, brick, 100, 100);
  Build();
  B(brick).HitPoints = 0;
  bool passedGhost = false;
  // The limit on ticks makes a pot that never breaks fail the checks below instead of looping
  // forever.
  for (int t = 0; t < 400 && H(0).InUse(); ++t) {
    Step(0, nullptr, 0);
    mManager.MoveFallingItems(1);
    passedGhost = passedGhost || H(0).Y > B(ghost).Y + 20;
  }
  EXPECT_TRUE(passedGhost);
  EXPECT_FALSE(H(0).InUse());
  // The pot's top is still above the brick's top, so it broke on landing and did not fall through.
  EXPECT_LT(H(0).Y, B(floor).Y);
  ASSERT_EQ(Bonuses().size(), 1u);
  EXPECT_EQ(Bonuses()[0].Kind, BonusKind::ExtraBatLeft);
}

// A holder sinking out of the field releases nothing and is not counted as destroyed: a bonus
// level that loses one this way ends by its clock.
TEST_F(BonusHolderTest, ASunkHolderReleasesNothingAndIsNotCountedDestroyed) {
  const int brick = Add(kSolid, 100, 140);
  AddHolder(BonusKind::ExtraBatLeft, brick, 100, 100);
  AddHolder(BonusKind::ExtraBatLeft, Add(kSolid, 300, 140), 300, 100);
  Build();
  B(brick).HitPoints = 0;
  bool splashed = false;
  // Only the first holder is stepped; the second stays on its intact brick.
  for (int t = 0; t < 2000 && H(0).InUse(); ++t) {
    Step(0, nullptr, 0);
    mManager.MoveFallingItems(1);
    splashed = splashed || std::find(mHost.Sounds.begin(), mHost.Sounds.end(), Sfx::Water) !=
                               mHost.Sounds.end();
  }
  EXPECT_FALSE(H(0).InUse());
  EXPECT_TRUE(splashed);
  EXPECT_TRUE(Bonuses().empty());
  // Both still count, the sunk pot as well as the untouched one.
  EXPECT_EQ(mManager.HoldersLeft(), 2);
}

}  // namespace

namespace {

// The board hears of a ball touching a fire through its host, except during the level intro.
class FireHost : public MossTest::RecordingHost {
 public:
  void OnBallEvent(Moss::BallEvent event, int ball) override { Events.push_back({event, ball}); }
  std::vector<std::pair<Moss::BallEvent, int>> Events;
};

TEST(BonusHolderManager, ABallInAFireIsReportedToTheBoard) {
  FireHost host;
  Moss::BrickManager manager(&host);
  manager.Holders()[3].Setup(BonusKind::Fire, nullptr, 100, 100);
  Moss::BallSpot balls[2];
  balls[1].Active = true;
  // With no picture the size is 0, which puts the fire at the middle of the cell's bottom, (120,
  // 140), 4 pixels below the ball's position.
  balls[1].X = 120, balls[1].Y = 136, balls[1].Radius = 8;  // on the fire, a point without pictures
  manager.Update(balls, 2, true);
  EXPECT_EQ(host.Events,
            (std::vector<std::pair<Moss::BallEvent, int>>{{Moss::BallEvent::SetOnFire, 1}}));
  manager.StartLevelIntro();
  manager.Update(balls, 2, true);
  // The count stays at 1 because the second update, during the intro, reports nothing although the
  // ball has not moved.
  EXPECT_EQ(host.Events.size(), 1u);
  EXPECT_TRUE(manager.Holders()[3].InUse());
}

}  // namespace

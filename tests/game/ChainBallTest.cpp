// The chain ball: assembled from five key pieces, flown to the bat, launched, bursting at the
// first brick, falling back through the bricks, and flown home once its charges are spent.
#include "game/ChainBall.h"

#include <algorithm>

#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using Moss::BonusKind;
using Moss::ChainBall;
using Moss::ChainState;
using Moss::Sfx;

class ChainBallTest : public BoardTest {
 protected:
  // A tough brick high up in the middle, and a row of them at y 300 from x 160 to 480; nothing
  // stands right of x 480.
  void SetUp() override {
    levels = {BrickAt(kTough, 300, 100)};
    for (int x = 160; x < 480; x += 40) levels.push_back(BrickAt(kTough, x, 300));
    BoardTest::SetUp();
  }

  const ChainBall& Chain() const { return board->Chain(); }
  // Steps until the chain ball is in the state, at most limit updates; returns the updates taken.
  int StepUntil(ChainState state, int limit = 1000) {
    int n = 0;
    while (Chain().State() != state && n < limit) Step(), ++n;
    return n;
  }
  // A board whose player holds the whole key with these charges: the ball flies in and rides the
  // main bat at x.
  void RidingBoard(int charges, int x) {
    Profile().KeyPieces = ChainBall::kKeyPieces;
    Profile().ChainCharges = charges;
    MakeBoard();
    StartPlaying();
    board->Steering().PlaceMainBat(x);
    ASSERT_LT(StepUntil(ChainState::Riding), 1000);
    Step(100);  // it settles over the bat
    app->Sounds.clear();
  }
  // The start ball leaves the bat and hangs still out of the way, so no click holds a ball.
  void ReleaseStartBall() {
    Click();
    Moss::Ball& ball = board->Balls()[0];
    ASSERT_EQ(ball.OnBat, 0);
    ball.Moving = false;
    ball.X = 600;
    ball.Y = 200;
  }
  int BricksStanding() const {
    int n = 0;
    for (int i = 0; i < board->World().BrickCount(); ++i)
      n += board->World().Bricks()[i].HitPoints > 0;
    return n;
  }
  int HitPointsLeft() const {
    int n = 0;
    for (int i = 0; i < board->World().BrickCount(); ++i)
      n += std::max(0, board->World().Bricks()[i].HitPoints);
    return n;
  }
};

TEST_F(ChainBallTest, TheFifthKeyPieceAssemblesTheBallOnceTheLastPieceHasGrown) {
  Profile().KeyPieces = 4;
  MakeBoard();
  StartPlaying();
  Step(100);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Chain().Piece(i).Assembled);
  EXPECT_EQ(app->Count(Sfx::ChainBallKey0), 0) << "pieces found earlier grow into place silently";

  app->Sounds.clear();
  board->ApplyBonus(BonusKind::ChainBallKey, 0, board->Bats()[0].X);
  EXPECT_EQ(Profile().KeyPieces, 5);
  EXPECT_EQ(Profile().ChainCharges, 15);
  int updates = 0;
  while (Chain().State() == ChainState::None && updates < 200) {
    EXPECT_FALSE(Chain().Piece(4).Assembled);
    Step();
    ++updates;
  }
  EXPECT_TRUE(Chain().Piece(4).Assembled);
  EXPECT_EQ(Chain().State(), ChainState::FlyingIn);
  ASSERT_GE(app->Sounds.size(), 2u);
  EXPECT_EQ(app->Sounds[app->Sounds.size() - 2].Sound, Sfx::ChainBallKey0)
      << "the last piece chimes";
  EXPECT_EQ(app->Sounds[app->Sounds.size() - 2].X, 728);
  EXPECT_EQ(app->Sounds.back().Sound, Sfx::ChainBallKey1) << "and the ball leaves the panel";

  // The fly-in's first update was the one that assembled the ball.
  EXPECT_EQ(StepUntil(ChainState::Dropping) + 1, 401);
  StepUntil(ChainState::Riding, 200);
  ASSERT_EQ(Chain().State(), ChainState::Riding);
  EXPECT_NEAR(Chain().Y(), board->Bats()[0].Y - 40, 3);
}

TEST_F(ChainBallTest, OnlyAClickThatReleasesNoBallLaunchesItForOneCharge) {
  RidingBoard(15, 560);
  ReleaseStartBall();
  EXPECT_EQ(Chain().State(), ChainState::Riding) << "the click went to the held ball";
  EXPECT_EQ(Profile().ChainCharges, 15);

  Click();
  EXPECT_EQ(Chain().State(), ChainState::Climbing);
  EXPECT_EQ(Profile().ChainCharges, 14);
  EXPECT_EQ(app->Count(Sfx::Fire0), 1);
  Click();
  EXPECT_EQ(Profile().ChainCharges, 14) << "only a riding ball launches";
}

TEST_F(ChainBallTest, AClimbWithNoBrickStopsAtTheTopAndTheFallSmashesWhatItCrosses) {
  RidingBoard(15, 560);
  ReleaseStartBall();
  Click();
  float top = 600;
  while (Chain().State() == ChainState::Climbing) {
    Step();
    top = std::min(top, Chain().Y());
  }
  EXPECT_FLOAT_EQ(top, 16);
  EXPECT_EQ(Chain().State(), ChainState::Falling);
  EXPECT_EQ(app->Count(Sfx::BombMush), 0) << "the top wall makes no burst";

  // The bat moves left: the falling ball follows it across the row below.
  board->Steering().PlaceMainBat(100);
  const int standing = BricksStanding();
  const int64_t score = Profile().Score;
  StepUntil(ChainState::Riding, 200);
  EXPECT_EQ(Chain().State(), ChainState::Riding);
  EXPECT_EQ(BricksStanding(), standing - 2)
      << "the two bricks it crossed on its slant, 4 damage each";
  EXPECT_EQ(Profile().Score - score, 2 * 50) << "half of each brick's 100";
}

TEST_F(ChainBallTest, TheClimbBurstsAtTheFirstBrick) {
  RidingBoard(15, 320);
  ReleaseStartBall();
  const int left = HitPointsLeft();
  Click();
  StepUntil(ChainState::Falling, 200);
  EXPECT_EQ(app->Count(Sfx::BombMush), 1);
  EXPECT_GT(Chain().Y(), 300) << "at the row, below the brick higher up";
  StepUntil(ChainState::Riding, 200);
  EXPECT_EQ(Chain().State(), ChainState::Riding);
  EXPECT_LT(HitPointsLeft(), left) << "the burst has broken the bricks around it";
}

TEST_F(ChainBallTest, WithTheLastChargeSpentItWaitsFliesHomeAndThePiecesShrinkBack) {
  RidingBoard(1, 320);
  ReleaseStartBall();
  Click();
  StepUntil(ChainState::Waiting, 200);
  ASSERT_EQ(app->Count(Sfx::BombMush), 1) << "it waits from the burst on";
  EXPECT_EQ(StepUntil(ChainState::FlyingBack), 100);
  EXPECT_EQ(StepUntil(ChainState::None), 401) << "the flight starts moving in the next update";
  EXPECT_EQ(Profile().KeyPieces, 0);
  app->Sounds.clear();
  int n = 0;
  while (Chain().Piece(0).Scale != ChainBall::kIdleScale && n < 100) Step(), ++n;
  EXPECT_EQ(app->Count(Sfx::ChainBallKey0), 1) << "piece 0 clicks back into its idle place";
  for (int i = 0; i < ChainBall::kKeyPieces; ++i) EXPECT_FALSE(Chain().Piece(i).Assembled);
}

// A board left while its spent chain ball waits or flies home must not store five pieces without
// a charge: such a key could never be used, and no new piece could be found.
TEST_F(ChainBallTest, ASpentChainBallIsNotStoredAtQuit) {
  RidingBoard(1, 320);
  ReleaseStartBall();
  Click();
  StepUntil(ChainState::Waiting, 200);
  ASSERT_EQ(Chain().State(), ChainState::Waiting);
  board->SaveProgress();
  EXPECT_EQ(Profile().KeyPieces, 0);
  EXPECT_EQ(Profile().ChainCharges, 0);

  // Left in mid-flight home by a road that does not save: the next board gives the pieces back.
  Profile().KeyPieces = ChainBall::kKeyPieces;
  StepUntil(ChainState::FlyingBack);
  Step(50);
  DropBoard();
  MakeBoard();
  EXPECT_EQ(Profile().KeyPieces, 0);
  Step(200);
  EXPECT_EQ(board->Chain().State(), ChainState::None) << "no ball without charges flies in";

  // A chain ball with charges left is stored as it is and comes back.
  DropBoard();
  RidingBoard(7, 560);
  board->SaveProgress();
  EXPECT_EQ(Profile().KeyPieces, ChainBall::kKeyPieces);
  EXPECT_EQ(Profile().ChainCharges, 7);
}

}  // namespace
}  // namespace MossTest

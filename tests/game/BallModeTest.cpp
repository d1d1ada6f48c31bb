// The ball modes (wacky, magnetic, explosives), fire-holder burns and witches' weakening.
#include <cmath>

#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using Moss::Ball;
using Moss::BallMode;

// Runs single update steps by hand on a board and checks what each leaves on the balls. The set-up
// empties the ball slots and fixes bat 0's place, so a test knows exactly which balls exist and
// how far they are from the bat. Tests then place balls, set a mode or send an event, call one
// step and read the same ball references back.
class BallModeTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    MakeBoard();
    ClearBalls();
    board->Bats()[0].X = 300;
    board->Bats()[0].Y = 562;
  }
};

TEST_F(BallModeTest, WackyBallsDriftTowardTheModesHeadingButStrongOnesDoNot) {
  Ball& plain = FlyingBall(0, 300, 300, 0.6f, 0.8f);
  Ball& strong = FlyingBall(1, 200, 300, 0.6f, 0.8f);
  strong.Power = Moss::BallPower::kStrong;
  board->Balls().SetBallMode(BallMode::Wacky, 151);  // the next update draws a new heading
  board->Balls().UpdateBallMode();
  EXPECT_EQ(board->Balls().BallModeTimer(), 150);
  const float wx = board->Balls().WackyX(), wy = board->Balls().WackyY();
  EXPECT_NEAR(wx * wx + wy * wy, 1, 1e-4f);
  EXPECT_NEAR(plain.DirX * plain.DirX + plain.DirY * plain.DirY, 1, 1e-4f);
  // With unit headings, a larger dot product means a smaller angle to the mode's heading, so this
  // compares the ball after the update with its start at (0.6, 0.8).
  EXPECT_GT(plain.DirX * wx + plain.DirY * wy, 0.6f * wx + 0.8f * wy) << "turned toward it";
  EXPECT_FLOAT_EQ(strong.DirX, 0.6f);
}

TEST_F(BallModeTest, MagneticBallsAreDrawnToTheBatWhenFallingNearIt) {
  Ball& falling = FlyingBall(0, 200, 462, 0, 1);  // 100 above the bat, left of it
  // Same point as the falling ball with the opposite DirY, so only the direction of flight can
  // explain a different result.
  Ball& rising = FlyingBall(1, 200, 462, 0, -1);
  board->Balls().SetBallMode(BallMode::Magnetic, 100);
  board->Balls().UpdateBallMode();
  EXPECT_EQ(falling.MagnetGlow, 170);
  EXPECT_GT(falling.DirX, 0) << "pulled toward the bat's centre";
  EXPECT_FLOAT_EQ(rising.DirX, 0);
}

TEST_F(BallModeTest, ModesEndByTimeOrWhenTheChargesAreSpent) {
  board->Balls().SetBallMode(BallMode::Magnetic, 0);
  board->Balls().UpdateBallMode();
  EXPECT_EQ(board->Balls().ActiveBallMode(), BallMode::Cleared);

  FlyingBall(0, 300, 300, 0.6f, 0.8f).Charges = 1;
  board->Balls().SetBallMode(BallMode::Explosives,
                             0);  // explosives run on their charges, not on time
  board->Balls().UpdateBallMode();
  EXPECT_EQ(board->Balls().ActiveBallMode(), BallMode::Explosives);
  board->Balls()[0].Charges = 0;
  board->Balls().UpdateBallMode();
  EXPECT_EQ(board->Balls().ActiveBallMode(), BallMode::Cleared);
}

TEST_F(BallModeTest, FireHoldersBurnAndWitchesWeaken) {
  Ball& ball = FlyingBall(0, 300, 300, 0.6f, 0.8f);
  board->OnBallEvent(Moss::BallEvent::SetOnFire, 0);
  EXPECT_EQ(ball.Power, Moss::BallPower::kFireHolder);
  EXPECT_EQ(ball.PowerHits, 3);
  board->OnBallEvent(static_cast<Moss::BallEvent>(Moss::BonusKind::Coin), 0);
  EXPECT_EQ(ball.Power, Moss::BallPower::kFireHolder) << "other events do nothing";

  // Ball 1 is about 42 pixels from (130, 130) and ball 2 about 173, so the reach lies between
  // them.
  Ball& near = FlyingBall(1, 100, 100, 0.6f, 0.8f);
  Ball& far = FlyingBall(2, 300, 100, 0.6f, 0.8f);
  board->WeakenBallsNear(130, 130);
  EXPECT_EQ(near.Power, Moss::BallPower::kWeak);
  EXPECT_EQ(far.Power, 1);
  // Power 0 is the last weak step before the normal 1; weakening again would restart the whole
  // recovery.
  near.Power = 0;
  board->WeakenBallsNear(130, 130);
  EXPECT_EQ(near.Power, 0) << "a ball already weak is not weakened again";
}

TEST_F(BallModeTest, AWeakBallNeedsElevenBouncesToRecover) {
  Ball& ball = FlyingBall(0, 646, 300, 0.6f, 0.8f);
  ball.Power = Moss::BallPower::kWeak;
  for (int bounce = 1; bounce <= 11; ++bounce) {
    // At speed 4 the step is 2.4, from 646 past the wall stop at 648. Resetting place and heading
    // gives one bounce per round.
    ball.X = ball.PrevX = 646;
    ball.Y = ball.PrevY = 300;
    ball.DirX = 0.6f;
    ball.DirY = 0.8f;
    board->Balls().MoveBalls(1.0f);
    EXPECT_EQ(ball.Power, bounce == 11 ? 1 : -10 + bounce);
  }
}

TEST_F(BallModeTest, SpeedEasesTowardItsTargetEachUpdate) {
  Ball& ball = FlyingBall(0, 300, 300, 0.6f, 0.8f, 3);
  ball.TargetSpeed = 3.03f;
  // The step is 0.02, so 3 becomes 3.02, and the second call stops at 3.03 instead of reaching
  // 3.04.
  board->Balls().CheckBallLoss();
  EXPECT_NEAR(ball.Speed, 3.02f, 1e-5f);
  board->Balls().CheckBallLoss();
  EXPECT_FLOAT_EQ(ball.Speed, 3.03f) << "never past the target";
}

}  // namespace
}  // namespace MossTest

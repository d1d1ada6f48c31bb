// The balls' fractional moves: the axis guard, wall bounces, brick bounces with the "Hard
// random", fire balls, ball-to-ball contact and the stuck reset.
#include <cmath>
#include <functional>

#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using Moss::Ball;

// Places one to three balls at chosen points, runs MoveBalls and compares heading, place and brick
// damage with worked-out values. The level is a row of four different bricks, filled in before the
// board is built from it, and the tests pick a brick by its index in that row. Speed is 4 unless a
// test passes another, so a full move covers 4 pixels and the expected positions follow from the
// heading. Most expectations hold after a single move; the contact and stuck tests repeat it to
// see state carried from one move to the next.
class BallMoveTest : public BoardTest {
 public:
  void SetUp() override {
    // A tough brick, a hard one, a plain one and a bouncy one in a row along y 100..120.
    levels = {BrickAt(kTough, 100, 100), BrickAt(kHard, 200, 100), BrickAt(kPlain, 380, 100),
              BrickAt(kBouncy, 500, 100)};
    BoardTest::SetUp();
    MakeBoard();
    ClearBalls();
  }
  // Public because the case checks reach it through a BallMoveTest reference, which protected
  // access would not allow from a test's derived class. Indices follow the order of the level: 0
  // tough, 1 hard, 2 plain, 3 bouncy.
  Moss::Brick& BrickNo(int i) { return board->World().Bricks()[i]; }
};

float Length(const Ball& b) { return std::sqrt(b.DirX * b.DirX + b.DirY * b.DirY); }

// One start and the check to run after one move. Power is a float so that it can share the
// declaration of the coordinates; the loop casts it back to the ball's int.
struct MoveCase {
  const char* name;
  float x, y, dx, dy, power;
  std::function<void(const Ball&, BallMoveTest&)> check;
};

TEST_F(BallMoveTest, FractionalMoves) {
  const MoveCase cases[] = {
      {"a level heading gets a small downward tilt before the trace", 300, 300, 1, 0, 1,
       [](const Ball& b, BallMoveTest&) {
         EXPECT_GT(b.DirY, 0);
         EXPECT_NEAR(b.DirY, 0.005f, 1e-4f);
         EXPECT_NEAR(b.X, 304, 1e-3f);
       }},
      {"a vertical heading gets a small sideways tilt", 300, 300, 0, 1, 1,
       [](const Ball& b, BallMoveTest&) { EXPECT_NEAR(b.DirX, 0.001f, 1e-5f); }},
      {"a flat bounce off the side wall is tilted 0.05 further from level", 646, 300, 1, 0, 1,
       [](const Ball& b, BallMoveTest&) {
         EXPECT_LT(b.DirX, 0);
         // The guard's 0.005 tilt comes first and the wall adds 0.05, which makes 0.055.
         EXPECT_NEAR(b.DirY, 0.055f, 1e-3f);
         // A full step would end at 650.
         EXPECT_NEAR(b.X, 648, 1e-3f) << "the ball stops at the wall; the rest of the step is lost";
       }},
      {"the top wall sends the ball down", 300, 26, 0.6f, -0.8f, 1,
       [](const Ball& b, BallMoveTest&) {
         EXPECT_NEAR(b.DirY, 0.8f, 1e-5f);
         // The step of 3.2 would reach 22.8, but the wall stops the ball at 24.
         EXPECT_NEAR(b.Y, 24, 1e-3f);
       }},
      {"a slanted brick bounce takes the traced direction as it is", 395, 131, 0.6f, -0.8f, 1,
       [](const Ball& b, BallMoveTest& t) {
         EXPECT_NEAR(b.DirX, 0.6f, 1e-5f);
         EXPECT_NEAR(b.DirY, 0.8f, 1e-5f);
         EXPECT_EQ(t.BrickNo(2).HitPoints, 0) << "the plain brick broke";
         EXPECT_FLOAT_EQ(b.Y, 131) << "a ball that touches a brick does not move in that step";
       }},
      {"a head-on bounce straight back is perturbed", 400, 131, 0, -1, 1,
       [](const Ball& b, BallMoveTest&) {
         EXPECT_GT(b.DirY, 0.9f);
         // The guard has already tilted the vertical heading to DirX 0.001, and a plain mirror
         // bounce would keep that value. A difference from 0.001 therefore shows the random part.
         EXPECT_GT(std::fabs(b.DirX - 0.001f), 1e-4f) << "Hard random";
       }},
      {"a fire ball flies through a soft brick and destroys it", 120, 131, 0.6f, -0.8f, 100,
       [](const Ball& b, BallMoveTest& t) {
         EXPECT_NEAR(b.DirX, 0.6f, 1e-5f);
         EXPECT_NEAR(b.DirY, -0.8f, 1e-5f);
         EXPECT_EQ(t.BrickNo(0).HitPoints, 0);
       }},
      {"a fire ball bounces off a hard brick", 220, 131, 0.6f, -0.8f, 100,
       [](const Ball& b, BallMoveTest& t) {
         EXPECT_GT(b.DirY, 0);
         EXPECT_GT(t.BrickNo(1).HitPoints, 0);
       }},
      {"a bouncy brick sends the ball off toward a random heading", 520, 131, 0.6f, -0.8f, 1,
       [](const Ball& b, BallMoveTest&) {
         EXPECT_FLOAT_EQ(b.SteerWeight, 0.05f);
         // The hit cuts the speed from 4 to 2.4. The new heading is not taken at once: the ball
         // gets a steer weight of 0.05 toward it.
         EXPECT_NEAR(b.Speed, 4 * 0.6f, 1e-5f);
       }},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework has already run SetUp once, so each case tears that board down first and
    // builds a new one. Without this, bricks broken by one case would be missing in the next.
    TearDown();
    SetUp();
    Ball& ball = FlyingBall(0, c.x, c.y, c.dx, c.dy);
    ball.Power = static_cast<int>(c.power);
    if (ball.Power > 1) ball.PowerHits = 5;
    board->Balls().MoveBalls(1.0f);
    // Holds for every case: tilts, bounces and random turns must all leave a heading of length 1,
    // or the ball's real speed would change.
    EXPECT_NEAR(Length(ball), 1, 1e-4f);
    c.check(ball, *this);
  }
}

TEST_F(BallMoveTest, ThreeSingleHardHitsInARowMakeTheThirdBounceRandom) {
  Ball& ball = FlyingBall(0, 220, 131, 0.6f, -0.8f);
  for (int hit = 1; hit <= 3; ++hit) {
    // Puts the ball back under the hard brick with the same heading, so the three hits are
    // identical and only the count differs.
    ball.X = ball.PrevX = 220;
    ball.Y = ball.PrevY = 131;
    ball.DirX = 0.6f;
    ball.DirY = -0.8f;
    board->Balls().MoveBalls(1.0f);
    if (hit < 3) {
      EXPECT_EQ(ball.HardHits, hit);
      EXPECT_NEAR(ball.DirX, 0.6f, 1e-5f);
    } else {
      // The count runs 1, 2 and then back to 0, so the random bounce also starts a new series.
      EXPECT_EQ(ball.HardHits, 0);
      EXPECT_GT(std::fabs(ball.DirX - 0.6f), 1e-4f) << "the third bounce is random";
    }
  }
}

TEST_F(BallMoveTest, TwoBallsSwapDirectionsOncePerTouch) {
  Ball& a = FlyingBall(0, 300, 300, 0.6f, 0.8f, 2);
  Ball& b = FlyingBall(1, 313, 300, -0.6f, 0.8f, 2);
  // The centres start 13 apart and each ball would move 1.2 toward the other, leaving 10.6, which
  // counts as a touch.
  board->Balls().MoveBalls(1.0f);
  EXPECT_FLOAT_EQ(a.X, 300) << "both go back to where they were";
  EXPECT_FLOAT_EQ(b.X, 313);
  EXPECT_FLOAT_EQ(a.DirX, -0.6f) << "and each takes the other's direction";
  EXPECT_FLOAT_EQ(b.DirX, 0.6f);
  EXPECT_TRUE(board->Balls().InContact(0, 1));

  // Still touching, they do not bounce again until they have separated.
  board->Balls().MoveBalls(1.0f);
  EXPECT_FLOAT_EQ(a.DirX, -0.6f);
  EXPECT_FLOAT_EQ(b.DirX, 0.6f);
  // With the swapped directions the gap grows by 2.4 a move, so ten moves are ample to end the
  // contact. It must end for both orders of the pair.
  for (int i = 0; i < 10; ++i) board->Balls().MoveBalls(1.0f);
  EXPECT_FALSE(board->Balls().InContact(0, 1));
  EXPECT_FALSE(board->Balls().InContact(1, 0));
}

TEST_F(BallMoveTest, ABallThatStaysPutForTenMovesGetsARandomHeading) {
  // Speed 0 keeps the ball in place, so each move adds one to the stuck count; the tenth resets it
  // and draws a heading.
  Ball& ball = FlyingBall(0, 300, 300, 0.6f, 0.8f, 0);
  for (int i = 0; i < 9; ++i) board->Balls().MoveBalls(1.0f);
  EXPECT_EQ(ball.StuckCount, 9);
  EXPECT_FLOAT_EQ(ball.DirX, 0.6f);
  board->Balls().MoveBalls(1.0f);
  EXPECT_EQ(ball.StuckCount, 0);
  EXPECT_NEAR(Length(ball), 1, 1e-4f);
  EXPECT_FALSE(ball.DirX == 0.6f && ball.DirY == 0.8f);
}

TEST_F(BallMoveTest, ABallBelowTheWaterIsLost) {
  Ball& ball = FlyingBall(0, 300, 638, 0.0f, 1.0f, 4);
  board->Balls().MoveBalls(1.0f);
  EXPECT_FALSE(ball.Active);
}

TEST_F(BallMoveTest, HeadingsThatCancelOutNeverBecomeNaN) {
  // Steering toward the exact opposite heading at half weight.
  Ball& steered = FlyingBall(0, 300, 300, 0.6f, 0.8f);
  steered.SteerX = -0.6f;
  steered.SteerY = -0.8f;
  // Half of (0.6, 0.8) plus half of its opposite is a zero vector, which has no length to divide
  // by when it is made a unit heading again.
  steered.SteerWeight = 0.5f;
  // A magnetic pull from exactly the bat's own point.
  Ball& pulled = FlyingBall(1, 0, 0, 0.6f, 0.8f);
  board->Balls().SetBallMode(Moss::BallMode::Magnetic, 100);
  pulled.X = board->Bats()[0].X;
  pulled.Y = board->Bats()[0].Y - 1;
  // A ball standing still beyond a wall (pushed there by a bat) has no step to divide.
  Ball& still = FlyingBall(2, 10, 300, -0.6f, -0.8f, 0);
  // Runs the loss check, the mode and the move, so that steering, magnetic pull and wall trace
  // have all had their turn before the values are read.
  board->Balls().CheckBallLoss();
  board->Balls().UpdateBallMode();
  board->Balls().MoveBalls(1.0f);
  // The braces copy the balls, so the list has to be built after the updates.
  for (const Ball& b : {steered, pulled, still}) {
    EXPECT_TRUE(std::isfinite(b.DirX) && std::isfinite(b.DirY));
    EXPECT_TRUE(std::isfinite(b.X) && std::isfinite(b.Y));
  }
  EXPECT_FLOAT_EQ(still.X, 10);
  EXPECT_FLOAT_EQ(still.DirX, -0.6f) << "no wall was reached";
}

}  // namespace
}  // namespace MossTest

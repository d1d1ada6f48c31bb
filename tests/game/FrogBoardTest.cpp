// A frog on a real board: it holds a flying ball still, then spits it out where its colour says.
#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

class FrogBoardTest : public BoardTest {
 public:
  void SetUp() override {
    // A green frog at window (400, 300), teleporting to (100, 100) + (20, 29).
    levels = {BrickAt(kPlain, 300, 100), "-3 2 384 284 84 84 0 -1 0 0 0 0\n"};
    BoardTest::SetUp();
    MakeBoard();
  }
};

TEST_F(FrogBoardTest, AGreenFrogHoldsABallThenSendsItToItsTeleportPoint) {
  StartPlaying();
  ClearBalls();
  ASSERT_EQ(board->World().FrogCount(), 1);
  const Moss::Frog& frog = board->World().Frogs()[0];
  Moss::Ball& ball = FlyingBall(0, 420, 450, 0.001f, -1);
  int steps = 0;
  while (frog.CaughtBall != 0 && steps < 100) Step(), ++steps;
  ASSERT_EQ(frog.CaughtBall, 0);
  while (frog.Phase != 1 && steps < 200) Step(), ++steps;
  for (int t = 0; t < 10; ++t) {
    Step();
    ASSERT_EQ(ball.X, 420);  // held on the mouth: the board does not move it
    ASSERT_EQ(ball.Y, 329);
  }
  while (!ball.Moving && steps < 300) Step(), ++steps;
  ASSERT_TRUE(ball.Moving);
  EXPECT_NEAR(ball.X, 120, 0.1);
  EXPECT_NEAR(ball.Y, 129 - 4, 0.1);  // and the step's move carried it on upward
  EXPECT_EQ(ball.FrogCooldown, 150);
  Step();
  EXPECT_EQ(ball.FrogCooldown, 149);  // the board counts the cooldown down
  EXPECT_EQ(frog.CaughtBall, -1);
}

}  // namespace
}  // namespace MossTest

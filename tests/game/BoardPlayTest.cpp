// A level played from its file with scripted input: the bat follows the mouse, a click launches,
// the ball bounces and breaks a brick, the score rolls, a lost ball costs a life.
#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using Moss::BoardState::Playing;

class BoardPlayTest : public BoardTest {
 protected:
  void SetUp() override {
    // One straight above the bat's starting point, one out of the way that keeps the level going.
    levels = {BrickAt(kPlain, 380, 100), BrickAt(kPlain, 600, 40)};
    BoardTest::SetUp();
    MakeBoard();
  }
};

TEST_F(BoardPlayTest, ALevelIsPlayedFromItsFile) {
  Moss::Board& b = *board;
  ASSERT_EQ(b.World().BrickCount(), 2);
  ASSERT_EQ(b.World().BreakableLeft(), 2);
  const int lives = Profile().Lives;

  // The level begins; the bat comes up out of the water with the ball on its centre.
  StartPlaying();
  Step(150);
  EXPECT_NEAR(b.Bats()[0].Y, 562.0f, 0.1f) << "the bat has risen to its height";
  EXPECT_FLOAT_EQ(b.Balls()[0].X, 400.0f);

  // The bat follows the mouse; the waiting ball stays where it is while the bat slides under it.
  MoveMouse(50);
  Step();
  EXPECT_EQ(b.Steering().MainBatX(), 450);
  EXPECT_FLOAT_EQ(b.Bats()[0].X, 450.0f);
  EXPECT_FLOAT_EQ(b.Balls()[0].X, 400.0f);
  MoveMouse(-50);
  Step();
  EXPECT_EQ(b.Steering().MainBatX(), 400);

  // A click launches the ball straight up; it breaks the brick and bounces back down.
  Click();
  EXPECT_EQ(b.Balls()[0].OnBat, 0);
  EXPECT_LT(b.Balls()[0].DirY, -0.99f);
  int updates = 0;
  while (b.World().BreakableLeft() > 1 && updates < 500) Step(), ++updates;
  ASSERT_EQ(b.World().BreakableLeft(), 1) << "the brick was never broken";
  EXPECT_GT(b.Balls()[0].DirY, 0) << "the ball bounced off the brick";
  const int64_t score = Profile().Score;
  EXPECT_GT(score, 0);

  // The panel's score rolls toward the real one.
  EXPECT_LT(b.Panel().ShownScore(), score);
  Step(30);
  EXPECT_GT(b.Panel().ShownScore(), 0);

  // The player pulls the bat away: the ball falls into the water and a life is lost.
  for (int i = 0; i < 4; ++i) {
    MoveMouse(-128);
    Step();
  }
  EXPECT_EQ(b.Steering().MainBatX(), 32);
  while (b.Balls()[0].Active && updates < 1000) Step(), ++updates;
  ASSERT_FALSE(b.Balls()[0].Active);
  Step();
  EXPECT_EQ(Profile().Lives, lives - 1);
  EXPECT_EQ(b.Bats()[0].MainMode, Moss::BatModes::kSinking);

  // The bat sinks and comes back with a new ball.
  for (int i = 0; i < 200 && b.Balls()[0].OnBat == 0; ++i) Step();
  EXPECT_EQ(b.Balls()[0].OnBat, 1);
  EXPECT_TRUE(b.Balls()[0].Active);
  EXPECT_EQ(b.State(), Playing);
  EXPECT_EQ(b.Panel().ShownScore(), score) << "the score has rolled all the way";
}

}  // namespace
}  // namespace MossTest

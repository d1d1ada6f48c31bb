// The game's first level, read from the shipped data, played with a scripted mouse that keeps
// the bat under the ball: bricks break, the score rolls, and a ball let through costs a life.
#include <cmath>

#include "app/players/Levels.h"
#include "tests/TestPaths.h"
#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

class BoardShippedLevelTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Moss::Board::SetDataPrefix((GameDir() / "data").string() + "/");
    app->Players().SetLevelCount(Moss::CountLevelFiles(GameDir() / "data"));
    MakeBoard();
  }
  void TearDown() override {
    BoardTest::TearDown();
    Moss::Board::SetDataPrefix("data/");
  }
  // The player's hand: the mouse moves the bat toward the lowest falling ball.
  void Follow() {
    const Moss::Ball* lowest = nullptr;
    for (const Moss::Ball& ball : board->Balls()) {
      if (ball.Flies() && ball.DirY > 0 && (lowest == nullptr || ball.Y > lowest->Y))
        lowest = &ball;
    }
    const int target =
        lowest != nullptr ? static_cast<int>(lowest->X) : board->Steering().MainBatX();
    MoveMouse(target - board->Steering().MainBatX() +
              7);  // a little off centre, so the ball goes aslant
  }
};

TEST_F(BoardShippedLevelTest, TheFirstLevelIsPlayable) {
  ASSERT_EQ(board->World().LastLevelStatus(), Moss::BrickManager::LevelStatus::kLoaded);
  const int bricks = board->World().BreakableLeft();
  ASSERT_GT(bricks, 0);
  const int lives = Profile().Lives;

  StartPlaying();
  Click();
  for (int i = 0; i < 3000; ++i) {
    Follow();
    Step();
    ASSERT_EQ(Profile().Lives, lives) << "the bat missed the ball at update " << i;
  }
  EXPECT_LT(board->World().BreakableLeft(), bricks) << "bricks were broken";
  EXPECT_GT(Profile().Score, 0);
  EXPECT_GT(board->Panel().ShownScore(), 0);

  // Now the hand lets the ball through.
  for (int i = 0; i < 20000 && Profile().Lives == lives; ++i) {
    MoveMouse(board->Balls()[0].X < 336 ? 128 : -128);
    Step();
  }
  EXPECT_EQ(Profile().Lives, lives - 1)
      << "state " << static_cast<int>(board->State()) << " bricks "
      << board->World().BreakableLeft() << " active " << board->Balls()[0].Active << " onbat "
      << board->Balls()[0].OnBat << " at " << board->Balls()[0].X << "," << board->Balls()[0].Y
      << " dir " << board->Balls()[0].DirX << "," << board->Balls()[0].DirY << " speed "
      << board->Balls()[0].Speed << " freeze " << board->Pause().ResumeFreeze() << " pause "
      << board->Pause().PauseDepth();
}

}  // namespace
}  // namespace MossTest

// Pausing the board: nested pauses, the freeze after a resume and its burst of sparks.
#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

class PauseFreezeTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    MakeBoard();
  }
};

TEST_F(PauseFreezeTest, PausesNestAndOnlyTheLastResumeLetsThePlayGoOn) {
  StartPlaying();
  Click();                 // the ball flies
  board->SetPaused(true);  // the in-game menu
  board->SetPaused(true);  // and the window loses the focus
  board->SetPaused(false);
  EXPECT_EQ(board->Pause().PauseDepth(), 1);
  EXPECT_EQ(board->Pause().ResumeFreeze(), 0);
  const int ticks = board->TickCounter();
  Step(3);
  EXPECT_EQ(board->TickCounter(), ticks) << "a paused board does not run";
  board->SetPaused(false);
  EXPECT_EQ(board->Pause().PauseDepth(), 0);
  EXPECT_EQ(board->Pause().ResumeFreeze(), 300);
  for (const Moss::Ball& ball : board->Balls()) EXPECT_FLOAT_EQ(ball.Speed, 0.0001f);
  board->SetPaused(false);  // one resume too many
  EXPECT_EQ(board->Pause().PauseDepth(), 0);
}

TEST_F(PauseFreezeTest, TheFreezeEndsWithABurstAroundEachFlyingBall) {
  StartPlaying();
  Step(150);  // the bat has risen out of the water
  Click();
  const float y = board->Balls()[0].Y;
  board->SetPaused(true);
  board->SetPaused(false);
  auto added = [this](int from) {
    return (board->World().NextParticle() - from + Moss::BrickManager::kMaxParticles) %
           Moss::BrickManager::kMaxParticles;
  };
  // Both the update and the fractional update count the freeze down: 280 falls in the tenth
  // fractional update.
  Step(9);
  board->Tick();
  const int before = board->World().NextParticle();
  EXPECT_EQ(board->Pause().ResumeFreeze(), 281);
  board->TickFraction(1);
  EXPECT_EQ(board->Pause().ResumeFreeze(), 280);
  EXPECT_EQ(added(before), 16);
  Step(140);
  EXPECT_FLOAT_EQ(board->Balls()[0].Y, y) << "the ball is held still";
  EXPECT_EQ(board->Pause().ResumeFreeze(), 0);
  Step(2);
  EXPECT_LT(board->Balls()[0].Y, y);
}

TEST_F(PauseFreezeTest, AResumeWithNoBallInFlightStartsNoFreeze) {
  StartPlaying();  // the ball waits on the bat
  board->SetPaused(true);
  board->SetPaused(false);
  EXPECT_EQ(board->Pause().ResumeFreeze(), 0);
  EXPECT_FLOAT_EQ(board->Balls()[0].Speed, 0.0001f);
}

}  // namespace
}  // namespace MossTest

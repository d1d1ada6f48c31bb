// Clicks on the board by state, and the start of a level.
#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using enum Moss::BoardState;

// Sends clicks, pauses and focus changes to a board in its different states and checks whether the
// ball leaves the bat and whether the application notes the click. SetUp makes the board without
// banner fonts, so a test that needs visible lines has to drop it and make another. A launch shows
// in two places that must agree: the ball's OnBat and the bat's Held slot for that ball.
class BoardClickTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    MakeBoard();
  }
};

TEST_F(BoardClickTest, TheLevelBeginsWhenItsIntroIsOver) {
  ASSERT_EQ(board->State(), Intro);
  Step();
  EXPECT_EQ(board->State(), Intro) << "the intro's flight has only begun";
  board->EndLevelIntro();
  Step();
  EXPECT_EQ(board->State(), LevelBegun);
  EXPECT_EQ(board->Panel().ClickHintShown(), 1) << "the player has not clicked into a board yet";
  EXPECT_EQ(board->Panel().ClickHintStep(), 2);
  EXPECT_FLOAT_EQ(board->Banners().Speed(), 1.0f);
}

TEST_F(BoardClickTest, TheFirstClickInPlayIsNotedAndLaunches) {
  // The board from SetUp was made before any font was lent, so it goes first; the fonts must be in
  // place when the new one is made.
  DropBoard();
  LendBannerFonts();  // the hint grows only under a banner line that shows
  MakeBoard();
  StartPlaying();
  for (int i = 0; i < 1000 && board->Panel().ClickHintAlpha() < 40; ++i) Step();
  ASSERT_GE(board->Panel().ClickHintAlpha(), 40) << "the hint grows until the first click";
  EXPECT_FALSE(app->BoardClicked());
  Click();
  EXPECT_TRUE(app->BoardClicked());
  EXPECT_EQ(board->Balls()[0].OnBat, 0);
  EXPECT_EQ(board->Bats()[0].Held[0], 0);
  // Alpha is at least 40 here, so the next update can take its full 16 (40 would become 24)
  // without stopping at zero.
  const int hint = board->Panel().ClickHintAlpha();
  Step();
  EXPECT_EQ(board->Panel().ClickHintAlpha(), hint - 16)
      << "the hint fades once the player has clicked";
}

TEST_F(BoardClickTest, NoClickIsTakenWhileTheCurtainMoves) {
  StartPlaying();
  app->Fade().StartFadeOut(Moss::ScreenExitCode::MainMenu);
  ASSERT_NE(app->GetFadeState(), 0);
  Click();
  EXPECT_EQ(board->Balls()[0].OnBat, 1);
  EXPECT_FALSE(app->BoardClicked());
}

TEST_F(BoardClickTest, AClickDuringTheIntroOnlySkipsIt) {
  ASSERT_EQ(board->State(), Intro);
  // The ball is put on the bat by hand, since otherwise the click would have nothing to launch and
  // the test would prove nothing.
  board->Balls()[0].Active = true;
  board->Balls()[0].OnBat = 1;
  board->Bats()[0].Held[0] = 1;
  board->Bats()[0].X = 300;
  Click();
  EXPECT_EQ(board->Balls()[0].OnBat, 1);
  EXPECT_FALSE(app->BoardClicked());
}

TEST_F(BoardClickTest, NothingMovesWhilePausedOrWithoutTheFocus) {
  StartPlaying();
  Click();
  const float y = board->Balls()[0].Y;
  board->SetPaused(true);
  Step(5);
  EXPECT_FLOAT_EQ(board->Balls()[0].Y, y);
  board->SetPaused(false);
  app->OnWindowMessage({.Kind = Moss::AppMessageKind::Activate, .Flag = false});
  // The activation message is only queued; focus changes when the deferred message is handled.
  app->Messages().HandleDeferredMessage(false);
  ASSERT_FALSE(app->Messages().AppHasFocus());
  const int ticks = board->TickCounter();
  // A bare Tick, to show that the update itself does nothing without focus, down to its counter.
  board->Tick();
  EXPECT_EQ(board->TickCounter(), ticks);
  app->OnWindowMessage({.Kind = Moss::AppMessageKind::Activate, .Flag = true});
  app->Messages().HandleDeferredMessage(false);
  Step(150);  // the resume holds the flying ball still for 300 counts, two per step
  EXPECT_FLOAT_EQ(board->Balls()[0].Y, y);
  // The 300 counts are used up by the 150 steps above, so this one is the first to move the ball,
  // upwards and thus to a smaller y.
  Step();
  EXPECT_LT(board->Balls()[0].Y, y);
}

}  // namespace
}  // namespace MossTest

namespace MossTest {
namespace {

// The plain picture of the board shows the bat and the ball where they are.
TEST_F(BoardClickTest, TheBoardDrawsItsBatAndBall) {
  StartPlaying();
  Step(150);
  Moss::MemoryImage screen(800, 600);
  Moss::Graphics g(screen);
  board->Render(g);
  const Moss::Bat& bat = board->Bats()[0];
  const Moss::Ball& ball = board->Balls()[0];
  EXPECT_NE(screen.GetColor(static_cast<int>(bat.X) + 40, static_cast<int>(bat.Y) + 16).r, 0);
  EXPECT_NE(screen.GetColor(static_cast<int>(ball.X), static_cast<int>(ball.Y)).r, 0);
  // The background may be absent, in which case only the bat and ball are checked.
  if (board->BackgroundImage() != nullptr) {
    EXPECT_EQ(screen.GetPixel(100, 300), board->BackgroundImage()->GetPixel(100, 300))
        << "the area's background behind them";
  }
}

}  // namespace
}  // namespace MossTest

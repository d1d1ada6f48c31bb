// The game-over road: the wait, the sign's fall and five landings, the click that sends it up, the
// screen change it leads to, and a game that goes on normally after it.
#include <algorithm>

#include "tests/app/ScreenStandIns.h"
#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using enum Moss::BoardState;

class GameOverTest : public BoardTest {
 protected:
  // The last ball goes with no life left.
  void LoseTheLastLife() {
    MakeBoard();
    PutBoardOnShow();  // the roads out leave it to the application's queue
    StartPlaying();
    Profile().Lives = 0;
    ClearBalls();
    board->Bats()[0].MainMode = Moss::BatModes::kUp;
    board->Balls().CheckBallLoss();
    ASSERT_EQ(board->State(), GameOverPending);
  }
  void UntilTheSignFalls() {
    LoseTheLastLife();
    Step(Moss::GameOverSign::kDelay);
    ASSERT_EQ(board->State(), SignFalling);
  }
  // Steps until the board has gone through its curtain.
  void UntilTheBoardLeaves() {
    for (int i = 0; i < 1000 && !board->Ending().LeftBoard(); ++i) Step();
    ASSERT_TRUE(board->Ending().LeftBoard());
  }
};

TEST_F(GameOverTest, TheSignFallsFromAboveAndLandsFiveTimes) {
  LoseTheLastLife();
  Step(Moss::GameOverSign::kDelay - 1);
  EXPECT_EQ(board->State(), GameOverPending) << "200 updates pass before the sign";
  Step();
  ASSERT_EQ(board->State(), SignFalling);
  EXPECT_FLOAT_EQ(board->Sign().Y(), Moss::GameOverSign::kStartY);
  EXPECT_FLOAT_EQ(board->Sign().Swing(), 91) << "one fractional update of swing";

  std::vector<float> rebounds;
  int bounces = board->Sign().Bounces();
  for (int i = 0; i < 2000 && board->State() == SignFalling; ++i) {
    Step();
    EXPECT_LE(board->Sign().Y(), Moss::GameOverSign::kRestY);
    EXPECT_LE(board->Sign().Velocity(), 8);
    if (board->Sign().Bounces() != bounces) {
      bounces = board->Sign().Bounces();
      rebounds.push_back(board->Sign().Velocity());
      EXPECT_FLOAT_EQ(board->Sign().Y(), Moss::GameOverSign::kRestY);
    }
  }
  EXPECT_EQ(rebounds, (std::vector<float>{-4, -3, -2, -1, 0}));
  EXPECT_EQ(board->State(), SignWaiting);
  EXPECT_EQ(board->Sign().Veil(), Moss::GameOverSign::kFullVeil);
  const float y = board->Sign().Y();
  const int glow = board->Sign().Glow();
  Step(300);
  EXPECT_EQ(board->State(), SignWaiting) << "the sign waits for a click";
  EXPECT_FLOAT_EQ(board->Sign().Y(), y);
  EXPECT_NE(board->Sign().Glow(), glow) << "and glows while it waits";
}

TEST_F(GameOverTest, AClickWhileTheSignFallsSendsItUpAtOnce) {
  UntilTheSignFalls();
  Step(40);
  ASSERT_GT(board->Sign().Velocity(), 0);
  Click();
  EXPECT_EQ(board->State(), SignRising);
  EXPECT_FLOAT_EQ(board->Sign().Velocity(), 0);
  EXPECT_EQ(app->GetFadeState(), Moss::kFadeClosing);
  const float y = board->Sign().Y();
  Step(20);
  EXPECT_LT(board->Sign().Y(), y);
  Click();
  EXPECT_EQ(board->State(), SignRising) << "a second click changes nothing";
}

TEST_F(GameOverTest, TheClickLeadsToTheHiscoreScreenUnderTheClosedCurtain) {
  auto screens = std::make_unique<StandInScreens>();
  StandInScreens& made = *screens;
  app->UseScreenFactory(std::move(screens));
  UntilTheSignFalls();
  Profile().Score = 12345;
  Step(600);
  ASSERT_EQ(board->State(), SignWaiting);
  Click();
  UntilTheBoardLeaves();
  EXPECT_EQ(app->ScreenOf(Moss::ScreenKind::Board), nullptr);
  auto* hiscore = dynamic_cast<StandInScreen*>(app->ScreenOf(Moss::ScreenKind::Hiscore));
  ASSERT_NE(hiscore, nullptr);
  EXPECT_EQ(hiscore->name, "Hiscore1") << "after a game over";
  EXPECT_EQ(std::count(made.log.begin(), made.log.end(), "create Hiscore1"), 1);
  EXPECT_EQ(app->Cursors().CurrentCursor(), Moss::CursorKind::Arrow);
  ASSERT_EQ(app->Deletes().Waiting(), 1u);
  // The hiscore screen still has the result to place; it continues the game when it is left.
  EXPECT_EQ(Profile().Score, 12345);
  EXPECT_EQ(Profile().Lives, 0);
}

TEST_F(GameOverTest, AGameOverFollowedByANewStartPlaysNormally) {
  Profile().Level = 1;
  WriteLevel(1, {BrickAt(kPlain, 300, 100)});
  Profile().Score = 5000;
  UntilTheSignFalls();
  Click();
  UntilTheBoardLeaves();
  // No hiscore screen came up to continue the game, so the road did: same level, fresh score and
  // the lives of the difficulty, and the save file holds it.
  EXPECT_EQ(Profile().Lives, 3);
  EXPECT_EQ(Profile().Score, 0);
  EXPECT_EQ(Profile().Level, 1);
  ASSERT_TRUE(app->Players().ReadSaveFile());
  EXPECT_EQ(Profile().Lives, 3);
  EXPECT_EQ(Profile().Level, 1);

  MakeBoard();
  StartPlaying();
  ClearBalls();
  board->Bats()[0].MainMode = Moss::BatModes::kUp;
  board->Balls().CheckBallLoss();
  EXPECT_EQ(board->State(), Playing) << "a lost ball costs a life, not the game";
  EXPECT_EQ(Profile().Lives, 2);
}

TEST_F(GameOverTest, QuittingOnTheRoadStoresAGameThatGoesOn) {
  const Moss::BoardState states[] = {GameOverPending, SignFalling, SignWaiting, SignRising};
  for (Moss::BoardState state : states) {
    SCOPED_TRACE(static_cast<int>(state));
    TearDown();
    SetUp();
    LoseTheLastLife();
    Profile().SavedLevel.BreakableLeft = 1;
    board->SetState(state);
    board->SaveProgress();
    ASSERT_TRUE(app->Players().ReadSaveFile());
    EXPECT_EQ(Profile().Lives, 3) << "never 0 lives in the file";
    EXPECT_FALSE(Profile().SavedLevel.HasLevel()) << "a lost level does not come back";
    EXPECT_EQ(Profile().Level, 0);
  }
}

TEST_F(GameOverTest, AReplayHasNoGameOver) {
  app->Players().SetReplayMode(true, 0);
  MakeBoard();
  PutBoardOnShow();
  StartPlaying();
  ClearBalls();
  board->Bats()[0].MainMode = Moss::BatModes::kUp;
  board->Balls().CheckBallLoss();
  EXPECT_EQ(board->State(), LeavingReplay);
  Step(400);
  EXPECT_EQ(board->State(), LeavingReplay);
}

}  // namespace
}  // namespace MossTest

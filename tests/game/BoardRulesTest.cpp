// The board's rules around a level: losing the last ball, the level's music and jingle, the ball
// speeds a level sets, and Escape.
#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using enum Moss::BoardState;

// These tests put the board into a state by hand and then call the one rule they check, rather
// than playing up to it. Each starts on a board built from the fixture's default levels.
class BoardRulesTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    MakeBoard();
  }
  // Every ball gone while the main bat is up.
  void LoseEveryBall() {
    // The balls go first and the bat is forced up, because CheckBallLoss takes nothing while a
    // ball flies or the bat is sinking.
    ClearBalls();
    board->Bats()[0].MainMode = Moss::BatModes::kUp;
    board->Balls().CheckBallLoss();
  }
};

TEST_F(BoardRulesTest, LosingTheLastBall) {
  struct Case {
    const char* name;
    Moss::BoardState state;
    bool bonusLevel, replay;
    int lives;
    int livesAfter;
    Moss::BoardState stateAfter;
  } cases[] = {
      {"before the first launch no life is lost", LevelBegun, false, false, 3, 3, Playing},
      {"in a bonus level no life is lost", Playing, true, false, 3, 3, Playing},
      {"in play a life is lost", Playing, false, false, 3, 2, Playing},
      {"with no life left the game is over", Playing, false, false, 0, 0, GameOverPending},
      {"a replayed level's bonus flag does not spare the life", Playing, true, true, 3, 2, Playing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Running the pair by hand gives each row a new board. TearDown comes first because the
    // fixture's own SetUp has already run, and the last row's board is left for the closing
    // TearDown.
    TearDown();
    SetUp();
    if (c.replay) app->Players().SetReplayMode(true, 0);
    Profile().BonusLevel = c.bonusLevel;
    Profile().Lives = c.lives;
    board->SetState(c.state);
    // A mode is switched on so that the loss has something to end; without it the check for None
    // below would say little.
    board->Balls().SetBallMode(Moss::BallMode::Magnetic, board->Balls().BallModeTimer());
    LoseEveryBall();
    EXPECT_EQ(Profile().Lives, c.livesAfter);
    EXPECT_EQ(board->State(), c.stateAfter);
    EXPECT_EQ(board->Bats()[0].MainMode, Moss::BatModes::kSinking);
    if (c.state == Playing) {
      EXPECT_EQ(board->Balls().ActiveBallMode(), Moss::BallMode::None);
    }
  }
}

// Lives are read from profile 0 in the player list, not through Profile(), so it is the stored
// player that must stay untouched. The replay row above continues because it was handed three
// lives; here none are given.
TEST_F(BoardRulesTest, AReplayedLevelEndsWithItsBallNotWithThePlayersLife) {
  const int lives = app->Players().GetProfile(0)->Lives;
  app->Players().SetReplayMode(true, 0);  // a replay has no lives to spend
  board->SetState(Playing);
  LoseEveryBall();
  EXPECT_EQ(app->Players().GetProfile(0)->Lives, lives);
  EXPECT_EQ(board->State(), LeavingReplay) << "straight back to the map";
}

// Each half meets just one of the two conditions for a loss: first no ball but a sinking bat, then
// a raised bat but a ball in flight.
TEST_F(BoardRulesTest, NoLossWhileTheBatIsDownOrABallFlies) {
  board->SetState(Playing);
  ClearBalls();
  board->Bats()[0].MainMode = Moss::BatModes::kSinking;
  board->Balls().CheckBallLoss();
  EXPECT_EQ(Profile().Lives, 3);
  board->Bats()[0].MainMode = Moss::BatModes::kUp;
  FlyingBall(2, 300, 300, 0.6f, 0.8f);
  board->Balls().CheckBallLoss();
  EXPECT_EQ(Profile().Lives, 3);
}

// In area 0 the three tunes repeat by level modulo 3, so level 5 gives ingame2. With the first
// argument true the map's tune is chosen instead of an ingame one.
TEST_F(BoardRulesTest, LevelMusicAndJingle) {
  const char* area0[7] = {"0", "1", "2", "0", "1", "2", "0"};
  for (int level = 0; level < 7; ++level) {
    EXPECT_EQ(Moss::Board::LevelMusicFile(false, 0, level),
              std::string("data/sound/ingame") + area0[level] + ".ogg");
  }
  EXPECT_EQ(Moss::Board::LevelMusicFile(false, 1, 7), "data/sound/ingame3.ogg");
  EXPECT_EQ(Moss::Board::LevelMusicFile(false, 1, 8), "data/sound/ingame4.ogg");
  EXPECT_EQ(Moss::Board::LevelMusicFile(true, 3, 40), "data/sound/map.ogg");

  EXPECT_STREQ(Moss::Board::JingleFile(Moss::Board::JingleFor(false, false)),
               "data/sound/levelcomplete0.ogg");
  EXPECT_STREQ(Moss::Board::JingleFile(Moss::Board::JingleFor(false, true)),
               "data/sound/areacomplete.ogg");
  EXPECT_STREQ(Moss::Board::JingleFile(Moss::Board::JingleFor(true, true)),
               "data/sound/gamecomplete.ogg");
}

// The loaded jingle is 1 for an ordinary level, 2 for an area's end, 3 for the game's end and 0
// for none. It is static, so it can still be read after the board is dropped.
TEST_F(BoardRulesTest, SetUpLevelsKeepTheJingleOfTheirKindOfEnd) {
  EXPECT_EQ(Moss::Board::LoadedJingle(), 1);
  WriteLevel(6, levels);
  app->Players().SetLevelCount(120);
  Profile().Level = 6;  // the castle's last level
  board->SetupLevel(false);
  EXPECT_EQ(Moss::Board::LoadedJingle(), 2);
  Profile().BonusLevel = 1;  // a bonus level takes the jingle of the level the player stands on
  board->SetupLevel(false);
  EXPECT_EQ(Moss::Board::LoadedJingle(), 2);
  Profile().BonusLevel = 0;
  Profile().Level = 119;
  board->SetupLevel(false);
  EXPECT_EQ(Moss::Board::LoadedJingle(), 3);
  DropBoard();
  EXPECT_EQ(Moss::Board::LoadedJingle(), 0) << "a new board loads its own";
}

TEST_F(BoardRulesTest, SetUpGivesTheLevelItsSpeedsAndClearsTheMode) {
  Profile().Difficulty = 2;
  // The mode and the raised speed are left over on purpose, zero bricks being few enough to raise
  // it, so SetupLevel has both to clear. Clearing leaves the mode at Cleared, whereas losing the
  // last ball leaves None.
  board->Balls().SetBallMode(Moss::BallMode::Wacky, board->Balls().BallModeTimer());
  board->Balls().RaiseSpeedIfFew(0);
  board->SetupLevel(false);
  EXPECT_NEAR(board->Balls().NormalSpeed(), 3.4075f * 1.015f, 1e-4f);
  EXPECT_NEAR(board->Balls().KickSpeed(), 4.23f * 1.015f * 1.1f, 1e-4f);
  EXPECT_EQ(board->Balls().ActiveBallMode(), Moss::BallMode::Cleared);
  EXPECT_FALSE(board->Balls().SpeedRaised());
  EXPECT_EQ(board->State(), Intro);
}

TEST_F(BoardRulesTest, FewerThanTwelveBricksRaiseTheSpeedOnce) {
  const float normal = board->Balls().NormalSpeed();
  board->Balls().StartSpeedEffect(false,
                                  100);  // a running "SLOW" is overridden for the target speed
  board->Tick();
  EXPECT_TRUE(board->Balls().SpeedRaised());
  // The new speed is four fifths fast and one fifth old normal: with 5 and 3 it would be 4.6.
  // Blending again on the next tick would give 4.92, which the last check rules out.
  EXPECT_NEAR(board->Balls().NormalSpeed(), board->Balls().FastSpeed() * 0.8f + normal * 0.2f,
              1e-5f);
  EXPECT_FLOAT_EQ(board->Balls()[1].TargetSpeed, board->Balls().NormalSpeed());
  const float raised = board->Balls().NormalSpeed();
  board->Tick();
  EXPECT_FLOAT_EQ(board->Balls().NormalSpeed(), raised);
}

TEST_F(BoardRulesTest, EscapeOpensTheMenuOnlyWhileALevelRuns) {
  int opened = 0;
  // The opener merely counts, so the pause depth of 1 further down comes from the board's own
  // handling of the key.
  board->SetInGameMenuOpener([&](Moss::Board&) { ++opened; });
  board->SetState(GameComplete);
  board->OnKeyChar(27);
  EXPECT_EQ(opened, 0);
  board->SetState(Playing);
  board->OnKeyChar(27);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(board->Pause().PauseDepth(), 1);
  board->OnKeyChar(27);
  EXPECT_EQ(opened, 1) << "no keys while paused";
}

}  // namespace
}  // namespace MossTest

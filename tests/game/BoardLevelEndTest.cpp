// How a level ends (banner, state, ball bonus, what comes next), the click that closes it, the
// roads out, and what saving stores in each state.
#include <algorithm>

#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using enum Moss::BoardState;

// Brings a board into play, ends its level by clearing the bricks or calling EndLevel, and follows
// what comes after: state, banner, ball bonus, click, and the next level or the way out. Open
// prepares files, profile and board in the order they depend on each other, and BallInPlay then
// replaces the waiting ball or adds more. The profile carries the results from one stage to the
// next, so most checks read Level, BonusLevel, ScrollParts and SavedLevel there.
class BoardLevelEndTest : public BoardTest {
 protected:
  // A board on the given level (a bonus level when bonus is set), every level file present.
  void Open(int level, int levelCount, bool bonus = false, bool replay = false) {
    app->Players().SetLevelCount(levelCount);
    // The list may name a level twice, which only writes the same file again. level + 1 is there
    // so that the advance finds a file to load.
    for (int n : {0, 1, 2, level, level + 1}) WriteLevel(n, {BrickAt(kPlain, 300, 100)});
    WriteLevel(0, {BrickAt(kPlain, 300, 100)}, true);
    WriteLevel(1, {BrickAt(kPlain, 300, 100)}, true);
    Profile().Level = level;
    Profile().BonusLevel = bonus ? 1 : 0;
    // Replay mode has to be set before the board is made, as the board starts its level from it.
    if (replay) app->Players().SetReplayMode(true, level);
    MakeBoard();
    StartPlaying();
  }
  // A ball in play with the power and charges it ends the level with.
  void BallInPlay(int k, int power, int charges) {
    // The balls start 50 apart (200, 250, 300 for k = 0, 1, 2). Slot 0 is the ball waiting on the
    // bat, so using it resets that ball instead of adding one.
    Moss::Ball& ball = FlyingBall(k, 200 + 50.0f * k, 300, 0, -1);
    ball.Power = power;
    ball.Charges = charges;
  }
  int ActiveBalls() const {
    return static_cast<int>(std::count_if(std::begin(board->Balls()), std::end(board->Balls()),
                                          [](const Moss::Ball& b) { return b.Active; }));
  }
  // The last breakable brick goes (as the debug key makes it go).
  void ClearTheLevel() { board->World().ForceLevelComplete(); }
};

TEST_F(BoardLevelEndTest, TheEndingsByLevel) {
  struct Case {
    const char* name;
    int level, levelCount;
    bool bonus, replay, bricksLeft;
    const char* banner;  // "" for none
    bool gold;
    int yOffset;
    Moss::BoardState state;
    int bonusLevelCounterAfter;
    int64_t ballBonus;  // a plain ball, a strong one and one with charges in play
  } cases[] = {
      {"a level", 0, 3, false, false, false, "Level Complete!", false, 0, LevelComplete, 0, 6000},
      {"an area's last level", 6, 120, false, false, false, "Area Complete!", true, -160,
       AreaComplete, 0, 6000},
      {"the game's last level", 2, 3, false, false, false, "Game Complete!", true, -160,
       GameComplete, 0, 6000},
      {"a bonus level cleared", 0, 3, true, false, false, "Bonus level complete!", true, 0,
       LevelComplete, 1, 6000},
      {"a bonus level out of time", 0, 3, true, false, true, "You are out of time!", true, 0,
       LevelComplete, 1, 0},
      {"a replayed level", 0, 3, false, true, false, "", false, 0, LeavingReplay, 0, 6000},
      {"a replayed area end", 6, 120, false, true, false, "", false, 0, LeavingReplay, 0, 6000},
      {"the last level replayed", 2, 3, false, true, false, "Game Complete!", true, -160,
       GameComplete, 0, 6000},
      {"a replay ignores the bonus flag", 0, 3, true, true, false, "", false, 0, LeavingReplay, 0,
       6000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    LendBannerFonts();
    Open(c.level, c.levelCount, c.bonus, c.replay);
    // A value other than 0, so that the reset after a bonus level can be seen below.
    Profile().ScrollParts = 5;
    // These three balls pay 1000, 2000 and 3000, which makes the 6000 in the table.
    BallInPlay(0, Moss::BallPower::kPlain, 0);
    BallInPlay(1, Moss::BallPower::kStrong, 0);
    BallInPlay(2, Moss::BallPower::kPlain, 2);
    const int64_t score = Profile().Score;
    if (c.bricksLeft) {
      // Called directly with a brick still standing: the level ends, but the balls pay nothing.
      board->EndLevel();  // the bonus level's clock ran out
    } else {
      ClearTheLevel();
    }
    EXPECT_EQ(board->State(), c.state);
    const Moss::TextBanner* banner = board->Banners().Main();
    const Moss::TextBanner* sub = board->Banners().Sub();
    // A replay that simply leaves has neither line, not even the one asking for a click.
    if (*c.banner == '\0') {
      EXPECT_EQ(banner, nullptr);
      EXPECT_EQ(sub, nullptr);
    } else {
      ASSERT_NE(banner, nullptr);
      ASSERT_NE(sub, nullptr);
      EXPECT_EQ(banner->Text(), c.banner);
      EXPECT_EQ(banner->State(), Moss::BannerState::FlyingIn);
      EXPECT_EQ(sub->Text(), "Click mouse button to continue...");
      const Moss::Color puffs = c.gold ? Moss::Color(255, 200, 0) : Moss::Color(0, 128, 0);
      EXPECT_EQ(banner->PuffColor(), puffs);
      EXPECT_EQ(sub->PuffColor(), puffs);
      EXPECT_EQ(banner->TextColor(), Moss::Color(255, 255, 255));
      EXPECT_FLOAT_EQ(banner->YOffset(), static_cast<float>(c.yOffset));
      EXPECT_FLOAT_EQ(sub->YOffset(), static_cast<float>(c.yOffset));
    }
    EXPECT_EQ(Profile().Score - score, c.ballBonus);
    EXPECT_EQ(ActiveBalls(), 0);
    EXPECT_EQ(app->Players().GetProfile(0)->BonusLevelCounter, c.bonusLevelCounterAfter);
    if (c.bonus && !c.replay) {
      EXPECT_EQ(Profile().ScrollParts, 0);
    }
    // A second ending in the same tick changes nothing.
    const int64_t after = Profile().Score;
    // The state has already moved on from play, so a repeated call must neither pay the balls
    // again nor pick another ending.
    board->EndLevel();
    EXPECT_EQ(board->State(), c.state);
    EXPECT_EQ(Profile().Score, after);
  }
}

TEST_F(BoardLevelEndTest, EachBallPaysByWhatItCarries) {
  struct Case {
    int power, charges, bonus;
  } cases[] = {{1, 0, 1000},  {-10, 0, 1000}, {5, 0, 1000}, {10, 0, 2000},
               {50, 0, 2000}, {100, 0, 3000}, {1, 1, 3000}, {-10, 3, 3000}};
  // Power below 10 pays 1000, 10 and 50 pay 2000, and 100 pays 3000. Charges outrank power: a ball
  // with power -10 and 3 charges still pays 3000.
  for (const Case& c : cases) {
    Moss::Ball ball;
    ball.Power = c.power;
    ball.Charges = c.charges;
    EXPECT_EQ(Moss::BoardLevelEnd::BallBonus(ball), c.bonus) << c.power << " " << c.charges;
  }
  Open(0, 3);
  // Reuses slot 0, so this is the only ball on the board and its bonus is the first floating text.
  BallInPlay(0, 100, 0);
  ClearTheLevel();
  EXPECT_TRUE(board->Texts().HasFloatingText(0));
  EXPECT_STREQ(board->Texts().Slot(0).Text, "3000");
}

// ---- The click and the next level ----

TEST_F(BoardLevelEndTest, AfterTheClickTheNextLevelFollowsOnTheSameBoard) {
  struct Case {
    const char* name;
    bool bonus;
    int scrollParts;
    int levelAfter, bonusFlagAfter, scrollPartsAfter;
  } cases[] = {
      {"the next level", false, 3, 1, 0, 3},
      {"eight scroll parts: the bonus level comes first", false, 8, 0, 1, 7},
      {"after a bonus level the level after the one that earned it", true, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Open(0, 3, c.bonus);
    if (!c.bonus) Profile().ScrollParts = c.scrollParts;
    ClearTheLevel();
    ASSERT_EQ(board->State(), LevelComplete);
    // Set again after the ending, so that the click meets eight parts whatever the ending did to
    // them. The bonus level then costs one: 8 becomes 7, and the level number stays at 0 until the
    // bonus level is over.
    if (c.scrollParts == 8) Profile().ScrollParts = 8;
    Step(50);
    EXPECT_EQ(board->State(), LevelComplete) << "the banners wait for the click";
    Click();
    EXPECT_EQ(board->Bats()[0].MainMode, Moss::BatModes::kSinking);
    Click();  // a second click is not a second smash
    // One update is enough because no banner font is lent in this test; with flying letters the
    // next level would wait for them.
    Step();
    EXPECT_EQ(board->State(), Intro);
    EXPECT_EQ(Profile().Level, c.levelAfter);
    EXPECT_EQ(Profile().BonusLevel, c.bonusFlagAfter);
    EXPECT_EQ(Profile().ScrollParts, c.scrollPartsAfter);
    // The advance leaves no unfinished level behind, or the finished one could be resumed.
    EXPECT_FALSE(Profile().SavedLevel.HasLevel());
  }
}

// ---- The roads out ----

TEST_F(BoardLevelEndTest, TheNewAreaRoadRunsOnceThoughTheCurtainReportsAgain) {
  Open(6, 120);
  // Hands the board to the application, as in the game. The fixture's raw pointer stays usable
  // afterwards, but it no longer owns anything.
  PutBoardOnShow();
  ClearTheLevel();
  ASSERT_EQ(board->State(), AreaComplete);
  Click();
  EXPECT_EQ(board->Bats()[0].MainMode, Moss::BatModes::kSinking);
  // The cap of 500 updates ends the loop if the curtain never closes; the assertion after it then
  // fails.
  int updates = 0;
  while (!board->Ending().LeftBoard() && updates < 500) Step(), ++updates;
  ASSERT_TRUE(board->Ending().LeftBoard());
  EXPECT_EQ(Profile().Level, 7);
  EXPECT_EQ(app->CurrentScreen(), nullptr) << "the application no longer sees the board";
  // The board is queued for deletion, not deleted on the spot, since it is still running its own
  // update when it leaves. That is also why the calls below may still use the pointer.
  ASSERT_EQ(app->Deletes().Waiting(), 1u);
  EXPECT_TRUE(app->Deletes().Holds(board));
  // The covered curtain keeps reporting; nothing advances or saves a second time.
  app->Fade().StartFadeOut(Moss::ScreenExitCode::NewArea);
  // If each report were acted on, Level would climb far past 7.
  for (int i = 0; i < 300; ++i) board->Ending().HandleFadeResult();
  // Cleared first, so that anything found afterwards must come from the save below. A board that
  // has left may not write to the profile again.
  Profile().SavedLevel.Clear();
  board->SaveProgress();
  EXPECT_EQ(Profile().Level, 7);
  EXPECT_FALSE(Profile().SavedLevel.HasLevel());
  // The queue deletes the board with the application.
}

TEST_F(BoardLevelEndTest, LeavingThroughTheMenuSavesAndFreezes) {
  Open(0, 3);
  board->LeaveBoard();
  EXPECT_TRUE(board->Ending().Frozen());
  EXPECT_TRUE(Profile().SavedLevel.HasLevel());
  // The one brick of the fixture's level is still standing, and the save counts it.
  EXPECT_EQ(Profile().SavedLevel.BreakableLeft, 1);
  int updates = 0;
  while (!board->Ending().LeftBoard() && updates < 500) Step(), ++updates;
  EXPECT_TRUE(board->Ending().LeftBoard());
  // This board was never put on show, so the fixture still owns it. Taking it out of the queue
  // keeps it from being deleted twice.
  app->Deletes().Withdraw(board);
}

// ---- Saving ----

TEST_F(BoardLevelEndTest, WhatSavingStoresInEachState) {
  struct Case {
    const char* name;
    Moss::BoardState state;
    int scrollParts;
    bool savedLevel;
    int levelAfter, bonusFlagAfter;
  } cases[] = {
      {"in play the unfinished level", Playing, 0, true, 0, 0},
      {"in the intro too", Intro, 0, true, 0, 0},
      {"after a level the advance", LevelComplete, 0, false, 1, 0},
      {"after a level with eight parts the bonus level", LevelComplete, 8, false, 0, 1},
      {"after an area the advance", AreaComplete, 0, false, 1, 0},
      {"a completed game stores no unfinished last level", GameComplete, 0, false, 0, 0},
      {"nor later in its sequence", LeavingForCompletedMap, 0, false, 0, 0},
      {"a lost game is not brought back", GameOverPending, 0, false, 0, 0},
      {"nor under its sign", SignWaiting, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Open(0, 3);
    Profile().ScrollParts = c.scrollParts;
    // Gives every row something to lose: where the table says false, saving must remove this old
    // record, not merely refrain from writing a new one.
    Profile().SavedLevel.BreakableLeft = 1;  // an older save of this level
    // The state is set directly, without playing up to it, so only SaveProgress decides what is
    // stored.
    board->SetState(c.state);
    board->SaveProgress();
    EXPECT_EQ(Profile().SavedLevel.HasLevel(), c.savedLevel);
    // Saving after a finished level already makes the advance: the level goes from 0 to 1, or with
    // eight parts it stays at 0 and the bonus flag is set.
    EXPECT_EQ(Profile().Level, c.levelAfter);
    EXPECT_EQ(Profile().BonusLevel, c.bonusFlagAfter);
    // And the file holds it.
    ASSERT_TRUE(app->Players().ReadSaveFile());
    // The profile is fetched afresh after the file is read, so these checks see the stored values.
    EXPECT_EQ(Profile().SavedLevel.HasLevel(), c.savedLevel);
    EXPECT_EQ(Profile().Level, c.levelAfter);
  }
}

}  // namespace
}  // namespace MossTest

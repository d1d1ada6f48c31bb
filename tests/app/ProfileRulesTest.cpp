/*
 * Checks how PlayerRoster changes its eight profiles: starting values, limits, level order,
 * difficulty, continuing, replay, and creating, deleting or resetting players. The RosterTest
 * cases begin with fresh profiles, slot 0 current and a level count of 120. They set fields
 * directly through Slot(), call the roster, then read the result back through its getters or the
 * slot itself. Since the roster's calls act on the current profile, tests that look at slot 0 rely
 * on it still being selected.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/players/Levels.h"
#include "tests/app/RosterFixture.h"

namespace MossTest {
namespace {

TEST_F(RosterTest, FreshProfilesHoldTheStartingValues) {
  for (int slot = 0; slot < 8; ++slot) {
    const Moss::Profile& p = Slot(slot);
    EXPECT_EQ(p.Lives, 3);
    EXPECT_EQ(p.Difficulty, 1);
    EXPECT_EQ(p.BallSpeedFactor, 1.0f);
    EXPECT_EQ(p.Name[0], '\0');
    EXPECT_FALSE(p.SavedLevel.HasLevel());
    EXPECT_GE(p.Id, 0);
    EXPECT_LT(p.Id, 100000);
  }
  // Levels count from 0 inside and from 1 in the caption, so level 0 reads as 1/7.
  EXPECT_EQ(roster.CurrentPlayer(), 0);
  EXPECT_EQ(roster.LevelCaption(), "Castle - 1/7");
}

// A hundred coins turn into one life and the remainder stays: 97 + 5 = 102 gives a life and 2
// coins, while 90 + 9 = 99 gives none. AddCoins returns true whenever a hundred was reached, even
// if the lives are already at 99.
TEST_F(RosterTest, CoinsBecomeLivesAndLivesStopAtNinetyNine) {
  struct Case {
    int lives, coins, added;
    bool lifeGained;
    int livesAfter, coinsAfter;
  };
  const Case cases[] = {
      {3, 97, 5, true, 4, 2},
      {99, 97, 5, true, 99, 2},  // the extra life is lost at 99
      {3, 90, 9, false, 3, 99},
      {3, 0, 1, false, 3, 1},
  };
  for (const Case& c : cases) {
    Slot(0).Lives = c.lives;
    Slot(0).Coins = c.coins;
    EXPECT_EQ(roster.AddCoins(c.added), c.lifeGained) << c.coins << "+" << c.added;
    EXPECT_EQ(roster.GetLives(), c.livesAfter) << c.coins << "+" << c.added;
    EXPECT_EQ(roster.GetCoins(), c.coinsAfter) << c.coins << "+" << c.added;
  }
  // The last case left 1 coin, so taking 50 has to stop at 0 rather than go negative.
  roster.RemoveCoins(50);
  EXPECT_EQ(roster.GetCoins(), 0);
  roster.SetCoins(150);
  EXPECT_EQ(roster.GetCoins(), 99);
  roster.SetCoins(-3);
  EXPECT_EQ(roster.GetCoins(), 0);
  roster.AddLives(500);
  EXPECT_EQ(roster.GetLives(), 99);
}

// LoseLife returns true if there was a life to take, so the step from 1 to 0 still succeeds. With
// none left it returns false and the count stays at 0.
TEST_F(RosterTest, LosingLivesStopsAtNone) {
  Slot(0).Lives = 1;
  EXPECT_TRUE(roster.LoseLife());
  EXPECT_FALSE(roster.LoseLife());
  EXPECT_EQ(roster.GetLives(), 0);
}

TEST_F(RosterTest, TheFifthKeyPieceChargesTheChainBallAndASixthDoesNothing) {
  for (int i = 0; i < 4; ++i) roster.AddKeyPiece();
  EXPECT_EQ(Slot(0).KeyPieces, 4);
  EXPECT_EQ(Slot(0).ChainCharges, 0);
  roster.AddKeyPiece();
  EXPECT_EQ(Slot(0).KeyPieces, 5);
  EXPECT_EQ(Slot(0).ChainCharges, 15);
  // One charge is spent first so that a sixth piece which wrongly refilled the charges would show
  // as 15 instead of 14.
  roster.UseChainCharge();
  roster.AddKeyPiece();
  EXPECT_EQ(Slot(0).KeyPieces, 5);
  EXPECT_EQ(Slot(0).ChainCharges, 14);
  roster.ClearKeyPieces();
  EXPECT_EQ(Slot(0).KeyPieces, 0);
  // With no charges left, using one must leave 0, not -1.
  Slot(0).ChainCharges = 0;
  roster.UseChainCharge();
  EXPECT_EQ(Slot(0).ChainCharges, 0);
}

TEST_F(RosterTest, ScrollPartsStayWithinNoneToEight) {
  for (int i = 0; i < 10; ++i) roster.AddScrollPart();
  EXPECT_EQ(Slot(0).ScrollParts, 8);
  // RemoveScrollPart returns the number left after the removal, 8 - 1 = 7 here, and 0 when there
  // was nothing to remove.
  EXPECT_EQ(roster.RemoveScrollPart(), 7);
  roster.ClearScrollParts();
  EXPECT_EQ(roster.RemoveScrollPart(), 0);
}

TEST_F(RosterTest, LevelsAdvanceWrapAndForgetTheSavedLevel) {
  // Any BreakableLeft that counts as a saved level will do. It is set again before NextLevel
  // because SetLevel has just dropped it, and a saved level belongs to the level it was made in.
  Slot(0).SavedLevel.BreakableLeft = 12;
  // With 120 levels the highest is 119, so 200 is cut to 119 and the next step wraps to 0.
  roster.SetLevel(200);
  EXPECT_EQ(Slot(0).Level, 119);
  EXPECT_FALSE(Slot(0).SavedLevel.HasLevel());
  Slot(0).SavedLevel.BreakableLeft = 12;
  roster.NextLevel();
  EXPECT_EQ(Slot(0).Level, 0);
  EXPECT_FALSE(Slot(0).SavedLevel.HasLevel());
  // Level 19 is the third of its area, which therefore runs from 17 to 31. That makes 31 the last
  // level of fifteen.
  roster.SetLevel(18);
  roster.NextLevel();
  EXPECT_EQ(roster.LevelCaption(), "Misty Forest - 3/15");
  EXPECT_FALSE(roster.IsLastLevelOfArea());
  roster.SetLevel(31);
  EXPECT_TRUE(roster.IsLastLevelOfArea());
  // -1 asks for the area of the current level, still 31 at this point.
  EXPECT_STREQ(roster.GetAreaName(-1), "Misty Forest");
  EXPECT_STREQ(roster.GetAreaName(100), "Zevir's Cave");

  // The bonus counter runs from 0 to 7 and wraps separately from the level.
  Slot(0).BonusLevelCounter = 7;
  roster.NextBonusLevel();
  EXPECT_EQ(Slot(0).BonusLevelCounter, 0);
}

TEST(PlayerRoster, WithoutLevelFilesTheGameCannotStartAndNoLevelArithmeticRuns) {
  // Built without the fixture, which would already have set a level count of 120.
  Moss::PlayerRoster roster([] { return 5u; });
  roster.CreateProfiles();
  EXPECT_FALSE(roster.SetLevelCount(0));
  roster.NextLevel();  // would divide by the level count
  EXPECT_EQ(roster.CurrentProfile().Level, 0);
}

TEST_F(RosterTest, DifficultySetsTheLivesAndTheBallSpeeds) {
  struct Case {
    int difficulty, lives;
    float normal, fast, slow;
  };
  // The rows for 0 and 2 are the middle row times 0.85 and 1.175: 2.9 * 0.85 = 2.465 and 2.9 *
  // 1.175 = 3.4075.
  const Case cases[] = {
      {0, 4, 2.465f, 3.06f, 1.7f}, {1, 3, 2.9f, 3.6f, 2.0f}, {2, 2, 3.4075f, 4.23f, 2.35f}};
  for (const Case& c : cases) {
    roster.SetDifficulty(c.difficulty);
    EXPECT_EQ(roster.GetLives(), c.lives);
    roster.SetLevel(80);  // Cave River: factor 1.06
    Slot(0).BallSpeedFactor = 0.95f;
    float normal, fast, slow;
    roster.GetBallSpeeds(normal, fast, slow);
    // Table speed, area factor and the player's own factor multiply. For difficulty 1 that is 2.9
    // * 1.06 * 0.95 = 2.9203.
    EXPECT_FLOAT_EQ(normal, c.normal * 1.06f * 0.95f);
    EXPECT_FLOAT_EQ(fast, c.fast * 1.06f * 0.95f);
    EXPECT_FLOAT_EQ(slow, c.slow * 1.06f * 0.95f);
  }
  Slot(0).Lives = 7;
  roster.SetDifficulty(5);  // no such difficulty: the lives stay
  EXPECT_EQ(roster.GetLives(), 7);
  float normal, fast, slow;
  roster.GetBallSpeeds(normal, fast, slow);  // still a speed of the table
  EXPECT_GT(normal, 0.0f);
}

TEST_F(RosterTest, ContinueKeepsTheLevelAndEasesTheBallsDownToTheFloor) {
  Name(0, "Ada");
  Moss::Profile& p = Slot(0);
  p.Difficulty = 0;
  p.Level = 42;
  p.BonusLevelCounter = 3;
  p.HintShown[4] = 1;
  p.Score = 123456;
  p.Coins = 40;
  p.KeyPieces = 3;
  p.ScrollParts = 5;
  p.ScrollGauge[2] = 20;
  p.BonusLevel = 1;
  p.SavedLevel.BreakableLeft = 9;
  const int id = p.Id;
  // Each continue takes 0.025 off the factor. The fourth reaches 0.9, and the two after it show
  // that it stays there.
  const float expected[] = {0.975f, 0.95f, 0.925f, 0.9f, 0.9f, 0.9f};
  for (float factor : expected) {
    roster.ContinueAfterGameOver();
    EXPECT_NEAR(Slot(0).BallSpeedFactor, factor, 1e-5f);
    // Checked without tolerance, because rounding in repeated subtraction could land just below
    // 0.9, which is under the range the save file reader accepts.
    EXPECT_GE(Slot(0).BallSpeedFactor, 0.9f);
  }
  const Moss::Profile& after = Slot(0);
  EXPECT_EQ(NameOf(0), "Ada");
  EXPECT_EQ(after.Id, id);
  EXPECT_EQ(after.Level, 42);
  EXPECT_EQ(after.Difficulty, 0);
  EXPECT_EQ(after.BonusLevelCounter, 3);
  EXPECT_EQ(after.HintShown[4], 1);
  EXPECT_EQ(after.Lives, 4);  // by the difficulty
  EXPECT_EQ(after.Score, 0);
  EXPECT_EQ(after.Coins, 0);
  EXPECT_EQ(after.KeyPieces, 0);
  EXPECT_EQ(after.ScrollParts, 0);
  EXPECT_EQ(after.ScrollGauge[2], 0);
  EXPECT_EQ(after.BonusLevel, 0);
  EXPECT_FALSE(after.SavedLevel.HasLevel());
}

TEST_F(RosterTest, ReplayModeChangesNothingOfThePlayers) {
  Name(0, "Ada");
  Slot(0).Difficulty = 2;
  Slot(0).HintShown[1] = 1;
  Slot(0).Level = 30;
  Slot(0).Score = 777;
  ASSERT_TRUE(roster.WriteSaveFile());
  // The file as it was before the replay is the yardstick: a save made during the replay must
  // produce the same bytes.
  const std::vector<uint8_t> before = ReadSaveBytes();
  ASSERT_EQ(before.size(), 73660u);

  roster.SetReplayMode(true, 12);
  // A replay plays on values of its own, 0 lives and 50 coins, but takes difficulty and hints from
  // the player.
  EXPECT_EQ(roster.GetLives(), 0);
  EXPECT_EQ(roster.GetCoins(), 50);
  EXPECT_EQ(roster.CurrentProfile().Level, 12);
  EXPECT_EQ(roster.CurrentProfile().Difficulty, 2);
  EXPECT_TRUE(roster.GetHintShown(1));
  EXPECT_FALSE(roster.GetHintShown(2));
  roster.AddScore(5000);
  roster.AddCoins(60);
  roster.AddKeyPiece();
  roster.AddScrollPart();
  roster.SetHintShown(2, true);
  roster.NextLevel();
  roster.NextBonusLevel();
  roster.ResetCurrentProfile(true);
  roster.ClearSavedLevel();
  // The score survives ResetCurrentProfile, so a reset does nothing during a replay. The caption
  // below likewise shows level 12 still, in spite of NextLevel.
  EXPECT_EQ(roster.GetScore(), 5000);
  roster.UpdateLevelCaption();  // the caption follows the replayed level
  EXPECT_EQ(roster.LevelCaption(), "Fairy Lake - 6/10");

  // Neither the slots nor the file saw any of it.
  ASSERT_TRUE(roster.WriteSaveFile());
  EXPECT_EQ(ReadSaveBytes(), before);

  roster.SetReplayMode(false, 0);
  // Leaving the replay brings back the player's own score, and the hint marked during the replay
  // is unmarked again.
  EXPECT_EQ(roster.GetScore(), 777);
  EXPECT_FALSE(roster.GetHintShown(2));
}

TEST_F(RosterTest, HintFlagsOutsideTheTenReadAsShown) {
  EXPECT_FALSE(roster.GetHintShown(0));
  EXPECT_TRUE(roster.GetHintShown(-1));
  EXPECT_TRUE(roster.GetHintShown(10));
  // Setting a flag outside 0 to 9 has to be harmless; 9 is the last real one.
  roster.SetHintShown(10, false);
  roster.SetHintShown(9, true);
  EXPECT_TRUE(roster.GetHintShown(9));
}

TEST_F(RosterTest, CreatingPlayersFillsTheFirstFreeSlotsUntilAllAreNamed) {
  for (int i = 0; i < 8; ++i) EXPECT_EQ(roster.CreatePlayer("P" + std::to_string(i)), i);
  EXPECT_EQ(roster.CreatePlayer("Nine"), -1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(NameOf(i), "P" + std::to_string(i));
  EXPECT_EQ(roster.CreatePlayer(std::string(80, 'n')), -1);
  // The slots above 3 move down by one, so the free slot is 7 and not 3.
  roster.DeleteProfile(3);
  EXPECT_EQ(roster.CreatePlayer(std::string(80, 'n')), 7);
  // The name field holds 64 bytes including the terminator, so 63 of the 80 letters remain.
  EXPECT_EQ(NameOf(7), std::string(63, 'n'));
}

TEST_F(RosterTest, DeletingAProfileKeepsTheCurrentGameWithItsPlayer) {
  struct Case {
    int current, deleted;
    const char* currentAfter;  // whose game is current afterwards
  };
  const Case cases[] = {
      {3, 1, "D"},               // a lower slot goes: the index follows its player down
      {3, 5, "D"},               // a higher slot goes: nothing moves
      {3, 3, "A"},               // the current player goes: slot 0
      {0, 0, "B"}, {3, 8, "D"},  // no such slot: nothing happens
  };
  for (const Case& c : cases) {
    // Puts A to E back into slots 0 to 4, so no case sees the deletion of the one before. In the
    // first case D then moves from slot 3 to 2 and the current index must become 2.
    roster.CreateProfiles();
    for (const char* name : {"A", "B", "C", "D", "E"}) roster.CreatePlayer(name);
    roster.SelectPlayer(c.current);
    roster.DeleteProfile(c.deleted);
    EXPECT_EQ(NameOf(roster.CurrentPlayer()), c.currentAfter)
        << "current " << c.current << " deleted " << c.deleted;
  }
  // Deleting slot 2 of five named slots closes the gap and frees the last slots.
  roster.CreateProfiles();
  for (const char* name : {"A", "B", "C", "D", "E"}) roster.CreatePlayer(name);
  roster.DeleteProfile(2);
  const char* expected[] = {"A", "B", "D", "E", "", "", "", ""};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(NameOf(i), expected[i]) << i;
}

TEST_F(RosterTest, ResettingTheCurrentProfileKeepsNameAndHintsOnly) {
  Name(2, "Cy");
  roster.SelectPlayer(2);
  roster.SelectPlayer(9);  // ignored
  EXPECT_EQ(roster.CurrentPlayer(), 2);
  Slot(2).HintShown[0] = 1;
  Slot(2).Score = 50;
  Slot(2).Level = 70;
  // The flag tells whether the name is cleared too: false keeps it here, true empties it below.
  roster.ResetCurrentProfile(false);
  EXPECT_EQ(NameOf(2), "Cy");
  EXPECT_EQ(Slot(2).HintShown[0], 1);
  EXPECT_EQ(Slot(2).Score, 0);
  EXPECT_EQ(Slot(2).Level, 0);
  EXPECT_EQ(Slot(2).Lives, 3);
  roster.ResetProfile(2, true);
  EXPECT_EQ(NameOf(2), "");
}

}  // namespace
}  // namespace MossTest

#include "app/players/Hiscores.h"

#include <gtest/gtest.h>

#include "framework/Random.h"
#include "tests/app/RosterFixture.h"

namespace MossTest {
namespace {

TEST_F(RosterTest, DefaultHiscoresAscendInBandsOfFortyThousand) {
  for (int i = 0; i < Moss::HiscoreTable::kRows; ++i) {
    const Moss::HiscoreEntry* row = roster.GetHiscoreEntry(i);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->Name, "Zantik");
    EXPECT_GE(row->Score, 40000 * i);
    EXPECT_LT(row->Score, 40000 * (i + 1));
    EXPECT_EQ(row->Level, 1 + 12 * i);
    EXPECT_GE(row->Difficulty, 0);
    EXPECT_LE(row->Difficulty, 2);
  }
  EXPECT_EQ(roster.GetHiscoreEntry(-1), nullptr);
  EXPECT_EQ(roster.GetHiscoreEntry(10), nullptr);
}

TEST(PlayerRoster, DefaultHiscoresFollowFromTheSeedOfTheLastFreshProfile) {
  uint32_t clock = 100;
  Moss::PlayerRoster roster([&] { return clock++; });  // the replay profile reads 100
  roster.CreateProfiles();                             // the slots read 101 .. 108
  roster.ResetHiscores();
  Moss::RandomGenerator expected(108);
  expected.Next();  // the last profile's id
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(roster.GetHiscoreEntry(i)->Score, 40000 * i + expected.Next() % 40000);
    EXPECT_EQ(roster.GetHiscoreEntry(i)->Difficulty, expected.Next() % 3);
  }
}

// One table for the two views of a score: where it goes when the game ends, and which row the
// panel shows as still to beat while it runs.
TEST_F(RosterTest, HiscoreInsertionAndPlaceAgreeOnTies) {
  struct Case {
    int64_t score;
    int position;  // the row still to beat, -1 above all
    int place;
    int insertedRow;
  };
  const Case cases[] = {
      {999, 0, 1, -1},                      // below row 0: not inserted
      {1000, 0, 1, 0},                      // equal to row 0: not passed yet, but replaces row 0
      {1001, 1, 2, 0},    {5500, 5, 6, 4},  // between rows 4 and 5
      {6000, 5, 6, 5},                      // equal to row 5: goes above it
      {10000, 9, 10, 9},                    // equal to the best row
      {10001, -1, 10, 9},                   // above every row
  };
  for (const Case& c : cases) {
    UseRoundHiscores();
    Name(0, "Ada");
    Slot(0).Score = c.score;
    Slot(0).Level = 17;
    Slot(0).Difficulty = 2;
    roster.UpdateHiscorePosition();
    EXPECT_EQ(roster.HiscorePosition(), c.position) << c.score;
    EXPECT_EQ(roster.GetHiscorePlace(), c.place) << c.score;
    EXPECT_EQ(roster.GetHiscoreTarget(), c.position == -1 ? c.score : 1000 * (c.position + 1));

    EXPECT_EQ(roster.InsertHiscore(), c.insertedRow) << c.score;
    const auto& rows = roster.Hiscores().Rows();
    if (c.insertedRow < 0) {
      EXPECT_EQ(rows[0].Score, 1000);
      continue;
    }
    const Moss::HiscoreEntry& row = rows[c.insertedRow];
    EXPECT_STREQ(row.Name, "Ada") << c.score;
    EXPECT_EQ(row.Score, c.score);
    EXPECT_EQ(row.Level, 18);
    EXPECT_EQ(row.Difficulty, 2);
    // Rows below the new one moved down by one and the old row 0 dropped out.
    for (int k = 0; k < c.insertedRow; ++k) EXPECT_EQ(rows[k].Score, 1000 * (k + 2)) << c.score;
    for (int k = c.insertedRow + 1; k < 10; ++k) EXPECT_EQ(rows[k].Score, 1000 * (k + 1));
  }
}

TEST_F(RosterTest, InsertionTakesThePlayersOwnResultNotTheReplay) {
  UseRoundHiscores();
  Slot(0).Score = 500;
  roster.SetReplayMode(true, 3);
  roster.AddScore(50000);
  EXPECT_EQ(roster.InsertHiscore(), -1);
}

TEST_F(RosterTest, HiscoreNamesAreCutAtSixtyThreeCharacters) {
  roster.SetHiscoreName(3, std::string(100, 'x'));
  EXPECT_EQ(std::string(roster.GetHiscoreEntry(3)->Name), std::string(63, 'x'));
  roster.SetHiscoreName(10, "ignored");  // outside the table: nothing happens
}

TEST_F(RosterTest, AddScoreClampsAndReportsPlaceChanges) {
  UseRoundHiscores();
  EXPECT_EQ(roster.HiscorePosition(), 0);
  EXPECT_FALSE(roster.AddScore(1000));  // equal to row 0: still to beat
  EXPECT_TRUE(roster.AddScore(1));      // passed it
  EXPECT_EQ(roster.HiscorePosition(), 1);
  EXPECT_FALSE(roster.AddScore(10));

  Slot(0).Score = 9999999 - 100;
  EXPECT_TRUE(roster.AddScore(500));
  EXPECT_EQ(roster.GetScore(), 9999999);
  EXPECT_EQ(roster.HiscorePosition(), -1);
  EXPECT_EQ(roster.GetHiscorePlace(), 10);

  // Taking points away never reports a change, even when the place moves back.
  EXPECT_FALSE(roster.AddScore(-20000000));
  EXPECT_EQ(roster.GetScore(), 0);
  EXPECT_EQ(roster.HiscorePosition(), 0);
}

}  // namespace
}  // namespace MossTest

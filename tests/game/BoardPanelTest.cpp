// The panel's counters: the score's roll, the hiscore flash, the first-click hint and the glow of a
// ball mode.
#include <algorithm>
#include <vector>

#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

// Calls the panel's update methods by hand, without stepping the board, so that one call is one
// update and the counters can be checked value by value. The score on show chases the profile's
// score through RollCounters, which also fades the hiscore flash, while the mode glow has an
// update of its own. JumpScoreTo sets the starting point for a roll.
class BoardPanelTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    MakeBoard();
  }
  Moss::BoardPanel& Panel() { return board->Panel(); }
};

TEST_F(BoardPanelTest, TheShownScoreRollsInStrides) {
  struct Case {
    int64_t gap;
    int64_t firstStep;
  } cases[] = {{1, 1},           {21, 1},   {22, 11},   {500, 111},  {2500, 1111},
               {300000, 111111}, {-21, -1}, {-22, -11}, {-500, -111}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gap " << c.gap);
    // The first roll after a jump moves at once, with no wait. The stride grows with the gap: 21
    // still moves by 1, 22 by 11 and 500 by 111, with the same sizes downwards.
    Panel().JumpScoreTo(1000000);
    Profile().Score = 1000000 + c.gap;
    Panel().RollCounters();
    EXPECT_EQ(Panel().ShownScore() - 1000000, c.firstStep);
  }
}

TEST_F(BoardPanelTest, TheScoreRollsUpEverySixUpdatesAndDownEveryUpdate) {
  Panel().JumpScoreTo(0);
  Profile().Score = 3;
  int steps[12];
  for (int& s : steps) {
    Panel().RollCounters();
    s = static_cast<int>(Panel().ShownScore());
  }
  // The first call moves the score and the next five hold it, so the second step comes with the
  // seventh call, steps[6].
  EXPECT_EQ(steps[0], 1);
  EXPECT_EQ(steps[5], 1);
  EXPECT_EQ(steps[6], 2);
  EXPECT_EQ(steps[11], 2);
  Profile().Score = 0;
  Panel().JumpScoreTo(3);
  Panel().RollCounters();
  Panel().RollCounters();
  EXPECT_EQ(Panel().ShownScore(), 1) << "rolling down does not wait";
}

TEST_F(BoardPanelTest, PassingAHiscorePlaceFlashesEightTimes) {
  auto& rows = app->Players().Hiscores().Rows();
  for (int i = 0; i < Moss::HiscoreTable::kRows; ++i) rows[i].Score = 1000 * (i + 1);
  // The place has to be worked out again after the rows change, or the next score would be
  // compared with the old table.
  app->Players().UpdateHiscorePosition();
  board->AddScore(10);
  EXPECT_EQ(Panel().ScoreFlash(), 0) << "no place passed";
  // The total of 1510 passes the row at 1000; the 10 before it passed none.
  board->AddScore(1500);
  ASSERT_EQ(Panel().ScoreFlash(), 255);
  std::vector<int> peaks = {Panel().ScoreFlash()};
  for (int i = 0; i < 1000 && Panel().ScoreFlash() > 0; ++i) {
    const int before = Panel().ScoreFlash();
    Panel().RollCounters();
    // A rise within one call marks a new flash. Each peak is 32 lower than the last, and after 31
    // none is left, which gives eight.
    if (Panel().ScoreFlash() > before) peaks.push_back(Panel().ScoreFlash());
  }
  EXPECT_EQ(peaks, (std::vector<int>{255, 223, 191, 159, 127, 95, 63, 31}));
  EXPECT_EQ(Panel().ScoreFlashPeak(), 0);
}

// The glow climbs in steps of 8 to 255, then swings between 255 and 32; a restart begins at 1.
TEST_F(BoardPanelTest, TheModeGlowSwingsBetweenItsBoundsAndRestartsFromOne) {
  Moss::BoardPanel panel(*board);
  int lowest = 1000, highest = 0, turns = 0, last = panel.ModeGlow();
  bool rising = true;
  for (int i = 0; i < 200; ++i) {
    panel.UpdateModeGlow();
    const int v = panel.ModeGlow();
    // The first climb, about 255 / 8 or 32 updates, is left out, since its low values are not part
    // of the swing.
    if (i > 40) lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    if ((v > last) != rising) rising = !rising, ++turns;
    last = v;
  }
  EXPECT_EQ(highest, 255);
  EXPECT_EQ(lowest, 32);
  EXPECT_GE(turns, 3);
  panel.RestartModeGlow();
  EXPECT_EQ(panel.ModeGlow(), 1);
  panel.UpdateModeGlow();
  EXPECT_EQ(panel.ModeGlow(), 9);
}

}  // namespace
}  // namespace MossTest

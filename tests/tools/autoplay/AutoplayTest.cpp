// The autoplayer: one level of each area and a bonus level are finished by the steering hand on
// the shipped data, a seed gives one exact run, and the report fails a level no seed finished.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/TestPaths.h"
#include "tools/autoplay/BoardHost.h"
#include "tools/autoplay/LevelRun.h"
#include "tools/autoplay/Report.h"
#include "tools/autoplay/Steering.h"

namespace {

using namespace Autoplay;

// Plays whole levels through PlayLevel on one shared BoardHost, and checks the steering arithmetic
// and the report functions on their own. The fixture builds the host and loads its assets once; if
// that fails, SetUp fails each board test. Those tests share the host, so a run must leave no
// board behind for the next. The limit is 15 minutes of game time counted in updates, so the speed
// of the machine does not change a result.
constexpr int kLimit = 15 * 60 * kUpdatesPerSecond;

class AutoplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Changes the directory for the whole process, and must come first because the folder made
    // next and the host's path are relative to it.
    std::filesystem::current_path(MossTest::GameDir());
    std::filesystem::create_directories("autoplay_test");
    host = std::make_unique<BoardHost>("autoplay_test/");
    std::string error;
    loaded = host->LoadAssets(error);
    if (!loaded) std::fprintf(stderr, "%s\n", error.c_str());
  }
  // Frees the host when the suite ends instead of leaving it to static destruction at exit.
  static void TearDownTestSuite() { host.reset(); }
  void SetUp() override { ASSERT_TRUE(loaded); }

  static std::unique_ptr<BoardHost> host;
  static bool loaded;
};
std::unique_ptr<BoardHost> AutoplayTest::host;
bool AutoplayTest::loaded = false;

TEST_F(AutoplayTest, TheFirstLevelOfEachAreaAndABonusLevelAreFinished) {
  const LevelId levels[] = {{0}, {7}, {17}, {32}, {47}, {63}, {80}, {100}, {3, true}};
  for (const LevelId& level : levels) {
    const RunResult r = PlayLevel(*host, level, 1, kLimit);
    EXPECT_TRUE(r.Finished) << level.Name() << ": " << r.Outcome << " after " << r.Seconds()
                            << " s, " << r.BricksLeft << " left";
    EXPECT_EQ(r.BricksLeft, 0) << level.Name();
    EXPECT_EQ(r.Untouched, 0) << level.Name();
    EXPECT_FALSE(host->HasBoard()) << "the board is gone after the run";
  }
}

TEST_F(AutoplayTest, ASeedGivesOneExactRun) {
  const RunResult a = PlayLevel(*host, {7}, 2, kLimit);
  // Runs on the same host straight after the first, so anything the first run left behind would
  // also show as a different digest.
  const RunResult b = PlayLevel(*host, {7}, 2, kLimit);
  const RunResult c = PlayLevel(*host, {7}, 3, kLimit);
  EXPECT_EQ(a.Digest, b.Digest);
  EXPECT_EQ(a.Updates, b.Updates);
  EXPECT_EQ(a.LivesLost, b.LivesLost);
  EXPECT_NE(a.Digest, c.Digest) << "another seed plays another run";
}

TEST_F(AutoplayTest, ARunStopsAtItsLimit) {
  const RunResult r = PlayLevel(*host, {0}, 1, 500);
  EXPECT_FALSE(r.Finished);
  EXPECT_EQ(r.Outcome, "time limit");
  // The count must be exact: a run neither stops early nor plays an update beyond its limit.
  EXPECT_EQ(r.Updates, 500);
  EXPECT_GT(r.BricksLeft, 0);
}

TEST(AutoplaySteering, TheBallIsMetWhereItLandsAndSentTowardTheTarget) {
  // Straight down, and folded once at the right wall (centre limit 648).
  EXPECT_FLOAT_EQ(Steering::LandingX(300, 354, 0, 1, 8), 300);
  // From 600 the ball drops 100 and drifts 100 to the right, to 700. That is 52 past the limit, so
  // it folds back to 596.
  EXPECT_NEAR(Steering::LandingX(600, 454, 1, 1, 8), 648 - 52, 0.01);
  // A target straight above needs the bat's centre; one up and to the right the bat's left part.
  EXPECT_NEAR(Steering::AimOffset(300, 554, 300, 100), 0, 0.01);
  EXPECT_GT(Steering::AimOffset(300, 554, 500, 354), 0);
  // The target lies 350 across but only 4 up, a nearly flat shot, so the offset has to stay within
  // its cap.
  EXPECT_LE(Steering::AimOffset(300, 554, 650, 550), Steering::kMaxOffset);
}

TEST(AutoplayReport, LevelListsCsvAndTheUnfinishedLevels) {
  std::vector<LevelId> levels;
  std::string error;
  ASSERT_TRUE(ParseLevels("0,7-8,b1", 120, levels, error)) << error;
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_EQ(levels[2].Name(), "8");
  EXPECT_EQ(levels[3].Name(), "b1");
  ASSERT_TRUE(ParseLevels("all", 120, levels, error));
  // 120 ordinary levels and 8 bonus levels. The four from the call before are gone, so the list is
  // replaced, not added to.
  EXPECT_EQ(levels.size(), 128u);
  EXPECT_FALSE(ParseLevels("b8", 120, levels, error));
  // Numbers start at 0, so with 120 levels the last valid one is 119, just as b7 is the last bonus
  // level.
  EXPECT_FALSE(ParseLevels("120", 120, levels, error));
  EXPECT_FALSE(ParseLevels("3-x", 120, levels, error));

  RunResult done;
  done.Level = {5};
  done.Seed = 1;
  done.Finished = true;
  done.Outcome = "cleared";
  done.Updates = 12345;
  // The top bit is set, so a digest read back as a signed or floating-point number would not
  // survive the round trip.
  done.Digest = 0xabcdef0123456789ull;
  done.HeapBytes = 4096;
  RunResult missed = done;
  missed.Seed = 2;
  missed.Finished = false;
  missed.Outcome = "time limit";
  RunResult bonus = missed;
  bonus.Level = {2, true};
  bonus.Outcome = "out of time";
  const std::vector<RunResult> runs = {done, missed, bonus};

  const std::vector<RunResult> back = ParseCsv(FormatCsv(runs));
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].Digest, done.Digest);
  EXPECT_EQ(back[0].Updates, 12345);
  EXPECT_EQ(back[2].Level.Name(), "b2");
  EXPECT_EQ(back[2].Outcome, "out of time");
  // One finished seed is enough for a level, whatever its other seeds did; b2 has only a failed
  // run.
  EXPECT_EQ(Unfinished(back), std::vector<std::string>{"b2"}) << "level 5 was finished by seed 1";
  EXPECT_NE(FormatTable(back).find("Bonus"), std::string::npos);
}

}  // namespace

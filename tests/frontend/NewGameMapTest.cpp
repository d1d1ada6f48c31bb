// The new-game map: the story pages, their reader, the phases and the difficulty boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/Checkbox.h"
#include "framework/ImageFont.h"
#include "frontend/maps/NewGameMap.h"
#include "frontend/maps/StoryPage.h"
#include "tests/frontend/MapFixture.h"

namespace MossTest {
namespace {

using Moss::NewGameMap;
using Phase = NewGameMap::StoryPhase;
using Box = NewGameMap::BoxId;

// Binary mode writes the line ends as given, which the CR LF case depends on. The stream is a
// temporary and closes at the end of its statement, so the bytes are in the file before a caller
// reads it.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Each case writes its bytes, reads them back through a StoryPage and compares the lines. A line
// counts only once its line feed has come, so "one\ntwo" gives one line.
TEST(StoryPageTest, ReadsBoundedLinesWithoutCarriageReturns) {
  const std::filesystem::path folder = ScratchDir() / "story";
  std::string manyLines;
  for (int i = 0; i < 30; ++i) manyLines += "line " + std::to_string(i) + "\n";
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file
    std::vector<std::string> lines;
  } cases[] = {
      {"missing file: an empty page", "", {}},
      {"CR LF endings", "Hoot\r\nwatched\r\n", {"Hoot", "watched"}},
      {"text after the last line feed is not used", "one\ntwo", {"one"}},
      {"an empty line counts", "one\n\nthree\n", {"one", "", "three"}},
      {"a long line is cut at 159 characters",
       std::string(300, 'x') + "\nnext\n",
       {std::string(159, 'x'), "next"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = folder / "page.txt";
    // The cases share one file name. Removing the file first makes the missing-file case real and
    // keeps an earlier case's text out of the next one.
    std::filesystem::remove(file);
    if (!c.bytes.empty()) WriteFile(file, c.bytes);
    Moss::StoryPage page;
    // No font is given because this test is about the text; the widths of real pages are measured
    // in the next test.
    page.Read(file, nullptr);
    std::vector<std::string> lines;
    for (int i = 0; i < page.LineCount(); ++i) lines.push_back(page.Line(i));
    EXPECT_EQ(lines, c.lines);
  }
  WriteFile(folder / "long.txt", manyLines);
  Moss::StoryPage page;
  page.Read(folder / "long.txt", nullptr);
  ASSERT_EQ(page.LineCount(), Moss::StoryPage::kMaxLines) << "no row runs off the writing area";
  EXPECT_EQ(page.Line(15), "line 15");
  // An index outside the page, on either side, must give a width of 0.
  EXPECT_EQ(page.LineWidth(16), 0);
  EXPECT_EQ(page.LineWidth(-1), 0);
}

TEST(StoryPageTest, TheShippedPagesFitThePage) {
  Moss::GameFonts fonts;
  ASSERT_TRUE(Moss::LoadGameFonts(fonts));
  for (int n = 0; n < NewGameMap::kPageCount; ++n) {
    SCOPED_TRACE(n);
    Moss::StoryPage page;
    // The path is relative, so the test needs the working directory to be the one that holds data.
    // The button font is passed so that LineWidth has something to measure with.
    page.Read("data/story" + std::to_string(n) + ".txt", fonts.ButtonFont);
    EXPECT_GE(page.LineCount(), 10);
    EXPECT_LE(page.LineCount(), 16);
    for (int i = 0; i < page.LineCount(); ++i) {
      // The pen stops 36 pixels short of the copy's right edge; lines 11 to 15 stand beside the
      // page's picture.
      EXPECT_LE(page.LineWidth(i), i >= 11 ? 537 : 688) << page.Line(i);
    }
  }
  // The fonts are released by hand. The checks in the loop are EXPECTs, so a line that is too wide
  // does not skip this.
  Moss::FreeGameFonts(fonts);
}

class NewGameMapTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    // The old working directory must be saved before the switch at the end of SetUp, or TearDown
    // could not go back to it.
    previous = std::filesystem::current_path();
    const std::filesystem::path folder = ScratchDir() / "newgame";
    std::filesystem::create_directories(folder / "data");
    // Short pages of the test's own; the map's pictures are not there, so it draws without them.
    WriteFile(folder / "data" / "story0.txt", "ab\nc\n");
    WriteFile(folder / "data" / "story1.txt", "d\n");
    storyFolder = folder;
    // The map finds its pages by relative path, so the switch leads it to these two in place of
    // the shipped ones.
    std::filesystem::current_path(folder);
  }
  void TearDown() override {
    // The working directory belongs to the whole process. Left changed, it would send later tests
    // that use relative paths to the wrong folder.
    std::filesystem::current_path(previous);
    MapTest::TearDown();
  }
  NewGameMap& ShowNewGame() {
    NewGameMap& map = Show<NewGameMap>(Moss::ScreenKind::NewGameMap);
    return map;
  }
  std::filesystem::path previous, storyFolder;
};

TEST_F(NewGameMapTest, PhasesRunWritingShownFadingTwiceThenTheChoice) {
  NewGameMap& map = ShowNewGame();
  std::vector<int> phases{static_cast<int>(map.Phase())};
  // Only a change of phase is noted, so a phase that lasts many updates appears once in the list.
  auto note = [&] {
    const int phase = static_cast<int>(map.Phase());
    if (phase != phases.back()) phases.push_back(phase);
  };
  Moss::ButtonWidget& next = map.Button(NewGameMap::ButtonId::Continue);
  for (int update = 0; update < 2000 && map.Phase() != Phase::ChoiceShown; ++update) {
    Step();
    note();
    // The click itself can change the phase, so the phase is noted both before and after it. With
    // one note alone, a phase that the next step leaves at once could be missed.
    if (map.Phase() == Phase::PageShown) Click(next);
    note();
  }
  // Each of the two pages goes through 0, 1 and 2, for writing, shown and fading out. Phase 3 then
  // leads to the choice, which is 5.
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 0, 1, 2, 3, 5}));
  EXPECT_FALSE(next.IsVisible());
  EXPECT_FALSE(map.Button(NewGameMap::ButtonId::StartGame).IsDisabled());
  EXPECT_EQ(map.Box(Box::Easy).Opacity(), 255);
}

TEST_F(NewGameMapTest, ContinueWhileWritingShowsTheWholePageAtOnce) {
  NewGameMap& map = ShowNewGame();
  Step(2);
  ASSERT_EQ(map.Phase(), Phase::Writing);
  Click(map.Button(NewGameMap::ButtonId::Continue));
  EXPECT_EQ(map.Phase(), Phase::PageShown);
  Click(map.Button(NewGameMap::ButtonId::Continue));
  EXPECT_EQ(map.Phase(), Phase::PageFadingOut);
  // No step has run since the click, so the fade has been started but has not yet lowered the
  // alpha.
  EXPECT_EQ(map.Page().FadeAlpha, 255);
}

// The cases build on each other: each starts from the difficulty the one before it left. The lives
// follow as 4 minus the difficulty, so 0, 1 and 2 give 4, 3 and 2.
TEST_F(NewGameMapTest, TheBoxesTickOneDifficultyAndSoundOnlyOnAChange) {
  Player().Difficulty = 1;
  NewGameMap& map = ShowNewGame();
  EXPECT_TRUE(map.Box(Box::Normal).IsTicked());
  struct Case {
    Box box;
    int difficulty, lives;
    bool sound;
  } cases[] = {
      {Box::Normal, 1, 3, false},  // the box already ticked: the same difficulty again, quietly
      {Box::Hard, 2, 2, true},
      {Box::Easy, 0, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.box));
    game.log.clear();
    // False is what a ticked box reports when it is clicked. The map must go by the box's id and
    // tick that box again, otherwise a second click would leave no difficulty ticked.
    map.OnCheckboxToggled(static_cast<int>(c.box), false);
    EXPECT_EQ(Player().Difficulty, c.difficulty);
    EXPECT_EQ(Player().Lives, c.lives);
    for (Box b : {Box::Easy, Box::Normal, Box::Hard}) EXPECT_EQ(map.Box(b).IsTicked(), b == c.box);
    EXPECT_EQ(game.log, c.sound ? std::vector<std::string>{"sound radioon pan 0"}
                                : std::vector<std::string>{});
  }
  // An id that belongs to no box must change nothing, so the difficulty stays at the 0 that Easy
  // set last.
  map.OnCheckboxToggled(9, true);
  EXPECT_EQ(Player().Difficulty, 0) << "no such box";
}

TEST_F(NewGameMapTest, AMissingPageIsAnEmptyPageThatMovesOn) {
  // The page must be gone before the map is made, because its line count is checked before any
  // step has run.
  std::filesystem::remove(storyFolder / "data" / "story0.txt");
  NewGameMap& map = ShowNewGame();
  EXPECT_EQ(map.Page().LineCount(), 0);
  Step();
  // With no lines to write, a single update is enough to finish the writing phase, so the player
  // is not held up by the missing file.
  EXPECT_EQ(map.Phase(), Phase::PageShown);
}

}  // namespace
}  // namespace MossTest

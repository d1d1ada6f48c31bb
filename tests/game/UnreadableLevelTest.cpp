// A level whose file is missing or damaged: the board plays none of it, warns the player over
// the paused board, and once the warning is answered leaves without touching the saved game.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/ScreenStandIns.h"
#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

class UnreadableLevelTest : public BoardTest {
 protected:
  std::string SavedBytes() const {
    std::ifstream in(app->Players().SaveFilePath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
};

TEST_F(UnreadableLevelTest, TheBoardWarnsAndLeavesWithTheSavedGameAsItWas) {
  struct Case {
    const char* name;
    const char* file;  // level 1's file, nullptr: none
    bool replay, resume;
    const char* arrives;
  } cases[] = {
      {"a missing level", nullptr, false, false, "create MainMenu"},
      {"a damaged level", "3\n0 1 x\n", false, false, "create MainMenu"},
      {"a missing level with its unfinished game saved", nullptr, false, true, "create MainMenu"},
      {"a missing level replayed", nullptr, true, false, "create ContinueGameMap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto factory = std::make_unique<StandInScreens>();
    StandInScreens* screens = factory.get();
    app->UseScreenFactory(std::move(factory));
    const std::string path = Moss::Board::DataPrefix() + Moss::LevelFileName("", 1, false);
    std::filesystem::remove(path);
    if (c.file != nullptr) WriteDataFile(Folder(), Moss::LevelFileName("", 1, false), c.file);
    Profile().Level = 1;
    Profile().Score = 4321;
    if (c.resume) Profile().SavedLevel.BreakableLeft = 3;
    ASSERT_TRUE(app->Players().WriteSaveFile());
    const std::string stored = SavedBytes();
    if (c.replay) app->Players().SetReplayMode(true, 1);

    MakeBoard();
    int warned = 0;
    board->Unreadable().SetWarningOpener([&](Moss::Board&) { ++warned; });
    int menus = 0;
    board->SetInGameMenuOpener([&](Moss::Board&) { ++menus; });
    PutBoardOnShow();
    EXPECT_EQ(board->World().BrickCount(), 0);
    Step(50);
    EXPECT_EQ(warned, 1);
    EXPECT_GT(board->Pause().PauseDepth(), 0) << "the board waits under the warning";
    EXPECT_EQ(screens->log, std::vector<std::string>{});

    app->ResumeBoard();  // the warning's OK
    // Nothing on the board answers the player any more: no menu, no intro skipped.
    board->OnKeyChar(27);
    board->OnMouseDown(100, 100, 1);
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(board->State(), Moss::BoardState::Intro);
    for (int i = 0; i < 1000 && !board->Ending().LeftBoard(); ++i) Step();
    ASSERT_TRUE(board->Ending().LeftBoard());
    EXPECT_EQ(warned, 1);
    ASSERT_FALSE(screens->log.empty());
    EXPECT_EQ(screens->log.front(), c.arrives);
    board->SaveProgress();  // as quitting would
    EXPECT_EQ(SavedBytes(), stored);
    app->Players().SetReplayMode(false, 0);
    EXPECT_EQ(Profile().Level, 1);
    EXPECT_EQ(Profile().Score, 4321);
    EXPECT_EQ(Profile().SavedLevel.HasLevel(), c.resume);
  }
}

// The warning stands over the board's picture, not over the closed curtain.
TEST_F(UnreadableLevelTest, TheWarningWaitsForTheOpeningCurtain) {
  Profile().Level = 1;
  MakeBoard();
  int warned = 0, fadeWhenWarned = -1;
  board->Unreadable().SetWarningOpener([&](Moss::Board&) {
    ++warned;
    fadeWhenWarned = app->GetFadeState();
  });
  app->StartFadeIn(Moss::ScreenExitCode::None, false, 255);
  int updates = 0;
  for (; updates < 1000 && warned == 0; ++updates) Step();
  EXPECT_EQ(warned, 1);
  EXPECT_EQ(fadeWhenWarned, 0);
  EXPECT_GT(updates, 10) << "the curtain took its time";
}

// Quitting while the warning is up keeps the saved game too.
TEST_F(UnreadableLevelTest, QuittingUnderTheWarningSavesNothing) {
  Profile().Level = 1;
  Profile().SavedLevel.BreakableLeft = 3;
  ASSERT_TRUE(app->Players().WriteSaveFile());
  const std::string stored = SavedBytes();
  MakeBoard();
  board->Unreadable().SetWarningOpener([](Moss::Board&) {});
  Step(2);
  board->SaveProgress();
  EXPECT_EQ(SavedBytes(), stored);
  EXPECT_TRUE(Profile().SavedLevel.HasLevel());
}

}  // namespace
}  // namespace MossTest

// From a cold start to a level in play through the real main loop, with the game's own screens.
#include <gtest/gtest.h>

#include "app/frame/DataFolder.h"
#include "framework/WidgetManager.h"
#include "frontend/GameScreens.h"
#include "game/Board.h"
#include "game/BrickManager.h"
#include "tests/app/RunGame.h"

namespace MossTest {
namespace {

// The board's curtain code for the road to the new-area map, and the cursor kind of no cursor.
constexpr Moss::ScreenExitCode kRoadNewArea = Moss::ScreenExitCode::NewArea;
constexpr Moss::CursorKind kNoCursor = Moss::CursorKind::None;

constexpr const char* kBrickTypes = "1\n0 0 100 1 0 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n";
// A level of n plain bricks in a row.
std::string LevelOf(int n) {
  std::string text = std::to_string(n) + "\n";
  for (int i = 0; i < n; ++i) text += "0 1 " + std::to_string(100 + 50 * i) + " 100 0 -1 0 -1 0 0\n";
  return text + "0\n";
}

class StartupToBoardTest : public LoadingFolderTest {
 protected:
  void SetUp() override {
    LoadingFolderTest::SetUp();
    WriteWhole(folder / "data" / "bricks.tps", kBrickTypes);
    for (int level : {0, 1, 2}) WriteWhole(LevelFile(level), LevelOf(level + 2));
    std::filesystem::remove(Moss::FindDataFolder().Path + "saved.bin");  // no player yet
  }

  // What the game showed at one update after loading.
  struct Seen {
    Moss::Board* board = nullptr;
    bool attached = false, focused = false;
    int bricks = 0, level = -1;
    int fade = -1;
    Moss::CursorKind cursor = Moss::CursorKind::Arrow;
    bool steering = false;  // the pointer is held in relative mode
    std::string player;
  };
  static Seen Look(RunGame& game) {
    Seen seen;
    seen.board = dynamic_cast<Moss::Board*>(game.ScreenOf(Moss::ScreenKind::Board));
    if (!seen.board) return seen;
    seen.attached = game.WidgetManager->HasChild(seen.board);
    seen.focused = game.WidgetManager->FocusWidget() == seen.board;
    seen.bricks = seen.board->Manager->BrickCount();
    seen.level = game.Players.CurrentProfile().Level;
    seen.fade = game.GetFadeState();
    seen.cursor = game.CurrentCursor;
    seen.steering = static_cast<FakeDisplay*>(game.Display.get())->relativeMouse;
    seen.player = std::string(Moss::NameText(game.Players.CurrentProfile().Name));
    return seen;
  }
  // Runs the game on its own screens to the end; what it showed 10 updates after loading.
  static Seen RunWithScreens(RunGame& game) {
    game.UseScreenFactory(std::make_unique<Moss::GameScreens>(game));
    Seen seen;
    game.afterLoading = [&](int update) {
      if (update == 10) seen = Look(game);
    };
    game.Boot();
    game.Run();
    return seen;
  }
};

TEST_F(StartupToBoardTest, LoadingHandsOverToABoardOnAFreshPlayersFirstLevel) {
  SteppedClock clock;
  RunGame game(clock);
  const Seen seen = RunWithScreens(game);

  EXPECT_TRUE(game.boxes.empty());
  EXPECT_EQ(game.ExitCode, 0);
  ASSERT_NE(seen.board, nullptr);
  EXPECT_TRUE(seen.attached);
  EXPECT_TRUE(seen.focused);
  EXPECT_EQ(seen.bricks, 2) << "level 1 of the fixture has two bricks";
  EXPECT_EQ(seen.level, 0);
  EXPECT_EQ(seen.player, "Player");
  const std::string log = ReadWhole(folder / "log.txt");
  EXPECT_NE(log.find(" creating mainmenu\n temporary: creating board on level 1\n"), std::string::npos);
  // The board still live at the end stored the new player and the level under way.
  Moss::PlayerRoster stored;
  stored.SetDataFolder(game.DataFolder);
  stored.CreateProfiles();
  ASSERT_TRUE(stored.ReadSaveFile());
  EXPECT_EQ(Moss::NameText(stored.GetProfile(0)->Name), "Player");
}

TEST_F(StartupToBoardTest, AnExistingPlayerPlaysOnAtTheirLevel) {
  {
    Moss::PlayerRoster before;
    before.SetDataFolder(Moss::FindDataFolder().Path);
    before.CreateProfiles();
    before.SetLevelCount(3);
    before.SelectPlayer(before.CreatePlayer("Ada"));
    before.SetLevel(1);
    ASSERT_TRUE(before.WriteSaveFile());
  }
  SteppedClock clock;
  RunGame game(clock);
  const Seen seen = RunWithScreens(game);

  ASSERT_NE(seen.board, nullptr);
  EXPECT_EQ(seen.player, "Ada");
  EXPECT_EQ(seen.level, 1);
  EXPECT_EQ(seen.bricks, 3);
  EXPECT_EQ(game.Players.GetProfile(1)->Name[0], '\0') << "no second player was made";
}

// The roads out of the board lead to screens that come later: the area's end ends on a fresh
// board on the next level, the way out to the main menu in a clean shut-down.
TEST_F(StartupToBoardTest, RoadsToMissingScreensEndOnANewBoardOrAShutDown) {
  SteppedClock clock;
  RunGame game(clock);
  game.UseScreenFactory(std::make_unique<Moss::GameScreens>(game));
  game.closeAfter = 100000;  // the main-menu road must end the run itself
  Seen first, second;
  game.afterLoading = [&](int update) {
    if (update == 10) {
      first = Look(game);
      game.StartFadeOut(kRoadNewArea);
    }
    if (update == 300) {
      second = Look(game);
      ASSERT_NE(second.board, nullptr);
      second.board->LeaveBoard();
    }
  };
  game.Boot();
  game.Run();

  ASSERT_NE(first.board, nullptr);
  ASSERT_NE(second.board, nullptr);
  EXPECT_NE(second.board, first.board);
  EXPECT_TRUE(second.attached);
  EXPECT_TRUE(second.focused);
  EXPECT_EQ(second.level, 1);
  EXPECT_EQ(second.bricks, 3);
  EXPECT_EQ(second.fade, Moss::kFadeIdle) << "the curtain has opened over the fresh board";
  EXPECT_TRUE(first.steering);
  EXPECT_TRUE(second.steering) << "the board gone before it does not release the fresh one's pointer";
  EXPECT_EQ(first.cursor, kNoCursor);
  EXPECT_EQ(second.cursor, kNoCursor) << "the pointer stays hidden over the fresh board";
  EXPECT_TRUE(game.ShuttingDown);
  EXPECT_EQ(game.ExitCode, 0);
  EXPECT_LT(game.updatesAfterLoading, 100000) << "the way out to the main menu shut the game down";
  const std::string log = ReadWhole(folder / "log.txt");
  EXPECT_NE(log.find(" screen change: the next screen could not be made\n"
                     " temporary: creating board on level 2\n"),
            std::string::npos);
}

}  // namespace
}  // namespace MossTest

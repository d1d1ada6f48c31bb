// From a cold start through the main menu to a level in play and back, in the real main loop with
// the game's own screens.
#include <gtest/gtest.h>

#include "app/frame/DataFolder.h"
#include "framework/WidgetManager.h"
#include "frontend/GameScreens.h"
#include "frontend/maps/ContinueGameMap.h"
#include "frontend/maps/NewAreaMap.h"
#include "frontend/maps/NewGameMap.h"
#include "frontend/menu/MainMenu.h"
#include "game/Board.h"
#include "game/BrickManager.h"
#include "tests/app/RunGame.h"

namespace MossTest {
namespace {

// The board's curtain code for the road to the new-area map, and the cursor kind of no cursor.
constexpr Moss::ScreenExitCode kRoadNewArea = Moss::ScreenExitCode::NewArea;
constexpr Moss::CursorKind kNoCursor = Moss::CursorKind::None;
constexpr int kEnter = 13;

constexpr const char* kBrickTypes = "1\n0 0 100 1 0 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n";
// A level of n plain bricks in a row.
std::string LevelOf(int n) {
  std::string text = std::to_string(n) + "\n";
  for (int i = 0; i < n; ++i)
    text += "0 1 " + std::to_string(100 + 50 * i) + " 100 0 -1 0 -1 0 0\n";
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
  static void StorePlayer(const char* name, int level) {
    Moss::PlayerRoster before;
    before.SetDataFolder(Moss::FindDataFolder().Path);
    before.CreateProfiles();
    before.SetLevelCount(3);
    before.SelectPlayer(before.CreatePlayer(name));
    before.SetLevel(level);
    ASSERT_TRUE(before.WriteSaveFile());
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
    seen.level = game.Players().CurrentProfile().Level;
    seen.player = std::string(Moss::NameText(game.Players().CurrentProfile().Name));
    seen.cursor = game.Cursors().CurrentCursor();
    seen.board = dynamic_cast<Moss::Board*>(game.ScreenOf(Moss::ScreenKind::Board));
    if (!seen.board) return seen;
    seen.attached = game.WidgetManager()->HasChild(seen.board);
    seen.focused = game.WidgetManager()->FocusWidget() == seen.board;
    seen.bricks = seen.board->World().BrickCount();
    seen.fade = game.GetFadeState();
    seen.steering = static_cast<FakeDisplay*>(game.Window().Display())->relativeMouse;
    return seen;
  }
  static Moss::MainMenu* Menu(RunGame& game) {
    return dynamic_cast<Moss::MainMenu*>(game.ScreenOf(Moss::ScreenKind::MainMenu));
  }
  static void Click(RunGame& game, const Moss::Widget& widget) {
    const int x = widget.X() + widget.Width() / 2, y = widget.Y() + widget.Height() / 2;
    game.WidgetManager()->DispatchMouseMove(x, y);
    game.WidgetManager()->DispatchMouseDown(x, y, 1);
    game.WidgetManager()->DispatchMouseUp(x, y, 1);
  }
  static void ClickMenuButton(RunGame& game, Moss::MenuButton id) {
    Moss::MainMenu* menu = Menu(game);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->Button(id), nullptr);
    Click(game, *menu->Button(id));
  }
  static bool AtRest(RunGame& game, Moss::ScreenKind kind) {
    return game.ScreenOf(kind) && game.GetFadeState() == Moss::kFadeIdle;
  }
  // The maps on the way, passed as a player in a hurry would: the story skipped page by page and
  // the game started, Continue on the continue and new-area maps.
  static void PassTheMaps(RunGame& game) {
    using Moss::ScreenKind;
    if (auto* map = dynamic_cast<Moss::NewGameMap*>(game.ScreenOf(ScreenKind::NewGameMap))) {
      if (!AtRest(game, ScreenKind::NewGameMap)) return;
      using Phase = Moss::NewGameMap::StoryPhase;
      if (map->Phase() == Phase::Writing || map->Phase() == Phase::PageShown) {
        Click(game, map->Button(Moss::NewGameMap::ButtonId::Continue));
      } else if (map->Phase() == Phase::ChoiceShown) {
        Click(game, map->Button(Moss::NewGameMap::ButtonId::StartGame));
      }
    } else if (auto* map = dynamic_cast<Moss::ContinueGameMap*>(
                   game.ScreenOf(ScreenKind::ContinueGameMap))) {
      if (AtRest(game, ScreenKind::ContinueGameMap))
        Click(game, map->Button(Moss::ContinueGameMap::ButtonId::Continue));
    } else if (auto* map = dynamic_cast<Moss::NewAreaMap*>(game.ScreenOf(ScreenKind::NewAreaMap))) {
      if (AtRest(game, ScreenKind::NewAreaMap))
        Click(game, map->Button(Moss::NewAreaMap::ButtonId::Continue));
    }
  }
  // Runs the game on its own screens; the script runs in every update after loading, after the
  // maps have been passed.
  static void RunWithScreens(RunGame& game, int updates, const std::function<void(int)>& script) {
    game.UseScreenFactory(std::make_unique<Moss::GameScreens>(game));
    game.closeAfter = updates;
    game.afterLoading = [&game, script](int update) {
      PassTheMaps(game);
      script(update);
    };
    game.Boot();
    game.Run();
  }
};

// The first start: the menu greets nobody, Play asks for a name, and the name starts a new game
// on the first level.
TEST_F(StartupToBoardTest, AFreshStartGoesThroughTheMenuAndANewPlayerToTheFirstLevel) {
  SteppedClock clock;
  RunGame game(clock);
  bool menuShown = false, menuFocused = false, askedForName = false, openAfterEnter = false;
  std::string playerOnMenu = "?";
  Seen seen;
  RunWithScreens(game, 2000, [&](int update) {
    if (update == 10) {
      Moss::MainMenu* menu = Menu(game);
      menuShown = menu && game.WidgetManager()->HasChild(menu);
      menuFocused = menu && game.WidgetManager()->FocusWidget() == menu;
      playerOnMenu = std::string(Moss::NameText(game.Players().CurrentProfile().Name));
      ClickMenuButton(game, Moss::MenuButton::Play);
    }
    if (update == 11) {
      askedForName = game.FindDialog(Moss::DialogId::NewPlayer) != nullptr;
      for (char c : std::string("ABBA")) game.WidgetManager()->DispatchKeyChar(c);
      game.WidgetManager()->DispatchKeyChar(kEnter);
      openAfterEnter = game.FindDialog(Moss::DialogId::NewPlayer) != nullptr;
    }
    if (!seen.board && AtRest(game, Moss::ScreenKind::Board)) seen = Look(game);
  });

  EXPECT_TRUE(game.boxes.empty());
  EXPECT_EQ(game.Lifecycle().ExitCode(), 0);
  EXPECT_TRUE(menuShown);
  EXPECT_TRUE(menuFocused);
  EXPECT_EQ(playerOnMenu, "");
  EXPECT_TRUE(askedForName);
  EXPECT_TRUE(openAfterEnter) << "Enter is acted on in the next update";
  ASSERT_NE(seen.board, nullptr);
  EXPECT_TRUE(seen.attached);
  EXPECT_TRUE(seen.focused);
  EXPECT_EQ(seen.player, "ABBA");
  EXPECT_EQ(seen.level, 0);
  EXPECT_EQ(seen.bricks, 2) << "level 1 of the fixture has two bricks";
  const std::string log = ReadWhole(folder / "log.txt");
  EXPECT_NE(log.find(" creating mainmenu\n"), std::string::npos);
  EXPECT_EQ(log.find("temporary"), std::string::npos);
  EXPECT_EQ(log.find("could not be made"), std::string::npos);
  // The board still live at the end stored the new player.
  Moss::PlayerRoster stored;
  stored.SetDataFolder(game.DataFolder());
  stored.CreateProfiles();
  ASSERT_TRUE(stored.ReadSaveFile());
  EXPECT_EQ(Moss::NameText(stored.GetProfile(0)->Name), "ABBA");
}

TEST_F(StartupToBoardTest, AnExistingPlayerPlaysOnAtTheirLevel) {
  StorePlayer("Ada", 1);
  SteppedClock clock;
  RunGame game(clock);
  Seen seen;
  RunWithScreens(game, 1000, [&](int update) {
    if (update == 10) ClickMenuButton(game, Moss::MenuButton::Play);
    if (!seen.board && AtRest(game, Moss::ScreenKind::Board)) seen = Look(game);
  });

  ASSERT_NE(seen.board, nullptr);
  EXPECT_EQ(seen.player, "Ada");
  EXPECT_EQ(seen.level, 1);
  EXPECT_EQ(seen.bricks, 3);
  EXPECT_EQ(game.FindDialog(Moss::DialogId::NewPlayer), nullptr) << "a named player is not asked";
  EXPECT_EQ(game.Players().GetProfile(1)->Name[0], '\0') << "no second player was made";
}

// An area's end leads through the new-area map to a fresh board on the next level, leaving the
// board leads back to the main menu, and Quit there ends the game cleanly.
TEST_F(StartupToBoardTest, TheRoadsOutOfTheBoardLeadOnAndBackToTheMenuWhichQuits) {
  StorePlayer("Ada", 0);
  SteppedClock clock;
  RunGame game(clock);
  Seen first, second, back;
  bool menuAgain = false, boardLeft = false;
  RunWithScreens(game, 100000, [&](int update) {  // Quit must end the run itself
    if (update == 10) ClickMenuButton(game, Moss::MenuButton::Play);
    const bool boardAtRest = AtRest(game, Moss::ScreenKind::Board);
    if (first.board && !second.board && !game.ScreenOf(Moss::ScreenKind::Board)) boardLeft = true;
    if (!first.board && boardAtRest) {
      first = Look(game);
      game.StartFadeOut(kRoadNewArea);
    } else if (boardLeft && !second.board && boardAtRest) {
      second = Look(game);
      second.board->LeaveBoard();
    } else if (second.board && !menuAgain && AtRest(game, Moss::ScreenKind::MainMenu)) {
      back = Look(game);
      menuAgain = true;
      ClickMenuButton(game, Moss::MenuButton::Quit);
    }
  });

  ASSERT_NE(first.board, nullptr);
  ASSERT_NE(second.board, nullptr);
  EXPECT_TRUE(boardLeft) << "the second board is a new one";
  EXPECT_TRUE(second.attached);
  EXPECT_TRUE(second.focused);
  EXPECT_EQ(second.level, 1);
  EXPECT_EQ(second.bricks, 3);
  EXPECT_EQ(second.fade, Moss::kFadeIdle) << "the curtain has opened over the fresh board";
  EXPECT_TRUE(first.steering);
  EXPECT_TRUE(second.steering)
      << "the board gone before it does not release the fresh one's pointer";
  EXPECT_EQ(first.cursor, kNoCursor);
  EXPECT_EQ(second.cursor, kNoCursor) << "the pointer stays hidden over the fresh board";
  EXPECT_TRUE(menuAgain);
  EXPECT_EQ(back.board, nullptr);
  EXPECT_EQ(back.cursor, Moss::CursorKind::Arrow);
  EXPECT_TRUE(game.Lifecycle().ShuttingDown());
  EXPECT_EQ(game.Lifecycle().ExitCode(), 0);
  EXPECT_LT(game.updatesAfterLoading, 100000) << "Quit on the main menu shut the game down";
}

}  // namespace
}  // namespace MossTest

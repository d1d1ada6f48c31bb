#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "app/GameApp.h"
#include "tests/TestPaths.h"
#include "tests/app/ScreenStandIns.h"

namespace MossTest {
namespace {

using Moss::GameApp;
using Moss::Widget;
using Strings = std::vector<std::string>;

// The game's application with its widget manager and stand-in screens; "saved.bin" goes to a
// folder of the test's own.
class ScreenGame : public GameApp {
 public:
  ScreenGame() {
    auto factory = std::make_unique<StandInScreens>();
    screens = factory.get();
    UseScreenFactory(std::move(factory));
    folder = ScratchDir() / "screens";
    std::filesystem::create_directories(folder);
    Players.SetDataFolder(folder.string() + "/");
  }
  std::filesystem::path SavePath() const { return folder / "saved.bin"; }

  // What a leaving screen does before it calls the change: detaches and queues itself for deletion.
  void Leave(Widget* screen) {
    WidgetManager->DetachChild(screen);
    DeleteWidgetLater(screen);
  }
  // A screen already on show, as an earlier change would have left it.
  StandInScreen* Show(Widget* GameApp::*slot, const std::string& name) {
    auto* screen = new StandInScreen(name, screens->log);
    screen->Place(0, 0, 800, 600);
    WidgetManager->AttachChild(screen);
    this->*slot = screen;
    return screen;
  }
  using GameApp::RunDeferredDeletes;

  StandInScreens* screens;
  std::filesystem::path folder;
};

struct ChangeCase {
  const char* name;
  std::function<void(GameApp&)> change;
  Widget* GameApp::*leaving;
  Widget* GameApp::*arriving;
  const char* made;  // the arriving screen, as the stand-in factory names it
};

const ChangeCase kChanges[] = {
    {"NewGameMapToBoard", &GameApp::NewGameMapToBoard, &GameApp::NewGameMapScreen, &GameApp::BoardScreen, "Board"},
    {"NewGameMapToMainMenu", &GameApp::NewGameMapToMainMenu, &GameApp::NewGameMapScreen, &GameApp::MainMenuScreen, "MainMenu"},
    {"ContinueMapToBoard", &GameApp::ContinueMapToBoard, &GameApp::ContinueGameMapScreen, &GameApp::BoardScreen, "Board"},
    {"ContinueMapToNewGameMap", &GameApp::ContinueMapToNewGameMap, &GameApp::ContinueGameMapScreen, &GameApp::NewGameMapScreen, "NewGameMap"},
    {"ContinueMapToMainMenu", &GameApp::ContinueMapToMainMenu, &GameApp::ContinueGameMapScreen, &GameApp::MainMenuScreen, "MainMenu"},
    {"NewAreaMapToBoard", &GameApp::NewAreaMapToBoard, &GameApp::NewAreaMapScreen, &GameApp::BoardScreen, "Board"},
    {"NewAreaMapToMainMenu", &GameApp::NewAreaMapToMainMenu, &GameApp::NewAreaMapScreen, &GameApp::MainMenuScreen, "MainMenu"},
    {"MainMenuToContinueMap", &GameApp::MainMenuToContinueMap, &GameApp::MainMenuScreen, &GameApp::ContinueGameMapScreen, "ContinueGameMap"},
    {"MainMenuToNewGameMap", &GameApp::MainMenuToNewGameMap, &GameApp::MainMenuScreen, &GameApp::NewGameMapScreen, "NewGameMap"},
    {"MainMenuToHiscore", &GameApp::MainMenuToHiscore, &GameApp::MainMenuScreen, &GameApp::HiscoreScreen, "Hiscore0"},
    {"HiscoreToMainMenu(false)", [](GameApp& a) { a.HiscoreToMainMenu(false); }, &GameApp::HiscoreScreen, &GameApp::MainMenuScreen, "MainMenu"},
    {"HiscoreToMainMenu(true)", [](GameApp& a) { a.HiscoreToMainMenu(true); }, &GameApp::HiscoreScreen, &GameApp::MainMenuScreen, "MainMenu"},
    {"HiscoreToContinueMap", &GameApp::HiscoreToContinueMap, &GameApp::HiscoreScreen, &GameApp::ContinueGameMapScreen, "ContinueGameMap"},
    {"BoardToHiscore", &GameApp::BoardToHiscore, &GameApp::BoardScreen, &GameApp::HiscoreScreen, "Hiscore1"},
    {"BoardToMainMenu", &GameApp::BoardToMainMenu, &GameApp::BoardScreen, &GameApp::MainMenuScreen, "MainMenu"},
    {"BoardToNewAreaMap", &GameApp::BoardToNewAreaMap, &GameApp::BoardScreen, &GameApp::NewAreaMapScreen, "NewAreaMap"},
    {"BoardToContinueMap", &GameApp::BoardToContinueMap, &GameApp::BoardScreen, &GameApp::ContinueGameMapScreen, "ContinueGameMap"},
    {"BoardToGameCompletedMap", &GameApp::BoardToGameCompletedMap, &GameApp::BoardScreen, &GameApp::GameCompletedMapScreen, "GameCompletedMap"},
    {"GameCompletedMapToHiscore", &GameApp::GameCompletedMapToHiscore, &GameApp::GameCompletedMapScreen, &GameApp::HiscoreScreen, "Hiscore2"},
};

TEST(ScreenChangeTest, EachChangeLeavesExactlyTheNewScreenAttachedWithTheFocus) {
  for (const ChangeCase& c : kChanges) {
    SCOPED_TRACE(c.name);
    ScreenGame game;
    Widget* old = game.Show(c.leaving, "Leaving");
    game.screens->log.clear();
    game.Leave(old);

    bool leavingForgotten = false;
    game.screens->onCreate = [&] { leavingForgotten = game.*c.leaving == nullptr; };
    c.change(game);
    game.RunDeferredDeletes();

    const std::string made = c.made;
    // Forgotten, made, placed full-window before it is attached, then given the focus.
    EXPECT_TRUE(leavingForgotten);
    EXPECT_EQ(game.screens->log,
              (Strings{"create " + made, "attach " + made + " at 0,0 800x600", "focus " + made}));
    EXPECT_EQ(game.*c.leaving, nullptr);
    Widget* now = game.*c.arriving;
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(game.WidgetManager->Children(), std::vector<Widget*>{now});
    EXPECT_EQ(game.WidgetManager->FocusWidget(), now);
  }
}

// Until the menus, maps and hiscore screen exist, a change to one of them ends on a fresh board, or
// in a clean shut-down when it was the way to the main menu; one to a board that cannot be made
// leaves the game without a screen but running.
TEST(ScreenChangeTest, AChangeToAScreenNotMadeFallsBackToABoardOrShutsDown) {
  for (const ChangeCase& c : kChanges) {
    SCOPED_TRACE(c.name);
    ScreenGame game;
    const std::string made = c.made;
    game.screens->unmade = {"NewGameMap", "ContinueGameMap", "NewAreaMap", "GameCompletedMap",
                            "MainMenu", "Hiscore0", "Hiscore1", "Hiscore2"};
    if (made == "Board") game.screens->unmade.insert("Board");
    Widget* old = game.Show(c.leaving, "Leaving");
    game.screens->log.clear();
    game.Leave(old);
    c.change(game);
    game.TickWidgets();  // the fallback board follows the update of the change
    game.RunDeferredDeletes();

    EXPECT_EQ(game.*c.arriving, nullptr);
    if (made == "MainMenu") {
      EXPECT_EQ(game.screens->log, Strings{"no MainMenu"});
      EXPECT_TRUE(game.ShuttingDown);
    } else if (made == "Board") {
      EXPECT_EQ(game.screens->log, Strings{"no Board"});
      EXPECT_FALSE(game.ShuttingDown);
      EXPECT_TRUE(game.WidgetManager->Children().empty());
    } else {
      EXPECT_EQ(game.screens->log,
                (Strings{"no " + made, "create Board", "attach Board at 0,0 800x600", "focus Board"}));
      EXPECT_FALSE(game.ShuttingDown);
      ASSERT_NE(game.BoardScreen, nullptr);
      EXPECT_EQ(game.WidgetManager->Children(), std::vector<Widget*>{game.BoardScreen});
      EXPECT_EQ(game.WidgetManager->FocusWidget(), game.BoardScreen);
      EXPECT_EQ(std::string(Moss::NameText(game.Players.CurrentProfile().Name)), "Player")
          << "with no player yet a fresh one is made for the board";
    }
  }
}

TEST(ScreenChangeTest, AScreenNotMadeLeavesAScreenStillUpInPlace) {
  ScreenGame game;
  game.screens->unmade = {"Hiscore1"};
  Widget* menu = game.Show(&GameApp::MainMenuScreen, "MainMenu");
  game.screens->log.clear();
  game.BoardToHiscore();
  EXPECT_EQ(game.screens->log, Strings{"no Hiscore1"});
  EXPECT_EQ(game.MainMenuScreen, menu);
  EXPECT_EQ(game.WidgetManager->Children(), std::vector<Widget*>{menu});
  EXPECT_FALSE(game.ShuttingDown);
}

TEST(ScreenChangeTest, LeavingTheHiscoresAfterACompletedGameStartsThePlayerAfresh) {
  ScreenGame game;
  Moss::Profile& player = game.Players.CurrentProfile();
  std::strcpy(player.Name, "Wren");
  player.Score = 123456;
  player.Level = 119;
  game.Players.SetHintShown(3, true);
  game.Leave(game.Show(&GameApp::HiscoreScreen, "Hiscore"));

  bool savedBefore = false;
  int64_t scoreWhenMade = -1;
  game.screens->onCreate = [&] {
    savedBefore = std::filesystem::exists(game.SavePath());
    std::filesystem::remove(game.SavePath());
    scoreWhenMade = game.Players.CurrentProfile().Score;
  };
  game.HiscoreToMainMenu(true);

  EXPECT_TRUE(savedBefore);
  EXPECT_TRUE(std::filesystem::exists(game.SavePath()));  // and written again after
  EXPECT_EQ(scoreWhenMade, 0);
  const Moss::Profile& fresh = game.Players.CurrentProfile();
  EXPECT_STREQ(fresh.Name, "Wren");
  EXPECT_EQ(fresh.Level, 0);
  EXPECT_TRUE(game.Players.GetHintShown(3));
  ASSERT_NE(game.MainMenuScreen, nullptr);
}

TEST(ScreenChangeTest, ContinuingAfterGameOverSavesBeforeTheMapIsMade) {
  ScreenGame game;
  Moss::Profile& player = game.Players.CurrentProfile();
  player.Score = 5000;
  player.Level = 17;
  game.Leave(game.Show(&GameApp::HiscoreScreen, "Hiscore"));

  bool savedBefore = false;
  game.screens->onCreate = [&] { savedBefore = std::filesystem::exists(game.SavePath()); };
  game.HiscoreToContinueMap();

  EXPECT_TRUE(savedBefore);
  EXPECT_EQ(game.Players.CurrentProfile().Score, 0);
  EXPECT_EQ(game.Players.CurrentProfile().Level, 17);
  EXPECT_NE(game.ContinueGameMapScreen, nullptr);
}

TEST(ScreenChangeTest, DialogResultsGoToTheScreenUnderneath) {
  struct Case {
    const char* name;
    std::function<void(GameApp&)> result;
    Strings expected;
    const char* focus;
    int dialogPriority;  // the player dialog's draw priority afterwards
  };
  const Case cases[] = {
      {"ClearHiscoreDone(yes)", [](GameApp& a) { a.ClearHiscoreDone(true); },
       {"focus Hiscore", "undim Hiscore", "cleared yes Hiscore"}, "Hiscore", 0},
      {"ClearHiscoreDone(no)", [](GameApp& a) { a.ClearHiscoreDone(false); },
       {"focus Hiscore", "undim Hiscore", "cleared no Hiscore"}, "Hiscore", 0},
      {"HiscoreNameDone", [](GameApp& a) { a.HiscoreNameDone(); },
       {"focus Hiscore", "enable Hiscore", "undim Hiscore"}, "Hiscore", 0},
      {"FirstPlayerDone(3)", [](GameApp& a) { a.FirstPlayerDone(3); },
       {"focus MainMenu", "unfreeze MainMenu", "chosen 3 MainMenu"}, "MainMenu", 0},
      {"FirstPlayerDone(cancelled)", [](GameApp& a) { a.FirstPlayerDone(-1); },
       {"focus MainMenu", "unfreeze MainMenu", "chosen -1 MainMenu"}, "MainMenu", 0},
      {"NewPlayerDone(2)", [](GameApp& a) { a.NewPlayerDone(2); },
       {"focus PlayerDialog", "created 2 PlayerDialog"}, "PlayerDialog", 4},
      {"DeletePlayerDone(yes)", [](GameApp& a) { a.DeletePlayerDone(true); },
       {"focus PlayerDialog", "deleted PlayerDialog"}, "PlayerDialog", 4},
      {"DeletePlayerDone(no)", [](GameApp& a) { a.DeletePlayerDone(false); },
       {"focus PlayerDialog", "veil PlayerDialog"}, "PlayerDialog", 4},
      {"PlayerDialogDone", [](GameApp& a) { a.PlayerDialogDone(); },
       {"focus MainMenu", "unfreeze MainMenu"}, "MainMenu", 0},
      {"NewGameDialogDone(yes)", [](GameApp& a) { a.NewGameDialogDone(true); },
       {"focus ContinueGameMap", "new game yes ContinueGameMap"}, "ContinueGameMap", 0},
      {"ResumeBoard", [](GameApp& a) { a.ResumeBoard(); }, {"focus Board", "resume Board"}, "Board", 0},
      {"ResumeMainMenu", [](GameApp& a) { a.ResumeMainMenu(); },
       {"focus MainMenu", "unfreeze MainMenu"}, "MainMenu", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenGame game;
    // Stand-ins for every screen a dialog can be open over; they are never on show together in the
    // game, but each result must reach only its own.
    game.Show(&GameApp::HiscoreScreen, "Hiscore");
    game.Show(&GameApp::MainMenuScreen, "MainMenu");
    game.Show(&GameApp::ContinueGameMapScreen, "ContinueGameMap");
    game.Show(&GameApp::BoardScreen, "Board");
    game.WidgetManager->AttachChild(game.screens->playerDialog.get());
    game.screens->log.clear();

    c.result(game);

    EXPECT_EQ(game.screens->log, c.expected);
    auto* focus = dynamic_cast<StandInScreen*>(game.WidgetManager->FocusWidget());
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->name, c.focus);
    EXPECT_EQ(game.screens->playerDialog->DrawPriority(), c.dialogPriority);
  }
}

TEST(ScreenChangeTest, DialogResultsWithoutTheirScreenDoNothing) {
  const std::function<void(GameApp&)> results[] = {
      [](GameApp& a) { a.ClearHiscoreDone(true); }, [](GameApp& a) { a.HiscoreNameDone(); },
      [](GameApp& a) { a.FirstPlayerDone(1); },     [](GameApp& a) { a.NewPlayerDone(1); },
      [](GameApp& a) { a.DeletePlayerDone(true); }, [](GameApp& a) { a.PlayerDialogDone(); },
      [](GameApp& a) { a.NewGameDialogDone(true); }, [](GameApp& a) { a.ResumeBoard(); },
      [](GameApp& a) { a.ResumeMainMenu(); },
  };
  for (size_t i = 0; i < std::size(results); ++i) {
    SCOPED_TRACE(i);
    ScreenGame game;
    results[i](game);
    EXPECT_TRUE(game.screens->log.empty());
  }
  // A main menu without an open player dialog: the player-dialog results have nowhere to go.
  ScreenGame game;
  game.Show(&GameApp::MainMenuScreen, "MainMenu");
  game.screens->playerDialogOpen = false;
  game.screens->log.clear();
  game.NewPlayerDone(2);
  game.DeletePlayerDone(false);
  EXPECT_TRUE(game.screens->log.empty());
}

TEST(ScreenChangeTest, LosingTheWindowPausesTheBoardOneLevel) {
  ScreenGame game;
  Widget* board = game.Show(&GameApp::BoardScreen, "Board");
  game.Show(&GameApp::MainMenuScreen, "MainMenu");
  game.screens->log.clear();

  game.AppActive = false;
  game.UpdateFocusState();
  EXPECT_EQ(game.screens->pauseDepth[board], 1);

  // The in-game menu opens over the paused board while the window is away.
  game.screens->SetBoardPaused(board, true);
  game.screens->log.clear();

  game.AppActive = true;
  game.UpdateFocusState();
  // Pictures first, then one level less: the menu still holds the board.
  EXPECT_EQ(game.screens->log, (Strings{"refresh Board", "refresh MainMenu", "resume Board"}));
  EXPECT_EQ(game.screens->pauseDepth[board], 1);

  game.ResumeBoard();
  EXPECT_EQ(game.screens->pauseDepth[board], 0);
}

TEST(ScreenChangeTest, FocusChangesWithoutABoardOnlyRefreshTheMenu) {
  ScreenGame game;
  game.Show(&GameApp::MainMenuScreen, "MainMenu");
  game.screens->log.clear();
  game.OnAppDeactivated();
  game.OnAppActivated();
  EXPECT_EQ(game.screens->log, Strings{"refresh MainMenu"});
}

}  // namespace
}  // namespace MossTest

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
using Moss::ScreenKind;
using Moss::Widget;
using Strings = std::vector<std::string>;

// The game's application with its widget manager and stand-in screens; "saved.bin" goes to a
// folder of the test's own.
class ScreenGame : public GameApp {
 public:
  // The raw pointer is taken before the factory moves into the application, because the tests
  // still need its log, its creation hook and its list of refused screens. The dialog gets the
  // same log, so its lines fall in order among those of the screens. As a member of the derived
  // class it is destroyed before the GameApp base.
  ScreenGame() {
    auto factory = std::make_unique<StandInScreens>();
    screens = factory.get();
    UseScreenFactory(std::move(factory));
    folder = ScratchDir() / "screens";
    std::filesystem::create_directories(folder);
    Players().SetDataFolder(folder.string() + "/");
    playerDialog = std::make_unique<StandInDialog>("PlayerDialog", screens->log);
  }
  std::filesystem::path SavePath() const { return folder / "saved.bin"; }

  // What a leaving screen does before it calls the change: detaches and queues itself for deletion.
  void Leave(Widget* screen) {
    // Detaching comes first, so the manager no longer lists the screen while it waits for
    // deletion. The object itself outlives this call.
    WidgetManager()->DetachChild(screen);
    DeleteWidgetLater(screen);
  }
  // A screen already on show, as an earlier change would have left it.
  StandInScreen* Show(ScreenKind kind, const std::string& name) {
    // The screen's address has to be read before AdoptScreen takes the unique_ptr. It is placed at
    // full window size before attaching, since attaching logs the position. That log line is also
    // why tests clear the log after calling Show.
    auto screen = std::make_unique<StandInScreen>(name, screens->log, playerDialog.get());
    StandInScreen* shown = screen.get();
    shown->Place(0, 0, 800, 600);
    AdoptScreen(kind, std::move(screen));
    WidgetManager()->AttachChild(shown);
    return shown;
  }
  std::string ShownName() const {
    auto* screen = dynamic_cast<StandInScreen*>(CurrentScreen());
    return screen ? screen->name : std::string();
  }
  using GameApp::RunDeferredDeletes;

  // Not owned here: the application holds the factory, and this pointer is good only as long as it
  // does.
  StandInScreens* screens;
  std::unique_ptr<StandInDialog> playerDialog;  // the one the main menu has open
  std::filesystem::path folder;
};

// One row per change. Two tests run the whole table, so a new row is checked both with its screen
// made and with its screen refused.
struct ChangeCase {
  const char* name;
  // Holds either a pointer to a GameApp method or a lambda; the lambdas are there for
  // HiscoreToMainMenu, which needs its argument fixed.
  std::function<void(GameApp&)> change;
  ScreenKind leaving;
  ScreenKind arriving;
  const char* made;  // the arriving screen, as the stand-in factory names it
};

// The digit in the hiscore names tells the ways in apart: 0 from the main menu, 1 from the board,
// 2 from the map of a completed game. A change that asked for the right kind of screen in the
// wrong variant would therefore fail on the name.
const ChangeCase kChanges[] = {
    {"NewGameMapToBoard", &GameApp::NewGameMapToBoard, ScreenKind::NewGameMap, ScreenKind::Board,
     "Board"},
    {"NewGameMapToMainMenu", &GameApp::NewGameMapToMainMenu, ScreenKind::NewGameMap,
     ScreenKind::MainMenu, "MainMenu"},
    {"ContinueMapToBoard", &GameApp::ContinueMapToBoard, ScreenKind::ContinueGameMap,
     ScreenKind::Board, "Board"},
    {"ContinueMapToNewGameMap", &GameApp::ContinueMapToNewGameMap, ScreenKind::ContinueGameMap,
     ScreenKind::NewGameMap, "NewGameMap"},
    {"ContinueMapToMainMenu", &GameApp::ContinueMapToMainMenu, ScreenKind::ContinueGameMap,
     ScreenKind::MainMenu, "MainMenu"},
    {"NewAreaMapToBoard", &GameApp::NewAreaMapToBoard, ScreenKind::NewAreaMap, ScreenKind::Board,
     "Board"},
    {"NewAreaMapToMainMenu", &GameApp::NewAreaMapToMainMenu, ScreenKind::NewAreaMap,
     ScreenKind::MainMenu, "MainMenu"},
    {"MainMenuToContinueMap", &GameApp::MainMenuToContinueMap, ScreenKind::MainMenu,
     ScreenKind::ContinueGameMap, "ContinueGameMap"},
    {"MainMenuToNewGameMap", &GameApp::MainMenuToNewGameMap, ScreenKind::MainMenu,
     ScreenKind::NewGameMap, "NewGameMap"},
    {"MainMenuToHiscore", &GameApp::MainMenuToHiscore, ScreenKind::MainMenu, ScreenKind::Hiscore,
     "Hiscore0"},
    {"HiscoreToMainMenu(false)", [](GameApp& a) { a.HiscoreToMainMenu(false); },
     ScreenKind::Hiscore, ScreenKind::MainMenu, "MainMenu"},
    {"HiscoreToMainMenu(true)", [](GameApp& a) { a.HiscoreToMainMenu(true); }, ScreenKind::Hiscore,
     ScreenKind::MainMenu, "MainMenu"},
    {"HiscoreToContinueMap", &GameApp::HiscoreToContinueMap, ScreenKind::Hiscore,
     ScreenKind::ContinueGameMap, "ContinueGameMap"},
    {"BoardToHiscore", &GameApp::BoardToHiscore, ScreenKind::Board, ScreenKind::Hiscore,
     "Hiscore1"},
    {"BoardToMainMenu", &GameApp::BoardToMainMenu, ScreenKind::Board, ScreenKind::MainMenu,
     "MainMenu"},
    {"BoardToNewAreaMap", &GameApp::BoardToNewAreaMap, ScreenKind::Board, ScreenKind::NewAreaMap,
     "NewAreaMap"},
    {"BoardToContinueMap", &GameApp::BoardToContinueMap, ScreenKind::Board,
     ScreenKind::ContinueGameMap, "ContinueGameMap"},
    {"BoardToGameCompletedMap", &GameApp::BoardToGameCompletedMap, ScreenKind::Board,
     ScreenKind::GameCompletedMap, "GameCompletedMap"},
    {"GameCompletedMapToHiscore", &GameApp::GameCompletedMapToHiscore, ScreenKind::GameCompletedMap,
     ScreenKind::Hiscore, "Hiscore2"},
};

TEST(ScreenChangeTest, EachChangeLeavesExactlyTheNewScreenAttachedWithTheFocus) {
  for (const ChangeCase& c : kChanges) {
    SCOPED_TRACE(c.name);
    // A fresh game for each row keeps the log, the focus and the adopted screens of one change
    // from leaking into the next.
    ScreenGame game;
    Widget* old = game.Show(c.leaving, "Leaving");
    game.screens->log.clear();
    game.Leave(old);

    // Starts false, so the later check also fails if the hook never runs. The hook looks up the
    // old screen at the moment the new one is made, which proves the order and not just the end
    // state.
    bool leavingForgotten = false;
    game.screens->onCreate = [&] { leavingForgotten = game.ScreenOf(c.leaving) == nullptr; };
    c.change(game);
    // Run before the checks, so that they see the state after the old screen has been deleted and
    // would notice if the new one had gone with it.
    game.RunDeferredDeletes();

    const std::string made = c.made;
    // Forgotten, made, placed full-window before it is attached, then given the focus.
    EXPECT_TRUE(leavingForgotten);
    // For MainMenuToHiscore the full log must be "create Hiscore0", "attach Hiscore0 at 0,0
    // 800x600", "focus Hiscore0". Attaching before placing would show another position in the
    // second line.
    EXPECT_EQ(game.screens->log,
              (Strings{"create " + made, "attach " + made + " at 0,0 800x600", "focus " + made}));
    Widget* now = game.ScreenOf(c.arriving);
    // A failed ASSERT leaves the whole test body, so the remaining rows are not run either.
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(game.ShownName(), made);
    // Comparing the full list rules out a leftover old screen as well as the new one being
    // attached twice.
    EXPECT_EQ(game.WidgetManager()->Children(), std::vector<Widget*>{now});
    EXPECT_EQ(game.WidgetManager()->FocusWidget(), now);
  }
}

// A leaving screen that did not queue itself is still let go: detached, and deleted at the next
// pass rather than at once, since the change is called from inside its own handler.
TEST(ScreenChangeTest, ALeavingScreenThatDidNotQueueItselfIsDeletedAfterTheChange) {
  ScreenGame game;
  // Reports its own destruction through a reference to a flag in the test, which can still be read
  // once the probe is gone.
  struct Probe : StandInScreen {
    Probe(std::vector<std::string>& log, bool& gone) : StandInScreen("Board", log), gone(gone) {}
    ~Probe() override { gone = true; }
    bool& gone;
  };
  bool gone = false;
  auto board = std::make_unique<Probe>(game.screens->log, gone);
  Widget* shown = board.get();
  game.AdoptScreen(ScreenKind::Board, std::move(board));
  game.WidgetManager()->AttachChild(shown);

  game.BoardToMainMenu();
  // Detached but still alive is the state wanted here. Deleting at once would destroy the object
  // whose handler is still on the call stack.
  EXPECT_FALSE(gone);
  EXPECT_FALSE(game.WidgetManager()->HasChild(shown));
  game.RunDeferredDeletes();
  EXPECT_TRUE(gone);
  EXPECT_EQ(game.ShownName(), "MainMenu");
}

// A change whose screen cannot be made leaves the game running without a screen: nothing else is
// made in its place, nothing is left attached, and the game does not end.
TEST(ScreenChangeTest, AChangeToAScreenNotMadeLeavesNoScreenAndTheGameRunning) {
  for (const ChangeCase& c : kChanges) {
    SCOPED_TRACE(c.name);
    ScreenGame game;
    const std::string made = c.made;
    game.screens->unmade = {made};
    Widget* old = game.Show(c.leaving, "Leaving");
    game.screens->log.clear();
    game.Leave(old);
    c.change(game);
    // One more turn of the widgets gives the game the chance to react late, so a replacement
    // screen made on the next tick would be caught too.
    game.TickWidgets();
    game.RunDeferredDeletes();

    EXPECT_EQ(game.screens->log, Strings{"no " + made});
    EXPECT_EQ(game.ScreenOf(c.arriving), nullptr);
    EXPECT_EQ(game.CurrentScreen(), nullptr);
    EXPECT_TRUE(game.WidgetManager()->Children().empty());
    EXPECT_FALSE(game.Lifecycle().ShuttingDown());
    EXPECT_EQ(game.Players().CurrentProfile().Name[0], '\0')
        << "no player is made behind the player's back";
  }
}

// BoardToHiscore is called while the main menu is up, and nothing calls Leave. The failed change
// must not clear away a screen that it was not leaving: the menu stays registered, attached and
// the only child.
TEST(ScreenChangeTest, AScreenNotMadeLeavesAScreenStillUpInPlace) {
  ScreenGame game;
  game.screens->unmade = {"Hiscore1"};
  Widget* menu = game.Show(ScreenKind::MainMenu, "MainMenu");
  game.screens->log.clear();
  game.BoardToHiscore();
  EXPECT_EQ(game.screens->log, Strings{"no Hiscore1"});
  EXPECT_EQ(game.ScreenOf(ScreenKind::MainMenu), menu);
  EXPECT_EQ(game.WidgetManager()->Children(), std::vector<Widget*>{menu});
  EXPECT_FALSE(game.Lifecycle().ShuttingDown());
}

TEST(ScreenChangeTest, LeavingTheHiscoresAfterACompletedGameStartsThePlayerAfresh) {
  ScreenGame game;
  Moss::Profile& player = game.Players().CurrentProfile();
  std::strcpy(player.Name, "Wren");
  player.Score = 123456;
  player.Level = 119;
  // Set beforehand to show what the reset spares: the name and the hint survive, while score and
  // level return to 0.
  game.Players().SetHintShown(3, true);
  game.Leave(game.Show(ScreenKind::Hiscore, "Hiscore"));

  bool savedBefore = false;
  // Minus one cannot be mistaken for the expected 0, so the check fails if the hook never runs.
  int64_t scoreWhenMade = -1;
  game.screens->onCreate = [&] {
    savedBefore = std::filesystem::exists(game.SavePath());
    // Removing the first save means that a file found after the change can only come from a second
    // write. Without this line the later check would pass on the first save alone.
    std::filesystem::remove(game.SavePath());
    scoreWhenMade = game.Players().CurrentProfile().Score;
  };
  game.HiscoreToMainMenu(true);

  EXPECT_TRUE(savedBefore);
  EXPECT_TRUE(std::filesystem::exists(game.SavePath()));  // and written again after
  // The score is already 0 when the menu is made, so the menu is never built from the finished
  // game's 123456.
  EXPECT_EQ(scoreWhenMade, 0);
  const Moss::Profile& fresh = game.Players().CurrentProfile();
  EXPECT_STREQ(fresh.Name, "Wren");
  EXPECT_EQ(fresh.Level, 0);
  EXPECT_TRUE(game.Players().GetHintShown(3));
  ASSERT_NE(game.ScreenOf(ScreenKind::MainMenu), nullptr);
}

// Unlike a completed game, a game over costs only the score: 5000 becomes 0 while level 17 is
// kept, so the player can go on from there.
TEST(ScreenChangeTest, ContinuingAfterGameOverSavesBeforeTheMapIsMade) {
  ScreenGame game;
  Moss::Profile& player = game.Players().CurrentProfile();
  player.Score = 5000;
  player.Level = 17;
  game.Leave(game.Show(ScreenKind::Hiscore, "Hiscore"));

  bool savedBefore = false;
  game.screens->onCreate = [&] { savedBefore = std::filesystem::exists(game.SavePath()); };
  game.HiscoreToContinueMap();

  EXPECT_TRUE(savedBefore);
  EXPECT_EQ(game.Players().CurrentProfile().Score, 0);
  EXPECT_EQ(game.Players().CurrentProfile().Level, 17);
  EXPECT_NE(game.ScreenOf(ScreenKind::ContinueGameMap), nullptr);
}

// Each result reaches its own screen and only when that screen is the one on show.
struct ResultCase {
  const char* name;
  std::function<void(GameApp&)> result;
  ScreenKind screen;  // the one the result is for
  // The complete log in order, focus first in each row, then the effect on the screen or dialog.
  Strings expected;
  const char* focus;
  int dialogPriority;  // the player dialog's draw priority afterwards
};

// Rows that end in the player dialog expect draw priority 4, the others 0. A cancelled choice is
// passed on as -1 rather than dropped, and refusing a deletion logs "veil" with no "deleted" line.
const ResultCase kResults[] = {
    {"ClearHiscoreDone(yes)",
     [](GameApp& a) { a.ClearHiscoreDone(true); },
     ScreenKind::Hiscore,
     {"focus Hiscore", "undim Hiscore", "cleared yes Hiscore"},
     "Hiscore",
     0},
    {"ClearHiscoreDone(no)",
     [](GameApp& a) { a.ClearHiscoreDone(false); },
     ScreenKind::Hiscore,
     {"focus Hiscore", "undim Hiscore", "cleared no Hiscore"},
     "Hiscore",
     0},
    {"HiscoreNameDone",
     [](GameApp& a) { a.HiscoreNameDone(); },
     ScreenKind::Hiscore,
     {"focus Hiscore", "enable Hiscore", "undim Hiscore"},
     "Hiscore",
     0},
    {"FirstPlayerDone(3)",
     [](GameApp& a) { a.FirstPlayerDone(3); },
     ScreenKind::MainMenu,
     {"focus MainMenu", "unfreeze MainMenu", "chosen 3 MainMenu"},
     "MainMenu",
     0},
    {"FirstPlayerDone(cancelled)",
     [](GameApp& a) { a.FirstPlayerDone(-1); },
     ScreenKind::MainMenu,
     {"focus MainMenu", "unfreeze MainMenu", "chosen -1 MainMenu"},
     "MainMenu",
     0},
    {"NewPlayerDone(2)",
     [](GameApp& a) { a.NewPlayerDone(2); },
     ScreenKind::MainMenu,
     {"focus PlayerDialog", "created 2 PlayerDialog"},
     "PlayerDialog",
     4},
    {"DeletePlayerDone(yes)",
     [](GameApp& a) { a.DeletePlayerDone(true); },
     ScreenKind::MainMenu,
     {"focus PlayerDialog", "deleted PlayerDialog"},
     "PlayerDialog",
     4},
    {"DeletePlayerDone(no)",
     [](GameApp& a) { a.DeletePlayerDone(false); },
     ScreenKind::MainMenu,
     {"focus PlayerDialog", "veil PlayerDialog"},
     "PlayerDialog",
     4},
    {"PlayerDialogDone",
     [](GameApp& a) { a.PlayerDialogDone(); },
     ScreenKind::MainMenu,
     {"focus MainMenu", "unfreeze MainMenu"},
     "MainMenu",
     0},
    {"NewGameDialogDone(yes)",
     [](GameApp& a) { a.NewGameDialogDone(true); },
     ScreenKind::ContinueGameMap,
     {"focus ContinueGameMap", "new game yes ContinueGameMap"},
     "ContinueGameMap",
     0},
    {"ResumeBoard",
     [](GameApp& a) { a.ResumeBoard(); },
     ScreenKind::Board,
     {"focus Board", "resume Board"},
     "Board",
     0},
    {"ResumeMainMenu",
     [](GameApp& a) { a.ResumeMainMenu(); },
     ScreenKind::MainMenu,
     {"focus MainMenu", "unfreeze MainMenu"},
     "MainMenu",
     0},
};

std::string NameOf(ScreenKind kind) {
  switch (kind) {
    case ScreenKind::Hiscore: return "Hiscore";
    case ScreenKind::MainMenu: return "MainMenu";
    case ScreenKind::ContinueGameMap: return "ContinueGameMap";
    case ScreenKind::Board: return "Board";
    default: return "Other";
  }
}

TEST(ScreenChangeTest, DialogResultsGoToTheScreenUnderneath) {
  for (const ResultCase& c : kResults) {
    SCOPED_TRACE(c.name);
    ScreenGame game;
    game.Show(c.screen, NameOf(c.screen));
    // Attached in every row, even where the screen is not the main menu, so that focus wrongly
    // given to the dialog would show.
    game.WidgetManager()->AttachChild(game.playerDialog.get());
    game.screens->log.clear();

    c.result(game);

    EXPECT_EQ(game.screens->log, c.expected);
    Widget* focus = game.CurrentScreen();
    // The dialog is a separate widget and never the current screen, so its rows need their own
    // pointer for the comparison.
    if (std::string(c.focus) == "PlayerDialog") focus = game.playerDialog.get();
    EXPECT_EQ(game.WidgetManager()->FocusWidget(), focus);
    EXPECT_EQ(game.playerDialog->DrawPriority(), c.dialogPriority);
  }
}

// Nothing reaches a screen the result is not for, nor happens without a screen.
TEST(ScreenChangeTest, DialogResultsWithoutTheirScreenDoNothing) {
  const ScreenKind others[] = {ScreenKind::Hiscore, ScreenKind::MainMenu,
                               ScreenKind::ContinueGameMap, ScreenKind::Board};
  for (const ResultCase& c : kResults) {
    SCOPED_TRACE(c.name);
    {
      // No Show here, so the result arrives with no current screen at all and the log must stay as
      // empty as it began.
      ScreenGame game;
      c.result(game);
      EXPECT_TRUE(game.screens->log.empty());
    }
    for (ScreenKind other : others) {
      if (other == c.screen) continue;
      ScreenGame game;
      game.Show(other, NameOf(other));
      game.screens->log.clear();
      c.result(game);
      EXPECT_TRUE(game.screens->log.empty()) << NameOf(other);
    }
  }
  // A main menu without an open player dialog: the player-dialog results have nowhere to go.
  ScreenGame game;
  // Clears the menu's own pointer only. The fixture still owns its dialog, so a result that
  // reached it by another way would appear in the log.
  game.Show(ScreenKind::MainMenu, "MainMenu")->playerDialog = nullptr;
  game.screens->log.clear();
  game.NewPlayerDone(2);
  game.DeletePlayerDone(false);
  EXPECT_TRUE(game.screens->log.empty());
}

// Pausing is counted, not switched. The depth goes to 1 when the window is lost, 2 when the menu
// opens, back to 1 when the window returns, and 0 when the menu is closed through ResumeBoard.
TEST(ScreenChangeTest, LosingTheWindowPausesTheBoardOneLevel) {
  ScreenGame game;
  StandInScreen* board = game.Show(ScreenKind::Board, "Board");
  game.screens->log.clear();

  game.OnWindowMessage({.Kind = Moss::AppMessageKind::Activate, .Flag = false});
  // The window message is acted on here, not on arrival, so each one sent is followed by one
  // handling call.
  game.Messages().HandleDeferredMessage(false);
  EXPECT_EQ(board->pauseDepth, 1);

  // The in-game menu opens over the paused board while the window is away.
  board->SetPaused(true);
  game.screens->log.clear();

  game.OnWindowMessage({.Kind = Moss::AppMessageKind::Activate, .Flag = true});
  game.Messages().HandleDeferredMessage(false);
  // Pictures first, then one level less: the menu still holds the board.
  EXPECT_EQ(game.screens->log, (Strings{"refresh Board", "resume Board"}));
  EXPECT_EQ(board->pauseDepth, 1);

  game.ResumeBoard();
  EXPECT_EQ(board->pauseDepth, 0);
}

// Called directly, without the message queue. Losing and regaining the focus together leave a
// single refresh line, with no pause or resume for the menu.
TEST(ScreenChangeTest, FocusChangesWithoutABoardOnlyRefreshTheMenu) {
  ScreenGame game;
  game.Show(ScreenKind::MainMenu, "MainMenu");
  game.screens->log.clear();
  game.OnAppDeactivated();
  game.OnAppActivated();
  EXPECT_EQ(game.screens->log, Strings{"refresh MainMenu"});
}

}  // namespace
}  // namespace MossTest

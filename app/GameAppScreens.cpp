// The application's screen changes, the results of the menu screens' dialogs, and pausing the board
// while the window is in the background.
#include <string>

#include "app/frame/DebugOutput.h"
#include "app/GameApp.h"
#include "app/frame/GameLog.h"
#include "framework/Widget.h"
#include "framework/WidgetManager.h"

namespace Moss {

void GameApp::UseScreenFactory(std::unique_ptr<ScreenFactory> factory) { mScreens = std::move(factory); }

void GameApp::ChangeScreen(Widget*& leaving, Widget*& arriving,
                           const std::function<Widget*(ScreenFactory&)>& create,
                           const std::function<void()>& before, const std::function<void()>& after) {
  leaving = nullptr;
  if (before) before();
  if (!mScreens) {
    DebugOutput("no screen factory: the next screen cannot be made\n");
    return;
  }
  Widget* screen = create(*mScreens);
  arriving = screen;
  if (screen) {
    screen->Place(0, 0, Width, Height);
    if (WidgetManager) {
      WidgetManager->AttachChild(screen);
      WidgetManager->GiveFocus(screen);
    }
  }
  if (after) after();
  if (!screen) NoScreenMade(&arriving);
}

// TEMPORARY, until the main menu, maps and hiscore screen land (they replace all of this): the
// loader hands over straight to a board, and a road to a screen not made yet ends on a board again,
// or, when it was the way out to the main menu, in a clean shut-down.
void GameApp::StartTemporaryBoard() {
  if (!Players.IsReplayMode() && Players.CurrentProfile().Name[0] == '\0') {
    const int slot = Players.CreatePlayer("Player");
    if (slot >= 0) Players.SelectPlayer(slot);
  }
  TheGameLog().Line(" temporary: creating board on level " +
                    std::to_string(Players.CurrentProfile().Level + 1) + "\n");
  Widget* none = nullptr;
  ChangeScreen(none, BoardScreen, [](ScreenFactory& f) { return f.CreateBoard(); });
}

void GameApp::NoScreenMade(Widget* const* wanted) {
  TheGameLog().Line(" screen change: the next screen could not be made\n");
  for (Widget* screen : {BoardScreen, NewGameMapScreen, ContinueGameMapScreen, NewAreaMapScreen,
                         GameCompletedMapScreen, MainMenuScreen, HiscoreScreen}) {
    if (screen) return;  // one is still up: the player stays on it
  }
  // Without a board there is nothing left to fall back to.
  if (ShuttingDown || wanted == &BoardScreen) return;
  if (wanted == &MainMenuScreen) {
    BeginShutdown();
  } else {
    // Made after this update: the leaving screen is often still inside its own update and has
    // its last word (the cursor) after the change.
    TemporaryBoardDue = true;
  }
}

void GameApp::TickWidgets() {
  MossAppBase::TickWidgets();
  if (!TemporaryBoardDue) return;
  TemporaryBoardDue = false;
  if (!ShuttingDown && !BoardScreen) StartTemporaryBoard();
}

void GameApp::NewGameMapToBoard() {
  ChangeScreen(NewGameMapScreen, BoardScreen, [](ScreenFactory& f) { return f.CreateBoard(); });
}
void GameApp::NewGameMapToMainMenu() {
  ChangeScreen(NewGameMapScreen, MainMenuScreen, [](ScreenFactory& f) { return f.CreateMainMenu(); });
}
void GameApp::ContinueMapToBoard() {
  ChangeScreen(ContinueGameMapScreen, BoardScreen, [](ScreenFactory& f) { return f.CreateBoard(); });
}
void GameApp::ContinueMapToNewGameMap() {
  ChangeScreen(ContinueGameMapScreen, NewGameMapScreen,
               [](ScreenFactory& f) { return f.CreateNewGameMap(); });
}
void GameApp::ContinueMapToMainMenu() {
  ChangeScreen(ContinueGameMapScreen, MainMenuScreen,
               [](ScreenFactory& f) { return f.CreateMainMenu(); });
}
void GameApp::NewAreaMapToBoard() {
  ChangeScreen(NewAreaMapScreen, BoardScreen, [](ScreenFactory& f) { return f.CreateBoard(); });
}
void GameApp::NewAreaMapToMainMenu() {
  ChangeScreen(NewAreaMapScreen, MainMenuScreen, [](ScreenFactory& f) { return f.CreateMainMenu(); });
}
void GameApp::MainMenuToContinueMap() {
  ChangeScreen(MainMenuScreen, ContinueGameMapScreen,
               [](ScreenFactory& f) { return f.CreateContinueGameMap(); });
}
void GameApp::MainMenuToNewGameMap() {
  ChangeScreen(MainMenuScreen, NewGameMapScreen, [](ScreenFactory& f) { return f.CreateNewGameMap(); });
}
void GameApp::MainMenuToHiscore() {
  ChangeScreen(MainMenuScreen, HiscoreScreen,
               [](ScreenFactory& f) { return f.CreateHiscore(kHiscoreFromMainMenu); });
}

void GameApp::HiscoreToMainMenu(bool reset) {
  // A failed write is no reason to keep the player on the hiscore screen: the next save tries again.
  ChangeScreen(
      HiscoreScreen, MainMenuScreen, [](ScreenFactory& f) { return f.CreateMainMenu(); },
      [this, reset] {
        if (!reset) return;
        Players.ResetCurrentProfile(false);
        Players.WriteSaveFile();
      },
      [this] { Players.WriteSaveFile(); });
}

void GameApp::HiscoreToContinueMap() {
  ChangeScreen(
      HiscoreScreen, ContinueGameMapScreen, [](ScreenFactory& f) { return f.CreateContinueGameMap(); },
      [this] { Players.ContinueAfterGameOver(); });
}

void GameApp::BoardToHiscore() {
  ChangeScreen(BoardScreen, HiscoreScreen,
               [](ScreenFactory& f) { return f.CreateHiscore(kHiscoreAfterGameOver); });
}
void GameApp::BoardToMainMenu() {
  ChangeScreen(BoardScreen, MainMenuScreen, [](ScreenFactory& f) { return f.CreateMainMenu(); });
}
void GameApp::BoardToNewAreaMap() {
  ChangeScreen(BoardScreen, NewAreaMapScreen, [](ScreenFactory& f) { return f.CreateNewAreaMap(); });
}
void GameApp::BoardToContinueMap() {
  ChangeScreen(BoardScreen, ContinueGameMapScreen,
               [](ScreenFactory& f) { return f.CreateContinueGameMap(); });
}
void GameApp::BoardToGameCompletedMap() {
  ChangeScreen(BoardScreen, GameCompletedMapScreen,
               [](ScreenFactory& f) { return f.CreateGameCompletedMap(); });
}
void GameApp::GameCompletedMapToHiscore() {
  ChangeScreen(GameCompletedMapScreen, HiscoreScreen,
               [](ScreenFactory& f) { return f.CreateHiscore(kHiscoreAfterGameCompleted); });
}

// ---- Dialog results ----
// A dialog may outlive the screen it was opened over (a screen change under it, shut-down): every
// result first checks that the screen it goes to still exists.

void GameApp::FocusScreen(Widget* screen) {
  if (WidgetManager) WidgetManager->GiveFocus(screen);
}

void GameApp::ClearHiscoreDone(bool yes) {
  if (!HiscoreScreen || !mScreens) return;
  FocusScreen(HiscoreScreen);
  mScreens->UndimHiscore(HiscoreScreen);
  mScreens->HiscoreAfterClear(HiscoreScreen, yes);
}

void GameApp::HiscoreNameDone() {
  if (!HiscoreScreen || !mScreens) return;
  FocusScreen(HiscoreScreen);
  mScreens->EnableHiscoreButtons(HiscoreScreen);
  mScreens->UndimHiscore(HiscoreScreen);
}

void GameApp::FirstPlayerDone(int slot) {
  if (!MainMenuScreen || !mScreens) return;
  FocusScreen(MainMenuScreen);
  mScreens->UnfreezeMainMenu(MainMenuScreen);
  mScreens->MainMenuPlayerChosen(MainMenuScreen, slot);
}

void GameApp::NewPlayerDone(int slot) {
  if (!MainMenuScreen || !mScreens) return;
  Widget* playerDialog = mScreens->MainMenuPlayerDialog(MainMenuScreen);
  if (!playerDialog) return;
  FocusScreen(playerDialog);
  playerDialog->SetDrawPriority(4);
  mScreens->PlayerDialogAfterCreatePlayer(playerDialog, slot);
}

void GameApp::DeletePlayerDone(bool yes) {
  if (!MainMenuScreen || !mScreens) return;
  Widget* playerDialog = mScreens->MainMenuPlayerDialog(MainMenuScreen);
  if (!playerDialog) return;
  FocusScreen(playerDialog);
  playerDialog->SetDrawPriority(4);
  if (yes) {
    mScreens->PlayerDialogAfterDeletePlayer(playerDialog);
  } else {
    mScreens->VeilPlayerDialog(playerDialog);
  }
}

void GameApp::PlayerDialogDone() {
  if (!MainMenuScreen || !mScreens) return;
  FocusScreen(MainMenuScreen);
  mScreens->UnfreezeMainMenu(MainMenuScreen);
}

void GameApp::NewGameDialogDone(bool yes) {
  if (!ContinueGameMapScreen || !mScreens) return;
  FocusScreen(ContinueGameMapScreen);
  mScreens->ContinueMapAfterNewGameQuestion(ContinueGameMapScreen, yes);
}

void GameApp::ResumeBoard() {
  if (!BoardScreen || !mScreens) return;
  FocusScreen(BoardScreen);
  mScreens->SetBoardPaused(BoardScreen, false);
}

void GameApp::ResumeMainMenu() {
  if (!MainMenuScreen || !mScreens) return;
  FocusScreen(MainMenuScreen);
  mScreens->UnfreezeMainMenu(MainMenuScreen);
}

// ---- Activation ----
// One pause level per loss of focus, so a board paused under an open in-game dialog stays paused
// when the window comes back, until that dialog resumes it too.

void GameApp::OnAppDeactivated() {
  DebugOutput("lost focus\n");
  if (BoardScreen && mScreens) mScreens->SetBoardPaused(BoardScreen, true);
}

void GameApp::OnAppActivated() {
  RefreshScreenImages();
  if (BoardScreen && mScreens) mScreens->SetBoardPaused(BoardScreen, false);
}

void GameApp::RefreshScreenImages() {
  if (!mScreens) return;
  if (BoardScreen) mScreens->RefreshBoardImages(BoardScreen);
  if (MainMenuScreen) mScreens->RefreshMainMenuImages(MainMenuScreen);
}

}  // namespace Moss

// The application's screen changes, the results of the menu screens' dialogs, and pausing the board
// while the window is in the background.
#include "app/GameApp.h"
#include "app/frame/DebugOutput.h"
#include "app/frame/GameLog.h"
#include "framework/Widget.h"
#include "framework/WidgetManager.h"

namespace Moss {

void GameApp::UseScreenFactory(std::unique_ptr<ScreenFactory> factory) {
  mScreens = std::move(factory);
}

Screen* GameApp::ScreenOf(ScreenKind kind) const {
  return mScreen && mScreenKind == kind ? mScreen.get() : nullptr;
}

void GameApp::AdoptScreen(ScreenKind kind, std::unique_ptr<Screen> screen) {
  if (mScreen) {
    // Only one screen is on show: one still up (it did not leave through the curtain) goes the
    // way a leaving screen goes, since it may be inside its own handler right now.
    if (WidgetManager()) WidgetManager()->DetachChild(mScreen.get());
    DeleteWidgetLater(mScreen.get());
  }
  mScreen = std::move(screen);
  mScreenKind = kind;
}

void GameApp::DeleteWidgetLater(Widget* widget) {
  if (widget && widget == mScreen.get()) mScreen.release();  // the queue deletes it now
  MossAppBase::DeleteWidgetLater(widget);
}

void GameApp::ShowScreen(ScreenKind kind, std::unique_ptr<Screen> screen) {
  Screen* shown = screen.get();
  AdoptScreen(kind, std::move(screen));
  shown->Place(0, 0, Window().Width(), Window().Height());
  if (WidgetManager()) {
    WidgetManager()->AttachChild(shown);
    WidgetManager()->GiveFocus(shown);
  }
}

std::unique_ptr<Screen> GameApp::MakeScreen(ScreenKind kind, HiscoreMode mode) {
  if (!mScreens) {
    DebugOutput("no screen factory: the next screen cannot be made\n");
    return nullptr;
  }
  switch (kind) {
    case ScreenKind::Board: return mScreens->CreateBoard();
    case ScreenKind::NewGameMap: return mScreens->CreateNewGameMap();
    case ScreenKind::ContinueGameMap: return mScreens->CreateContinueGameMap();
    case ScreenKind::NewAreaMap: return mScreens->CreateNewAreaMap();
    case ScreenKind::GameCompletedMap: return mScreens->CreateGameCompletedMap();
    case ScreenKind::MainMenu: return mScreens->CreateMainMenu();
    case ScreenKind::Hiscore: return mScreens->CreateHiscore(mode);
    case ScreenKind::Splash:
    case ScreenKind::Loader: break;  // the application's own, made where they are shown
  }
  return nullptr;
}

void GameApp::ChangeScreen(ScreenKind leaving, ScreenKind arriving, HiscoreMode mode,
                           const std::function<void()>& before,
                           const std::function<void()>& after) {
  // The leaving screen has normally queued itself already, which made the queue its owner.
  if (ScreenOf(leaving)) AdoptScreen(leaving, nullptr);
  if (before) before();
  std::unique_ptr<Screen> screen = MakeScreen(arriving, mode);
  const bool made = screen != nullptr;
  if (made) ShowScreen(arriving, std::move(screen));
  if (after) after();
  if (!made) NoScreenMade();
}

void GameApp::NoScreenMade() {
  TheGameLog().Line(" screen change: the next screen could not be made\n");
}

void GameApp::NewGameMapToBoard() { ChangeScreen(ScreenKind::NewGameMap, ScreenKind::Board); }
void GameApp::NewGameMapToMainMenu() { ChangeScreen(ScreenKind::NewGameMap, ScreenKind::MainMenu); }
void GameApp::ContinueMapToBoard() { ChangeScreen(ScreenKind::ContinueGameMap, ScreenKind::Board); }
void GameApp::ContinueMapToNewGameMap() {
  ChangeScreen(ScreenKind::ContinueGameMap, ScreenKind::NewGameMap);
}
void GameApp::ContinueMapToMainMenu() {
  ChangeScreen(ScreenKind::ContinueGameMap, ScreenKind::MainMenu);
}
void GameApp::NewAreaMapToBoard() { ChangeScreen(ScreenKind::NewAreaMap, ScreenKind::Board); }
void GameApp::NewAreaMapToMainMenu() { ChangeScreen(ScreenKind::NewAreaMap, ScreenKind::MainMenu); }
void GameApp::MainMenuToContinueMap() {
  ChangeScreen(ScreenKind::MainMenu, ScreenKind::ContinueGameMap);
}
void GameApp::MainMenuToNewGameMap() { ChangeScreen(ScreenKind::MainMenu, ScreenKind::NewGameMap); }
void GameApp::MainMenuToHiscore() {
  ChangeScreen(ScreenKind::MainMenu, ScreenKind::Hiscore, HiscoreMode::FromMainMenu);
}

void GameApp::HiscoreToMainMenu(bool reset) {
  // A failed write is no reason to keep the player on the hiscore screen: the next save tries
  // again.
  ChangeScreen(
      ScreenKind::Hiscore, ScreenKind::MainMenu, HiscoreMode::FromMainMenu,
      [this, reset] {
        if (!reset) return;
        Players().ResetCurrentProfile(false);
        Players().WriteSaveFile();
      },
      [this] { Players().WriteSaveFile(); });
}

void GameApp::HiscoreToContinueMap() {
  ChangeScreen(ScreenKind::Hiscore, ScreenKind::ContinueGameMap, HiscoreMode::FromMainMenu,
               [this] { Players().ContinueAfterGameOver(); });
}

void GameApp::BoardToHiscore() {
  ChangeScreen(ScreenKind::Board, ScreenKind::Hiscore, HiscoreMode::AfterGameOver);
}
void GameApp::BoardToMainMenu() { ChangeScreen(ScreenKind::Board, ScreenKind::MainMenu); }
void GameApp::BoardToNewAreaMap() { ChangeScreen(ScreenKind::Board, ScreenKind::NewAreaMap); }
void GameApp::BoardToContinueMap() { ChangeScreen(ScreenKind::Board, ScreenKind::ContinueGameMap); }
void GameApp::BoardToGameCompletedMap() {
  ChangeScreen(ScreenKind::Board, ScreenKind::GameCompletedMap);
}
void GameApp::GameCompletedMapToHiscore() {
  ChangeScreen(ScreenKind::GameCompletedMap, ScreenKind::Hiscore, HiscoreMode::AfterGameCompleted);
}

// ---- Dialog results ----
// A dialog may outlive the screen it was opened over (a screen change under it, shut-down): every
// result first checks that the screen it goes to still exists.

void GameApp::FocusScreen(Widget* screen) {
  if (WidgetManager()) WidgetManager()->GiveFocus(screen);
}

void GameApp::ClearHiscoreDone(bool yes) {
  Screen* hiscore = ScreenOf(ScreenKind::Hiscore);
  if (!hiscore) return;
  FocusScreen(hiscore);
  hiscore->Undim();
  hiscore->AfterClear(yes);
}

void GameApp::HiscoreNameDone() {
  Screen* hiscore = ScreenOf(ScreenKind::Hiscore);
  if (!hiscore) return;
  FocusScreen(hiscore);
  hiscore->EnableButtons();
  hiscore->Undim();
}

void GameApp::FirstPlayerDone(int slot) {
  Screen* menu = ScreenOf(ScreenKind::MainMenu);
  if (!menu) return;
  FocusScreen(menu);
  menu->Unfreeze();
  menu->PlayerChosen(slot);
}

void GameApp::NewPlayerDone(int slot) {
  Screen* menu = ScreenOf(ScreenKind::MainMenu);
  Widget* playerDialog = menu ? menu->PlayerDialog() : nullptr;
  if (!playerDialog) return;
  FocusScreen(playerDialog);
  playerDialog->SetDrawPriority(4);
  menu->AfterCreatePlayer(slot);
}

void GameApp::DeletePlayerDone(bool yes) {
  Screen* menu = ScreenOf(ScreenKind::MainMenu);
  Widget* playerDialog = menu ? menu->PlayerDialog() : nullptr;
  if (!playerDialog) return;
  FocusScreen(playerDialog);
  playerDialog->SetDrawPriority(4);
  if (yes) {
    menu->AfterDeletePlayer();
  } else {
    menu->VeilPlayerDialog();
  }
}

void GameApp::PlayerDialogDone() {
  Screen* menu = ScreenOf(ScreenKind::MainMenu);
  if (!menu) return;
  FocusScreen(menu);
  menu->Unfreeze();
}

void GameApp::NewGameDialogDone(bool yes) {
  Screen* map = ScreenOf(ScreenKind::ContinueGameMap);
  if (!map) return;
  FocusScreen(map);
  map->AfterNewGameQuestion(yes);
}

void GameApp::ResumeBoard() {
  Screen* board = ScreenOf(ScreenKind::Board);
  if (!board) return;
  FocusScreen(board);
  board->SetPaused(false);
}

void GameApp::ResumeMainMenu() {
  Screen* menu = ScreenOf(ScreenKind::MainMenu);
  if (!menu) return;
  FocusScreen(menu);
  menu->Unfreeze();
}

// ---- Activation ----
// One pause level per loss of focus, so a board paused under an open in-game dialog stays paused
// when the window comes back, until that dialog resumes it too.

void GameApp::OnAppDeactivated() {
  DebugOutput("lost focus\n");
  if (Screen* board = ScreenOf(ScreenKind::Board)) board->SetPaused(true);
}

void GameApp::OnAppActivated() {
  RefreshScreenImages();
  if (Screen* board = ScreenOf(ScreenKind::Board)) board->SetPaused(false);
}

void GameApp::RefreshScreenImages() {
  if (Screen* board = ScreenOf(ScreenKind::Board)) board->RefreshImages();
  if (Screen* menu = ScreenOf(ScreenKind::MainMenu)) menu->RefreshImages();
}

}  // namespace Moss

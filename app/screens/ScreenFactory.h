#pragma once

namespace Moss {

class Widget;

// Where the hiscore screen was opened from; it decides where the screen leads next.
enum HiscoreMode : int {
  kHiscoreFromMainMenu = 0,
  kHiscoreAfterGameOver = 1,
  kHiscoreAfterGameCompleted = 2,
};

// The application's road to the screens and what it asks of them. The screens live above the
// application frame (the board with the gameplay, the menus and maps with the front end), so the
// application sees them as widgets and reaches them through this seam, which the game installs
// once (GameApp::UseScreenFactory). Every screen pointer handed in is one this factory made.
class ScreenFactory {
 public:
  virtual ~ScreenFactory() = default;

  // New full-window screens, not yet placed or attached.
  virtual Widget* CreateBoard() = 0;
  virtual Widget* CreateNewGameMap() = 0;
  virtual Widget* CreateContinueGameMap() = 0;
  virtual Widget* CreateNewAreaMap() = 0;
  virtual Widget* CreateGameCompletedMap() = 0;
  virtual Widget* CreateMainMenu() = 0;
  virtual Widget* CreateHiscore(HiscoreMode mode) = 0;

  // The board: pause one level deeper (true) or resume one level (false); rebuild its pictures
  // after a display-mode change.
  virtual void SetBoardPaused(Widget* board, bool pause) = 0;
  virtual void RefreshBoardImages(Widget* board) = 0;
  // The application is going away with a board still live: it stores its unfinished level.
  virtual void SaveBoardProgress(Widget* /*board*/) {}

  // The main menu and the player dialog it may have open (null when none is open).
  virtual void UnfreezeMainMenu(Widget* menu) = 0;
  virtual void MainMenuPlayerChosen(Widget* menu, int slot) = 0;  // -1: cancelled
  virtual void RefreshMainMenuImages(Widget* menu) = 0;
  virtual Widget* MainMenuPlayerDialog(Widget* menu) = 0;
  virtual void PlayerDialogAfterCreatePlayer(Widget* playerDialog, int slot) = 0;
  virtual void PlayerDialogAfterDeletePlayer(Widget* playerDialog) = 0;
  // Keeps the menu behind the player dialog dimmed after a confirmation over it said no.
  virtual void VeilPlayerDialog(Widget* playerDialog) = 0;

  // The hiscore screen.
  virtual void UndimHiscore(Widget* hiscore) = 0;
  virtual void HiscoreAfterClear(Widget* hiscore, bool cleared) = 0;
  virtual void EnableHiscoreButtons(Widget* hiscore) = 0;

  // The continue map, after the "start a new game?" question.
  virtual void ContinueMapAfterNewGameQuestion(Widget* continueMap, bool yes) = 0;
};

}  // namespace Moss

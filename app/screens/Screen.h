#pragma once
#include "framework/Widget.h"

namespace Moss {

// The full-window screens, one on show at a time.
enum class ScreenKind {
  Splash,
  Loader,
  MainMenu,
  NewGameMap,
  ContinueGameMap,
  NewAreaMap,
  GameCompletedMap,
  Hiscore,
  Board,
};

// Where the hiscore screen was opened from; it decides where the screen leads next.
enum class HiscoreMode : int {
  FromMainMenu = 0,
  AfterGameOver = 1,
  AfterGameCompleted = 2,
};

// A full-window screen as the application sees it: a widget plus the few things the application
// asks of whatever screen is on show. Every call does nothing unless the screen that has the
// matter overrides it, so the application never needs to know a screen's type. The application
// asks only the screen of the kind the call is meant for (the board is paused, the main menu
// unfrozen).
class Screen : public Widget {
 public:
  // ---- Every screen that has the matter ----
  // The board: one pause level deeper (true) or one level less (false).
  virtual void SetPaused(bool /*pause*/) {}
  // After a display-mode change or when the window comes back: rebuild the prepared pictures.
  virtual void RefreshImages() {}
  // The application goes away with this screen live: the board stores the unfinished level, the
  // hiscore screen after a game over continues the game.
  virtual void SaveProgress() {}

  // ---- The main menu ----
  virtual void Unfreeze() {}
  // The first-player dialog has closed; slot -1 when it was cancelled.
  virtual void PlayerChosen(int /*slot*/) {}
  // The player dialog the menu has open, null when none; the three calls after it go to that
  // dialog through the menu.
  virtual Widget* PlayerDialog() { return nullptr; }
  virtual void AfterCreatePlayer(int /*slot*/) {}
  virtual void AfterDeletePlayer() {}
  // A confirmation over the player dialog said no: the menu behind it stays dimmed.
  virtual void VeilPlayerDialog() {}

  // ---- The hiscore screen ----
  virtual void Undim() {}
  virtual void AfterClear(bool /*cleared*/) {}
  virtual void EnableButtons() {}

  // ---- The continue map ----
  virtual void AfterNewGameQuestion(bool /*yes*/) {}
};

}  // namespace Moss

#pragma once
#include <memory>

#include "app/screens/Screen.h"

namespace Moss {

// Makes the screens that live above the application frame (the board with the gameplay, the
// menus and maps with the front end). The game installs one (GameApp::UseScreenFactory). A kind
// the game has no screen for yet comes back null.
class ScreenFactory {
 public:
  virtual ~ScreenFactory() = default;

  // New full-window screens, not yet placed or attached.
  virtual std::unique_ptr<Screen> CreateBoard() = 0;
  virtual std::unique_ptr<Screen> CreateNewGameMap() = 0;
  virtual std::unique_ptr<Screen> CreateContinueGameMap() = 0;
  virtual std::unique_ptr<Screen> CreateNewAreaMap() = 0;
  virtual std::unique_ptr<Screen> CreateGameCompletedMap() = 0;
  virtual std::unique_ptr<Screen> CreateMainMenu() = 0;
  virtual std::unique_ptr<Screen> CreateHiscore(HiscoreMode mode) = 0;
};

}  // namespace Moss

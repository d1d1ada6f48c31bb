#pragma once
#include "app/screens/ScreenFactory.h"

namespace Moss {

class GameApp;

// The game's screens as the application makes them. The board is real; the menus, maps and
// hiscore screen come later, so until then they are not made (null).
class GameScreens : public ScreenFactory {
 public:
  explicit GameScreens(GameApp& app) : mApp(app) {}

  std::unique_ptr<Screen> CreateBoard() override;
  std::unique_ptr<Screen> CreateNewGameMap() override { return nullptr; }
  std::unique_ptr<Screen> CreateContinueGameMap() override { return nullptr; }
  std::unique_ptr<Screen> CreateNewAreaMap() override { return nullptr; }
  std::unique_ptr<Screen> CreateGameCompletedMap() override { return nullptr; }
  std::unique_ptr<Screen> CreateMainMenu() override { return nullptr; }
  std::unique_ptr<Screen> CreateHiscore(HiscoreMode) override { return nullptr; }

 private:
  GameApp& mApp;
};

}  // namespace Moss

#pragma once
#include "app/screens/ScreenFactory.h"

namespace Moss {

class GameApp;

// The game's screens as the application makes them. The hiscore screen is not in the game yet:
// until it is, a stand-in passes straight on along the road it would most often take, so a game
// can be played from the menu to a level and back.
class GameScreens : public ScreenFactory {
 public:
  explicit GameScreens(GameApp& app) : mApp(app) {}

  std::unique_ptr<Screen> CreateBoard() override;
  std::unique_ptr<Screen> CreateNewGameMap() override;
  std::unique_ptr<Screen> CreateContinueGameMap() override;
  std::unique_ptr<Screen> CreateNewAreaMap() override;
  std::unique_ptr<Screen> CreateGameCompletedMap() override;
  std::unique_ptr<Screen> CreateMainMenu() override;
  std::unique_ptr<Screen> CreateHiscore(HiscoreMode mode) override;

 private:
  GameApp& mApp;
};

}  // namespace Moss

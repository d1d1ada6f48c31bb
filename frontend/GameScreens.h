/*
 * Declares the factory through which the application gets its screens by their base type, without
 * naming the concrete classes.
 */
#pragma once
#include "app/screens/ScreenFactory.h"

namespace Moss {

class GameApp;

// The game's screens as the application makes them.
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
  // Not owned; passed to every screen made, so it must outlive the factory and those screens.
  GameApp& mApp;
};

}  // namespace Moss

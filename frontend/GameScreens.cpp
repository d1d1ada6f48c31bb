#include "frontend/GameScreens.h"

#include "app/GameApp.h"
#include "frontend/PassThroughScreen.h"
#include "frontend/menu/MainMenu.h"
#include "game/Board.h"

namespace Moss {
namespace {

// A map stand-in: every map turns a replay off as it starts, then it goes on to a level.
std::unique_ptr<Screen> MapStandIn(GameApp& app, void (GameApp::*road)()) {
  return std::make_unique<PassThroughScreen>(app, [road](GameApp& a) {
    a.Players.SetReplayMode(false, 0);
    (a.*road)();
  });
}

}  // namespace

std::unique_ptr<Screen> GameScreens::CreateBoard() { return std::make_unique<Board>(mApp); }

std::unique_ptr<Screen> GameScreens::CreateMainMenu() { return std::make_unique<MainMenu>(mApp); }

std::unique_ptr<Screen> GameScreens::CreateNewGameMap() {
  return MapStandIn(mApp, &GameApp::NewGameMapToBoard);
}

std::unique_ptr<Screen> GameScreens::CreateContinueGameMap() {
  return MapStandIn(mApp, &GameApp::ContinueMapToBoard);
}

std::unique_ptr<Screen> GameScreens::CreateNewAreaMap() {
  return MapStandIn(mApp, &GameApp::NewAreaMapToBoard);
}

std::unique_ptr<Screen> GameScreens::CreateGameCompletedMap() {
  return MapStandIn(mApp, &GameApp::GameCompletedMapToHiscore);
}

std::unique_ptr<Screen> GameScreens::CreateHiscore(HiscoreMode mode) {
  return std::make_unique<PassThroughScreen>(mApp, [mode](GameApp& a) {
    switch (mode) {
      case HiscoreMode::FromMainMenu: a.HiscoreToMainMenu(false); break;
      case HiscoreMode::AfterGameOver: a.HiscoreToContinueMap(); break;
      case HiscoreMode::AfterGameCompleted: a.HiscoreToMainMenu(true); break;
    }
  });
}

}  // namespace Moss

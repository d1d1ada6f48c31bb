#include "frontend/GameScreens.h"

#include "app/GameApp.h"
#include "frontend/maps/ContinueGameMap.h"
#include "frontend/maps/GameCompletedMap.h"
#include "frontend/maps/NewAreaMap.h"
#include "frontend/maps/NewGameMap.h"
#include "game/Board.h"

namespace Moss {

std::unique_ptr<Screen> GameScreens::CreateBoard() { return std::make_unique<Board>(mApp); }
std::unique_ptr<Screen> GameScreens::CreateNewGameMap() { return std::make_unique<NewGameMap>(mApp); }
std::unique_ptr<Screen> GameScreens::CreateContinueGameMap() {
  return std::make_unique<ContinueGameMap>(mApp);
}
std::unique_ptr<Screen> GameScreens::CreateNewAreaMap() { return std::make_unique<NewAreaMap>(mApp); }
std::unique_ptr<Screen> GameScreens::CreateGameCompletedMap() {
  return std::make_unique<GameCompletedMap>(mApp);
}

}  // namespace Moss

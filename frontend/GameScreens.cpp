/*
 * Builds the game's screens on request and hands each one to the caller as an owning pointer, so
 * nothing here keeps a screen. Most need only the application; the board is also given three
 * callbacks, through which it opens its menu, its tips and its level warning as dialogs over
 * itself.
 */
#include "frontend/GameScreens.h"

#include "app/GameApp.h"
#include "frontend/dialogs/Confirmations.h"
#include "frontend/dialogs/IGMenuDialog.h"
#include "frontend/dialogs/IngameHelpDialog.h"
#include "frontend/hiscore/Hiscore.h"
#include "frontend/maps/ContinueGameMap.h"
#include "frontend/maps/GameCompletedMap.h"
#include "frontend/maps/NewAreaMap.h"
#include "frontend/maps/NewGameMap.h"
#include "frontend/menu/MainMenu.h"
#include "game/Board.h"

namespace Moss {

std::unique_ptr<Screen> GameScreens::CreateBoard() {
  auto board = std::make_unique<Board>(mApp);
  // The callbacks run long after this call returns, so they capture the application through this
  // reference and not the factory. The application has to outlive the board.
  GameApp& app = mApp;
  board->SetInGameMenuOpener([&app](Board& paused) { IGMenuDialog::Open(app, paused); });
  // Tells the board whether the help dialog opened: a null dialog gives false.
  board->Tips().SetOpener(
      [&app](Board&, int tip) { return IngameHelpDialog::Open(app, tip) != nullptr; });
  board->Unreadable().SetWarningOpener(
      [&app](Board&) { OpenDialogOf<UnreadableLevelDialog>(app); });
  return board;
}

std::unique_ptr<Screen> GameScreens::CreateNewGameMap() {
  return std::make_unique<NewGameMap>(mApp);
}
std::unique_ptr<Screen> GameScreens::CreateContinueGameMap() {
  return std::make_unique<ContinueGameMap>(mApp);
}
std::unique_ptr<Screen> GameScreens::CreateNewAreaMap() {
  return std::make_unique<NewAreaMap>(mApp);
}
std::unique_ptr<Screen> GameScreens::CreateGameCompletedMap() {
  return std::make_unique<GameCompletedMap>(mApp);
}

std::unique_ptr<Screen> GameScreens::CreateMainMenu() { return std::make_unique<MainMenu>(mApp); }

std::unique_ptr<Screen> GameScreens::CreateHiscore(HiscoreMode mode) {
  return std::make_unique<Hiscore>(mApp, mode);
}

}  // namespace Moss

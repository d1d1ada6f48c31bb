#include "frontend/GameScreens.h"

#include "app/GameApp.h"
#include "frontend/dialogs/IGMenuDialog.h"
#include "frontend/dialogs/IngameHelpDialog.h"
#include "game/Board.h"

namespace Moss {

std::unique_ptr<Screen> GameScreens::CreateBoard() {
  auto board = std::make_unique<Board>(mApp);
  GameApp& app = mApp;
  board->InGameMenuOpener = [&app](Board& paused) { IGMenuDialog::Open(app, paused); };
  board->HelpTipOpener = [&app](Board&, int tip) { return IngameHelpDialog::Open(app, tip) != nullptr; };
  return board;
}

}  // namespace Moss

#include "frontend/GameScreens.h"

#include "app/GameApp.h"
#include "game/Board.h"

namespace Moss {

std::unique_ptr<Screen> GameScreens::CreateBoard() { return std::make_unique<Board>(mApp); }

}  // namespace Moss

#include "frontend/GameScreens.h"

#include "app/GameApp.h"
#include "frontend/hiscore/Hiscore.h"
#include "game/Board.h"

namespace Moss {

std::unique_ptr<Screen> GameScreens::CreateBoard() { return std::make_unique<Board>(mApp); }

std::unique_ptr<Screen> GameScreens::CreateHiscore(HiscoreMode mode) {
  return std::make_unique<Hiscore>(mApp, mode);
}

}  // namespace Moss

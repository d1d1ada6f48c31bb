// What the falling bonuses ask of the board.
#include "app/GameApp.h"
#include "game/Board.h"

namespace Moss {

int Board::GetKeyPieceCount() { return App->Players.CurrentProfile().KeyPieces; }

int Board::GetScrollPartCount() { return App->Players.CurrentProfile().ScrollParts; }

void Board::CatchBonus(BonusKind /*kind*/, int /*bat*/, float /*x*/) {}

}  // namespace Moss

// What the falling bonuses ask of the board, what a caught one does, and the chain ball's steps.
#include "app/GameApp.h"
#include "game/Board.h"

namespace Moss {

int Board::GetKeyPieceCount() { return App->Players.CurrentProfile().KeyPieces; }

int Board::GetScrollPartCount() { return App->Players.CurrentProfile().ScrollParts; }

void Board::CatchBonus(BonusKind kind, int bat, float x) { ApplyBonus(kind, bat, x); }

void Board::ApplyBonus(BonusKind kind, int bat, float x) { Effects.Apply(kind, bat, x); }
void Board::ExtraLifeBurst() { Effects.ExtraLifeBurst(); }
void Board::PutSpareBallsOnBats() { Effects.PutSpareBallsOnBats(); }

// ---- The chain ball ----

void Board::UpdateChainBall() { Chain.Update(); }
void Board::LaunchChainBall() { Chain.Launch(); }
bool Board::ChainBallRidesBat() const { return Chain.RidesBat(); }

}  // namespace Moss

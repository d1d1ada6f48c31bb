// What the falling bonuses ask of the board, what a caught one does, and the chain ball's steps.
#include "app/GameApp.h"
#include "game/Board.h"

namespace Moss {

int Board::GetKeyPieceCount() { return mApp->Players().CurrentProfile().KeyPieces; }

int Board::GetScrollPartCount() { return mApp->Players().CurrentProfile().ScrollParts; }

void Board::CatchBonus(BonusKind kind, int bat, float x) { ApplyBonus(kind, bat, x); }

void Board::ApplyBonus(BonusKind kind, int bat, float x) { mEffects.Apply(kind, bat, x); }
void Board::ExtraLifeBurst() { mEffects.ExtraLifeBurst(); }
void Board::PutSpareBallsOnBats() { mEffects.PutSpareBallsOnBats(); }

// ---- The chain ball ----

void Board::UpdateChainBall() { mChain.Update(); }
void Board::LaunchChainBall() { mChain.Launch(); }
bool Board::ChainBallRidesBat() const { return mChain.RidesBat(); }

}  // namespace Moss

// The update's step into the end states (game over, the area's end, the game-complete sequence)
// and the in-game menu.
#include "app/GameApp.h"
#include "framework/Log.h"
#include "game/Board.h"
#include "game/BrickManager.h"

namespace Moss {

// ---- Level end, pausing, game over, the game-complete sequence ----

void Board::UpdateEndStates() {
  if (mState >= BoardState::GameOverPending) {
    UpdateGameOver();
  } else if (mState == BoardState::AreaComplete) {
    UpdateBannerFairies(true);
  } else if (mState >= BoardState::GameComplete && mState <= BoardState::PileRevealed) {
    UpdateGameComplete();
  }
}

void Board::OpenInGameMenu() {
  if (!mInGameMenuOpener) return;  // no menu to show: pausing would leave the board stuck
  SetPaused(true);
  mInGameMenuOpener(*this);
}

}  // namespace Moss

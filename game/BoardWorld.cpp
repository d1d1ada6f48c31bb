// The board's help tips (their countdowns and dialogs), the update's step into the end states
// (game over, the area's end, the game-complete sequence) and the in-game menu.
#include "app/GameApp.h"
#include "framework/Log.h"
#include "game/Board.h"
#include "game/BrickManager.h"

namespace Moss {

// ---- Help tips and the first-click hint ----

void Board::UpdateHelpTips(bool& paused) {
  paused = false;
  for (int i = 0; i < kHelpTips; ++i) {
    if (HelpTipTimers[i] <= 0 || --HelpTipTimers[i] > 0) continue;
    if (!HelpTipOpener) continue;
    SetPaused(true);
    if (!HelpTipOpener(*this, i)) {
      SetPaused(false);
      continue;
    }
    App->Players.SetHintShown(i, true);
    HelpTipsPromised[i] = false;
    paused = true;
    return;
  }
}

// ---- Level end, pausing, game over, the game-complete sequence ----

void Board::UpdateEndStates() {
  if (State >= BoardState::GameOverPending) {
    UpdateGameOver();
  } else if (State == BoardState::AreaComplete) {
    UpdateBannerFairies(true);
  } else if (State >= BoardState::GameComplete && State <= BoardState::PileRevealed) {
    UpdateGameComplete();
  }
}

void Board::OpenInGameMenu() {
  if (!InGameMenuOpener) return;  // no menu to show: pausing would leave the board stuck
  SetPaused(true);
  InGameMenuOpener(*this);
}

}  // namespace Moss

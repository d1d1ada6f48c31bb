// The steps of the board's update and input whose owners come later: help tips' dialogs,
// banners, the scroll gauge, game over, the game-complete sequence and the
// in-game menu. Each keeps its place in the update order and does nothing until its owner fills
// it in.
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
    if (HelpTipOpener) {
      SetPaused(true);
      HelpTipOpener(*this, i);
      paused = true;
      return;
    }
  }
}

bool Board::SubBannerShowing() const { return false; }

// ---- Banners ----

void Board::UpdateBanners() {}
bool Board::BannerStillArriving() const { return false; }
void Board::ShowLevelBanners(const std::string&, int, int) {}
void Board::ShowLifeLostBanner() {}
void Board::DeleteBanners() {
  Banner = nullptr;
  SubBanner = nullptr;
}
void Board::FadeBanners() {}

// ---- Panel, chain ball, scroll gauge ----

void Board::UpdateScrollGauge() {}

// ---- Level end, pausing, game over, the game-complete sequence ----

void Board::UpdateEndStates() {}
void Board::RevealPilePieces() {}
void Board::UpdateGameOver() {}
void Board::MoveGameOverSign(float) {}
void Board::GameOverSignClick() {}

void Board::OpenInGameMenu() {
  if (!InGameMenuOpener) return;  // no menu to show: pausing would leave the board stuck
  SetPaused(true);
  InGameMenuOpener(*this);
}

}  // namespace Moss

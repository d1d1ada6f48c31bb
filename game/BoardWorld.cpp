// The steps of the board's update and input whose owners come later: the level's world update
// and intro, floating texts, banners, help tips, the chain ball, the scroll gauge, level end,
// game over and the game-complete sequence. Each keeps its place in the update order; until its
// owner fills it in it does the least that lets a level be played (the world's bricks and
// particles update, the intro ends at once) and otherwise nothing.
#include "app/GameApp.h"
#include "framework/Log.h"
#include "game/Board.h"
#include "game/BrickManager.h"

namespace Moss {

// ---- The level's world ----

void Board::UpdateWorld() {
  BallSpot spots[kBalls];
  const int n = GetBallSpots(spots, kBalls);
  for (int i = 0; i < Manager->BrickCount(); ++i) {
    Brick& brick = Manager->Bricks()[i];
    if (brick.HitPoints > 0) brick.Update(spots, n);
  }
  for (int i = 0; i < BrickManager::kMaxParticles; ++i) {
    Particle& p = Manager->Particles()[i];
    if (p.Image != nullptr && !p.Dead) p.Update();
  }
}

void Board::MoveWorld(float factor) { Manager->MoveFallingItems(factor); }

void Board::StartLevelIntro() {}
bool Board::LevelIntroOver() const { return true; }
void Board::EndLevelIntro() {}
void Board::WaterSplash(float, int, bool) {}
void Board::ClearFallingItems() {}
void Board::DismissFairies() {}
void Board::ForceLevelComplete() {}
void Board::RedrawOffscreen() {}

void Board::EndLevel() { LogLine("board: the last breakable brick is gone"); }

// ---- Floating texts ----

void Board::AddFloatingText(std::string_view, float, float, int, int, int, int) {}
bool Board::HasFloatingText(int) const { return false; }
void Board::FadeFloatingTexts() {}
void Board::RiseFloatingTexts(float) {}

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
bool Board::EndBannersDone() const { return false; }
void Board::ShowLevelBanners(const std::string&, int, int) {}
void Board::ShowLifeLostBanner() {}
void Board::DeleteBanners() {
  Banner = nullptr;
  SubBanner = nullptr;
}
void Board::FadeBanners() {}

// ---- Panel, chain ball, scroll gauge ----

void Board::UpdateHudClocks() {}
void Board::UpdateChainBall() {}
void Board::LaunchChainBall() {}
bool Board::ChainBallRidesBat() const { return false; }
void Board::UpdateScrollGauge() {}
void Board::ExtraLifeBurst() {}

// ---- Level end, pausing, game over, the game-complete sequence ----

void Board::SetPaused(bool pause) {
  if (pause) {
    ++PauseDepth;
    HoldCursor(false);  // dialogs over the board need the pointer
  } else if (PauseDepth > 0) {
    --PauseDepth;
  }
}

void Board::UpdateEndStates() {}
void Board::StartNextLevel() {}
void Board::EndStateClick() {}
void Board::BurstAroundBalls() {}
void Board::RevealPilePieces() {}
void Board::UpdateGameOver() {}
void Board::MoveGameOverSign(float) {}
void Board::GameOverSignClick() {}
void Board::HandleFadeResult() {}
void Board::LeaveReplay() {}

void Board::OpenInGameMenu() {
  if (!InGameMenuOpener) return;  // no menu to show: pausing would leave the board stuck
  SetPaused(true);
  InGameMenuOpener(*this);
}

}  // namespace Moss

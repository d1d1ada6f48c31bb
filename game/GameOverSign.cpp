#include "game/GameOverSign.h"

#include <algorithm>

#include "app/GameApp.h"
#include "framework/MusicInterface.h"
#include "game/Board.h"
#include "game/Pulse.h"

namespace Moss {
namespace {

constexpr int kLevelMusicTrack = 2;
constexpr int kGameOverTrack = 4;
constexpr double kLevelMusicFade = 0.008;
constexpr float kStartSwing = 90;
constexpr float kMaxFallSpeed = 8, kFallAcceleration = 0.075f;
constexpr float kMaxRiseSpeed = -8, kRiseAcceleration = 0.1f;
constexpr int kVeilStep = 2;
// The rebound of each landing, by the landings still to come.
constexpr float kBounceSpeeds[GameOverSign::kLandings] = {0, -1, -2, -3, -4};

}  // namespace

void GameOverSign::Arm() {
  mBoard.SetState(BoardState::GameOverPending);
  mDelay = kDelay;
}

void GameOverSign::StartFalling() {
  mBoard.DimOffscreen(32, 0, 0, 128);
  mBoard.SetState(BoardState::SignFalling);
  mGlow = 0;
  mGlowStep = 1;
  mY = kStartY;
  mVelocity = 0;
  mBounces = kLandings - 1;
  mVeil = 0;
  mSwing = kStartSwing;
  if (MusicInterface* music = mBoard.App().Sound().MusicPlayer())
    music->FadeOutTrack(kLevelMusicTrack, true, kLevelMusicFade);
}

void GameOverSign::StartMusic() {
  MusicInterface* music = mBoard.App().Sound().MusicPlayer();
  if (music != nullptr && music->IsTrackPlaying(kGameOverTrack)) return;
  mBoard.App().PlayMusic(kGameOverTrack, false, true);
}

void GameOverSign::Update() {
  if (mBoard.Ending().LeftBoard()) return;  // the covered curtain stays covered for a while
  if (mBoard.State() == BoardState::GameOverPending) {
    if (--mDelay <= 0) StartFalling();
    return;
  }
  Pulse(mGlow, mGlowStep, 0, 255);
  if (mBoard.State() == BoardState::SignFalling) {
    mVeil = std::min(kFullVeil, mVeil + kVeilStep);
  } else if (mBoard.State() == BoardState::SignRising) {
    mVeil = std::max(0, mVeil - kVeilStep);
    if (mBoard.App().GetFadeState() == kFadeCovered) Leave();
  }
}

void GameOverSign::Move(float factor) {
  mSwing += factor;
  while (mSwing >= 360) mSwing -= 360;
  if (mBoard.State() == BoardState::SignFalling) {
    mY += factor * mVelocity;
    if (mVelocity < kMaxFallSpeed)
      mVelocity = std::min(kMaxFallSpeed, mVelocity + kFallAcceleration * factor);
    if (mY > kRestY) {
      mY = kRestY;
      mVelocity = kBounceSpeeds[std::clamp(mBounces, 0, kLandings - 1)];
      --mBounces;
      StartMusic();
      if (mBounces == -1) mBoard.SetState(BoardState::SignWaiting);
    }
  } else if (mBoard.State() == BoardState::SignRising) {
    mY += factor * mVelocity;
    mVelocity = std::max(kMaxRiseSpeed, mVelocity - kRiseAcceleration * factor);
    mY = std::min(mY, kRestY);
  }
}

void GameOverSign::Click() {
  if (mBoard.State() == BoardState::SignFalling) StartMusic();
  mBoard.SetState(BoardState::SignRising);
  if (mVelocity > 0) mVelocity = 0;
  mBoard.App().StartFadeOut(ScreenExitCode::None, mBoard.App().IsAccelerated3D(), 255);
}

void GameOverSign::Leave() {
  GameApp& app = mBoard.App();
  mBoard.Ending().DetachForScreenChange();
  app.BoardToHiscore();
  app.Cursors().UseCursorKind(CursorKind::Arrow);
  // The hiscore screen continues the game when it is left. Without one nothing would, and the
  // next board would start with no lives and end at its first lost ball.
  if (app.ScreenOf(ScreenKind::Hiscore) == nullptr) app.Players().ContinueAfterGameOver();
}

// ---- The board's steps ----

void Board::UpdateGameOver() { mSign.Update(); }
void Board::MoveGameOverSign(float factor) { mSign.Move(factor); }
void Board::GameOverSignClick() { mSign.Click(); }

}  // namespace Moss

// The board's input: clicks, Escape and the debug keys (the mouse's motion steers through
// BatSteering).
#include <algorithm>
#include <cstdlib>

#include "app/GameApp.h"
#include "app/frame/DebugOutput.h"
#include "framework/SoundInstance.h"
#include "framework/VirtualKeys.h"
#include "framework/WidgetManager.h"
#include "game/Board.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

constexpr int kEscape = 27;

}  // namespace

void Board::OnMouseDown(int /*x*/, int /*y*/, int /*clicks*/) {
  const int fade = mApp->GetFadeState();
  if (fade != 0 && fade != 8) return;
  if (mUnreadable.Found()) return;  // nothing to play: the board is on its way out

  switch (mState) {
    case BoardState::Intro: EndLevelIntro(); return;
    case BoardState::Playing: {
      // The bonus level's tip waits for its banner to settle; a click before that is ignored.
      if (IsBonusLevel() && !mApp->Players().GetHintShown(4) && BannerStillArriving()) return;
      FadeBanners();
      if (IsBonusLevel() && mLoopSound != nullptr && !mLoopSound->IsPlaying()) {
        mLoopSound->Start(true, false);
      }
      if (!mApp->BoardClicked()) mApp->NoteBoardClick();
      break;
    }
    case BoardState::LevelComplete:
    case BoardState::AreaComplete: mEnding.EndStateClick(); return;
    case BoardState::GameComplete: mEnding.EndStateClick(); break;
    case BoardState::SignFalling:
    case BoardState::SignWaiting: GameOverSignClick(); return;
    default: break;
  }

  const bool released = mBats.LaunchHeldBalls();
  if (!released && mBats[0].MainMode == BatModes::kUp &&
      mApp->Players().CurrentProfile().ChainCharges > 0 && ChainBallRidesBat()) {
    LaunchChainBall();
  }
}

void Board::OnKeyChar(int c) {
  if (mPause.Paused() || mUnreadable.Found()) return;
  if (c == kEscape) {
    // A held Escape that just closed the menu must not open it again with its repeats.
    const WidgetManager* widgets = Widget::Manager();
    if (widgets != nullptr && widgets->IsKeyRepeating(VK_ESCAPE)) return;
    if (mState < BoardState::GameComplete && mApp->GetFadeState() == 0) OpenInGameMenu();
    return;
  }
  if (IsReplayMode()) return;
  mDebugKeys.OnKeyChar(c);
}

bool Board::InPlay() const {
  return mState == BoardState::Playing || mState == BoardState::LevelBegun;
}

}  // namespace Moss

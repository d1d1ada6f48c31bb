// The board's fixed order of work in each update and each fractional update.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/GameApp.h"
#include "app/frame/DebugOutput.h"
#include "game/Board.h"
#include "game/BrickManager.h"

namespace Moss {

void Board::Tick() {
  Widget::Tick();
  // Without focus or while paused only the base widget ticks; clocks, counters and the world all
  // hold.
  if (!mApp->Messages().AppHasFocus() || mPause.Paused()) return;
  mTickCounter = (mTickCounter + 1) % 100;

  // This path returns early, so it must handle the fade result and ask for the repaint itself, or
  // a fade begun while the board stands still would not be followed up.
  if (TickStandingStill()) {
    mEnding.HandleFadeResult();
    RequestRepaint();
    return;
  }

  bool paused = false;
  mHelpTips.UpdateHelpTips(paused);
  if (paused) return;

  if (mAccelerated3D) mFireflies.Update();
  mPanel.UpdateClickHint();

  mBalls.RaiseSpeedIfFew(BricksLeft());

  mEnding.HandleFadeResult();
  UpdateBanners();
  UpdateEndStates();

  // UpdateBanners has already run in this update. The else keeps it to one of the two changes per
  // update.
  if (mState == BoardState::LevelComplete && EndBannersDone()) {
    mEnding.StartNextLevel();
  } else if (mState == BoardState::Intro && LevelIntroOver()) {
    BeginLevel();
  }

  mWater.UpdateHudClocks();
  mPanel.RollCounters();

  mBalls.UpdateSpeedEffect();

  UpdateWorld();

  // The world has been updated even while the resume freeze holds; only the ball-loss check waits.
  // TickFraction steps the same freeze before moving the balls.
  if (!mPause.StepResumeFreeze()) mBalls.CheckBallLoss();

  mSteering.SteerWithMouse();

  UpdateChainBall();
  UpdateScrollGauge();
  mTexts.FadeFloatingTexts();
  mBats.UpdateStickySmoke();
  mBalls.UpdateBallMode();
  if (IsLastLevel()) RevealPilePieces();
  RequestRepaint();
}

bool Board::TickStandingStill() {
  if (mUnreadable.Found()) {
    mUnreadable.Update();
    return true;
  }
  if (mEnding.Frozen()) return true;
  // The range test relies on the order of the BoardState values. Without 3-D the sign's states run
  // alone; with it the whole update goes on.
  if (!mAccelerated3D && mState >= BoardState::SignFalling && mState <= BoardState::SignRising) {
    UpdateGameOver();
    return true;
  }
  return false;
}

void Board::BeginLevel() {
  // Leaving Intro first keeps Tick from beginning the level again on the next update.
  mState = BoardState::LevelBegun;
  DeleteBanners();
  mBanners.SetSpeed(1.0f);
  int y1 = 400, y2 = 440;
  if (!mApp->BoardClicked()) {
    // Room under the banners for the first-click hint.
    y1 = 392;
    y2 = 432;
    mPanel.ShowClickHint();
  }
  const std::string caption =
      IsBonusLevel() ? mApp->Players().GetBonusLevelText() : mApp->Players().LevelCaption();
  ShowLevelBanners(" " + caption + " ", y1, y2);
}

void Board::TickFraction(float factor) {
  if (mPause.Paused() || mEnding.Frozen()) return;
  if (!mAccelerated3D && mState >= BoardState::SignFalling && mState <= BoardState::SignRising) {
    MoveGameOverSign(factor);
    return;
  }
  MoveWorld(factor);
  if (!mPause.StepResumeFreeze()) mBalls.MoveBalls(factor);
  mTexts.RiseFloatingTexts(factor);
  // Reached in these states only with 3-D drawing, or in states past SignRising: here the sign
  // moves along with the world, not instead of it.
  if (mState >= BoardState::SignFalling) MoveGameOverSign(factor);
}

}  // namespace Moss

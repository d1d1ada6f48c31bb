// The board's fixed order of work in each update and each fractional update.
#include "app/DebugOutput.h"
#include "app/GameApp.h"
#include "game/Board.h"
#include "game/BrickManager.h"
#include "game/Firefly.h"

namespace Moss {

void Board::Tick() {
  Widget::Tick();
  if (!App->AppHasFocus || PauseDepth > 0) return;
  TickCounter = (TickCounter + 1) % 100;

  if (Frozen) {
    HandleFadeResult();
    RequestRepaint();
    return;
  }
  if (!Accelerated3D && State >= BoardStates::kSignFalling && State <= BoardStates::kSignRising) {
    UpdateGameOver();
    HandleFadeResult();
    RequestRepaint();
    return;
  }

  bool paused = false;
  UpdateHelpTips(paused);
  if (paused) return;

  if (Accelerated3D) {
    for (Firefly* fly : Fireflies) {
      if (fly != nullptr) fly->Update();
    }
  }
  UpdateClickHint();

  if (!SpeedRaised && BricksLeft() < kSpeedRaiseBelow) {
    SpeedRaised = true;
    NormalSpeed = FastSpeed * 0.8f + NormalSpeed * 0.2f;
    for (Ball& ball : Balls) ball.TargetSpeed = NormalSpeed;
    DebugOutput("Ball speed increased\n");
  }

  HandleFadeResult();
  UpdateBanners();
  UpdateEndStates();

  if (State == BoardStates::kLevelComplete && EndBannersDone()) {
    StartNextLevel();
  } else if (State == BoardStates::kIntro && LevelIntroOver()) {
    State = BoardStates::kLevelBegun;
    ShowLevelBanners();
  }

  UpdateHudClocks();
  RollCounters();

  if (SpeedEffectTimer > 0 && --SpeedEffectTimer == 0) {
    for (Ball& ball : Balls) ball.TargetSpeed = NormalSpeed;
  }

  UpdateWorld();

  if (ResumeFreeze > 0) {
    if (--ResumeFreeze == 280) BurstAroundBalls();
  } else {
    CheckBallLoss();
  }

  SteerWithMouse();

  UpdateChainBall();
  UpdateScrollGauge();
  FadeFloatingTexts();
  UpdateStickySmoke();
  UpdateBallMode();
  if (IsLastLevel()) RevealPilePieces();
  RequestRepaint();
}

void Board::TickFraction(float factor) {
  if (PauseDepth > 0 || Frozen) return;
  if (!Accelerated3D && State >= BoardStates::kSignFalling && State <= BoardStates::kSignRising) {
    MoveGameOverSign(factor);
    return;
  }
  MoveWorld(factor);
  if (ResumeFreeze > 0) {
    if (--ResumeFreeze == 280) BurstAroundBalls();
  } else {
    MoveBalls(factor);
  }
  RiseFloatingTexts(factor);
  if (State >= BoardStates::kSignFalling) MoveGameOverSign(factor);
}

}  // namespace Moss

// Pausing the board and the freeze after a resume.
#include "game/PauseFreeze.h"

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "framework/DDImage.h"
#include "framework/Graphics.h"
#include "framework/SoundInstance.h"
#include "game/Board.h"
#include "game/BrickManager.h"
#include "game/SparkleRing.h"

namespace Moss {
namespace {

bool ShowsGameOverSign(BoardState state) {
  // Relies on the sign's states being consecutive in BoardState: anything declared between these
  // two counts as showing the sign.
  return state >= BoardState::SignFalling && state <= BoardState::SignRising;
}

}  // namespace

void PauseFreeze::SetPaused(bool pause) {
  Board& board = mBoard;
  GameApp& app = board.App();
  if (pause) {
    // Only the outermost pause draws, so nested pauses don't darken the picture again; when the
    // picture is skipped, the depth below still rises.
    if (mPauseDepth == 0 && !ShowsGameOverSign(board.State()) &&
        (app.Window().WindowedNow() || app.Messages().AppActive()) &&
        board.OffscreenGraphics() != nullptr) {
      board.DrawStillPicture();
      Graphics& g = *board.OffscreenGraphics();
      g.ClipToTarget();
      g.UsePenColor(Color(0, 0, 0, kPausedVeilAlpha));
      g.PaintBox(0, 0, board.OffscreenImage()->Width(), board.OffscreenImage()->Height());
      // The veil's colour would otherwise stay set on the shared off-screen graphics and tint
      // later pen drawing.
      g.UsePenColor(Color::White());
      board.RequestRepaint();
    }
    ++mPauseDepth;
    if (board.LoopSound() != nullptr) {
      mLoopSoundWasSounding = board.LoopSound()->IsPlaying();
      if (mLoopSoundWasSounding) board.LoopSound()->Halt();
    }
    app.Cursors().UseCursorKind(CursorKind::Arrow);
    board.Steering().HoldCursor(false);  // dialogs over the board need the pointer
    return;
  }

  // With two pauses open, the first resume drops the depth to 1 and stops here; the second reaches
  // 0 and goes on.
  if (--mPauseDepth > 0) return;
  mPauseDepth = 0;
  if (!ShowsGameOverSign(board.State())) {
    // The veil was painted into the off-screen image itself, so that image must be drawn anew.
    board.RedrawOffscreen();
    board.World().InvalidateStaticBricks();
  }
  if (board.IsBonusLevel() && board.LoopSound() != nullptr && mLoopSoundWasSounding)
    board.LoopSound()->Start(true, false);
  app.Cursors().UseCursorKind(CursorKind::None);
  board.Steering().HoldCursor(true);
  bool ballInFlight = false;
  for (Ball& ball : board.Balls()) {
    ball.Speed = kResumeSpeed;  // each eases back to its target speed
    ballInFlight = ballInFlight || (ball.Active && ball.OnBat == 0);
  }
  // Resuming again during a freeze restarts the full count.
  if (ballInFlight) mResumeFreeze = kResumeFreeze;
}

bool PauseFreeze::StepResumeFreeze() {
  if (mResumeFreeze <= 0) return false;
  // From 300, the 20th call reaches 280 and bursts; the 300th still returns true, the 301st false.
  if (--mResumeFreeze == kBurstAt) BurstAroundBalls();
  return true;
}

void PauseFreeze::BurstAroundBalls() {
  for (const Ball& ball : mBoard.Balls()) {
    if (!ball.Active || ball.OnBat != 0) continue;
    AddSparkleRing(mBoard.World(), mBoard.Assets().FairyImages.Particle, ball.X, ball.Y, 16);
  }
}

}  // namespace Moss

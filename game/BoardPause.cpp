// Pausing and resuming the board (with the still, dimmed picture and the freeze after a resume),
// the static background in the off-screen image, and the frozen picture under the game-over sign.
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

constexpr int kPausedVeilAlpha = 72;
constexpr float kResumeSpeed = 0.0001f;

bool ShowsGameOverSign(BoardState state) {
  return state >= BoardState::SignFalling && state <= BoardState::SignRising;
}

}  // namespace

void Board::OnAttached(WidgetManager* manager) {
  Widget::OnAttached(manager);
  App->UseCursorKind(CursorKind::None);
  App->StartFadeIn(ScreenExitCode::None, App->IsAccelerated3D(), 255);
}

void Board::SetPaused(bool pause) {
  if (pause) {
    if (PauseDepth == 0 && !ShowsGameOverSign(State) && (App->WindowedNow || App->Messages().AppActive()) &&
        OffscreenGraphics != nullptr) {
      DrawingStill = true;
      Render(*OffscreenGraphics);
      DrawingStill = false;
      OffscreenGraphics->ClipToTarget();
      OffscreenGraphics->UsePenColor(Color(0, 0, 0, kPausedVeilAlpha));
      OffscreenGraphics->PaintBox(0, 0, OffscreenImage->Width(), OffscreenImage->Height());
      OffscreenGraphics->UsePenColor(Color::White());
      RequestRepaint();
    }
    ++PauseDepth;
    if (LoopSound != nullptr) {
      LoopSoundWasSounding = LoopSound->IsPlaying();
      if (LoopSoundWasSounding) LoopSound->Halt();
    }
    App->UseCursorKind(CursorKind::Arrow);
    HoldCursor(false);  // dialogs over the board need the pointer
    return;
  }

  if (--PauseDepth > 0) return;
  PauseDepth = 0;
  if (!ShowsGameOverSign(State)) {
    RedrawOffscreen();
    if (Manager != nullptr) Manager->InvalidateStaticBricks();
  }
  if (IsBonusLevel() && LoopSound != nullptr && LoopSoundWasSounding) LoopSound->Start(true, false);
  App->UseCursorKind(CursorKind::None);
  HoldCursor(true);
  bool ballInFlight = false;
  for (Ball& ball : Balls) {
    ball.Speed = kResumeSpeed;  // each eases back to its target speed
    ballInFlight = ballInFlight || (ball.Active && ball.OnBat == 0);
  }
  if (ballInFlight) ResumeFreeze = kResumeFreeze;
}

void Board::BurstAroundBalls() {
  for (const Ball& ball : Balls) {
    if (!ball.Active || ball.OnBat != 0) continue;
    AddSparkleRing(*Manager, Assets().FairyImages.Particle, ball.X, ball.Y, 16);
  }
}

void Board::RedrawOffscreen() {
  const BoardImageSet& boardImages = Assets().BoardImages;
  if (OffscreenGraphics == nullptr) return;
  Graphics& g = *OffscreenGraphics;
  g.ClipToTarget();
  g.UsePenColor(Color(0, 0, 0));
  g.PaintBox(0, 0, 800, 600);
  g.UsePenColor(Color::White());
  if (BackgroundImage != nullptr) g.BlitAt(BackgroundImage, 8, 0);
  if (const Image* left = boardImages.FrameLeft) g.BlitPartAt(left, 0, 0, Rect(0, 0, 16, 539));
  if (const Image* right = boardImages.FrameRight) {
    g.BlitPartAt(right, 656, 0, Rect(0, 0, 144, 539));
    g.BlitPartAt(right, 664, 539, Rect(8, 539, 136, 61));
  }
  if (boardImages.FrameTop != nullptr) g.BlitAt(boardImages.FrameTop, 16, 0);
}

void Board::SyncRendererMode() {
  Accelerated3D = App->IsAccelerated3D();
  RedrawOffscreen();
  if (!Accelerated3D && Manager != nullptr) Manager->InvalidateStaticBricks();
}

void Board::DimOffscreen(int r, int g, int b, int a) {
  if (Accelerated3D || OffscreenGraphics == nullptr) return;
  RedrawOffscreen();
  // Drawn as the 3-D path does, every brick directly, so the layer's state does not matter.
  Accelerated3D = true;
  DrawingStill = true;
  Render(*OffscreenGraphics);
  DrawingStill = false;
  Accelerated3D = false;
  OffscreenGraphics->ClipToTarget();
  OffscreenGraphics->UsePenColor(Color(r, g, b, a));
  OffscreenGraphics->PaintBox(16, 16, 640, 584);
  OffscreenGraphics->UsePenColor(Color::White());
}

}  // namespace Moss

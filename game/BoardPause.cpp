// The board's still picture, the static background in the off-screen image, and the frozen picture
// under the game-over sign; pausing itself is PauseFreeze's.
#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "framework/DDImage.h"
#include "framework/Graphics.h"
#include "game/Board.h"
#include "game/BrickManager.h"

namespace Moss {

void Board::OnAttached(WidgetManager* manager) {
  Widget::OnAttached(manager);
  mApp->Cursors().UseCursorKind(CursorKind::None);
  mApp->StartFadeIn(ScreenExitCode::None, mApp->IsAccelerated3D(), 255);
}

void Board::SetPaused(bool pause) { mPause.SetPaused(pause); }

void Board::DrawStillPicture() {
  mDrawingStill = true;
  Render(*mOffscreenGraphics);
  mDrawingStill = false;
}

void Board::SetBackground(DDImage* picture) {
  delete mBackgroundImage;
  mBackgroundImage = picture;
}

void Board::RedrawOffscreen() {
  const BoardImageSet& boardImages = Assets().BoardImages;
  if (mOffscreenGraphics == nullptr) return;
  Graphics& g = *mOffscreenGraphics;
  g.ClipToTarget();
  g.UsePenColor(Color(0, 0, 0));
  g.PaintBox(0, 0, 800, 600);
  g.UsePenColor(Color::White());
  if (mBackgroundImage != nullptr) g.BlitAt(mBackgroundImage, 8, 0);
  if (const Image* left = boardImages.FrameLeft) g.BlitPartAt(left, 0, 0, Rect(0, 0, 16, 539));
  if (const Image* right = boardImages.FrameRight) {
    g.BlitPartAt(right, 656, 0, Rect(0, 0, 144, 539));
    g.BlitPartAt(right, 664, 539, Rect(8, 539, 136, 61));
  }
  if (boardImages.FrameTop != nullptr) g.BlitAt(boardImages.FrameTop, 16, 0);
}

void Board::SyncRendererMode() {
  mAccelerated3D = mApp->IsAccelerated3D();
  RedrawOffscreen();
  if (!mAccelerated3D && mManager != nullptr) mManager->InvalidateStaticBricks();
}

void Board::DimOffscreen(int r, int g, int b, int a) {
  if (mAccelerated3D || mOffscreenGraphics == nullptr) return;
  RedrawOffscreen();
  // Drawn as the 3-D path does, every brick directly, so the layer's state does not matter.
  mAccelerated3D = true;
  DrawStillPicture();
  mAccelerated3D = false;
  mOffscreenGraphics->ClipToTarget();
  mOffscreenGraphics->UsePenColor(Color(r, g, b, a));
  mOffscreenGraphics->PaintBox(16, 16, 640, 584);
  mOffscreenGraphics->UsePenColor(Color::White());
}

}  // namespace Moss

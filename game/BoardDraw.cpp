// The board's picture in its fixed order: the off-screen background, the panel, the level's
// world, the water, balls, bats, texts, the signs and banners, the frame and the caption.
#include <algorithm>
#include <cmath>

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "framework/DDImage.h"
#include "framework/Graphics.h"
#include "framework/ImageFont.h"
#include "game/Board.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

constexpr Color kCaptionColor(170, 150, 130);
constexpr float kPi = 3.14159265f;

void Blit(Graphics& g, const Image* image, int x, int y) {
  if (image != nullptr) g.BlitAt(image, x, y);
}

// The off-screen picture under everything: only what changed since the last frame is copied.
void CopyOffscreen(Graphics& g, MirrorCopy& copy, const DDImage* image) {
  if (image != nullptr) copy.Draw(g, *image, 0, 0);
}

// A box of the screen, replacing the clip rather than narrowing it.
void ClipTo(Graphics& g, int x, int y, int w, int h) {
  // The reset has to come first because ClipToBox narrows the clip in force. Going from the
  // field's box, x 16 to 656, to the bats' box, x 8 to 664, would otherwise lose 8 pixels on each
  // side.
  g.ClipToTarget();
  g.ClipToBox(x, y, w, h);
}

}  // namespace

bool Board::PaintsOpaque() const {
  return !mDrawingStill && mOffscreenImage != nullptr && mOffscreenImage->IsOpaque();
}

bool Board::DrawnStill(Graphics& g) {
  // A still picture is drawn into the off-screen image itself, over the background already there.
  if (mDrawingStill) return false;
  if (mPause.Paused()) {
    CopyOffscreen(g, mOffscreenCopy, mOffscreenImage);
    return true;
  }
  g.ClipToTarget();
  if (mApp->IsAccelerated3D() != mAccelerated3D) SyncRendererMode();
  if (!IsReplayMode() && !mAccelerated3D && mState >= BoardState::SignFalling) {
    CopyOffscreen(g, mOffscreenCopy, mOffscreenImage);
    DrawGameOverSign(g);
    g.ClipToTarget();
    return true;
  }
  return false;
}

void Board::Render(Graphics& g) {
  if (DrawnStill(g)) return;
  g.ClipToTarget();
  if (!mManager->IntroRunning() && !mAccelerated3D && mOffscreenGraphics != nullptr) {
    mManager->RedrawDirtyBricks(*mOffscreenGraphics, mBackgroundImage);
  }
  // The screen is put back from the off-screen picture with the panel on it, kept, and on the
  // full-effects path with the standing bricks on it too; a still picture is drawn over the
  // off-screen picture already there.
  const MemoryImage* kept = mDrawingStill || mOffscreenImage == nullptr
                                ? nullptr
                                : mKeptPanel.Update(g, *mOffscreenImage);
  const bool piles =
      mState >= BoardState::GameComplete && mState <= BoardState::LeavingForCompletedMap;
  const bool bricksKept = kept != nullptr && mAccelerated3D && !mManager->IntroRunning() && !piles;
  if (bricksKept) {
    mBeforeBricks.reserve(BoardFireflies::kFireflies);
    mBeforeBricks.clear();
    mFireflies.AddBoxes(mBeforeBricks);
    kept = &mKeptBricks.Update(*kept, *mManager, mBeforeBricks);
  }
  if (kept != nullptr) {
    mOffscreenCopy.Draw(g, *kept, 0, 0);
  } else {
    if (!mDrawingStill) CopyOffscreen(g, mOffscreenCopy, mOffscreenImage);
    mPanel.DrawHud(g);
    mPanel.DrawScrollGauge(g);
  }
  if (piles) DrawPiles(g);

  ClipTo(g, 16, 16, 640, 600);
  if (mAccelerated3D) mFireflies.Draw(g);
  mManager->Draw(g, mAccelerated3D, bricksKept ? &mKeptBricks.Kept() : nullptr);
  if (IsLastLevel()) DrawPileFliers(g);

  ClipTo(g, 0, 16, 800, 600);
  mManager->DrawParticles(g);
  // The chain ball flies over the panel's frame on its way to and from the dock; on the field it
  // stays inside the frame's top.
  if (mChain.State() <= ChainState::FlyingBack) DrawChainBall(g);
  ClipTo(g, 16, 16, 784, 584);
  if (mChain.State() > ChainState::FlyingBack) DrawChainBall(g);

  ClipTo(g, 16, 16, 640, 600);
  mWater.DrawWater(g, false);
  mBalls.DrawBalls(g);
  ClipTo(g, 8, 16, 656, 600);
  mBats.DrawBats(g);
  ClipTo(g, 16, 16, 640, 600);
  mTexts.DrawFloatingTexts(g);
  mWater.DrawWater(g, true);

  if (mState >= BoardState::SignFalling && mState <= BoardState::SignRising) {
    DrawGameOverSign(g);
  } else if (mState >= BoardState::AreaComplete && mState <= BoardState::LeavingForCompletedMap) {
    DrawBannerFairies(g);
  }
  mBanners.Draw(g);

  mPanel.DrawClickHint(g);
  DrawFrameFront(g);
  mApp->DrawFade(g);
}

void Board::DrawFrameFront(Graphics& g) {
  const BoardImageSet& boardImages = Assets().BoardImages;
  const GameFonts& fonts = Assets().Fonts;
  Blit(g, boardImages.FrameTopScroll, 228, 16);

  g.ClipToTarget();
  if (boardImages.FrameLeft != nullptr)
    g.BlitPartAt(boardImages.FrameLeft, 0, 539, Rect(0, 539, 16, 61));
  if (boardImages.FrameRight != nullptr)
    g.BlitPartAt(boardImages.FrameRight, 656, 539, Rect(0, 539, 8, 61));
  if (fonts.LabelFont != nullptr) {
    g.UseFont(fonts.LabelFont);
    g.UsePenColor(kCaptionColor);
    const bool bonus = IsBonusLevel();
    const std::string caption =
        bonus ? mApp->Players().GetBonusLevelText() : mApp->Players().LevelCaption();
    g.PrintAligned(caption, 256, 13, 158, 0);
    g.UsePenColor(Color::White());
  }
}

void Board::DrawGameOverSign(Graphics& g) {
  const BoardImageSet& boardImages = Assets().BoardImages;
  ClipTo(g, 16, 16, 640, 584);
  if (mAccelerated3D) {
    g.UsePenColor(Color(32, 0, 0, std::clamp(mSign.Veil(), 0, 255)));
    g.PaintBox(16, 16, 640, 584);
    g.UsePenColor(Color::White());
  }
  const Image* sign = boardImages.GameOver;
  if (sign != nullptr) {
    const float s = std::sin(mSign.Swing() * kPi / 180);
    const float x = static_cast<float>(342 - sign->Width() / 2) +
                    mSign.Y() * std::cos((90 + 10 * s) * kPi / 180);
    const float y = mSign.Y() * std::sin((90 + 20 * s) * kPi / 180);
    auto put = [&](const Image* image, float px, float py) {
      if (image == nullptr) return;
      if (mAccelerated3D) {
        g.BlitAtSubpixel(image, px, py);
      } else {
        g.BlitAt(image, static_cast<int>(px), static_cast<int>(py));
      }
    };
    put(boardImages.GameOverLeftChain, x + 40, y - 220);
    put(boardImages.GameOverRightChain, x + 340, y - 220);
    put(sign, x, y);
    g.UseBlendMode(kBlendAdditive);
    g.TintImagesWithPen(true);
    const int glow = std::clamp(mSign.Glow(), 0, 255);
    g.UsePenColor(Color(glow, glow, glow));
    put(boardImages.GameOverGlow, x + 44, y + 37);
    g.TintImagesWithPen(false);
    g.UseBlendMode(kBlendNormal);
    g.UsePenColor(Color::White());
  }
  if (!mAccelerated3D) Blit(g, boardImages.FrameTopScroll, 228, 16);
}

void Board::DrawChainBall(Graphics& g) { mChain.Draw(g); }

}  // namespace Moss

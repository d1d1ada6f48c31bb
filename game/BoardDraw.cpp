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
  g.ClipToTarget();
  g.ClipToBox(x, y, w, h);
}

void DrawCel(Graphics& g, const Image* sheet, int cel, int size, float left, float top) {
  if (sheet == nullptr) return;
  const Rect source(size * cel, 0, size, size);
  // Balls sit at sub-pixel positions: the unturned, unscaled form of the smooth blit.
  g.BlitRotatedScaled(sheet, left + static_cast<float>(size) / 2,
                      top + static_cast<float>(size) / 2, source, static_cast<float>(size) / 2,
                      static_cast<float>(size) / 2, 0, 1);
}

}  // namespace

bool Board::PaintsOpaque() const {
  return !mDrawingStill && mOffscreenImage != nullptr && mOffscreenImage->IsOpaque();
}

void Board::Render(Graphics& g) {
  const BoardImageSet& boardImages = Assets().BoardImages;
  const GameFonts& fonts = Assets().Fonts;
  // A still picture is drawn into the off-screen image itself, over the background already there.
  if (!mDrawingStill) {
    if (mPause.Paused()) {
      CopyOffscreen(g, mOffscreenCopy, mOffscreenImage);
      return;
    }
    g.ClipToTarget();
    if (mApp->IsAccelerated3D() != mAccelerated3D) SyncRendererMode();
    if (!IsReplayMode() && !mAccelerated3D && mState >= BoardState::SignFalling) {
      CopyOffscreen(g, mOffscreenCopy, mOffscreenImage);
      DrawGameOverSign(g);
      g.ClipToTarget();
      return;
    }
  }
  g.ClipToTarget();
  if (!mManager->IntroRunning() && !mAccelerated3D && mOffscreenGraphics != nullptr) {
    mManager->RedrawDirtyBricks(*mOffscreenGraphics, mBackgroundImage);
  }
  if (!mDrawingStill) CopyOffscreen(g, mOffscreenCopy, mOffscreenImage);
  mPanel.DrawHud(g);
  mPanel.DrawScrollGauge(g);
  if (mState >= BoardState::GameComplete && mState <= BoardState::LeavingForCompletedMap)
    DrawPiles(g);

  ClipTo(g, 16, 16, 640, 600);
  if (mAccelerated3D) mFireflies.Draw(g);
  mManager->Draw(g, mAccelerated3D);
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
  DrawBalls(g);
  ClipTo(g, 8, 16, 656, 600);
  DrawBats(g);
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
        bonus ? mApp->Players.GetBonusLevelText() : mApp->Players.LevelCaption();
    g.PrintAligned(caption, 256, 13, 158, 0);
    g.UsePenColor(Color::White());
  }
  mApp->DrawFade(g);
}

void Board::DrawBalls(Graphics& g) {
  const BoardImageSet& boardImages = Assets().BoardImages;
  const WitchImageSet& witchImages = Assets().WitchImages;
  const AngleTables& angles = GameAssets::Angles;
  const Image* plain = boardImages.Ball;
  const Image* strong = boardImages.StrongBall;
  for (const Ball& ball : mBalls) {
    ClipTo(g, 8, 16, 656, 600);
    if (!ball.Active) continue;
    const int cel = static_cast<int>(ball.Spin);
    const float x = ball.X;
    float y = ball.Y;
    if (ball.OnBat > 0 && ball.OnBat <= kBats) y += 2 * angles.Sin[mBats[ball.OnBat - 1].Bob % 360];
    const int v = mPanel.ModeGlow();
    const bool modeRuns = mBalls.BallModeTimer() > 0;

    if (ball.Power <= 0) {
      g.UseBlendMode(kBlendAdditive);
      if (witchImages.Spark != nullptr) {
        g.BlitFrame(witchImages.Spark, static_cast<int>(x - 16), static_cast<int>(y - 16),
                    ball.WeakFrame, 1);
      }
      g.UseBlendMode(kBlendNormal);
      g.TintImagesWithPen(true);
      g.UsePenColor(Color(255, 255, 255, 255 - v));
      DrawCel(g, plain, cel, 18, x - 9, y - 9);
      g.TintImagesWithPen(false);
    } else if (ball.Power == 1) {
      if (modeRuns && mBalls.ActiveBallMode() == BallMode::Wacky) {
        DrawCel(g, boardImages.WackyBall, cel, 18, x - 9, y - 9);
        g.UseBlendMode(kBlendAdditive);
        g.TintImagesWithPen(true);
        g.UsePenColor(Color(v, v, v));
        if (boardImages.RedGlow != nullptr)
          g.BlitAtSubpixel(boardImages.RedGlow, x - 16.5f, y - 16.5f);
      } else if (modeRuns && mBalls.ActiveBallMode() == BallMode::Magnetic) {
        DrawCel(g, plain, cel, 18, x - 9, y - 9);
        g.UseBlendMode(kBlendAdditive);
        g.TintImagesWithPen(true);
        g.UsePenColor(Color(255, 255, 255, std::clamp(ball.MagnetGlow, 0, 255)));
        if (boardImages.BlueGlow != nullptr) g.BlitAtSubpixel(boardImages.BlueGlow, x - 17, y - 17);
      } else if (ball.Charges > 0) {
        DrawCel(g, strong, cel, 20, x - 10, y - 10);
      } else {
        DrawCel(g, plain, cel, 18, x - 9, y - 9);
      }
    } else {
      DrawCel(g, strong, cel, 20, x - 10, y - 10);
      if (ball.Power == BallPower::kFire && boardImages.ChainBallLight != nullptr) {
        g.UseBlendMode(kBlendAdditive);
        g.BlitFrame(boardImages.ChainBallLight, static_cast<int>(x - 24), static_cast<int>(y - 24),
                    mChain.LightFrame(), 0);
      } else if (ball.Power == BallPower::kFireHolder && boardImages.RedGlow != nullptr) {
        g.UseBlendMode(kBlendAdditive);
        g.TintImagesWithPen(true);
        g.UsePenColor(Color(v, v, v));
        g.BlitAtSubpixel(boardImages.RedGlow, x - 16, y - 16);
      }
    }
    g.UseBlendMode(kBlendNormal);
    g.TintImagesWithPen(false);
    g.UsePenColor(Color::White());

    if (ball.Charges > 0) {
      ClipTo(g, 16, 16, 640, 584);
      g.UseBlendMode(kBlendAdditive);
      g.TintImagesWithPen(true);
      g.UsePenColor(Color(v, v, v));
      if (boardImages.RedGlow != nullptr) g.BlitAtSubpixel(boardImages.RedGlow, x - 16, y - 16);
      g.TintImagesWithPen(false);
      g.UseBlendMode(kBlendNormal);
      g.UsePenColor(Color::White());
      for (int k = 0; k < ball.Charges && k < Ball::kMaxCharges; ++k) {
        const int a = ((ball.ChargeAngles[k] % 360) + 360) % 360;
        if (boardImages.Explosives == nullptr) break;
        g.BlitFrame(boardImages.Explosives, static_cast<int>(x + 20 * angles.Cos[a] - 4),
                    static_cast<int>(y + 20 * angles.Sin[a] - 4), ball.ChargeFrames[k], 0);
      }
    }
    if (ball.KickGlow > 0 && ball.Power != BallPower::kFire) {
      g.TintImagesWithPen(true);
      g.UsePenColor(Color(255, 255, 255, std::min(ball.KickGlow, 255)));
      DrawCel(g, strong, cel, 20, x - 10, y - 10);
      g.TintImagesWithPen(false);
      g.UsePenColor(Color::White());
    }
  }
}

void Board::DrawBats(Graphics& g) {
  const BoardImageSet& boardImages = Assets().BoardImages;
  const AngleTables& angles = GameAssets::Angles;
  const bool tinted = mBats.Tinted();
  if (tinted) {
    g.TintImagesWithPen(true);
    g.UsePenColor(Color(mBats.Tint(0), mBats.Tint(1), mBats.Tint(2)));
  }
  const Bat& main = mBats[0];
  if (boardImages.Bat != nullptr) {
    const int row = main.WobbleLength > 0 ? main.WobbleFrames[main.WobbleIndex] : Bat::kRestCel;
    g.BlitPartAt(boardImages.Bat, static_cast<int>(main.X - main.Half),
                 static_cast<int>(main.Y - 8 + 2 * angles.Sin[main.Bob % 360]),
                 Rect(0, 38 * row, 128, 38));
  }
  for (int b = 1; b < kBats; ++b) {
    const Bat& bat = mBats[b];
    if (!bat.Active || boardImages.ExtraBat == nullptr) continue;
    const int column = bat.WobbleLength > 0 ? bat.WobbleFrames[bat.WobbleIndex] : Bat::kRestCel;
    g.BlitPartAt(boardImages.ExtraBat, static_cast<int>(bat.X - bat.Half),
                 static_cast<int>(bat.Y - 6 + 2 * angles.Sin[bat.Bob % 360]),
                 Rect(48 * column, 0, 48, 34));
  }
  if (tinted) {
    g.TintImagesWithPen(false);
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

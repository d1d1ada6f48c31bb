// The balls' picture: each ball by its power and the running mode, its charges and its kick glow.
#include <algorithm>

#include "app/assets/GameAssets.h"
#include "framework/Graphics.h"
#include "game/Board.h"
#include "game/BoardBalls.h"

namespace Moss {
namespace {

// A box of the screen, replacing the clip rather than narrowing it.
void ClipTo(Graphics& g, int x, int y, int w, int h) {
  g.ClipToTarget();
  g.ClipToBox(x, y, w, h);
}

// left and top give the cel's corner while the blit takes its centre, hence the half size added:
// an 18-pixel cel at left 91 is centred on 100.
void DrawCel(Graphics& g, const Image* sheet, int cel, int size, float left, float top) {
  if (sheet == nullptr) return;
  const Rect source(size * cel, 0, size, size);
  // Balls sit at sub-pixel positions: the unturned, unscaled form of the smooth blit.
  g.BlitRotatedScaled(sheet, left + static_cast<float>(size) / 2,
                      top + static_cast<float>(size) / 2, source, static_cast<float>(size) / 2,
                      static_cast<float>(size) / 2, 0, 1);
}

}  // namespace

// Power picks the ball's picture first, then the mode and the charges do so for a ball of power 1;
// charges and kick glow are laid over it last. Blend mode, tint and pen are put back to normal
// between the layers, as each layer sets only what it needs.
void BoardBalls::DrawBalls(Graphics& g) const {
  const BoardImageSet& boardImages = mBoard.Assets().BoardImages;
  const WitchImageSet& witchImages = mBoard.Assets().WitchImages;
  const AngleTables& angles = GameAssets::Angles;
  const Image* plain = boardImages.Ball;
  const Image* strong = boardImages.StrongBall;
  for (const Ball& ball : mBalls) {
    // Set again for each ball because the charges of the one before may have left the clip at the
    // smaller box.
    ClipTo(g, 8, 16, 656, 600);
    if (!ball.Active) continue;
    const int cel = static_cast<int>(ball.Spin);
    const float x = ball.X;
    float y = ball.Y;
    // OnBat holds the bat's index plus one. A held ball rises and sinks with the bat's bob, by up
    // to 2 pixels, in the picture only; ball.Y stays.
    if (ball.OnBat > 0 && ball.OnBat <= Board::kBats)
      y += 2 * angles.Sin[mBoard.Bats()[ball.OnBat - 1].Bob % 360];
    const int v = mBoard.Panel().ModeGlow();
    const bool modeRuns = mBallModeTimer > 0;

    if (ball.Power <= 0) {
      g.UseBlendMode(kBlendAdditive);
      if (witchImages.Spark != nullptr) {
        g.BlitFrame(witchImages.Spark, static_cast<int>(x - 16), static_cast<int>(y - 16),
                    ball.WeakFrame, 1);
      }
      g.UseBlendMode(kBlendNormal);
      g.TintImagesWithPen(true);
      // The ball fades as v grows, letting the spark behind it show through: v = 200 leaves an
      // alpha of 55.
      g.UsePenColor(Color(255, 255, 255, 255 - v));
      DrawCel(g, plain, cel, 18, x - 9, y - 9);
      g.TintImagesWithPen(false);
    } else if (ball.Power == 1) {
      // The mode looks are tested before the charges, so a charged ball shows the strong picture
      // here only while neither Wacky nor Magnetic runs.
      if (modeRuns && mActiveBallMode == BallMode::Wacky) {
        DrawCel(g, boardImages.WackyBall, cel, 18, x - 9, y - 9);
        g.UseBlendMode(kBlendAdditive);
        g.TintImagesWithPen(true);
        g.UsePenColor(Color(v, v, v));
        if (boardImages.RedGlow != nullptr)
          g.BlitAtSubpixel(boardImages.RedGlow, x - 16.5f, y - 16.5f);
      } else if (modeRuns && mActiveBallMode == BallMode::Magnetic) {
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
                    mBoard.Chain().LightFrame(), 0);
      } else if (ball.Power == BallPower::kFireHolder && boardImages.RedGlow != nullptr) {
        g.UseBlendMode(kBlendAdditive);
        g.TintImagesWithPen(true);
        g.UsePenColor(Color(v, v, v));
        g.BlitAtSubpixel(boardImages.RedGlow, x - 16, y - 16);
      }
    }
    // The branches above can leave additive blending or a tinted pen behind, which would colour
    // the next layers.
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
        // The double modulo brings a negative angle into the table: -30 becomes 330.
        const int a = ((ball.ChargeAngles[k] % 360) + 360) % 360;
        if (boardImages.Explosives == nullptr) break;
        g.BlitFrame(boardImages.Explosives, static_cast<int>(x + 20 * angles.Cos[a] - 4),
                    static_cast<int>(y + 20 * angles.Sin[a] - 4), ball.ChargeFrames[k], 0);
      }
    }
    // The strong picture fades out over the ball's own; a glow above 255 draws at full alpha until
    // it drops below.
    if (ball.KickGlow > 0 && ball.Power != BallPower::kFire) {
      g.TintImagesWithPen(true);
      g.UsePenColor(Color(255, 255, 255, std::min(ball.KickGlow, 255)));
      DrawCel(g, strong, cel, 20, x - 10, y - 10);
      g.TintImagesWithPen(false);
      g.UsePenColor(Color::White());
    }
  }
}

}  // namespace Moss

// Drawing a holder by its look, with its glow, swing and lights.
#include <cmath>

#include "app/assets/GameAssets.h"
#include "framework/ClampToInt.h"
#include "framework/Graphics.h"
#include "game/BonusHolder.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

// Multiplying by this turns degrees into the radians that std::sin and std::cos take.
constexpr float kDegrees = 3.14159265f / 180;
// The swing cel of each of the 36 animation frames of the hanging things.
constexpr int kSwing[36] = {6, 5, 4, 3, 2,  2,  1,  1,  0,  0,  0,  1,  1,  2,  2,  3, 4, 5,
                            6, 7, 8, 9, 10, 10, 11, 11, 12, 12, 12, 11, 11, 10, 10, 9, 8, 7};
// The poison mushroom's twelve frames into its three pictures.
constexpr int kPoisonFrame[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 1};

// The double modulo brings a negative frame into 0 to 35 as well: -1 becomes 35 and gives cel 7.
// Results run from 0 to 12, and 6 is the thing hanging straight down.
int SwingCel(int frame) { return kSwing[((frame % 36) + 36) % 36]; }

void Plain(Graphics& g, const Image* picture, int x, int y) {
  if (picture != nullptr) g.BlitAt(picture, x, y);
}

// Draws a light additively at a sub-pixel place. The pen counts only when tinted is true.
// Blending, tinting and pen are put back afterwards, because the plain pictures drawn next rely on
// normal blending without a tint.
void Lit(Graphics& g, const Image* picture, float x, float y, const Color& pen, bool tinted) {
  if (picture == nullptr) return;
  g.UseBlendMode(kBlendAdditive);
  g.TintImagesWithPen(tinted);
  if (tinted) g.UsePenColor(pen);
  g.BlitAtSubpixel(picture, x, y);
  g.TintImagesWithPen(false);
  g.UseBlendMode(kBlendNormal);
  g.UsePenColor(Color::White());
}

}  // namespace

// Look picks the pictures. Most are drawn at whole pixels, while the pot glows and lamp lights use
// the unrounded X and Y. A missing picture is skipped on its own, and each tinted step restores
// the pen to white.
void BonusHolder::Draw(Graphics& g) const {
  const BonusImageSet& images = Manager()->Assets().BonusImages;
  const int ix = ClampToInt(X), iy = ClampToInt(Y);
  const Color glow(Glow, Glow, Glow);
  switch (Look) {
    case HolderLooks::kPot:
    case HolderLooks::kHangingPot:
      // A hanging pot that has begun to fall is drawn as a standing one, matching the size that
      // UpdateFalling gives it.
      if (Look == HolderLooks::kPot || Falling) {
        if (images.PotGlow != nullptr) {
          g.TintImagesWithPen(true);
          g.UsePenColor(glow);
          g.BlitAtSubpixel(images.PotGlow, X - 2, Y - 16);
          g.TintImagesWithPen(false);
          g.UsePenColor(Color::White());
        }
        if (images.Pot != nullptr) g.BlitFrame(images.Pot, ix, iy, PotColour, Falling ? 1 : 0);
      } else {
        const int k = SwingCel(Frame);
        // Each cel is three quarters of a degree: cel 0 gives 4.5 degrees, cel 6 gives 0 and cel
        // 12 gives -4.5.
        const float a = static_cast<float>(6 - k) * 0.75f * kDegrees;
        if (images.PotGlow != nullptr) {
          g.TintImagesWithPen(true);
          g.UsePenColor(glow);
          // The glow swings on an arm of 24 pixels so that it stays on the pot. At cel 6 the two
          // 24s cancel and it lies at (X - 1, Y); at cel 0 it moves almost 2 pixels further left.
          g.BlitAtSubpixel(images.PotGlow, X - 24 * std::sin(a) - 1, Y + 24 * std::cos(a) - 24);
          g.TintImagesWithPen(false);
          g.UsePenColor(Color::White());
        }
        if (images.HangingPot != nullptr) g.BlitFrame(images.HangingPot, ix, iy, k, PotColour);
      }
      break;
    case HolderLooks::kFairyBubble:
      Plain(g, images.FairyBubble, ix, iy);
      if (images.FairyBubbleGlow != nullptr) {
        g.UseBlendMode(kBlendAdditive);
        g.TintImagesWithPen(true);
        // Halving the blue makes the glow yellowish: a Glow of 200 gives (200, 200, 100).
        g.UsePenColor(Color(Glow, Glow, Glow / 2));
        g.BlitAt(images.FairyBubbleGlow, ix, iy);
        g.TintImagesWithPen(false);
        g.UseBlendMode(kBlendNormal);
        g.UsePenColor(Color::White());
      }
      break;
    case HolderLooks::kBombMushroom:
      Plain(g, images.BombMushroom, ix, iy);
      if (images.BombMushroomLight != nullptr) {
        g.TintImagesWithPen(true);
        g.UseBlendMode(kBlendAdditive);
        // Here Glow is the alpha of a white pen, not its brightness.
        g.UsePenColor(Color(255, 255, 255, Glow));
        g.BlitAt(images.BombMushroomLight, ix, iy);
        g.TintImagesWithPen(false);
        g.UseBlendMode(kBlendNormal);
        g.UsePenColor(Color::White());
      }
      break;
    case HolderLooks::kPoisonMushroom:
      // Frames 0 to 8 show the first picture, then 9, 10 and 11 show the second, third and second
      // again.
      Plain(g, images.PoisonFrames[kPoisonFrame[((Frame % 12) + 12) % 12]], ix, iy);
      break;
    case HolderLooks::kChainPot:
      if (images.ChainPot != nullptr) {
        // Cel 13 lies beyond the swing cels 0 to 12 and is kept for the fall.
        g.BlitFrame(images.ChainPot, ix, iy, Falling ? 13 : SwingCel(Frame), 0);
      }
      break;
    case HolderLooks::kChainLamp: {
      // These places serve the fall. They equal what the swing formula gives at cel 6, where 22 -
      // 18 is 4 and 22 - 10 is 12, so the lights don't jump if the lamp drops while hanging
      // straight.
      float lx0 = X - 9, ly0 = Y + 4, lx1 = X - 1, ly1 = Y + 12;
      int cel = 13;
      if (!Falling) {
        cel = SwingCel(Frame);
        // The lamp swings a full degree per cel, so up to 6 degrees to either side.
        const float a = static_cast<float>(6 - cel) * kDegrees;
        const float sx = 22 * std::sin(a), cy = 22 * std::cos(a);
        lx0 = X - sx - 9, ly0 = Y + cy - 18, lx1 = X - sx - 1, ly1 = Y + cy - 10;
      }
      // The order matters: a steady light behind the lamp, then the lamp, then a light pulsing
      // with Glow over it.
      Lit(g, images.LampLight0, lx0, ly0, Color::White(), false);
      if (images.ChainLamp != nullptr) g.BlitFrame(images.ChainLamp, ix, iy, cel, 0);
      Lit(g, images.LampLight1, lx1, ly1, glow, true);
      break;
    }
    case HolderLooks::kFire:
      Lit(g, images.LampLight0, X - 8, Y, glow, true);
      if (images.Fire != nullptr) g.BlitFrame(images.Fire, ix, iy, Frame, 0);
      break;
    case HolderLooks::kMushroom: Plain(g, images.Mushroom, ix, iy); break;
    case HolderLooks::kBucket: Plain(g, images.Bucket, ix, iy); break;
    case HolderLooks::kRedBottle: Plain(g, images.RedBottle, ix, iy); break;
    case HolderLooks::kBlueBottle: Plain(g, images.BlueBottle, ix, iy); break;
    case HolderLooks::kFireBottle: Plain(g, images.FireBottle, ix, iy); break;
    // A Look without a case, such as the -1 set when a holder sinks, draws nothing.
    default: break;
  }
}

}  // namespace Moss

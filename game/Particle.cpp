/*
 * Moves, animates, fades and draws a single sprite effect. Update takes a full step: motion, the
 * test against the live rectangle, then cels, fade and glow. UpdateScaled does only the first two,
 * for fractional steps. Leaving the rectangle, playing the last cel or fading to nothing sets
 * Dead, after which updating and drawing do nothing. Many setters work from the cel size and count
 * that SetImage stores, so the image normally comes first.
 */
#include "game/Particle.h"

#include <cmath>

#include "framework/Graphics.h"
#include "framework/Image.h"
#include "framework/Random.h"

namespace Moss {
namespace {

constexpr float kWallLeft = 16;
constexpr float kWallRight = 656;
constexpr float kWaterLine = 570;
constexpr float kWaterDrag = 0.2f;  // things sink slowly once they are in the water
constexpr float kWallDamping = 0.5f;

// Pictures with no cels count as one, so nothing takes a frame modulo zero.
int SafeCount(int count) { return count < 1 ? 1 : count; }

// Relies on the three fading modes having consecutive values.
bool IsFading(int mode) { return mode >= Particle::kFadeOnly && mode <= Particle::kLoopFading; }

// A particle's cels: the picture's grid cels, counted by the columns, or by the rows when it
// has several (they win when the picture has both).
struct ParticleCels {
  int Width, Height, Count;
};

ParticleCels CelsFor(const Moss::Image& image) {
  return {image.CelWidth(), image.CelHeight(), image.Rows() > 1 ? image.Rows() : image.Columns()};
}

}  // namespace

void Particle::Reset() {
  // Saved first, because the assignment below overwrites every field.
  float glowX = GlowOffsetX, glowY = GlowOffsetY;
  *this = Particle();
  GlowOffsetX = glowX;
  GlowOffsetY = glowY;
}

void Particle::SetCentre(float x, float y) {
  X = x;
  Y = y;
  if (Image != nullptr) {
    ParticleCels cels = CelsFor(*Image);
    // Halved as an integer, so a cel 15 wide shifts the corner by 7.
    X -= static_cast<float>(cels.Width / 2);
    Y -= static_cast<float>(cels.Height / 2);
  }
}

void Particle::SetImage(const Moss::Image* image) {
  Image = image;
  if (image != nullptr) {
    ParticleCels cels = CelsFor(*image);
    FrameWidth = cels.Width;
    FrameHeight = cels.Height;
    FrameCount = cels.Count;
    // This makes the order of the first SetImage and SetCentre irrelevant: centre 100 with a cel
    // 32 wide gives X 84 either way. Setting another image later shifts the corner again.
    X -= static_cast<float>(cels.Width / 2);
    Y -= static_cast<float>(cels.Height / 2);
    if (AnimMode == kPlayOnceFading)
      FadeStep = 1.0f / static_cast<float>(FrameDelay * SafeCount(FrameCount));
  }
  UpdateFrameSize();
}

void Particle::SetBounds(float left, float top, float right, float bottom) {
  LiveLeft = static_cast<int>(left);
  LiveTop = static_cast<int>(top);
  LiveRight = static_cast<int>(right);
  LiveBottom = static_cast<int>(bottom);
  UpdateFrameSize();
}

void Particle::SetAnimMode(int mode) {
  AnimMode = mode;
  // Playing once with a fade fades out over exactly the cels' running time.
  if (mode == kPlayOnceFading)
    FadeStep = 1.0f / static_cast<float>(FrameDelay * SafeCount(FrameCount));
  Tinted = IsFading(mode);
}

void Particle::SetHomingTarget(const float* x, const float* y) {
  Homing = true;
  HomingX = x;
  HomingY = y;
}

void Particle::SetGlow(const Moss::Image* image, int step) {
  GlowImage = image;
  GlowStep = step;
  GlowAlpha = 0;
  // Needed to centre the glow, but it also moves the left and top live limits out by another cel
  // when an image is set.
  UpdateFrameSize();
}

void Particle::SetTint(uint8_t r, uint8_t g, uint8_t b) {
  TintRed = r;
  TintGreen = g;
  TintBlue = b;
  Tinted = true;
}

// Needs the image first: without one the count is 0, taken as 1, and the frame is always 0.
void Particle::RandomFrame() { Frame = Rand() % SafeCount(FrameCount); }

void Particle::UpdateFrameSize() {
  if (Image != nullptr) {
    ParticleCels cels = CelsFor(*Image);
    FrameWidth = cels.Width;
    FrameHeight = cels.Height;
    // X is the cel's left edge, so with a limit of 0 and a cel 32 wide the particle lives down to
    // -32. Right and bottom need no such margin, as the corner passes them only when the whole cel
    // has.
    LiveLeft -= FrameWidth;
    LiveTop -= FrameHeight;
  }
  if (GlowImage != nullptr) {
    // The glow is cut by columns only and always spans its picture's full height.
    GlowOffsetX = static_cast<float>(FrameWidth - GlowImage->CelWidth()) / 2;
    GlowOffsetY = static_cast<float>(FrameHeight - GlowImage->Height()) / 2;
  }
}

bool Particle::Update(bool frozen) {
  if (Dead) return true;
  if (!frozen) Move(1, true);
  CheckLive();
  StepFrames();
  StepFade();
  if (GlowImage != nullptr) StepGlow();
  return Dead;
}

bool Particle::UpdateScaled(float factor) {
  if (Dead) return true;
  Move(factor, false);
  CheckLive();
  return Dead;
}

void Particle::Move(float factor, bool inWaterSlowdown) {
  if (Homing) {
    // Homing replaces the whole blended motion, including the water drag and the wall bounce.
    HomeIn(Rate * factor);
    return;
  }
  // At Blend 0.25, a start velocity of 4 and a target of 0 give 3. At the default rate of 0.005
  // the target is reached after 200 updates.
  float bx = Blend * TargetVelX + (1 - Blend) * VelX;
  float by = Blend * TargetVelY + (1 - Blend) * VelY;
  // The drag starts when the cel's middle is below the water line: with a height of 20, once Y
  // passes 560. It slows this step only and leaves the stored velocities as they are.
  if (inWaterSlowdown && Y > kWaterLine - static_cast<float>(FrameHeight) * 0.5f) {
    bx *= kWaterDrag;
    by *= kWaterDrag;
  }
  X += factor * bx;
  Y += factor * by;
  if (WallBounce) BounceOffWalls();
  Blend += factor * Rate;
  if (Blend > 1) Blend = 1;
}

void Particle::HomeIn(float step) {
  if (HomingX == nullptr || HomingY == nullptr) return;
  float dx = *HomingX - X, dy = *HomingY - Y;
  float d = std::sqrt(dx * dx + dy * dy);
  // On the target there is no direction, and dividing by a zero distance would spoil the position
  // for good.
  if (d == 0) {
    VelX = VelY = 0;
    return;
  }
  // A unit direction: an offset of (3, 4) has length 5 and gives (0.6, 0.8). It is the corner, not
  // the centre, that heads for the point.
  VelX = dx / d;
  VelY = dy / d;
  X += VelX * step;
  Y += VelY * step;
}

void Particle::BounceOffWalls() {
  if (X < kWallLeft) {
    X = kWallLeft;
    // Taking the absolute value makes the result point away from the wall whatever the sign was:
    // -6 becomes 3. The target velocity must turn too, or the blend would push the particle back
    // into the wall.
    VelX = std::fabs(VelX) * kWallDamping;
    TargetVelX = std::fabs(TargetVelX) * kWallDamping;
  }
  float right = kWallRight - static_cast<float>(FrameWidth);
  if (X > right) {
    VelX = -std::fabs(VelX) * kWallDamping;
    TargetVelX = -std::fabs(TargetVelX) * kWallDamping;
    X = right;
  }
}

void Particle::CheckLive() {
  // A corner exactly on a limit still lives.
  if (X < static_cast<float>(LiveLeft) || X > static_cast<float>(LiveRight) ||
      Y < static_cast<float>(LiveTop) || Y > static_cast<float>(LiveBottom))
    Dead = true;
}

void Particle::StepFrames() {
  bool once = AnimMode == kPlayOnce || AnimMode == kPlayOnceFading;
  bool loop = AnimMode == kLoop || AnimMode == kLoopFading;
  if (!once && !loop) return;
  if (--FrameCountdown > 0) return;
  FrameCountdown = FrameDelay;
  int count = SafeCount(FrameCount);
  if (loop) {
    Frame = (Frame + 1) % count;
    return;
  }
  // From frame 0, three cels at a delay of 8 end on the 24th update, so the last cel gets its full
  // time.
  if (++Frame >= count) {
    Frame = count - 1;  // ends showing its last cel
    Dead = true;
  }
}

void Particle::StepFade() {
  if (!IsFading(AnimMode)) return;
  // A delay of 5 lets four updates pass and fades on the fifth; a delay of 0 fades at once.
  if (--FadeDelay > 0) return;
  FadeDelay = 0;
  Alpha -= FadeStep;
  if (Alpha <= 0) {
    Alpha = 0;
    Dead = true;
  }
}

void Particle::StepGlow() {
  GlowAlpha += GlowStep;
  // The glow swings between 0 and 255, clamped at each end before its step turns round, so Draw
  // gets a valid colour value.
  if (GlowAlpha > 255) {
    GlowAlpha = 255;
    GlowStep = -GlowStep;
  } else if (GlowAlpha < 0) {
    GlowAlpha = 0;
    GlowStep = -GlowStep;
  }
}

void Particle::Draw(Graphics& g) const {
  if (Dead || Image == nullptr) return;
  int x = static_cast<int>(X), y = static_cast<int>(Y);
  if (Tinted) {
    // A tinted particle in a mode that doesn't fade is drawn opaque, whatever Alpha holds.
    int alpha = IsFading(AnimMode) ? static_cast<int>(Alpha * 255) : 255;
    g.TintImagesWithPen(true);
    g.UsePenColor(Color(TintRed, TintGreen, TintBlue, alpha));
  }
  g.UseBlendMode(Additive ? kBlendAdditive : kBlendNormal);
  g.BlitFrameByIndex(Image, x, y, Frame);
  g.UseBlendMode(kBlendNormal);
  g.TintImagesWithPen(false);

  if (GlowImage != nullptr) {
    g.TintImagesWithPen(true);
    g.UseBlendMode(kBlendAdditive);
    // Under additive blending a darker grey adds less light, so the pulse goes into the colour and
    // not into its alpha.
    g.UsePenColor(Color(GlowAlpha, GlowAlpha, GlowAlpha));
    int gx = static_cast<int>(X + GlowOffsetX), gy = static_cast<int>(Y + GlowOffsetY);
    // A glow with several columns follows the particle's own frame; a single picture is drawn
    // whole.
    if (GlowImage->Columns() > 1)
      g.BlitFrameByIndex(GlowImage, gx, gy, Frame);
    else
      g.BlitAt(GlowImage, gx, gy);
    g.UseBlendMode(kBlendNormal);
    g.TintImagesWithPen(false);
  }
}

}  // namespace Moss

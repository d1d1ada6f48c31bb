#pragma once
#include <cstdint>

#include "game/PathPoint.h"

namespace Moss {

class Graphics;
class Image;

// The one sprite-effect record of the game: sparks, smoke, flames, dust, debris, trails, splashes
// and the sprite of a falling bonus. A plain value: effects build one on the stack, set it up
// through the setters and copy it into the owner's fixed ring, which updates and draws it.
//
// Images and the homing point are borrowed, never owned. The homing point is read on every
// update, so it must outlive the particle: point it at a field of an object that outlives the
// ring (a ball, the bat) or at a fixed point in static storage (see HomingTargets.h).
struct Particle {
  enum AnimModes {
    kStill = 0,
    kPlayOnce = 1,
    kLoop = 2,
    kFadeOnly = 3,
    kPlayOnceFading = 4,
    kLoopFading = 5,
  };

  bool Dead = false;
  float X = 0, Y = 0;  // top-left corner of the current cel
  int FrameWidth = 0, FrameHeight = 0;
  float VelX = 0, VelY = 0;              // start velocity, pixels per update
  float TargetVelX = 0, TargetVelY = 0;  // the velocity blended toward
  float Blend = 0;                       // share of the target velocity, 0..1
  float Rate = 0.005f;                   // Blend's rise per update; the speed while homing
  int LiveLeft = 0, LiveRight = 800, LiveTop = 0, LiveBottom = 600;
  bool Homing = false;
  const float* HomingX = nullptr;
  const float* HomingY = nullptr;
  int AnimMode = kStill;
  int FrameCount = 0;
  int FrameDelay = 8;
  int FrameCountdown = 8;
  int Frame = 0;
  float FadeStep = 0;
  float Alpha = 1.0f;
  bool Additive = false;
  const Moss::Image* Image = nullptr;
  const Moss::Image* GlowImage = nullptr;
  int GlowAlpha = 0;
  int GlowStep = 8;
  float GlowOffsetX = 0, GlowOffsetY = 0;
  int FadeDelay = 0;
  bool Tinted = false;
  uint8_t TintRed = 255, TintGreen = 255, TintBlue = 255;
  bool WallBounce = false;

  // Every field back to its default; the glow offsets are left as they are.
  void Reset();
  // Puts the centre of the cel at (x, y) when an image is set, else the corner.
  void SetCentre(float x, float y);
  void SetWallBounce(bool on) { WallBounce = on; }
  void SetVelocity(float vx, float vy) { VelX = vx, VelY = vy; }
  void SetTargetVelocity(float vx, float vy) { TargetVelX = vx, TargetVelY = vy; }
  void SetBlendRate(float rate) { Rate = rate; }
  // Takes the cel size and count from the image and shifts the corner by half a cel. Set the
  // image before the bounds: each call lowers the live rectangle's left and top by a cel.
  void SetImage(const Moss::Image* image);
  void SetBounds(float left, float top, float right, float bottom);
  // Modes 3 to 5 draw through the pen, so the mode also decides Tinted; SetTint after it wins.
  void SetAnimMode(int mode);
  void SetFrameDelay(int n) { FrameDelay = n; }  // the running countdown keeps its value
  void SetFadeStep(float step) { FadeStep = step; }
  void SetAdditive(bool on) { Additive = on; }
  void SetHomingTarget(const float* x, const float* y);
  void SetHomingTarget(const PathPoint& point) { SetHomingTarget(&point.X, &point.Y); }
  void SetHomingTarget(const PathPoint&&) = delete;  // a temporary would be gone by the update
  void SetGlow(const Moss::Image* image, int step);
  void SetTint(uint8_t r, uint8_t g, uint8_t b);
  void SetFrame(int n) { Frame = n; }
  void SetFadeDelay(int n) { FadeDelay = n; }
  void RandomFrame();

  // Takes the cel size from the image and widens the live rectangle by a cel on the left and top,
  // so a particle lives until it has wholly left on those sides; also centres the glow.
  void UpdateFrameSize();

  // One update; a frozen particle stays in place but still animates, fades, pulses and dies
  // outside its rectangle. Returns true once the particle is dead.
  bool Update(bool frozen = false);
  // Motion only, scaled by the fractional update's factor, with no slow-down in the water.
  bool UpdateScaled(float factor);
  float CurrentVelocityY() const { return (1 - Blend) * VelY + Blend * TargetVelY; }

  void Draw(Graphics& g) const;

 private:
  void Move(float factor, bool inWaterSlowdown);
  void HomeIn(float step);
  void BounceOffWalls();
  void CheckLive();
  void StepFrames();
  void StepFade();
  void StepGlow();
};

}  // namespace Moss

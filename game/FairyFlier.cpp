/*
 * Moves a fairy along a spline through her waypoints and scatters sparkles on the flagged
 * stretches. Each update counts down the wait or eases the speed and settles the sparkle state,
 * then pulses the glows and the wings, and last advances T and reads her new place from the
 * spline. T, Count and the waypoint arrays belong together: T picks both the segment whose flag is
 * checked and the point she is drawn at.
 */
#include "game/FairyFlier.h"

#include "app/assets/GameAssets.h"
#include "app/sound/SoundTable.h"
#include "framework/Graphics.h"
#include "framework/Random.h"
#include "game/BrickManager.h"
#include "game/FairyDraw.h"
#include "game/FairyGlow.h"
#include "game/Particle.h"

namespace Moss {
namespace {

constexpr float kSpeedUp = 0.000005f;   // 0 to 0.0005 in 100 updates
constexpr float kSlowDown = 0.000004f;  // 0.0005 to 0 in 125
constexpr float kStartSpeed = 0.002f;
constexpr float kTension = 0.2f;
// Four wing phases of 7 updates each, so the counter wraps exactly at the end of a beat.
constexpr int kWingPhases = 28;

}  // namespace

void FairyFlier::Reset() {
  T = 0;
  Speed = TargetSpeed = kStartSpeed;
  X = Y = 0;
  Scale = 1;
  Sparkling = false;
  for (int i = 0; i < kMaxWaypoints; ++i) {
    Waypoints[i] = SplinePoint3();
    SparkleFlags[i] = false;
  }
  Count = 0;
  Finished = true;
  Facing = kFacingLeft;
  FrontGlow = 0;
  FrontGlowStep = 8;
  BackGlow = 255;
  BackGlowStep = -8;
  WingCounter = 0;
  Loop = false;
  Delay = 0;
  SparkleFloor = 600;
}

int FairyFlier::AddWaypoint(float x, float y, float scale, bool sparkle) {
  // Also keeps both arrays in bounds; the caller sees a refused point only by a count that did not
  // grow.
  if (Count >= kMaxWaypoints) return Count;
  Finished = false;
  Waypoints[Count] = {x, y, scale};
  SparkleFlags[Count] = sparkle;
  if (Count == 0) {
    X = x;
    Y = y;
    Scale = scale;
  }
  return ++Count;
}

int FairyFlier::Update() {
  if (Finished || Count == 0) return kNothing;
  int report = kNothing;
  if (Delay > 0) {
    --Delay;
  } else {
    // Clamping on arrival makes Speed exactly equal to TargetSpeed, which the equality test for
    // sparkles below depends on.
    if (Speed < TargetSpeed) {
      Speed += kSpeedUp;
      if (Speed > TargetSpeed) Speed = TargetSpeed;
    } else if (Speed > TargetSpeed) {
      Speed -= kSlowDown;
      if (Speed < TargetSpeed) Speed = TargetSpeed;
    }
    // No sparkles while she is still changing pace.
    if (SparkleFlags[SplineSegment(T, Count)] && Speed == TargetSpeed) {
      if (!Sparkling) {
        Sparkling = true;
        if (Manager != nullptr) Manager->Host().PlaySfx(Sfx::Fairy2, static_cast<int>(X));
        report = kSparkleBegan;
      }
      if (Rand() % 2 == 0) Sparkle();
    } else if (Sparkling) {
      Sparkling = false;
      report = kSparkleEnded;
    }
  }
  PulseFairyGlow(FrontGlow, FrontGlowStep, 25, 100, 16);
  PulseFairyGlow(BackGlow, BackGlowStep, 50, 200, 6);
  WingCounter = (WingCounter + 1) % kWingPhases;

  // The update that ends the wait already moves, though without easing or sparkles.
  if (Delay > 0) return report;
  // At scale 0.5 the factor is 0.85, at scale 1 it is 1.
  T += Speed * (0.7f + 0.3f * Scale);  // deeper in the picture she flies slower
  if (T >= 1) {
    if (!Loop) {
      Finished = true;  // she stays where she was
      return report;
    }
    // Keeps the overshoot, so a loop runs on without a hitch.
    T -= 1;
  }
  const float oldX = X;
  EvalSpline3(X, Y, Scale, Waypoints, Count, T, Loop, kTension);
  // A cardinal spline can swing past its waypoints, so the depth may come out above full size
  // between two of them.
  if (Scale > 1) Scale = 1;
  // An unchanged X keeps the old facing, so she does not flip on a vertical stretch.
  if (X < oldX) {
    Facing = kFacingLeft;
  } else if (X > oldX) {
    Facing = kFacingRight;
  }
  return report;
}

// One sparkle around her that drifts out and sinks as it fades.
void FairyFlier::Sparkle() {
  const AngleTables& angles = GameAssets::Angles;
  Particle p;
  p.Reset();
  p.SetImage(Manager != nullptr ? Manager->Assets().FairyImages.Particle : nullptr);
  p.SetAnimMode(Particle::kFadeOnly);
  p.SetAdditive(true);
  const int a = Rand() % 360;
  const float c = angles.Cos[a], s = angles.Sin[a];
  p.SetCentre(X + 4 * c, Y + 8 * s);
  p.SetVelocity(0.4f * c, 0.4f * s);
  // The added 0.3 outweighs the 0.2, so the target is always downward: a sparkle thrown straight
  // up starts at -0.4 and eases toward 0.1.
  p.SetTargetVelocity(0.2f * c, 0.2f * s + 0.3f);
  p.SetBlendRate(0.025f);
  p.SetFadeStep(0.005f);
  p.SetFrame(Rand() % 3);
  p.SetBounds(16, 16, 656, static_cast<float>(SparkleFloor));
  if (Manager != nullptr) Manager->AddParticle(p);
}

void FairyFlier::Draw(Graphics& g, const FairyImageSet& images) const {
  if (Finished || Count == 0) return;
  DrawScaledFairy(g, images, X, Y, Scale, Facing, WingCounter, FrontGlow, BackGlow);
}

}  // namespace Moss

#include "game/FairyFlier.h"

#include "app/assets/GameAssets.h"
#include "app/sound/SoundTable.h"
#include "framework/Graphics.h"
#include "framework/Random.h"
#include "game/BrickManager.h"
#include "game/FairyGlow.h"
#include "game/Particle.h"

namespace Moss {
namespace {

constexpr float kSpeedUp = 0.000005f;   // 0 to 0.0005 in 100 updates
constexpr float kSlowDown = 0.000004f;  // 0.0005 to 0 in 125
constexpr float kStartSpeed = 0.002f;
constexpr float kTension = 0.2f;
constexpr int kWingPhases = 28;

// A picture centred on (x, y), stretched by the scale; at scale 1 it keeps its own size.
Rect CentredBox(float x, float y, int w, int h, float scale) {
  if (scale == 1.0f)
    return {static_cast<int>(x - static_cast<float>(w / 2)),
            static_cast<int>(y - static_cast<float>(h / 2)), w, h};
  const float sw = static_cast<float>(w) * scale, sh = static_cast<float>(h) * scale;
  return {static_cast<int>(x - sw / 2), static_cast<int>(y - sh / 2), static_cast<int>(sw),
          static_cast<int>(sh)};
}

void BlitCentred(Graphics& g, const Image* image, float x, float y, float scale) {
  if (image == nullptr) return;
  const Rect box = CentredBox(x, y, image->Width(), image->Height(), scale);
  if (scale == 1.0f) {
    g.BlitAt(image, box.x, box.y);
  } else {
    g.BlitScaledTo(image, box);
  }
}

int Scaled(int value, float scale) { return static_cast<int>(static_cast<float>(value) * scale); }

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
  T += Speed * (0.7f + 0.3f * Scale);  // deeper in the picture she flies slower
  if (T >= 1) {
    if (!Loop) {
      Finished = true;  // she stays where she was
      return report;
    }
    T -= 1;
  }
  const float oldX = X;
  EvalSpline3(X, Y, Scale, Waypoints, Count, T, Loop, kTension);
  if (Scale > 1) Scale = 1;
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
  p.SetTargetVelocity(0.2f * c, 0.2f * s + 0.3f);
  p.SetBlendRate(0.025f);
  p.SetFadeStep(0.005f);
  p.SetFrame(Rand() % 3);
  p.SetBounds(16, 16, 656, static_cast<float>(SparkleFloor));
  if (Manager != nullptr) Manager->AddParticle(p);
}

void FairyFlier::Draw(Graphics& g, const FairyImageSet& images) const {
  if (Finished || Count == 0) return;
  const bool right = Facing == kFacingRight;
  g.TintImagesWithPen(true);
  g.UseBlendMode(kBlendAdditive);
  // A warm back glow, dimmed with the depth like everything of her.
  g.UsePenColor(
      Color(Scaled(BackGlow, Scale), Scaled(BackGlow, Scale), Scaled(BackGlow >> 1, Scale)));
  BlitCentred(g, right ? images.RightGlow1 : images.LeftGlow1, X, Y, Scale);

  g.UseBlendMode(kBlendNormal);
  const int grey = Scale == 1.0f ? 255 : Scaled(255, Scale);
  g.UsePenColor(Color(grey, grey, grey));
  if (const Image* sheet = images.Fairy) {
    const int column = kFairyWingColumns[WingCounter / 7];
    const Rect box = CentredBox(X, Y, sheet->Width() / 3, sheet->Height() / 4, Scale);
    if (Scale == 1.0f) {
      g.BlitFrame(sheet, box.x, box.y, column, Facing);
    } else {
      g.BlitFrameScaled(sheet, box, column, Facing);
    }
  }

  g.UseBlendMode(kBlendAdditive);
  const int front = Scaled(FrontGlow, Scale);
  g.UsePenColor(Color(front, front, front));
  BlitCentred(g, right ? images.RightGlow0 : images.LeftGlow0, X, Y, Scale);

  g.UseBlendMode(kBlendNormal);
  g.UsePenColor(Color::White());
  g.TintImagesWithPen(false);
}

}  // namespace Moss

/*
 * Flies a fairy along a path to a brick, lets her hover and strike it with a signal, and then
 * sends her off the field. A launch method sets her target, signal, path and first state, after
 * which Update moves her through waiting, flying, hovering, striking, struck and leaving, one tick
 * at a time. Progress runs from 0 to 1 along the current path, and BuildPath restarts it for every
 * new flight. She owns that path and frees the old one before taking another. The target brick
 * belongs to someone else and may be destroyed while she is on her way, so it is checked again
 * before she strikes.
 */
#include "game/BrickFairy.h"

#include <cstdlib>

#include "app/assets/GameAssets.h"
#include "framework/ClampToInt.h"
#include "framework/Graphics.h"
#include "framework/Random.h"
#include "game/Brick.h"
#include "game/BrickManager.h"
#include "game/FairyGlow.h"
#include "game/FlightPath.h"
#include "game/Particle.h"

namespace Moss {
namespace {

constexpr int kPathJitter = 300;
// At this rate she needs about 250 ticks from rest to the top of a surge, which covers nearly a
// third of the path.
constexpr float kStartAcceleration = 0.00001f;
// Flying to a brick she speeds up to this, then slows down again: she flies in surges.
constexpr float kSurgeTopSpeed = 0.0025f;
constexpr float kSurgeLowSpeed = 0.0001f;
// Slowing down is three times as quick as speeding up: about 80 ticks from the top speed to the
// low one.
constexpr float kSurgeSlowdown = -0.00003f;
constexpr float kLeavingTopSpeed = 0.005f;
constexpr int kWaitTicks = 100;
constexpr int kHoverTicks = 100;
constexpr int kStrikeTicks = 50;
constexpr int kAfterStrikeTicks = 50;
constexpr int kStrikeAngles = 16;

struct EdgePoint {
  float X, Y;
};

// Above the field or left of it; the side is drawn before the place along it.
EdgePoint RandomEdgePoint() {
  // One time in three she uses the top edge, at an x of 16 to 655; otherwise the left edge, at a y
  // of 16 to 415.
  if (Rand() % 3 == 0) {
    const int x = 16 + Rand() % 640;
    return {static_cast<float>(x), -48};
  }
  const int y = 16 + Rand() % 400;
  return {-32, static_cast<float>(y)};
}

// Just under the brick, where she hovers.
float GoalX(const Brick& brick) { return brick.CentreX(); }
// Bottom already lies 20 below the polygon, so this is 12 pixels under its lowest point.
float GoalY(const Brick& brick) { return brick.Bottom - 8; }

// A sparkle of the strike's burst, leaving her along (c, s) and fading after the delay.
Particle StrikeSparkle(const Image* picture, float x, float y, float c, float s, float fadeStep,
                       int fadeDelay) {
  Particle p;
  p.SetImage(picture);
  p.SetAnimMode(Particle::kFadeOnly);
  p.SetAdditive(true);
  p.SetFadeStep(fadeStep);
  p.SetFadeDelay(fadeDelay);
  // Sparkles start on an ellipse round her, 8 wide and 12 high from its centre, rather than at a
  // single point.
  p.SetCentre(x + 8 * c, y + 12 * s);
  p.SetVelocity(c, s);
  p.SetBlendRate(0.01f);
  return p;
}

// A timer that drops once per tick; true on the tick it runs out.
bool RunsOut(int& timer) { return timer-- <= 1; }

}  // namespace

// Resets timing, pose and glows only. State, Target, Signal and the path are left for the launch
// method to set.
void BrickFairy::StartValues() {
  Alive = true;
  Timer = kWaitTicks;
  Progress = 0;
  Speed = 0;
  Acceleration = kStartAcceleration;
  Facing = 0;
  Glow0 = 0;
  Glow0Step = 16;
  Glow1 = 200;
  Glow1Step = -8;
  WingCounter = 0;
}

// Frees her at (x, y). If the source brick has a link, she carries the signal there in its place;
// otherwise the manager chooses a brick for her to destroy quietly. With no brick to be found she
// leaves at once.
void BrickFairy::Launch(Brick* source, int signal, float x, float y) {
  StartValues();
  if (source != nullptr && source->Link != nullptr) {
    Target = source->Link;
    Signal = static_cast<float>(signal);
  } else {
    Target = mOwner->FindFairyBrick();
    Signal = BrickSignal::kDestroyQuiet;
  }
  if (Target != nullptr) {
    BuildPath(x, y, GoalX(*Target), GoalY(*Target));
    State = kWaiting;  // she waits where she was freed before flying off
  } else {
    Signal = 0;
    State = kLeaving;
    ExitFrom(x, y);
  }
  // Drawn from her top-left corner until her first update places her on her path.
  X = ClampToInt(x - 16);
  Y = ClampToInt(y - 20);
}

void BrickFairy::LaunchToBrick(Brick* brick) { LaunchFromEdge(brick, BrickSignal::kDestroyQuiet); }

void BrickFairy::LaunchWithSignal(Brick* brick, int signal) { LaunchFromEdge(brick, signal); }

// Brings her in from outside the field, already flying with no wait. The brick must not be null,
// since its position is read for the path.
void BrickFairy::LaunchFromEdge(Brick* brick, int signal) {
  StartValues();
  Target = brick;
  Signal = static_cast<float>(signal);
  State = kFlying;
  const EdgePoint from = RandomEdgePoint();
  BuildPath(from.X, from.Y, GoalX(*brick), GoalY(*brick));
  X = ClampToInt(from.X - 16);
  Y = ClampToInt(from.Y - 20);
}

// Speed and acceleration restart too, so each flight begins from rest.
void BrickFairy::BuildPath(float x0, float y0, float x1, float y1) {
  FreePath();
  Path = new FlightPath(FlightPath::MakeBetween(x0, y0, x1, y1, kPathJitter));
  Progress = 0;
  Speed = 0;
  Acceleration = kStartAcceleration;
}

void BrickFairy::PickExitPath() { ExitFrom(static_cast<float>(X), static_cast<float>(Y)); }

void BrickFairy::ExitFrom(float x, float y) {
  const EdgePoint to = RandomEdgePoint();
  BuildPath(x, y, to.X, to.Y);
}

// If she is already leaving, her path is kept; a new one would start her way out all over again.
void BrickFairy::SendAway() {
  if (State == kLeaving) return;
  State = kLeaving;
  PickExitPath();
}

void BrickFairy::Update() {
  switch (State) {
    case kWaiting:
      if (RunsOut(Timer)) State = kFlying;
      break;
    case kFlying:
      Speed += Acceleration;
      // Each limit turns the acceleration round, which makes the surges. Between the limits it
      // keeps its last value.
      if (Speed >= kSurgeTopSpeed) {
        Acceleration = kSurgeSlowdown;
      } else if (Speed <= kSurgeLowSpeed) {
        Acceleration = kStartAcceleration;
      }
      Progress += Speed;
      if (Progress > 1) {
        // Holding the progress at 1 keeps her at the end of the path while she hovers and strikes.
        Progress = 1;
        State = kHovering;
        Timer = kHoverTicks;
      }
      break;
    case kHovering:
      if (!RunsOut(Timer)) break;
      if (Target != nullptr && Target->HitPoints > 0) {
        // Facing is 0 or 2 at rest, to the left or right, and one more in the striking pose.
        if (Facing == 0 || Facing == 2) ++Facing;  // the striking pose
        State = kStriking;
        Timer = kStrikeTicks;
      } else {
        State = kLeaving;  // someone else broke it first
        PickExitPath();
      }
      break;
    case kStriking:
      if (RunsOut(Timer)) Strike();
      break;
    case kStruck:
      if (RunsOut(Timer)) {
        State = kLeaving;
        PickExitPath();
      }
      break;
    case kLeaving:
      // There are no surges on the way out. From rest she needs about 447 ticks to pass the end of
      // the path, and then she is no longer alive.
      Speed += Acceleration;
      if (Speed > kLeavingTopSpeed) {
        Speed = kLeavingTopSpeed;
        Acceleration = 0;
      }
      Progress += Speed;
      if (Progress > 1) Alive = false;
      break;
  }

  // Her place is worked out from the path in every state, even while she waits or hovers with an
  // unchanging progress.
  if (Path != nullptr) {
    float px = static_cast<float>(X), py = static_cast<float>(Y);
    Path->PointAt(px, py, Progress);
    const int dx = ClampToInt(px) - X;
    const int dy = ClampToInt(py) - Y;
    X = ClampToInt(px);
    Y = ClampToInt(py);
    // Only a step of more than 2 pixels along an axis can leave a sparkle, and then one time in
    // three. The random number isn't drawn for smaller steps.
    if ((std::abs(dx) > 2 || std::abs(dy) > 2) && Rand() % 3 == 0) EmitTrail(dx, dy);
    // With no sideways step she keeps the way she was facing.
    if (dx < 0) {
      Facing = State == kStriking ? 1 : 0;
    } else if (dx > 0) {
      Facing = State == kStriking ? 3 : 2;
    }
  }
  Shimmer();
  WingCounter = (WingCounter + 1) % 28;
}

// Sends the signal to the target, ends the striking pose and throws two rings of 16 sparkles.
void BrickFairy::Strike() {
  const AngleTables& angles = GameAssets::Angles;
  // The state changes before the signal goes out, so if the signal led to SendAway, the leaving
  // state would not be overwritten here.
  State = kStruck;
  Timer = kAfterStrikeTicks;
  if (Target != nullptr) Target->Signal(ClampToInt(Signal), 0);
  if (Facing == 1 || Facing == 3) --Facing;
  BrickManager* manager = mOwner;
  const Image* sparkle = manager->Assets().FairyImages.Particle;
  const float x = static_cast<float>(X), y = static_cast<float>(Y);
  for (int i = 0; i < kStrikeAngles; ++i) {
    // Whole degrees rounded down: 0, 22, 45, 67 ...
    const int a = (360 * i) / kStrikeAngles;
    const float c = angles.Cos[a], s = angles.Sin[a];
    Particle burst = StrikeSparkle(sparkle, x, y, c, s, 0.04f, Rand() % 50 + 20);
    // The target velocity is the reverse of the start, so these sparkles fly out, slow down and
    // turn back towards her.
    burst.SetTargetVelocity(-c, -s);
    manager->AddParticle(burst);
    // A second ring between the first one's rays, drifting down as it fades.
    const float c2 = angles.Cos[a + 11], s2 = angles.Sin[a + 11];
    Particle drift = StrikeSparkle(sparkle, x, y, c2, s2, 0.02f, Rand() % 20 + 40);
    drift.SetTargetVelocity(0.5f * c2, 0.5f * s2 + 1);
    manager->AddParticle(drift);
  }
}

// dx and dy are her step in this tick. The sparkle starts with a fifth of it, scattered round her
// centre, and then slowly sinks.
void BrickFairy::EmitTrail(int dx, int dy) {
  Particle p;
  p.SetImage(mOwner->Assets().FairyImages.Particle);
  p.SetAnimMode(Particle::kFadeOnly);
  p.SetAdditive(true);
  const float cx = static_cast<float>(X - 4 + Rand() % 8);
  const float cy = static_cast<float>(Y - 16 + Rand() % 32);
  p.SetCentre(cx, cy);
  p.SetVelocity(0.2f * static_cast<float>(dx), 0.2f * static_cast<float>(dy));
  p.SetTargetVelocity(0, 0.5f);
  p.SetBlendRate(0.005f);
  p.SetFadeStep(0.015f);
  p.SetFrame(Rand() % 3);
  mOwner->AddParticle(p);
}

// The two glows pulse at their own random rates.
void BrickFairy::Shimmer() {
  PulseFairyGlow(Glow0, Glow0Step, 25, 100, 16);
  PulseFairyGlow(Glow1, Glow1Step, 50, 200, 6);
}

// X and Y are her centre here. One glow goes behind her and one in front, so the order of the
// three pictures matters.
void BrickFairy::Draw(Graphics& g) const {
  const FairyImageSet& fairyImages = mOwner->Assets().FairyImages;
  const bool right = Facing >= 2;
  g.UseBlendMode(kBlendAdditive);
  g.TintImagesWithPen(true);
  g.UsePenColor(Color(Glow1, Glow1, Glow1 / 2));
  const Image* backGlow = right ? fairyImages.RightGlow1 : fairyImages.LeftGlow1;
  if (backGlow != nullptr) g.BlitAt(backGlow, X - 24, Y - 30);
  g.UseBlendMode(kBlendNormal);
  g.TintImagesWithPen(false);
  if (fairyImages.Fairy != nullptr) {
    // The counter runs from 0 to 27, so each of the four wing steps lasts 7 ticks. Facing selects
    // the pose.
    g.BlitFrame(fairyImages.Fairy, X - 16, Y - 20, kFairyWingColumns[(WingCounter / 7) % 4],
                Facing);
  }
  g.UseBlendMode(kBlendAdditive);
  g.TintImagesWithPen(true);
  g.UsePenColor(Color(Glow0, Glow0, Glow0));
  const Image* frontGlow = right ? fairyImages.RightGlow0 : fairyImages.LeftGlow0;
  if (frontGlow != nullptr) g.BlitAt(frontGlow, X - 24, Y - 30);
  // Later drawing expects normal blending, no tint and a white pen.
  g.UseBlendMode(kBlendNormal);
  g.TintImagesWithPen(false);
  g.UsePenColor(Color::White());
}

// Clearing the pointer makes a second call harmless and tells Update there is no path to follow.
void BrickFairy::FreePath() {
  delete Path;
  Path = nullptr;
}

}  // namespace Moss

/*
 * Runs a witch on a brick as a state machine stepped once per Update: she waits, plays her
 * coming-out cels, lets out a spark that rises and hovers, and the spark then flies until EndSpark
 * sends her back to waiting. A chasing spark steers toward balls and ends on a timer; a restoring
 * one follows a path to a brick picked for resurrection. When the home brick has no hit points
 * left, Leave ends the cycle from whatever state she is in. Timer is shared by the waiting,
 * hovering and chasing states, so each sets it on entry.
 */
#include "game/Witch.h"

#include <cmath>

#include "app/assets/GameAssets.h"
#include "framework/ClampToInt.h"
#include "framework/Graphics.h"
#include "framework/Random.h"
#include "game/Brick.h"
#include "game/BrickManager.h"
#include "game/Particle.h"

namespace Moss {
namespace {

// Trail sparkles alternate between the small and the big picture, for all witches together.
// File level on purpose: one switch for the whole run, never reset by a new level or board.
bool gBigTrailSparkle = false;

constexpr int kCelsComingOut = 20;
// Sheet column for each coming-out cel, with poses reused: cels 3, 9 and 18 show column 2. Draw
// indexes it by CelCounter, so it needs kCelsComingOut entries.
constexpr int kWitchColumnOfCel[kCelsComingOut] = {0, 1, 2, 1, 0, 0, 1, 2, 3, 2,
                                                   1, 0, 0, 0, 1, 2, 3, 4, 2, 0};
constexpr int kSparkCels = 7;
constexpr int kHoverTicks = 100;
constexpr int kChaseTicks = 500;
constexpr int kPathJitter = 300;
constexpr int kBurstSparkles = 16;

// The wait after each spark by difficulty (Easy, Normal, Hard): base + rand() % spread ticks.
struct WaitTime {
  int Base, Spread;
};
// Gives 700 to 1099 ticks on Easy, 300 to 599 on Normal and 200 to 499 on Hard.
constexpr WaitTime kWaitByDifficulty[] = {{700, 400}, {300, 300}, {200, 300}};

int NextWaitTime(BrickManager* manager) {
  int difficulty = 1;
  if (manager != nullptr) difficulty = manager->Host().Difficulty();
  // An unknown difficulty counts as Normal, which also keeps the index inside the table.
  if (difficulty < 0 || difficulty > 2) difficulty = 1;
  const WaitTime& w = kWaitByDifficulty[difficulty];
  return w.Base + Rand() % w.Spread;
}

void PlaySound(BrickManager* manager, Sfx id, int x) {
  if (manager != nullptr) manager->Host().PlaySfx(id, x);
}

// A timer that drops once per tick; true on the tick it runs out.
bool RunsOut(int& timer) { return timer-- <= 1; }

void AddSparkle(BrickManager* manager, const Image* picture, float cx, float cy, int cel, float vx,
                float vy) {
  if (manager == nullptr) return;
  Particle p;
  p.SetImage(picture);
  p.SetAnimMode(Particle::kFadeOnly);
  p.SetCentre(cx, cy);
  p.SetAdditive(true);
  p.SetFrame(cel);
  p.SetVelocity(vx, vy);
  p.SetTargetVelocity(vx, vy);
  p.SetFadeStep(0.01f);
  p.SetBlendRate(0.1f);
  manager->AddParticle(p);
}

}  // namespace

void Witch::Reset() {
  // The assignment below wipes every field, so the owner is carried across it.
  BrickManager* owner = mOwner;
  *this = Witch();
  mOwner = owner;
  Timer = 300 + Rand() % 300;
}

// The brick must not be null, and it must stay alive while she is updated, because Update reads
// its hit points each tick. Her own position is copied here and does not follow the brick.
void Witch::Attach(Brick* brick, WitchKind kind) {
  Present = true;
  Kind = kind;
  Home = brick;
  X = ClampToInt(brick->GetX());
  Y = ClampToInt(brick->GetY());
  State = kWaiting;
  CelCounter = CelTimer = 0;
  SparkCelTimer = SparkCel = SparkGlow = 0;
  SparkProgress = 0;
  FreePath();
  SparkOut = false;
  Timer = 300 + Rand() % 300;
}

void Witch::Update(const BallSpot* balls, int ballCount) {
  // Present is not looked at here: updating her again after Leave, with the brick still at no hit
  // points, would run Leave again.
  if (Home != nullptr && Home->HitPoints <= 0) {
    Leave();
    return;
  }
  switch (State) {
    case kWaiting:
      if (RunsOut(Timer)) {
        Timer = 300;
        CelCounter = 0;
        CelTimer = 5;
        State = kComingOut;
      }
      break;
    case kComingOut:
      // The first cel lasts 5 ticks and the others 10, so she takes 5 + 19 * 10 = 195 ticks to
      // come out.
      if (RunsOut(CelTimer)) {
        CelTimer = 10;
        if (++CelCounter >= kCelsComingOut) ComeOut();
      }
      break;
    case kSparkRising:
      SparkGlow += 8;
      SparkY -= 0.5f;
      // The spark starts at Y + 64 and ends at Y - 4. At half a pixel per tick it is level after
      // 136 ticks, and the 137th passes the end and is set back to it.
      if (SparkY < RiseEnd) {
        SparkY = RiseEnd;
        State = kSparkHovering;
        Timer = kHoverTicks;
      }
      break;
    case kSparkHovering:
      if (RunsOut(Timer)) LaunchSpark(balls, ballCount);
      break;
    case kSparkFlying:
      if (Kind == WitchKind::Chasing) {
        FlyChasing(balls, ballCount);
      } else {
        FlyRestoring();
      }
      break;
    default: break;
  }
  // Runs after the state step, so a spark that has just ended sheds no more trail.
  if (SparkOut) AnimateSpark();
}

void Witch::Leave() {
  Present = false;
  // Still inside her, the spark bursts where she would have let it out.
  if (!SparkOut) {
    SparkX = static_cast<float>(X + 20);
    SparkY = static_cast<float>(Y + 64);
  }
  SparkBurst();
  FreePath();
  PlaySound(Manager(), Sfx::WitchLaugh, X);
  if (BrickManager* manager = Manager()) {
    manager->AddFlashEffect(
        Kind == WitchKind::Restoring ? FlashKind::WitchGlow : FlashKind::YellowWitchGlow,
        static_cast<float>(ClampToInt(Home->CentreX())),
        static_cast<float>(ClampToInt(Home->CentreY())), 0, 0);
  }
}

void Witch::ComeOut() {
  CelCounter = 0;
  State = kSparkRising;
  SparkCelTimer = 5;
  SparkCel = 0;
  SparkGlow = 0;
  SparkOut = true;
  SparkX = static_cast<float>(X + 29);
  SparkY = static_cast<float>(Y + 64);
  RiseEnd = static_cast<float>(Y - 4);
  PlaySound(Manager(), Sfx::WitchSparkUp, X);
}

void Witch::LaunchSpark(const BallSpot* balls, int ballCount) {
  State = kSparkFlying;
  SparkProgress = 0;
  if (Kind == WitchKind::Chasing) {
    Timer = kChaseTicks;
    Target = nullptr;
    const int a = Rand() % 360;
    // The random heading holds when no ball is active.
    DirX = GameAssets::Angles.Cos[a];
    DirY = GameAssets::Angles.Sin[a];
    // Aims at the first active ball in the list, not the nearest; FlyChasing turns toward the
    // nearest from the next tick on.
    for (int i = 0; i < ballCount; ++i) {
      if (!balls[i].Active) continue;
      const float dx = balls[i].X - 32 - SparkX, dy = balls[i].Y - 32 - SparkY;
      const float length = std::sqrt(dx * dx + dy * dy);
      // A ball exactly on the aim point gives no heading: the random one stays.
      if (length > 0) {
        DirX = dx / length;
        DirY = dy / length;
      }
      break;
    }
    FreePath();
    return;
  }
  BrickManager* manager = Manager();
  Target = manager != nullptr ? manager->PickBrickToResurrect() : nullptr;
  // With no brick to restore, the goal stays at the spark's own position, so the path ends where
  // it starts.
  float goalX = SparkX, goalY = SparkY;
  if (Target != nullptr) {
    // The path moves the spark's corner, and its middle is taken 16 pixels in: a brick centred at
    // x 200 gives a goal of 184.
    goalX = Target->CentreX() - 16;
    goalY = Target->CentreY() - 16;
  }
  SparkPath = FlightPath::MakeBetween(SparkX, SparkY, goalX, goalY, kPathJitter);
}

void Witch::FlyChasing(const BallSpot* balls, int ballCount) {
  // Moves along the last tick's heading before steering, so a turn shows one tick later.
  SparkX += 1.5f * DirX;
  SparkY += 1.5f * DirY;
  const BallSpot* nearest = nullptr;
  float best = 0;
  for (int i = 0; i < ballCount; ++i) {
    if (!balls[i].Active) continue;
    const float dx = balls[i].X - SparkX, dy = balls[i].Y - SparkY;
    // The squared distance is enough to compare, so no root is needed.
    const float d = dx * dx + dy * dy;
    if (nearest == nullptr || d < best) {
      nearest = &balls[i];
      best = d;
    }
  }
  if (nearest != nullptr) {
    const float f = nearest->X - 16 - SparkX, g = nearest->Y - 16 - SparkY;
    // Sitting on the ball's aim point there is no heading to steer by; the spark waits a tick.
    if (f == 0 && g == 0) return;
    const float length = std::sqrt(f * f + g * g);
    // One tenth of the new direction is mixed in per tick, which makes wide turns. The result is
    // not brought back to length 1: heading right with the ball straight below gives (0.9, 0.1),
    // so the spark slows while it turns.
    DirX = 0.9f * DirX + 0.1f * f / length;
    DirY = 0.9f * DirY + 0.1f * g / length;
  }
  if (--Timer > 0) return;
  if (BrickManager* manager = Manager()) manager->Host().WeakenBallsNear(SparkX + 16, SparkY + 16);
  EndSpark();
}

void Witch::FlyRestoring() {
  // About 1000 ticks of flight to a brick, but only about 200 when there is none.
  SparkProgress += Target != nullptr ? 0.001f : 0.005f;
  if (SparkProgress > 1) {
    if (BrickManager* manager = Manager()) manager->ResurrectBrick(Target);
    FreePath();
    EndSpark();
    return;
  }
  SparkPath.PointAt(SparkX, SparkY, SparkProgress);
}

void Witch::EndSpark() {
  State = kWaiting;
  Timer = NextWaitTime(Manager());
  CelCounter = 0;
  CelTimer = 5;
  SparkOut = false;
  SparkBurst();
}

void Witch::AnimateSpark() {
  if (!RunsOut(SparkCelTimer)) return;
  SparkCelTimer = 5;
  SparkCel = (SparkCel + 1) % kSparkCels;
  // The cel changes every 5 ticks and one change in four on average sheds a sparkle, so about one
  // per 20 ticks.
  if (Rand() % 4 != 0) return;
  const WitchImageSet& images = Manager()->Assets().WitchImages;
  const Image* picture = gBigTrailSparkle ? images.Particle : images.SmallParticle;
  gBigTrailSparkle = !gBigTrailSparkle;
  const int a = Rand() % 360;
  AddSparkle(Manager(), picture, SparkX + 16, SparkY + 16, static_cast<int>(Kind),
             GameAssets::Angles.Cos[a], GameAssets::Angles.Sin[a]);
}

void Witch::SparkBurst() {
  PlaySound(Manager(), Sfx::WitchSparkPoff, ClampToInt(SparkX));
  const WitchImageSet& images = Manager()->Assets().WitchImages;
  // Sixteen steps of 22.5 degrees close the full circle, so this angle and kBurstSparkles must
  // change together.
  constexpr float kStep = 22.5f * 3.14159265f / 180;
  for (int i = 0; i < kBurstSparkles; ++i) {
    float vx = std::cos(static_cast<float>(i) * kStep),
          vy = std::sin(static_cast<float>(i) * kStep);
    // A chasing spark adds its heading to each sparkle, so the burst drifts the way it was flying.
    if (Kind == WitchKind::Chasing) {
      vx += DirX;
      vy += DirY;
    }
    const Image* picture = Rand() % 2 != 0 ? images.SmallParticle : images.Particle;
    AddSparkle(Manager(), picture, SparkX + 16, SparkY + 16, static_cast<int>(Kind), vx, vy);
  }
}

void Witch::Draw(Graphics& g) const {
  const WitchImageSet& images = Manager()->Assets().WitchImages;
  if (images.Witch != nullptr) {
    const int cel = CelCounter >= 0 && CelCounter < kCelsComingOut ? CelCounter : 0;
    // The level intro leaves the pen tinted for its bricks, so the witch sets her own.
    g.TintImagesWithPen(Alpha < 255);
    g.UsePenColor(Color(255, 255, 255, Alpha));
    g.BlitFrame(images.Witch, X, Y, kWitchColumnOfCel[cel], static_cast<int>(Kind));
    g.TintImagesWithPen(false);
    g.UsePenColor(Color::White());
  }
  if (!SparkOut || images.Spark == nullptr) return;
  // SparkGlow gains 8 per tick for the whole rise and passes 255 on the 32nd, so it is capped
  // here.
  const int glow = SparkGlow < 255 ? SparkGlow : 255;
  // Added light of 0 leaves the picture behind unchanged, so the spark brightens from nothing as
  // its glow grows.
  g.UseBlendMode(kBlendAdditive);
  g.TintImagesWithPen(true);
  g.UsePenColor(Color(glow, glow, glow));
  g.BlitFrame(images.Spark, ClampToInt(SparkX), ClampToInt(SparkY), SparkCel,
              static_cast<int>(Kind));
  g.UseBlendMode(kBlendNormal);
  g.TintImagesWithPen(false);
  g.UsePenColor(Color::White());
}

}  // namespace Moss

#include "game/Frog.h"

#include <algorithm>
#include <cmath>

#include "app/assets/GameAssets.h"
#include "app/frame/DebugOutput.h"
#include "framework/ClampToInt.h"
#include "framework/Graphics.h"
#include "framework/Random.h"
#include "game/Ball.h"
#include "game/Brick.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

constexpr int kTeleportBurst = 2;
constexpr int kSwallowedHold = 25;
constexpr int kSpitCooldown = 150;
constexpr int kHoldAfterSpit = 100;
// A ball pulled this many ticks in a row without being caught is left alone, so a ball circling
// the mouth cannot be held in orbit for ever.
constexpr int kGravityLimit = 100;
constexpr float kMouthOpenDistance2 = 12800;
constexpr float kGravityDistance2 = 6400;
// The pull weakens linearly to nothing at the edge of the gravity circle.
constexpr float kGravityFalloff = 1.0f / kGravityDistance2;
constexpr float kGravityWeight = 0.075f;

// The mouth box, relative to the picture's top-left.
constexpr float kMouthLeft = 5, kMouthRight = 34, kMouthTop = 20, kMouthBottom = 35;

float Distance2(const Ball& ball, float x, float y) {
  const float ex = x - ball.X, ey = y - ball.Y;
  return ex * ex + ey * ey;
}

}  // namespace

void Frog::Init(FrogKind kind, float x, float y, float secondX, float secondY, Brick* brick) {
  Kind = kind;
  X = x;
  Y = y;
  OnBrick = brick;
  CaughtBall = -1;
  Phase = 0;
  Pull = PullStep = PullDX = PullDY = 0;
  HoldTimer = 0;
  MouthOpen = false;
  std::fill(std::begin(RandomSpit), std::end(RandomSpit), false);
  std::fill(std::begin(GravityTimers), std::end(GravityTimers), 0);
  Active = true;
  AimX = AimY = 0;
  if (kind == FrogKind::Yellow) {
    const float dx = secondX - x, dy = secondY - y;
    const float length = std::sqrt(dx * dx + dy * dy);
    AimX = length > 0 ? dx / length : 0;
    AimY = length > 0 ? dy / length : -1;
  } else if (kind == FrogKind::Green) {
    AimX = secondX + 20;
    AimY = secondY + 29;
  }
}

void Frog::Update(Ball* balls) {
  if (!Active || balls == nullptr) return;
  const float mx = MouthX(), my = MouthY();

  MouthOpen = false;
  for (int i = 0; i < kBalls; ++i) {
    const Ball& ball = balls[i];
    if (ball.Active && ball.FrogCooldown == 0 && GravityTimers[i] < kGravityLimit &&
        Distance2(ball, mx, my) < kMouthOpenDistance2) {
      MouthOpen = true;
    }
  }

  if (CaughtBall >= 0) {
    Hold(balls);
    return;
  }

  if (BrickGone()) {
    Active = false;
    MouthOpen = false;
    std::fill(std::begin(GravityTimers), std::end(GravityTimers), 0);
    return;
  }

  for (int i = 0; i < kBalls; ++i) {
    Ball& ball = balls[i];
    if (!ball.Active || ball.FrogCooldown > 0) {
      GravityTimers[i] = 0;
      continue;
    }
    Attract(ball, i);

    const float r = ball.Radius;
    if (ball.X + r >= X + kMouthLeft && ball.X - r < X + kMouthRight &&
        ball.Y + r >= Y + kMouthTop && ball.Y - r < Y + kMouthBottom) {
      CaughtBall = i;
      Phase = 0;
      Pull = 1;
      PullDX = ball.X - mx;
      PullDY = ball.Y - my;
      const float length = std::sqrt(PullDX * PullDX + PullDY * PullDY);
      // A ball caught dead on the mouth centre has no way to travel: it is swallowed at once
      // rather than dividing by zero.
      PullStep = length > 0 ? std::max(ball.Speed, 1.0f) / length : 1;
      ball.Moving = false;
      return;  // one catch per tick
    }
  }
}

void Frog::Attract(Ball& ball, int i) {
  const float ex = MouthX() - ball.X, ey = MouthY() - ball.Y;
  const float d2 = ex * ex + ey * ey;
  if (d2 < kGravityDistance2 && ball.Speed == ball.TargetSpeed) {
    const int timer = ++GravityTimers[i];
    if (timer < kGravityLimit) {
      const float w = (1 - kGravityFalloff * d2) * kGravityWeight;
      const float d = std::sqrt(d2);
      float dx = (1 - w) * ball.DirX, dy = (1 - w) * ball.DirY;
      if (d > 0) {
        dx += w * ex / d;
        dy += w * ey / d;
      }
      const float length = std::sqrt(dx * dx + dy * dy);
      if (length > 0) {
        ball.DirX = dx / length;
        ball.DirY = dy / length;
      }
    } else if (timer == kGravityLimit) {
      DebugOutput("No more gravity!\n");
    }
    return;
  }
  if (GravityTimers[i] >= kGravityLimit) DebugOutput("Reseting gravity timer\n");
  GravityTimers[i] = 0;
}

void Frog::Hold(Ball* balls) {
  Ball& ball = balls[CaughtBall];
  const float mx = MouthX(), my = MouthY();
  // A ball taken out of play while in the mouth (the level's end, a lost life) is let go, so
  // the frog never drags a reset ball back from the bat.
  if (!ball.Active || ball.OnBat != 0) {
    ball.Moving = true;
    CaughtBall = -1;
    return;
  }
  if (Phase == 0) {
    Pull -= PullStep;
    if (Pull <= 0) {
      Pull = 0;
      ball.X = mx;
      ball.Y = my;
      Phase = 1;
      HoldTimer = kSwallowedHold;
    } else {
      ball.X = mx + Pull * PullDX;
      ball.Y = my + Pull * PullDY;
    }
    return;
  }
  ball.X = mx;
  ball.Y = my;
  if (HoldTimer-- >= 0) return;
  Spit(ball);
}

void Frog::Spit(Ball& ball) {
  const AngleTables& angles = GameAssets::Angles;
  BrickHost& host = Manager != nullptr ? Manager->Host() : NullBrickHost();
  const int soundX = ClampToInt(X);
  ball.Moving = true;
  ball.FrogCooldown = kSpitCooldown;
  HoldTimer = kHoldAfterSpit;
  bool& randomSpit = RandomSpit[CaughtBall];
  if (randomSpit || Kind == FrogKind::Red) {
    const int a = Rand() % 360;
    ball.DirX = angles.Cos[a];
    ball.DirY = angles.Sin[a];
    host.PlaySfx(Sfx::FrogSpit, soundX);
  } else if (Kind == FrogKind::Yellow) {
    ball.X = MouthX();
    ball.Y = MouthY();
    ball.DirX = AimX;
    ball.DirY = AimY;
    host.PlaySfx(Sfx::FrogSpit, soundX);
  } else if (Kind == FrogKind::Green) {
    if (Manager != nullptr) Manager->RingBurst(ball.X, ball.Y - 1, kTeleportBurst);
    ball.X = AimX;
    ball.Y = AimY;
    host.PlaySfx(Sfx::FrogSpit, soundX);
    host.PlaySfx(Sfx::FrogTeleport, soundX);
    if (Manager != nullptr) Manager->RingBurst(ball.X, ball.Y, kTeleportBurst);
  }
  randomSpit = !randomSpit;
  CaughtBall = -1;
}

bool Frog::BrickGone() const {
  if (OnBrick == nullptr) return false;
  if (OnBrick->HitPoints <= 0) return true;
  const bool isSwitch =
      OnBrick->Type != nullptr && (OnBrick->Type->Flags & BrickFlags::kSwitch) != 0;
  return isSwitch && OnBrick->HitPoints == 1;
}

void Frog::Draw(Graphics& g) const {
  if (Manager == nullptr) return;  // a loose frog has no pictures to draw with
  const FrogImageSet& images = Manager->Assets().FrogImages;
  const int colour = static_cast<int>(Kind);
  const Image* picture =
      MouthOpen && colour >= 0 && colour < 3 ? images.OpenMouth[colour] : images.Closed;
  if (picture == nullptr) return;
  g.BlitAt(picture, ClampToInt(X), ClampToInt(Y));
}

}  // namespace Moss

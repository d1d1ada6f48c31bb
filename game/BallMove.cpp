// The balls' flight in each fractional update: bricks, walls, the water, each other, and the
// stuck reset; the launch angle off a bat.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "app/assets/GameAssets.h"
#include "app/frame/DebugOutput.h"
#include "framework/Random.h"
#include "game/Board.h"
#include "game/BoardBalls.h"
#include "game/BrickManager.h"
#include "game/BrickTrace.h"
#include "game/Direction.h"

namespace Moss {
namespace {

constexpr float kExplosionRadius = 100;
constexpr int kHardFlags = 0x64;  // forced-only, switch or signal-only: the ball bounces off
constexpr int kStuckLimit = 10;
constexpr float kDegreesPerRadian = 57.2957795f;

// The "Hard random": the smaller component of a bounce gets a random push, so a ball sent
// straight back the way it came (or caught between hard bricks) does not repeat its path.
void PerturbBounce(float& dx, float& dy) {
  const float push = static_cast<float>(Rand() % 100) * 0.004f - 0.2f;
  float x = dx, y = dy;
  if (std::fabs(y) <= std::fabs(x)) {
    y += push;
  } else {
    x += push;
  }
  SetDirection(dx, dy, x, y);
}

}  // namespace

void BoardBalls::InitBalls() {
  const AngleTables& angles = GameAssets::Angles;
  ResetBall(0);
  Ball& first = mBalls[0];
  first.X = first.PrevX = 336;
  first.Y = first.PrevY = 500;
  first.Active = false;
  first.OnBat = 0;
  first.DirX = angles.Cos[30];
  first.DirY = angles.Sin[30];
  ResetBall(1);
  ResetBall(2);
}

void BoardBalls::ResetBall(int k) {
  Ball& ball = mBalls[k];
  // The glow and the charges' angles and cels are not part of a reset.
  const Ball kept = ball;
  ball = Ball();
  ball.MagnetGlow = kept.MagnetGlow;
  std::copy(std::begin(kept.ChargeAngles), std::end(kept.ChargeAngles), ball.ChargeAngles);
  std::copy(std::begin(kept.ChargeFrames), std::end(kept.ChargeFrames), ball.ChargeFrames);
  ball.Speed = ball.TargetSpeed = mNormalSpeed;
}

void BoardBalls::LaunchAngle(int b, int k) {
  const Bat& bat = mBoard.Bats()[b];
  Ball& ball = mBalls[k];
  float offset = std::clamp(ball.X - bat.X, -bat.Half, bat.Half);
  // Extra bats always launch outward at the widest angle of the main bat.
  if (b == 1) offset = -mBoard.Bats()[0].Half;
  if (b == 2) offset = mBoard.Bats()[0].Half;
  const float degrees = offset * mBoard.Bats()[0].Span / mBoard.Bats()[0].Width - 90;
  const float radians = degrees / kDegreesPerRadian;
  ball.DirX = std::cos(radians);
  ball.DirY = std::sin(radians);
}

void BoardBalls::MoveBalls(float f) {
  const AngleTables& angles = GameAssets::Angles;
  for (int k = 0; k < kBalls; ++k) {
    Ball& ball = mBalls[k];
    if (ball.OnBat != 0) {
      ball.PrevX = ball.X;
      ball.PrevY = ball.Y;
      continue;
    }
    if (!ball.Active || !ball.Moving) continue;
    ball.PrevX = ball.X;
    ball.PrevY = ball.Y;

    // A ball never flies exactly along an axis.
    if (ball.DirY == 0) {
      ball.DirY = 0.005f;
      const float s = 1 / std::sqrt(ball.DirX * ball.DirX + 0.000025f);
      ball.DirX *= s;
      ball.DirY *= s;
    }
    if (ball.DirX == 0) {
      ball.DirX = 0.001f;
      const float s = 1 / std::sqrt(ball.DirY * ball.DirY + 0.000001f);
      ball.DirX *= s;
      ball.DirY *= s;
    }

    const float step = f * ball.Speed;
    const BrickTrace trace =
        mBoard.World().TraceBricks(ball.X, ball.Y, ball.DirX, ball.DirY, step, ball.Radius);
    if (trace.Hit()) {
      BounceOffBricks(ball, trace);
    } else {
      BallHitsWalls(ball, step);
    }

    if (ball.OnBat == 0) {
      if (ball.Y > Board::kLossLine) ball.Active = false;
      if (ball.PrevY < Board::kWaterLine && ball.Y >= Board::kWaterLine)
        mBoard.WaterSplash(ball.X, 2, true);
    }
  }

  BallContactsPass();

  for (Ball& ball : mBalls) {
    if (!ball.Flies()) continue;
    if (ball.X == ball.PrevX && ball.Y == ball.PrevY) {
      if (++ball.StuckCount >= kStuckLimit) {
        const int a = Rand() % 360;
        ball.DirX = angles.Cos[a];
        ball.DirY = angles.Sin[a];
        ball.StuckCount = 0;
      }
    } else {
      ball.StuckCount = 0;
    }
  }
}

void BoardBalls::BounceOffBricks(Ball& ball, const BrickTrace& trace) {
  const AngleTables& angles = GameAssets::Angles;
  bool hardTouched = false, plainBounce = false, randomBounce = false;
  bool first = true;
  for (int i = 0; i < trace.Count; ++i) {
    Brick* brick = trace.Bricks[i];
    if (brick == nullptr || brick->HitPoints <= 0 || brick->Type == nullptr) continue;
    const int flags = brick->Type->Flags;
    if ((flags & kHardFlags) != 0) {
      hardTouched = true;
      if (trace.Count == 1 && ++ball.HardHits > 2) {
        randomBounce = true;
        ball.HardHits = 0;
      }
    } else {
      ball.HardHits = 0;
    }
    if ((flags & (BrickFlags::kAlwaysDamaged | BrickFlags::kRingDebris)) == 0) {
      plainBounce = true;
    } else if ((flags & BrickFlags::kAlwaysDamaged) != 0 &&
               (flags & (BrickFlags::kRingDebris | BrickFlags::kFullSpeedPath)) == 0 &&
               ball.Power < BallPower::kFireHolder) {
      // A bouncy brick knocks the ball off toward a random heading over the next updates.
      ball.Speed = ball.TargetSpeed * 0.6f;
      const int a = (AngleFromCosine(ball.DirX, ball.DirY) + Rand() % 360) % 360;
      ball.SteerX = angles.Cos[a];
      ball.SteerY = angles.Sin[a];
      ball.SteerWeight = 0.05f;
    }
    const int damage = ball.KickGlow > 0 && ball.Power <= 1 ? 10 : ball.Power;
    const int score = brick->Hit(trace.X + ball.DirX * ball.Speed, trace.Y + ball.DirY * ball.Speed,
                                 ball.DirX, ball.DirY, damage, false, first, true);
    first = false;
    mBoard.AddScore(score);
    if (ball.PowerHits > 0 && --ball.PowerHits == 0) ball.Power = BallPower::kPlain;
  }
  if (ball.Power < 1) ++ball.Power;  // a weak ball recovers one step per contact

  // Fire and fire-holder balls pass through soft bricks.
  if (!plainBounce || (ball.Power >= BallPower::kFireHolder && !hardTouched)) return;
  if (ball.Charges > 0) {
    --ball.Charges;
    mBoard.World().ExplodeAt(ball.X, ball.Y, kExplosionRadius);
    mBoard.PlaySfx(Sfx::BombMush, static_cast<int>(ball.X));
  }
  const bool reversed =
      std::fabs(trace.DirX + ball.DirX) < 0.01f && std::fabs(trace.DirY + ball.DirY) < 0.01f;
  float dx = trace.DirX, dy = trace.DirY;
  if (reversed || randomBounce) {
    DebugOutput("Hard random\n");
    PerturbBounce(dx, dy);
  }
  if (std::isfinite(dx) && std::isfinite(dy) && (dx != 0 || dy != 0)) {
    ball.DirX = dx;
    ball.DirY = dy;
  }
  ball.MagnetGlow = 0;
}

bool BoardBalls::BallHitsWalls(Ball& ball, float s) {
  // No step, no wall: the fractions below would divide by zero.
  if (!(s > 0)) return false;
  float tTop = 2, tSide = 2, newDirX = ball.DirX;
  if (ball.DirY < 0) tTop = (ball.Radius + Board::kFieldTop - ball.Y) / (s * ball.DirY);
  if (ball.DirX < 0) {
    tSide = (ball.Radius + Board::kFieldLeft - ball.X) / (s * ball.DirX);
    newDirX = std::fabs(ball.DirX);
  } else if (ball.DirX > 0) {
    tSide = (Board::kFieldRight - ball.Radius - ball.X) / (s * ball.DirX);
    newDirX = -std::fabs(ball.DirX);
  }
  const bool topHit = ball.DirY < 0 && tTop < 1;
  const bool sideHit = ball.DirX != 0 && tSide < 1;
  if (!topHit && !sideHit) {
    ball.X += s * ball.DirX;
    ball.Y += s * ball.DirY;
    return false;
  }
  // Only the earlier wall counts; the rest of the step is lost.
  if (topHit && (!sideHit || tTop < tSide)) {
    ball.X += tTop * s * ball.DirX;
    ball.Y += tTop * s * ball.DirY;
    ball.DirY = std::fabs(ball.DirY);
  } else {
    ball.X += tSide * s * ball.DirX;
    ball.Y += tSide * s * ball.DirY;
    ball.DirX = newDirX;
  }
  char line[64];
  std::snprintf(line, sizeof line, "(%.3f, %.3f)\n", ball.X, ball.Y);
  DebugOutput(line);
  mBoard.PlaySfx(Sfx::Wall, static_cast<int>(ball.X));
  if (ball.Power < 1) ++ball.Power;
  // A ball never settles into a flat horizontal bounce.
  if (std::fabs(ball.DirY) < 0.1f) {
    if (ball.DirY == 0) {
      ball.DirY = Rand() % 2 == 0 ? 0.1f : -0.1f;
    } else {
      DebugOutput("Direction adjusted ...\n");
      ball.DirY += ball.DirY > 0 ? 0.05f : -0.05f;
    }
  }
  SetDirection(ball.DirX, ball.DirY, ball.DirX, ball.DirY);
  return true;
}

void BoardBalls::BallContactsPass() {
  Ball copies[kBalls];
  for (int k = 0; k < kBalls; ++k) copies[k] = mBalls[k];
  bool any = false;
  int midX = 0;
  for (int i = 0; i < kBalls; ++i) {
    for (int j = 0; j < kBalls; ++j) {
      if (i == j) continue;
      const Ball& a = mBalls[i];
      const Ball& b = mBalls[j];
      if (!a.Active || !a.Moving || !b.Active || !b.Moving) continue;
      const float dx = copies[i].X - copies[j].X, dy = copies[i].Y - copies[j].Y;
      const float reach = a.Radius + b.Radius;
      // Written so that a position that is not a number never counts as a touch.
      if (!(dx * dx + dy * dy <= reach * reach)) {
        mBallContacts[i][j] = false;
        continue;
      }
      if (mBallContacts[i][j]) continue;  // a pair bounces once per contact
      mBallContacts[i][j] = true;
      any = true;
      if (a.OnBat != 0) {
        copies[j].X = b.PrevX;
        copies[j].Y = copies[i].Y - a.Radius - b.Radius - 1;
        copies[j].DirY = -std::fabs(copies[j].DirY);
      } else if (b.OnBat != 0) {
        copies[i].X = a.PrevX;
        copies[i].Y = copies[j].Y - a.Radius - b.Radius - 1;
        copies[i].DirY = -std::fabs(copies[i].DirY);
      } else {
        copies[i].X = a.PrevX;
        copies[i].Y = a.PrevY;
        copies[j].X = b.PrevX;
        copies[j].Y = b.PrevY;
        copies[i].DirX = b.DirX;
        copies[i].DirY = b.DirY;
        copies[j].DirX = a.DirX;
        copies[j].DirY = a.DirY;
      }
      midX = static_cast<int>((a.X + b.X) / 2);
    }
  }
  if (any) mBoard.PlaySfx(Sfx::Wall, midX);
  for (int k = 0; k < kBalls; ++k) mBalls[k] = copies[k];
}

}  // namespace Moss

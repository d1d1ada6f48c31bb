// A brick's update: delayed signals, switch states, path motion and the devil's timer.
#include <cmath>

#include "framework/Random.h"
#include "game/Brick.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

constexpr float kEaseIn = 0.005f;  // a brick gathers speed over 200 ticks
constexpr float kBallClearance = 10;

float Lerp(float a, float b, float t) { return a == b ? a : a + (b - a) * t; }

bool Overlaps(float l1, float t1, float r1, float b1, float l2, float t2, float r2, float b2) {
  return l1 < r2 && r1 > l2 && t1 < b2 && b1 > t2;
}

}  // namespace

void Brick::PlaceOnPath(int segment, float t) {
  const PathPoint& a = Path[segment];
  const PathPoint& b = Path[(segment + 1) % PathCount];
  SetPosition(Lerp(a.X, b.X, t), Lerp(a.Y, b.Y, t));
}

bool Brick::IsBlocked(const BallSpot* balls, int ballCount) const {
  const float left = Left + 20, top = Top + 20, right = Right - 20, bottom = Bottom - 20;
  if (Manager()->BreakHoldersInRect(left, top, right, bottom)) return true;
  for (int i = 0; i < ballCount; ++i) {
    const BallSpot& ball = balls[i];
    if (!ball.Active) continue;
    if (Overlaps(ball.X - ball.Radius, ball.Y - ball.Radius, ball.X + ball.Radius,
                 ball.Y + ball.Radius, left - kBallClearance, top - kBallClearance,
                 right + kBallClearance, bottom + kBallClearance)) {
      return true;
    }
  }
  return false;
}

// One step along the path; false when the update must end here.
bool Brick::Move(const BallSpot* balls, int ballCount) {
  const int next = (Segment + 1) % PathCount;
  if (Progress == 0) {
    const float dx = Path[next].X - Path[Segment].X, dy = Path[next].Y - Path[Segment].Y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A segment of no length is passed in one step rather than dividing by zero.
    FullStep = length > 0 ? Speed / length : 1;
    Step = Type->HasFlag(BrickFlags::kRingDebris | BrickFlags::kFullSpeedPath) ? FullStep : 0;
  }
  if (Step < FullStep) Step = std::fmin(Step + kEaseIn * FullStep, FullStep);

  float t = Progress + Step;
  int segment = Segment;
  if (t >= 1) {
    segment = (segment + 1) % PathCount;
    t = 0;
    const bool atLast = OneWay && segment == PathCount - 1;
    if (MovedOnce) {
      MovedOnce = false;
      Speed = 0;
      if (atLast && Bonus != BonusKind::None) {
        Hit(CentreX(), CentreY(), 0, 0, 4, true, true, true);
        return false;
      }
    } else if (atLast) {
      // The end of a one-way trip: a brick carrying a bonus breaks and lets it fall.
      Segment = segment;
      Progress = 0;
      Speed = 0;
      SetPosition(Path[segment].X, Path[segment].Y);
      if (Bonus != BonusKind::None) Hit(CentreX(), CentreY(), 0, 0, 4, true, true, true);
      return false;
    }
  }
  const float oldX = X, oldY = Y;
  PlaceOnPath(segment, t);
  if (IsBlocked(balls, ballCount)) {
    // Back where it was, easing in again once the way is clear. Kept on purpose: a move-once
    // brick blocked as it reaches its point has already ended its trip, so it stops just short.
    SetPosition(oldX, oldY);
    Step = 0;
    return false;
  }
  Segment = segment;
  Progress = t;
  return true;
}

void Brick::DevilTick(const BallSpot* balls, int ballCount) {
  if (--Timer > 0) return;
  switch (Manager()->Host().Difficulty()) {
    case 0: Timer = 400 + Rand() % 700; break;
    case 1: Timer = 250 + Rand() % 600; break;
    default: Timer = 150 + Rand() % 250; break;
  }
  for (int i = 0; i < ballCount; ++i) {
    if (balls[i].Active && !balls[i].OnBat) {
      Manager()->SpawnBonus(BonusKind::DevilDrop, CentreX() + 1, Y + 44, 0, 0);
      return;
    }
  }
}

void Brick::Update(const BallSpot* balls, int ballCount) {
  if (!IsAlive()) return;
  if (SignalDelay > 0 && --SignalDelay == 0) {
    Signal(PendingSignal, -1);
    if (!IsAlive()) return;
  }

  const int behaviour = Type->Behaviour;
  if (behaviour == BrickBehaviour::kUnlockSwitch || behaviour == BrickBehaviour::kMoveSwitch) {
    const bool lever = LinkSignal == BrickSignal::kMoveOnce || LinkSignal == BrickSignal::kLever;
    if (HitPoints == 2 && Link != nullptr && Link->HitPoints <= 0) {
      HitPoints = 1;
      Invalidate();
    } else if (Link != nullptr && Link->HitPoints > 0 && lever) {
      if (HitPoints == 2 && Link->Speed != 0) {
        HitPoints = 1;
        Invalidate();
      } else if (HitPoints == 1 && Link->Speed == 0 && !Link->AtEndOfOneWayPath()) {
        HitPoints = 2;
        PlaySound(Sfx::Switch);
        Invalidate();
      }
    }
  }

  if (Speed > 0 && !Move(balls, ballCount)) return;
  if (behaviour == BrickBehaviour::kDevil) DevilTick(balls, ballCount);
}

}  // namespace Moss

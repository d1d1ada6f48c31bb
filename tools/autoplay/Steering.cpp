/*
 * Chooses the hand's move and click for one update from the state of the board. Decide clicks
 * through the intro and for balls waiting on the bat, then FirstToLand finds the most urgent ball
 * and PlanBatX turns it into a bat position, which may give way to a falling bonus. The target and
 * jitter are drawn once per approach and kept in members until the next, so the bat does not
 * waver. Chance comes only from the generator in Next, so the order of its calls is part of a
 * run's repeatability.
 */
#include "tools/autoplay/Steering.h"

#include <algorithm>
#include <cmath>

#include "app/GameApp.h"
#include "game/Board.h"
#include "game/BrickManager.h"

namespace Autoplay {
namespace {

using Moss::BonusKind;

constexpr float kPi = 3.14159265f;
constexpr float kBatTop = 562;
constexpr float kBonusFall = Moss::Bonus::kFallSpeed;
constexpr float kBatReach = 64 + 14;  // a bonus this close to the bat's centre is caught
constexpr int kStuckAfter = 2000;     // updates without a hit before the hand tries other angles

bool IsBad(BonusKind kind) { return kind == BonusKind::DevilDrop || kind == BonusKind::Fast; }
// Slow and WackyBalls are neither good nor bad: the hand does not fetch them and does not dodge
// them.
bool IsGood(BonusKind kind) {
  return kind != BonusKind::None && !IsBad(kind) && kind != BonusKind::Slow &&
         kind != BonusKind::WackyBalls;
}

// Folds a straight path back between two walls, as if it bounced off them; right must be greater
// than left. Between 0 and 100, x = 130 gives t = 130 and comes back as 70, while x = -30 gives t
// = 170 and comes back as 30.
float Fold(float x, float left, float right) {
  const float w = right - left;
  float t = std::fmod(x - left, 2 * w);
  if (t < 0) t += 2 * w;
  if (t > w) t = 2 * w - t;
  return left + t;
}

}  // namespace

// The state must not be zero, since the shifts would keep it at zero.
uint32_t Steering::Next() {
  // xorshift32: small, and the same on every machine.
  mRandom ^= mRandom << 13;
  mRandom ^= mRandom >> 17;
  mRandom ^= mRandom << 5;
  return mRandom;
}

// Where the ball's centre crosses the contact line, counting bounces off walls and ceiling but not
// off bricks. A rising ball travels up to the ceiling and back down, so both stretches add to the
// run. A nearly level ball gets slope 0 instead of a division by almost nothing.
float Steering::LandingX(float x, float y, float dx, float dy, float radius) {
  const float left = Moss::Board::kFieldLeft + radius, right = Moss::Board::kFieldRight - radius;
  float run = kContactY - y;
  if (dy < 0)
    run = (y - Moss::Board::kFieldTop - radius) + (kContactY - Moss::Board::kFieldTop - radius);
  const float slope = std::fabs(dy) > 1e-4f ? dx / std::fabs(dy) : 0;
  return Fold(x + slope * std::max(run, 0.f), left, right);
}

float Steering::AimOffset(float x, float y, float tx, float ty) {
  // The bat sends the ball off at (offset * 130 / 128 - 90) degrees.
  const float degrees = std::atan2(ty - y, tx - x) * 180 / kPi;
  // The bat's formula solved for the offset. Screen y grows downwards, so straight up is -90
  // degrees and gives 0; a target up and right at -45 degrees gives 45 * 128 / 130, about 44.3
  // before the clamp.
  return std::clamp((degrees + 90) * 128 / 130, -kMaxOffset, kMaxOffset);
}

Steering::Threat Steering::FirstToLand(const Moss::Board& board) const {
  Threat threat;
  for (const Moss::Ball& ball : board.Balls()) {
    if (!ball.Flies()) continue;
    float updates = 0;
    if (ball.DirY > 0) {
      // The floor under the speed avoids dividing by zero, and a ball already past the line counts
      // as due now.
      updates = std::max(0.f, (kContactY - ball.Y) / std::max(ball.DirY * ball.Speed, 1e-3f));
    } else {
      const float up = ball.Y - Moss::Board::kFieldTop - ball.Radius;
      updates = (up + kContactY - Moss::Board::kFieldTop - ball.Radius) /
                std::max(std::fabs(ball.DirY) * ball.Speed, 1e-3f);
    }
    // On a tie the earlier ball in the list stays.
    if (updates >= threat.Updates) continue;
    threat.Ball = &ball;
    threat.Updates = updates;
    threat.LandX =
        ball.Y > kContactY ? ball.X : LandingX(ball.X, ball.Y, ball.DirX, ball.DirY, ball.Radius);
  }
  return threat;
}

void Steering::CollectTargets(const Moss::Board& board, bool preferSwitches) {
  mTargets.clear();
  const Moss::BrickManager& world = board.World();
  const Moss::Brick* bricks = world.Bricks();
  for (int i = 0; i < world.BrickCount(); ++i) {
    const Moss::Brick& brick = bricks[i];
    if (!brick.IsAlive() || brick.Type->HasFlag(Moss::BrickFlags::kNoCollision)) continue;
    const bool breakable = brick.Type->IsBreakable();
    // Switches, signal bricks and levers open the way to others while their link stands.
    const bool opener = !breakable && brick.Link != nullptr && brick.Link->HitPoints > 0 &&
                        (!brick.Type->HasFlag(Moss::BrickFlags::kSwitch) || brick.HitPoints == 2);
    if (!breakable && !opener) continue;
    // Openers weigh six times as much once the run is stuck, as hitting one may free bricks that
    // cannot be reached otherwise.
    mTargets.push_back({brick.CentreX(), brick.CentreY(), opener && preferSwitches ? 6 : 1});
  }
  const Moss::BonusHolder* holders = world.Holders();
  for (int i = 0; i < world.HolderCount(); ++i) {
    const Moss::BonusHolder& h = holders[i];
    if (!h.InUse() || h.Falling) continue;
    mTargets.push_back({h.X + h.Width / 2, h.Y + h.Height / 2, 1});
  }
}

// A weighted draw. With weights 1, 6 and 1 the total is 8: a pick of 3 becomes 2 after the first
// target and -4 after the second, which is taken. An empty list leaves the previous target in
// place.
void Steering::PickTarget() {
  int total = 0;
  for (const Target& t : mTargets) total += t.Weight;
  if (total == 0) return;
  int pick = static_cast<int>(Next() % static_cast<uint32_t>(total));
  for (const Target& t : mTargets) {
    pick -= t.Weight;
    if (pick >= 0) continue;
    mTargetX = t.X;
    mTargetY = t.Y;
    return;
  }
}

float Steering::PlanBatX(const Moss::Board& board, const Threat& threat, int updatesWithoutHit) {
  const float batX = static_cast<float>(board.Steering().MainBatX());
  float want = batX;
  float ballTime = 1e9f;
  if (threat.Ball != nullptr) {
    const bool falling = threat.Ball->DirY > 0;
    // An approach starts when another ball becomes the most urgent or the same one turns from
    // rising to falling.
    if (threat.Ball != mLastThreat || (falling && !mWasFalling)) {
      // A new approach: choose where this one goes.
      CollectTargets(board, updatesWithoutHit > kStuckAfter);
      PickTarget();
      mJitter = 0;
      // The jitter lies between -40 and 40 and breaks up a path that keeps missing.
      if (updatesWithoutHit > kStuckAfter)
        mJitter = static_cast<float>(static_cast<int>(Next() % 81) - 40);
    }
    mLastThreat = threat.Ball;
    mWasFalling = falling;
    const float offset = std::clamp(
        AimOffset(threat.LandX, kContactY, mTargetX, mTargetY) + mJitter, -kMaxOffset, kMaxOffset);
    // The ball must meet the bat at offset from its centre: landing at 400 with offset 30 puts the
    // bat at 370.
    want = threat.LandX - offset;
    ballTime = threat.Updates;
  }

  const Moss::BrickManager& world = board.World();
  const Moss::Bonus* bonuses = world.Bonuses();
  // A good bonus when there is time to fetch it and still be back for the ball.
  float bestTime = 1e9f;
  for (int i = 0; i < Moss::BrickManager::kMaxBonuses; ++i) {
    const Moss::Bonus& bonus = bonuses[i];
    if (!IsGood(bonus.Kind) || bonus.CentreY() > kBatTop) continue;
    const float x = bonus.CentreX();
    const float time = (kBatTop - bonus.CentreY()) / kBonusFall;
    const float reach = std::fabs(x - batX) / kMaxMove;
    // The bat must reach the bonus in time and get back with 8 updates to spare. If the first good
    // bonus lands in 50 updates and the way back takes 10, the ball must be at least 68 updates
    // off.
    if (reach > time || time + std::fabs(want - x) / kMaxMove + 8 > ballTime || time >= bestTime)
      continue;
    bestTime = time;
    want = x;
  }
  if (bestTime < 1e9f) return want;

  // A bad bonus about to land on the bat: meet the ball with the other end, or step aside.
  for (int i = 0; i < Moss::BrickManager::kMaxBonuses; ++i) {
    const Moss::Bonus& bonus = bonuses[i];
    if (!IsBad(bonus.Kind) || bonus.CentreY() > kBatTop) continue;
    const float x = bonus.CentreX();
    const float time = (kBatTop - bonus.CentreY()) / kBonusFall;
    if (time > 40 || std::fabs(x - want) >= kBatReach) continue;
    // Steps to the side away from the bonus: one at 300 with the bat wanted at 320 gives 300 + 78
    // = 378. The step is taken only if the ball can still be met there, as the ball matters more
    // than the bonus.
    const float side = x < want ? 1.f : -1.f;
    const float away = x + side * kBatReach;
    if (threat.Ball == nullptr || std::fabs(threat.LandX - away) <= kMaxOffset + 6) want = away;
  }
  return want;
}

HandMove Steering::Decide(const Moss::Board& board, int updatesWithoutHit) {
  HandMove hand;
  using Moss::BoardState;
  if (board.State() == BoardState::Intro) {
    hand.Click = true;  // the click skips the intro
    return hand;
  }
  // In other states the hand stays still.
  if (board.State() != BoardState::Playing && board.State() != BoardState::LevelBegun) return hand;

  for (const Moss::Bat& bat : board.Bats()) {
    if (bat.Active && bat.HeldCount() > 0) hand.Click = true;
  }
  if (!hand.Click && board.ChainBallRidesBat() &&
      board.App().Players().CurrentProfile().ChainCharges > 0) {
    hand.Click = true;
  }

  const float want = PlanBatX(board, FirstToLand(board), updatesWithoutHit);
  const int dx = static_cast<int>(std::lround(want)) - board.Steering().MainBatX();
  // A long way is covered over several updates, since the plan is made afresh each time.
  hand.Dx = std::clamp(dx, -kMaxMove, kMaxMove);
  return hand;
}

}  // namespace Autoplay

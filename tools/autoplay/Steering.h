#pragma once
#include <cstdint>
#include <vector>

#include "tools/autoplay/BoardHost.h"

namespace Moss {
class Board;
struct Ball;
}  // namespace Moss

namespace Autoplay {

// A hand a human could have: it follows the falling ball that lands first, meets it with the
// part of the bat that sends it toward one of the bricks still to break, launches a waiting ball
// (and the chain ball) at once, goes for good bonuses when the ball leaves time for it and keeps
// bad ones off the bat. It moves the bat at most 30 pixels an update (no kicks) and only sees
// what the screen shows. Its own choices come from its own generator, so the game's generator
// is left to the game and a seed gives one exact run.
class Steering {
 public:
  explicit Steering(unsigned seed) : mRandom(seed * 2654435761u + 1) {}

  // updatesWithoutHit: how long no brick or holder has been damaged; a long wait makes the
  // hand try other angles and the switches first.
  HandMove Decide(const Moss::Board& board, int updatesWithoutHit);

  // Where a ball at (x, y) flying along (dx, dy), dy > 0, crosses the bat's contact line, folded
  // at the side walls.
  static float LandingX(float x, float y, float dx, float dy, float radius);
  // The bat offset (ball x - bat x) that sends a ball from (x, y) toward (tx, ty), kept where
  // the bat still meets it.
  static float AimOffset(float x, float y, float tx, float ty);

  static constexpr int kMaxMove = 30;      // pixels per update: faster would kick the ball
  static constexpr float kContactY = 554;  // a ball's centre when it meets the bat's top
  static constexpr float kMaxOffset = 54;

 private:
  struct Target {
    float X, Y;
    int Weight;
  };
  struct Threat {
    const Moss::Ball* Ball = nullptr;
    float LandX = 0;
    float Updates = 1e9f;  // until it meets the bat
  };
  Threat FirstToLand(const Moss::Board& board) const;
  void CollectTargets(const Moss::Board& board, bool preferSwitches);
  void PickTarget();
  float PlanBatX(const Moss::Board& board, const Threat& threat, int updatesWithoutHit);
  uint32_t Next();

  uint32_t mRandom;
  std::vector<Target> mTargets;
  int mTargetIndex = -1;
  float mTargetX = 336, mTargetY = 200;
  float mJitter = 0;
  const Moss::Ball* mLastThreat = nullptr;
  bool mWasFalling = false;
};

}  // namespace Autoplay

#pragma once
#include "game/Ball.h"

namespace Moss {

class Board;
class Graphics;
struct BrickTrace;
enum class BallEvent : int;

// The board's three balls and what they share: their flight through the bricks, the walls, the
// water and each other; what they carry from update to update (spin, flames, trail, charges,
// steering, the easing to their target speed, weakness); the ball modes a bonus switches on; the
// level's ball speeds and a timed change of them; and the loss of the last ball, which sends the
// bats under. The bats the balls rest on and bounce off are the board's.
class BoardBalls {
 public:
  static constexpr int kBalls = 3;
  // The number of bricks left below which the balls speed up once a level.
  static constexpr int kSpeedRaiseBelow = 12;

  explicit BoardBalls(Board& board) : mBoard(board) {}

  // ---- The balls ----
  Ball& operator[](int k) { return mBalls[k]; }
  const Ball& operator[](int k) const { return mBalls[k]; }
  Ball* begin() { return mBalls; }
  Ball* end() { return mBalls + kBalls; }
  const Ball* begin() const { return mBalls; }
  const Ball* end() const { return mBalls + kBalls; }
  // The board's first set-up: the first ball waits off the bat at the field's middle.
  void InitBalls();
  // Ball k back to a fresh ball at the normal speed, keeping its glow and its charges' looks.
  void ResetBall(int k);
  // Ball k's heading as it leaves bat b.
  void LaunchAngle(int b, int k);
  // Balls i and j touch and have bounced off each other.
  bool InContact(int i, int j) const { return mBallContacts[i][j]; }

  // ---- The update ----
  // The fractional update's flight.
  void MoveBalls(float factor);
  // What the balls carry from update to update, then the loss of the last ball.
  void CheckBallLoss();
  void UpdateBallMode();
  void OnBallEvent(BallEvent event, int k);
  // Every strong enough ball within 60 pixels of (x, y) turns weak.
  void WeakenBallsNear(float x, float y);
  void DrawBalls(Graphics& g) const;

  // ---- The ball modes ----
  void SetBallMode(BallMode mode, int timer) {
    mActiveBallMode = mode;
    mBallModeTimer = timer;
  }
  void SetWackyHeading(float x, float y) { mWackyX = x, mWackyY = y; }
  BallMode ActiveBallMode() const { return mActiveBallMode; }
  int BallModeTimer() const { return mBallModeTimer; }
  float WackyX() const { return mWackyX; }
  float WackyY() const { return mWackyY; }

  // ---- The speeds ----
  // The level's speeds; the kick is a tenth faster than fast.
  void SetSpeeds(float normal, float fast, float slow);
  // Once a level, with fewer than 12 bricks left, the normal speed moves most of the way to fast.
  void RaiseSpeedIfFew(int bricksLeft);
  // A "FAST" or "SLOW" for the given updates, after which the balls go back to normal.
  void StartSpeedEffect(bool fast, int ticks);
  void UpdateSpeedEffect();
  float NormalSpeed() const { return mNormalSpeed; }
  float FastSpeed() const { return mFastSpeed; }
  float SlowSpeed() const { return mSlowSpeed; }
  float KickSpeed() const { return mKickSpeed; }
  bool SpeedRaised() const { return mSpeedRaised; }
  int SpeedEffectTimer() const { return mSpeedEffectTimer; }

 private:
  void BounceOffBricks(Ball& ball, const BrickTrace& trace);
  bool BallHitsWalls(Ball& ball, float length);
  void BallContactsPass();
  void BallParticles(Ball& ball);

  Board& mBoard;
  Ball mBalls[kBalls];
  bool mBallContacts[kBalls][kBalls] = {};
  int mBallModeTimer = 0;
  BallMode mActiveBallMode = BallMode::None;
  float mWackyX = 0, mWackyY = 0;
  float mNormalSpeed = 0, mFastSpeed = 0, mSlowSpeed = 0, mKickSpeed = 0;
  bool mSpeedRaised = false;
  int mSpeedEffectTimer = 0;
};

}  // namespace Moss

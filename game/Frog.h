#pragma once

namespace Moss {

struct Ball;
class Brick;
class BrickManager;
class Graphics;

// A frog on the play field: it pulls passing balls toward its mouth, swallows one that touches
// the mouth, holds it for a moment and spits it out. Yellow frogs spit along a fixed aim, red ones
// at a random angle, green ones teleport the ball; every second spit of a ball goes at random.
// The frogs by colour; the number is also the index of the open-mouth picture.
enum class FrogKind : int { None = -1, Yellow = 0, Red = 1, Green = 2 };

struct Frog {
  static constexpr int kBalls = 3;

  FrogKind Kind = FrogKind::None;  // None: an empty slot
  float X = 0, Y = 0;              // top-left of the picture
  float AimX = 0, AimY = 0;        // yellow: unit aim; green: the teleport point
  bool MouthOpen = false;          // a ball is near
  int HoldTimer = 0;               // ticks of holding before the spit
  int CaughtBall = -1;             // the ball being swallowed or held
  int Phase = 0;                   // 0 pulling the caught ball in, 1 holding it
  float Pull = 0;                  // 1 down to 0 along the pull
  float PullStep = 0;
  float PullDX = 0, PullDY = 0;  // the caught ball's offset from the mouth centre when caught
  Brick* OnBrick = nullptr;
  bool RandomSpit[kBalls] = {};    // the next spit of this ball goes at a random angle
  int GravityTimers[kBalls] = {};  // ticks this frog has been pulling each ball
  bool Active = false;
  unsigned char Alpha = 0;
  BrickManager* Manager = nullptr;  // for the ring bursts and the sounds; may be null

  float MouthX() const { return X + 20; }
  float MouthY() const { return Y + 29; }

  // A yellow frog aims from (x, y) toward the second point (straight up when they coincide); a
  // green one teleports to the second point + (20, 29); a red one ignores it.
  void Init(FrogKind kind, float x, float y, float secondX, float secondY, Brick* brick);
  // One tick over the board's three balls; only for active frogs.
  void Update(Ball* balls);
  void Draw(Graphics& g) const;

 private:
  void Hold(Ball* balls);
  void Spit(Ball& ball);
  bool BrickGone() const;
  void Attract(Ball& ball, int i);
};

}  // namespace Moss

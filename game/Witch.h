#pragma once
#include "game/FlightPath.h"

namespace Moss {

class Brick;
class BrickManager;
class Graphics;
struct BallSpot;

// The two witches; the number is also the row of her pictures.
enum class WitchKind : int { Restoring = 0, Chasing = 1 };

// A witch living in her brick. From time to time she comes out and sends up a spark: a
// restoring witch flies it to a destroyed brick and brings that brick back, a chasing witch
// sends it after the balls and weakens those near where it bursts. When her brick is destroyed
// she leaves with a laugh and a flash.
struct Witch {
  enum States {
    kWaiting = 0,
    kComingOut = 1,
    kSparkRising = 2,
    kSparkHovering = 3,
    kSparkFlying = 4
  };

  bool Present = false;
  int X = 0, Y = 0;  // her brick's position, the picture's top-left
  int State = kWaiting;
  int CelCounter = 0;  // 0..19 while coming out
  int CelTimer = 0;
  int Timer = 0;
  bool SparkOut = false;
  float SparkX = 0, SparkY = 0;  // the spark picture's top-left; its centre is 16 further
  float RiseEnd = 0;
  float SparkProgress = 0;  // along the spark's path (restoring)
  int SparkCelTimer = 0;
  int SparkCel = 0;  // 0..6
  int SparkGlow = 0;
  FlightPath SparkPath;      // restoring
  Brick* Target = nullptr;   // the brick to bring back (restoring)
  float DirX = 0, DirY = 0;  // the spark's heading (chasing)
  Brick* Home = nullptr;
  WitchKind Kind = WitchKind::Restoring;
  unsigned char Alpha = 255;  // fades in during the level intro

  // The manager whose pool holds this witch, set once by that manager.
  void SetOwner(BrickManager* owner) { mOwner = owner; }
  BrickManager* Manager() const { return mOwner; }

  // Resetting and attaching each draw her first waiting time, so the level's random draws keep
  // their order.
  void Reset();
  void Attach(Brick* brick, WitchKind kind);
  // One tick of a present witch; the balls steer a chasing spark.
  void Update(const BallSpot* balls, int ballCount);
  // The sound and the ring of sparkles where the spark is.
  void SparkBurst();
  void Draw(Graphics& g) const;
  void FreePath() { SparkPath = FlightPath(); }

 private:
  void Leave();
  void ComeOut();
  void LaunchSpark(const BallSpot* balls, int ballCount);
  void FlyChasing(const BallSpot* balls, int ballCount);
  void FlyRestoring();
  // Back to waiting once the spark has burst.
  void EndSpark();
  void AnimateSpark();

  BrickManager* mOwner = nullptr;
};

}  // namespace Moss

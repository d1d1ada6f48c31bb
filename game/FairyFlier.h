#pragma once
#include "game/Spline.h"

namespace Moss {

class BrickManager;
class Graphics;
struct FairyImageSet;

// A fairy of the play screen on a route of waypoints its owner gives: a cardinal spline through
// x, y and a depth scale, so she can dive into the picture (smaller, slower) and come out again.
// She eases her speed toward a target, may wait a while before moving, may loop her route, and
// sprinkles sparkles into the level's particles on the segments that start at a flagged
// waypoint, telling her owner when such a stretch begins and ends. A plain record held by value:
// the route lives inside it and nothing is allocated.
//
// The owner's order: Reset, SetBrickManager, optionally SetLoop, SetDelay and the speeds, then
// the waypoints; then Update every update and Draw every frame.
class FairyFlier {
 public:
  static constexpr int kMaxWaypoints = 32;
  enum Report { kNothing = 0, kSparkleBegan = 1, kSparkleEnded = 2 };
  enum Facings { kFacingLeft = 0, kFacingRight = 2 };  // also the row of the wing cels

  FairyFlier() { Reset(); }

  // No route, finished; the manager stays as it was.
  void Reset();
  void SetBrickManager(BrickManager* manager) { Manager = manager; }
  void SetLoop(bool loop) { Loop = loop; }
  void SetDelay(int updates) { Delay = updates; }
  // The first waypoint is also where she stands. Returns the new count; a full route takes no
  // more points.
  int AddWaypoint(float x, float y, float scale, bool sparkle);
  bool IsFinished() const { return Finished; }
  // One 10 ms update: a Report.
  int Update();
  // Her back glow, the wing cel and her front glow, centred on her place; nothing once finished.
  void Draw(Graphics& g, const FairyImageSet& images) const;

  float T = 0;  // place on the route, 0..1
  float Speed = 0;
  float TargetSpeed = 0;
  float X = 0, Y = 0;  // her centre
  float Scale = 1;     // depth; 1 is full size
  bool Sparkling = false;
  SplinePoint3 Waypoints[kMaxWaypoints] = {};
  bool SparkleFlags[kMaxWaypoints] = {};  // sparkle on the segment that starts at the point
  int Count = 0;
  bool Finished = true;
  int Facing = kFacingLeft;
  int FrontGlow = 0, FrontGlowStep = 0;
  int BackGlow = 0, BackGlowStep = 0;
  int WingCounter = 0;  // 0..27
  bool Loop = false;
  BrickManager* Manager = nullptr;  // receives her sparkles; not owned
  int Delay = 0;
  int SparkleFloor = 600;  // the bottom of her sparkles' live rectangle

 private:
  void Sparkle();
};

}  // namespace Moss

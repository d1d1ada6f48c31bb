#pragma once

namespace Moss {

class Brick;
class FlightPath;

// A helper fairy that flies to a brick and strikes it with a signal. The BrickManager keeps up
// to 8 in a ring, each made on the heap when it starts and deleted once it has finished or its
// slot is reused. The launch forms choose the target and signal here; the flight, the strike and
// the drawing come with the fairies' own flying.
class BrickFairy {
 public:
  enum States { kWaiting = 0, kFlying = 1, kHovering = 2, kStriking = 3, kStruck = 4, kLeaving = 5 };

  BrickFairy() = default;
  ~BrickFairy() { FreePath(); }
  BrickFairy(const BrickFairy&) = delete;
  BrickFairy& operator=(const BrickFairy&) = delete;

  // Freed from a broken brick or holder at (x, y): a source with a link sends the fairy to that
  // link with the signal; otherwise she looks for a brick herself (FindFairyBrick) and destroys
  // it. With no brick to strike she leaves at once.
  void Launch(Brick* source, int signal, float x, float y);
  // A helper fairy entering from the screen's edge to destroy the brick.
  void LaunchToBrick(Brick* brick);
  // The same with the signal of a saved level.
  void LaunchWithSignal(Brick* brick, int signal);
  void FreePath();

  bool Alive = false;
  int State = kWaiting;
  int Timer = 0;
  Brick* Target = nullptr;
  float Signal = 0;  // sent as a whole number
  float Progress = 0;
  float Speed = 0;
  float Acceleration = 0;
  FlightPath* Path = nullptr;  // owned
  int X = 0, Y = 0;
  int Facing = 0;
  int Glow0 = 0, Glow0Step = 0;
  int Glow1 = 0, Glow1Step = 0;
  int WingCounter = 0;

 private:
  void StartValues();
};

}  // namespace Moss

#pragma once

namespace Moss {

class Brick;
class BrickManager;
class FlightPath;
class Graphics;

// A helper fairy that flies to a brick and strikes it with a signal. The BrickManager keeps up
// to 8 in a ring, each made on the heap when it starts and deleted once it has finished or its
// slot is reused. She waits, flies to the brick in surges, hovers under it, strikes it with her
// signal in a burst of sparkles and flies off the screen.
class BrickFairy {
 public:
  enum States {
    kWaiting = 0,
    kFlying = 1,
    kHovering = 2,
    kStriking = 3,
    kStruck = 4,
    kLeaving = 5
  };

  // Made by the manager whose ring holds her.
  explicit BrickFairy(BrickManager& owner) : mOwner(&owner) {}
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
  // One tick; afterwards Alive tells whether she goes on.
  void Update();
  // Fly off the screen now, whatever she was doing.
  void SendAway();
  void Draw(Graphics& g) const;
  void FreePath();
  // A new path from (x0, y0) to (x1, y1) through jittered inner points, travelled from its start.
  void BuildPath(float x0, float y0, float x1, float y1);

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
  // Toward the brick that needs her, from a random point beyond the screen's edge.
  void LaunchFromEdge(Brick* brick, int signal);
  void PickExitPath();
  void ExitFrom(float x, float y);
  void Strike();
  void EmitTrail(int dx, int dy);
  void Shimmer();

  BrickManager* mOwner;
};

}  // namespace Moss

#pragma once
#include "framework/ClampToInt.h"
#include "game/BonusKind.h"
#include "game/BrickType.h"
#include "game/PathPoint.h"

namespace Moss {

class BrickManager;
class Graphics;
struct Particle;

// Where a ball is, as far as a moving or devil brick cares.
struct BallSpot {
  bool Active = false;
  bool OnBat = false;  // held on a bat, not flying
  float X = 0, Y = 0;
  float Radius = 0;
  float DirX = 0;  // the x of the unit direction of flight
};

// A bat as the holders see it: centre x, top y and size.
struct BatSpot {
  bool Active = false;
  float X = 0, Y = 0, Width = 0, Height = 0, Half = 0;
};

// The first corner a moving circle touches, and every brick sharing exactly that corner point.
struct BrickCorner {
  static constexpr int kMaxBricks = 16;
  float X = 0, Y = 0;
  float Distance = -1;       // squared distance travelled to the contact
  float DirX = 0, DirY = 0;  // sum of the corner directions of the bricks in the list
  class Brick* Bricks[kMaxBricks] = {};
  int Count = 0;
};

// The codes a brick sends to its linked brick.
namespace BrickSignal {
constexpr int kDestroy = 1;
constexpr int kStartSlow = 2;  // 2..5 start at speed 1, 2, 4, 8
constexpr int kStartFastest = 5;
constexpr int kStop = 6;
constexpr int kMoveOnce = 7;
constexpr int kLever = 8;
constexpr int kDestroyQuiet = 9;
constexpr int kChainStart = 15;
constexpr int kDelayedDestroy = 16;
}  // namespace BrickSignal

// One brick of a level: an instance of a type at a position, with its hit points, an optional
// path, an optional link that receives its signal, and the bonus it releases. A plain record the
// BrickManager keeps in a fixed pool; everything beyond the brick itself (sounds, particles,
// bonuses, score) goes through the manager that owns it.
class Brick {
 public:
  Brick() = default;
  // Hit points from the type; a devil brick starts its timer (one random draw).
  explicit Brick(const BrickType* type, BrickManager* owner = nullptr);
  // Empties the record; the brick stays in its owner's pool.
  void Reset();

  // The manager whose pool holds this brick, set once by that manager; null for a loose brick
  // (a bat's shape), which only answers the geometry queries.
  void SetOwner(BrickManager* owner) { mOwner = owner; }
  BrickManager* Manager() const { return mOwner; }

  void SetPosition(float x, float y);
  float GetX() const { return X; }
  float GetY() const { return Y; }
  void UpdateBounds();
  float CentreX() const { return (Left + Right) / 2; }
  float CentreY() const { return (Top + Bottom) / 2; }
  int PanX() const { return ClampToInt(Left + Right) / 2; }
  bool IsAlive() const { return Type != nullptr && HitPoints > 0; }
  // Standing on the last point of a one-way path.
  bool AtEndOfOneWayPath() const { return OneWay && Segment == PathCount - 1; }

  // The ray test of a circle of radius r at (x, y) moving by (dx, dy) against the edges facing
  // the motion. -1 for no contact; else the squared distance to the contact, with (x, y) moved
  // to the contact, (dx, dy) mirrored about the edge normal and edge set.
  float TraceEdges(float& x, float& y, float& dx, float& dy, int& edge, float radius) const;
  // The same circle against the corners (see BrickCorner).
  void TouchCorners(BrickCorner& corner, float x, float y, float dx, float dy, float radius);

  // A hit by a ball, the chain ball, a fairy, an explosion or the level's end. Returns the score
  // for the caller to add: 0 unless the hit destroyed the brick.
  int Hit(float hitX, float hitY, float dx, float dy, int damage, bool forced, bool withSound,
          bool mayDropBonus);
  // A delay of -1 applies the signal at once, whatever it is.
  void Signal(int signal, int delay);
  // One update tick.
  void Update(const BallSpot* balls, int ballCount);
  // The destruction debris without a hit.
  void SpawnDebris();
  void Draw(Graphics& g) const;

  const BrickType* Type = nullptr;
  int HitPoints = 0;
  Brick* Link = nullptr;
  int LinkSignal = 0;  // what this brick sends to its link
  BonusKind Bonus = BonusKind::None;
  int SignalDelay = 0;
  int PendingSignal = 0;
  float X = 0, Y = 0;
  int PathCount = 1;
  PathPoint Path[8] = {};
  int Segment = 0;
  float Speed = 0;
  float Progress = 0;
  float Step = 0;
  float FullStep = 0;
  bool OneWay = false;
  bool MovedOnce = false;
  bool NoPick = false;
  float Left = 0, Right = 0, Top = 0, Bottom = 0;  // the polygon's box widened by 20
  int Timer = 0;
  bool Dirty = false;
  unsigned char Alpha = 255;

 private:
  void StartChain(Brick* first);
  void PassSignal();
  void ReleaseBonus(float dx, float dy);
  void MakeHitDebris(float x, float y, float dx, float dy) const;
  void MakeDestructionDebris(float dx, float dy, bool withHit) const;
  void MakeRing() const;
  void PlaySound(Sfx id) const;
  void Invalidate();
  bool Move(const BallSpot* balls, int ballCount);
  bool IsBlocked(const BallSpot* balls, int ballCount) const;
  void PlaceOnPath(int segment, float t);
  void DevilTick(const BallSpot* balls, int ballCount);

  bool mSignalling = false;  // inside Signal: a signal coming back round a loop is dropped
  BrickManager* mOwner = nullptr;
};

// The score a destroyed brick gives at a difficulty (0 Easy, 1 Normal, 2 Hard).
int AdjustScoreForDifficulty(int score, int difficulty);

}  // namespace Moss

#pragma once
#include "game/BonusKind.h"
#include "game/Particle.h"

namespace Moss {

struct BatSpot;
class BrickHost;
class BrickManager;
class Graphics;

// A falling-bonus slot of the BrickManager's ring of 64: a BonusKind falling as a sprite toward
// the water, glowing and leaving a trail by its kind, until a bat catches it or it sinks.
struct Bonus {
  static constexpr float kFallSpeed = 6.5f;
  static constexpr float kWaterLine = 570;
  static constexpr int kBats = 3;

  // What a bonus leaves behind it as it falls.
  enum Trails { kNoTrail = 0, kGoodDust = 1, kBadDust = 2, kSparkles = 3, kKeyDebris = 4 };

  BonusKind Kind = BonusKind::None;  // None: the slot is empty
  Particle Sprite;
  float LastCentreY = 0, LastCentreX = 0;
  float LastDx = 0, LastDy = 0;  // the previous move reversed: it points back along the path
  int TrailKind = kNoTrail;

  Bonus() { Reset(); }
  void Reset();
  // The kind centred at (x, y) with the velocity (vx, vy), easing into a fall of 6.5 pixels per
  // update between the side walls; it dies below the screen. A scroll part or key the player
  // can hold no more of arrives as points.
  void Init(BonusKind kind, float x, float y, float vx, float vy, BrickHost& host);
  // One update: animation, smoke, the catch test against the bats and the trail. Returns b + 1
  // when bat b caught it, else 0; the caller empties the slot.
  int Update(const BatSpot* bats, int batCount, BrickManager& manager);
  // The fractional move by factor updates; the slot empties when the sprite dies, and a bonus
  // that sinks through the water line splashes.
  void Move(float factor, BrickManager& manager);
  void Draw(Graphics& g) const { Sprite.Draw(g); }

  float CentreX() const { return Sprite.X + static_cast<float>(Sprite.FrameWidth) / 2; }
  float CentreY() const { return Sprite.Y + static_cast<float>(Sprite.FrameHeight) / 2; }

 private:
  void StartLooks(BrickHost& host);
  void Smoke(BrickManager& manager) const;
  void LeaveTrail(BrickManager& manager) const;
};

}  // namespace Moss

#pragma once
#include "game/Particle.h"

namespace Moss {

// A falling-bonus slot of the BrickManager's ring of 64: a BonusKind falling as a sprite toward
// the water. The slot holds its start and its fall; pictures, trails and catching by the bats
// come with the falling bonuses themselves.
struct Bonus {
  static constexpr float kFallSpeed = 6.5f;

  int Kind = -1;  // -1: the slot is empty
  Particle Sprite;
  float LastCentreY = 0, LastCentreX = 0;
  float LastDx = 0, LastDy = 0;  // the previous move reversed
  int TrailKind = 0;

  Bonus() { Reset(); }
  void Reset();
  // The kind centred at (x, y) with the velocity (vx, vy), easing into a fall of 6.5 pixels per
  // update between the side walls; it dies below the screen.
  void Init(int kind, float x, float y, float vx, float vy);
  // The fractional move by factor updates; the slot empties when the sprite dies.
  void Move(float factor);
};

}  // namespace Moss

#pragma once

namespace Moss {

// A short burst of light over the field: 0 key, 1 fairy, 2 owl, 3 witch glow, 4 yellow witch
// glow, 5 devil (which explodes when it fades). The BrickManager keeps 10 in a ring.
struct FlashEffect {
  int Kind = 0;
  float X = 0, Y = 0;
  float VX = 0, VY = 0;  // movement per tick
  bool Active = false;
  float Scale = 0;
  float Growth = 0;        // scale added per tick (devil)
  float GrowthChange = 0;  // added to the growth per tick (devil)
  int Alpha = 0;           // 255 down to 0

  // The start values of a kind at (x, y), taken as whole numbers.
  void Start(int kind, float x, float y, float vx, float vy);
};

}  // namespace Moss

#pragma once

namespace Moss {

enum class FlashKind : int {
  Key = 0,
  Fairy = 1,
  Owl = 2,
  WitchGlow = 3,
  YellowWitchGlow = 4,
  Devil = 5,  // explodes when it fades
};

// A short burst of light over the field. The BrickManager keeps 10 in a ring.
struct FlashEffect {
  FlashKind Kind = FlashKind::Key;
  float X = 0, Y = 0;
  float VX = 0, VY = 0;  // movement per tick
  bool Active = false;
  float Scale = 0;
  float Growth = 0;        // scale added per tick (devil)
  float GrowthChange = 0;  // added to the growth per tick (devil)
  int Alpha = 0;           // 255 down to 0

  // The start values of a kind at (x, y), taken as whole numbers.
  void Start(FlashKind kind, float x, float y, float vx, float vy);
};

}  // namespace Moss

/*
 * Sets a flash to the starting size, growth and opacity of its kind.
 */
#include "game/FlashEffect.h"

#include "framework/ClampToInt.h"

namespace Moss {

// Everything is reset first, so a reused slot keeps no growth from an earlier devil flash.
void FlashEffect::Start(FlashKind kind, float x, float y, float vx, float vy) {
  *this = FlashEffect();
  Kind = kind;
  X = static_cast<float>(ClampToInt(x));
  Y = static_cast<float>(ClampToInt(y));
  VX = vx;
  VY = vy;
  Active = true;
  Alpha = 255;
  switch (kind) {
    case FlashKind::WitchGlow:
    case FlashKind::YellowWitchGlow: Scale = 0.75f; break;
    case FlashKind::Devil:
      Scale = 0.05f;
      Growth = 0.08f;
      // At this rate the growth falls from 0.08 to zero in 40 ticks.
      GrowthChange = -0.002f;
      break;
    default: Scale = 0.05f; break;
  }
}

}  // namespace Moss

#include "game/FlashEffect.h"

namespace Moss {

void FlashEffect::Start(FlashKind kind, float x, float y, float vx, float vy) {
  *this = FlashEffect();
  Kind = kind;
  X = static_cast<float>(static_cast<int>(x));
  Y = static_cast<float>(static_cast<int>(y));
  VX = vx;
  VY = vy;
  Active = true;
  Alpha = 255;
  switch (kind) {
    case FlashKind::WitchGlow:
    case FlashKind::YellowWitchGlow:
      Scale = 0.75f;
      break;
    case FlashKind::Devil:
      Scale = 0.05f;
      Growth = 0.08f;
      GrowthChange = -0.002f;
      break;
    default:
      Scale = 0.05f;
      break;
  }
}

}  // namespace Moss

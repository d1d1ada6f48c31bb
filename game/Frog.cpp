#include "game/Frog.h"

#include <cmath>

namespace Moss {

void Frog::Init(int kind, float x, float y, float secondX, float secondY, Brick* brick) {
  Kind = kind;
  X = x;
  Y = y;
  OnBrick = brick;
  CaughtBall = -1;
  Active = true;
  AimX = AimY = 0;
  if (kind == 0) {
    const float dx = secondX - x, dy = secondY - y;
    const float length = std::sqrt(dx * dx + dy * dy);
    AimX = length > 0 ? dx / length : 0;
    AimY = length > 0 ? dy / length : -1;
  } else if (kind == 2) {
    AimX = secondX + 20;
    AimY = secondY + 29;
  }
}

}  // namespace Moss

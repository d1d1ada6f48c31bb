#include "game/Witch.h"

#include "framework/Random.h"
#include "game/Brick.h"

namespace Moss {

void Witch::Reset() {
  *this = Witch();
  Timer = 300 + Rand() % 300;
}

void Witch::Attach(Brick* brick, int kind) {
  Present = true;
  Kind = kind;
  Home = brick;
  X = static_cast<int>(brick->GetX());
  Y = static_cast<int>(brick->GetY());
  State = 0;
  Timer = 300 + Rand() % 300;
}

}  // namespace Moss

#include "game/BonusHolder.h"

#include "game/Brick.h"

namespace Moss {

int HolderLookForKind(int kind) {
  switch (kind) {
    case 3: return 5;
    case 4: return 6;
    case 15: return 8;
    case 16: return 2;
    case 17: return 3;
    case 18: return 4;
    case 19: return 1;
    case 22: return 9;
    case 23: return 10;
    case 24: return 11;
    default: return 0;
  }
}

void BonusHolder::Setup(int kind, Brick* brick, float x, float y) {
  Kind = kind;
  OnBrick = brick;
  X = x;
  Y = y;
  Look = HolderLookForKind(kind);
  FallsWithBrick = !(kind >= 15 && kind <= 19);
  // A trapped fairy carries her brick's signal and passes it on herself.
  if (Look == 1 && brick != nullptr && brick->LinkSignal > 0) {
    CarriedSignal = brick->LinkSignal;
    brick->LinkSignal = 0;
  }
}

}  // namespace Moss

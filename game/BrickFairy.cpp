#include "game/BrickFairy.h"

#include "game/Brick.h"
#include "game/BrickManager.h"
#include "game/FlightPath.h"

namespace Moss {

void BrickFairy::StartValues() {
  Alive = true;
  Timer = 100;
  Progress = 0;
  Speed = 0;
  Acceleration = 0.00001f;
  Facing = 0;
  Glow0 = 0;
  Glow0Step = 16;
  Glow1 = 200;
  Glow1Step = -8;
  WingCounter = 0;
}

void BrickFairy::Launch(Brick* source, int signal, float x, float y) {
  StartValues();
  if (source != nullptr && source->Link != nullptr) {
    Target = source->Link;
    Signal = static_cast<float>(signal);
  } else {
    Target = Brick::Manager()->FindFairyBrick();
    Signal = BrickSignal::kDestroyQuiet;
  }
  // Drawn from her top-left corner until her first update places her on her path.
  X = static_cast<int>(x - 16);
  Y = static_cast<int>(y - 20);
  if (Target != nullptr) {
    State = kWaiting;  // she waits where she was freed before flying off
  } else {
    Signal = 0;
    State = kLeaving;
  }
}

void BrickFairy::LaunchToBrick(Brick* brick) { LaunchWithSignal(brick, BrickSignal::kDestroyQuiet); }

void BrickFairy::LaunchWithSignal(Brick* brick, int signal) {
  StartValues();
  Target = brick;
  Signal = static_cast<float>(signal);
  State = kFlying;
}

void BrickFairy::FreePath() {
  delete Path;
  Path = nullptr;
}

}  // namespace Moss

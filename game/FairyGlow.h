#pragma once
#include "framework/Random.h"

namespace Moss {

// What every fairy shares, on the play screen and over the main menu: the wing cel of each 7-update
// phase of a beat, and glows that bounce between their limits, turning back at a new random rate
// each time.
inline constexpr int kFairyWingColumns[4] = {0, 2, 1, 2};

inline void PulseFairyGlow(int& value, int& step, int low, int high, int spread) {
  value += step;
  if (value < low) {
    value = low;
    step = Rand() % spread + 4;
  } else if (value > high) {
    value = high;
    step = -(Rand() % spread) - 4;
  }
}

}  // namespace Moss

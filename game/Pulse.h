#pragma once
#include <cstdlib>

namespace Moss {

// A glow that runs back and forth: the value moves by its step and, past either end, is held at
// that end while the step turns round.
inline void Pulse(int& value, int& step, int low, int high) {
  value += step;
  if (value > high) {
    value = high;
    step = -std::abs(step);
  } else if (value < low) {
    value = low;
    step = std::abs(step);
  }
}

}  // namespace Moss

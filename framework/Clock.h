#pragma once
#include <cstdint>

namespace Moss {

// Milliseconds on a monotonic clock, wrapping like a 32-bit tick count; the game's timeGetTime.
uint32_t TimeGetTime();

// Microseconds on the same monotonic clock, for measuring how long things take (never for the
// game's timing, which counts updates).
uint64_t TimeMicros();

// Gives up the processor for about this many milliseconds.
void SleepMs(uint32_t milliseconds);

}  // namespace Moss

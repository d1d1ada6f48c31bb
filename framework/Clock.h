#pragma once
#include <cstdint>

namespace Moss {

// Milliseconds on a monotonic clock, wrapping like a 32-bit tick count; the game's timeGetTime.
uint32_t TimeGetTime();

// Gives up the processor for about this many milliseconds.
void SleepMs(uint32_t milliseconds);

}  // namespace Moss

/*
 * Reads the steady clock, which setting the system time does not move.
 */
#include "framework/Clock.h"

#include <chrono>
#include <thread>

namespace Moss {

uint32_t TimeGetTime() {
  using namespace std::chrono;
  const auto now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // Keeps the low 32 bits, which wrap about every 49.7 days; unsigned subtraction still gives
  // correct shorter intervals.
  return static_cast<uint32_t>(now);
}

uint64_t TimeMicros() {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void SleepMs(uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace Moss

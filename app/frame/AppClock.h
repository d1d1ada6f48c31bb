#pragma once
#include <cstdint>

namespace Moss {

// The frame clock's view of time. The game runs on the framework's monotonic millisecond clock;
// tests hand in a clock they step themselves, so timing is checked without sleeping.
class AppClock {
 public:
  virtual ~AppClock() = default;
  virtual uint32_t Now() = 0;
  virtual void Sleep(uint32_t milliseconds) = 0;
};

// TimeGetTime and SleepMs.
AppClock& SystemClock();

}  // namespace Moss

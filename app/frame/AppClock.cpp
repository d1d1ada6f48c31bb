/*
 * Supplies the real-time AppClock by forwarding to the framework's time and sleep functions.
 */
#include "app/frame/AppClock.h"

#include "framework/Clock.h"

namespace Moss {
namespace {

class FrameworkClock final : public AppClock {
 public:
  uint32_t Now() override { return TimeGetTime(); }
  void Sleep(uint32_t milliseconds) override { SleepMs(milliseconds); }
};

}  // namespace

AppClock& SystemClock() {
  // Built on the first call and shared by later ones, so the returned reference stays valid
  // between calls.
  static FrameworkClock clock;
  return clock;
}

}  // namespace Moss

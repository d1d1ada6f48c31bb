/*
 * Samples the clock a thousand times in a row and bounds the step between neighbouring readings.
 */
#include "framework/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, NeverRunsBackwards) {
  uint32_t previous = Moss::TimeGetTime();
  for (int i = 0; i < 1000; ++i) {
    const uint32_t now = Moss::TimeGetTime();
    // A step back by 1 would wrap to 4294967295 and fail.
    EXPECT_LE(static_cast<uint32_t>(now - previous), 1000u);  // wrapping difference, never negative
    previous = now;
  }
}

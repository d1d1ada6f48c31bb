#include "app/frame/PlaybackSteering.h"

#include <gtest/gtest.h>

namespace MossTest {
namespace {

// A jump shows a picture a second apart and is muted once; a single step shows its one update at
// once and is heard.
TEST(PlaybackSteering, AJumpPaintsOnceASecondAndASingleStepAtOnce) {
  struct Case {
    const char* name;
    bool step;
    bool muted;
    uint32_t times[4];
    bool due[4];
  };
  const Case cases[] = {
      {"a jump", false, true, {100, 1099, 1100, 1500}, {false, false, true, false}},
      {"a single step", true, false, {100, 100, 1000, 2100}, {true, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Moss::PlaybackSteering steering;
    if (c.step) {
      steering.StepOneFrame(41);
      EXPECT_EQ(steering.JumpTarget(), 42);
    } else {
      steering.JumpTo(5000);
    }
    EXPECT_EQ(steering.BeginJumpMute(), c.muted);
    EXPECT_FALSE(steering.BeginJumpMute()) << "muted once at most";
    steering.StartPaintClock(c.times[0]);
    steering.StartPaintClock(c.times[0] + 50);  // the clock starts with the first jump only
    for (int i = 0; i < 4; ++i) EXPECT_EQ(steering.PaintDue(c.times[i]), c.due[i]) << i;
    EXPECT_EQ(steering.EndJumpMute(), c.muted);
    EXPECT_FALSE(steering.EndJumpMute());
  }
}

}  // namespace
}  // namespace MossTest

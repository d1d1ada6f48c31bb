#pragma once
#include <cstdint>

namespace Moss {

// How the watcher steers a playback: the update it jumps to, running to the end, one frame at a
// time, the pause; and what a jump does meanwhile (the sound muted, a picture once a second). The
// recorder sets it from the playback keys and dialogs, the frame clock runs the jumps by it.
class PlaybackSteering {
 public:
  // The playback runs updates back to back until it reaches this one.
  int JumpTarget() const { return mJumpTarget; }
  void JumpTo(int update) { mJumpTarget = update; }
  // The playback runs to the end of the recording as fast as it can.
  bool FastForward() const { return mFastForward; }
  void StartFastForward() { mFastForward = true; }
  // One update more, and its picture shown: the next update is the target.
  void StepOneFrame(int updates) {
    mPaintOnce = true;
    mJumpTarget = updates + 1;
  }
  bool Paused() const { return mPaused; }
  void TogglePause() { mPaused = !mPaused; }

  // ---- While a jump runs (the frame clock) ----
  // Whether the jump's sound is to be muted now: once, and not for a single step.
  bool BeginJumpMute() {
    if (mFastForwardMuted || mPaintOnce) return false;
    mFastForwardMuted = true;
    return true;
  }
  // Whether the jump's mute is to end now: the jump is over.
  bool EndJumpMute() {
    if (!mFastForwardMuted) return false;
    mFastForwardMuted = false;
    return true;
  }
  bool FastForwardMuted() const { return mFastForwardMuted; }
  // The clock the jump shows a picture by starts with the first jump.
  void StartPaintClock(uint32_t now) {
    if (mFastForwardTimerSet) return;
    mFastForwardTimerSet = true;
    mFastForwardPaintTime = now;
  }
  // Whether a picture is due: a second after the last one, or the single step's.
  bool PaintDue(uint32_t now) {
    if (now - mFastForwardPaintTime < 1000 && !mPaintOnce) return false;
    mPaintOnce = false;
    mFastForwardPaintTime = now;
    return true;
  }

 private:
  int mJumpTarget = 0;
  bool mFastForward = false;
  bool mPaintOnce = false;
  bool mPaused = false;
  bool mFastForwardMuted = false;
  bool mFastForwardTimerSet = false;
  uint32_t mFastForwardPaintTime = 0;
};

}  // namespace Moss

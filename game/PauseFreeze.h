#pragma once

namespace Moss {

class Board;

// Pausing the board and the freeze after a resume. Pauses nest (the in-game menu, a help tip, the
// window losing the focus); the first one draws the board's still picture under a veil into the
// off-screen image, halts the bonus level's loop and lets the pointer go. Only the last resume
// lets the play go on: every ball eases back from a crawl, and while a ball was in flight the
// balls stand still for 300 steps (counted down by the update and the fractional update alike),
// with a burst of sparks around each flying ball at step 280.
class PauseFreeze {
 public:
  static constexpr int kResumeFreeze = 300;
  static constexpr int kBurstAt = 280;
  static constexpr int kPausedVeilAlpha = 72;
  static constexpr float kResumeSpeed = 0.0001f;

  explicit PauseFreeze(Board& board) : mBoard(board) {}

  // One pause level deeper (true) or one less (false); a resume too many does nothing.
  void SetPaused(bool pause);
  bool Paused() const { return mPauseDepth > 0; }
  int PauseDepth() const { return mPauseDepth; }

  // One step of the freeze; false when none runs, so the balls move (or are checked) as usual.
  bool StepResumeFreeze();
  bool ResumeFreezeRunning() const { return mResumeFreeze > 0; }
  int ResumeFreeze() const { return mResumeFreeze; }

 private:
  void BurstAroundBalls();

  Board& mBoard;
  int mPauseDepth = 0;
  int mResumeFreeze = 0;
  // The bonus level's loop was sounding when the board was paused.
  bool mLoopSoundWasSounding = false;
};

}  // namespace Moss

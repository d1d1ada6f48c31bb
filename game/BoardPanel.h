#pragma once
#include <array>
#include <cstdint>

#include "app/players/Profile.h"
#include "game/ChainBall.h"

namespace Moss {

class Board;
class Graphics;

// The panel on the right and the board's counters that show over time: the score and the hiscore
// target roll toward the player's numbers, the hiscore place flashes eight times when one is
// passed, the first-click hint grows under the standing banner line until the player's first
// click, and the glow of a ball mode pulses between 32 and 255.
class BoardPanel {
 public:
  explicit BoardPanel(Board& board) : mBoard(board) {}

  // ---- The rolling counters and the hiscore flash ----
  // The shown numbers jump to the given ones and roll from there.
  void JumpScoreTo(int64_t score);
  void JumpHiscoreTargetTo(int target);
  // One update: both counters roll one stride, the flash fades a step.
  void RollCounters();
  // A hiscore place was passed: eight flashes, each dimmer than the one before.
  void FlashHiscorePlace() { mScoreFlash = mScoreFlashPeak = 255; }
  void StopFlash() { mScoreFlash = mScoreFlashPeak = 0; }
  int64_t ShownScore() const { return mShownScore; }
  int ShownHiscoreTarget() const { return mShownHiscoreTarget; }
  int ScoreFlash() const { return mScoreFlash; }
  int ScoreFlashPeak() const { return mScoreFlashPeak; }

  // ---- The first-click hint ----
  // The level has begun and the player has never clicked into a board.
  void ShowClickHint();
  void UpdateClickHint();
  int ClickHintAlpha() const { return mClickHintAlpha; }
  int ClickHintShown() const { return mClickHintShown; }
  int ClickHintStep() const { return mClickHintStep; }

  // ---- The glow of a ball mode ----
  void UpdateModeGlow();
  // A new ball mode starts its glow from nothing.
  void RestartModeGlow();
  int ModeGlow() const { return mModeGlow; }

  void DrawHud(Graphics& g) const;
  void DrawScrollGauge(Graphics& g) const;
  // Everything DrawHud and DrawScrollGauge show, to tell when they would draw something else:
  // the numbers as printed, the flash, the gauge, the chain ball's pieces and the pictures used.
  struct Look {
    int HiscorePlace = 0, ScoreFlash = 0, Score = 0, HiscoreTarget = 0, Lives = 0, Coins = 0;
    std::array<int32_t, kScrollGaugePieces> Gauge{};
    ChainBall::PanelLook Chain;
    std::array<const void*, 11> Pictures{};
    bool operator==(const Look&) const = default;
  };
  Look Shown() const;
  void DrawClickHint(Graphics& g) const;

 private:
  Board& mBoard;
  int64_t mShownScore = 0;
  int mScoreRollCountdown = 0;
  int mShownHiscoreTarget = 0;
  int mHiscoreRollCountdown = 0;
  int mScoreFlash = 0;
  int mScoreFlashPeak = 0;
  int mClickHintAlpha = 0;
  int mClickHintShown = 0;
  int mClickHintPulse = 0;
  int mClickHintStep = 1;
  int mModeGlow = 0;
  int mModeGlowStep = 8;
};

}  // namespace Moss

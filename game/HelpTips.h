#pragma once
#include <functional>

namespace Moss {

class Board;

// The board's help tips: a tip scheduled by the level's world counts down in updates and then
// opens its dialog over the paused board (through the opener the front end set). A scheduled tip
// is shown as far as scheduling goes at once, but written into the player's record only once its
// dialog is up, so a tip whose countdown never ends (the board left first, or no front end) comes
// again on a later board. A replayed level shows no tips.
class HelpTips {
 public:
  static constexpr int kHelpTips = 10;
  // Opens tip n over the paused board; false when nothing opened.
  using Opener = std::function<bool(Board&, int)>;

  explicit HelpTips(Board& board) : mBoard(board) {}

  void SetOpener(Opener opener) { mHelpTipOpener = std::move(opener); }
  const Opener& HelpTipOpener() const { return mHelpTipOpener; }

  // The update's step: a tip whose countdown ends opens, and the update stops there (paused).
  void UpdateHelpTips(bool& paused);
  bool GetHintShown(int tip) const;
  void SetHintShown(int tip);
  void ScheduleHelpTip(int tip, int ticks);
  // Updates left before tip n opens; 0 when none waits.
  int Timer(int tip) const { return mHelpTipTimers[tip]; }

 private:
  static bool Valid(int tip) { return tip >= 0 && tip < kHelpTips; }

  Board& mBoard;
  Opener mHelpTipOpener;
  int mHelpTipTimers[kHelpTips] = {};
  bool mHelpTipsPromised[kHelpTips] = {};
};

}  // namespace Moss

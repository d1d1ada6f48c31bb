// The board's help tips: their countdowns and dialogs.
#include "game/HelpTips.h"

#include "app/GameApp.h"
#include "game/Board.h"

namespace Moss {

void HelpTips::UpdateHelpTips(bool& paused) {
  paused = false;
  for (int i = 0; i < kHelpTips; ++i) {
    if (mHelpTipTimers[i] <= 0 || --mHelpTipTimers[i] > 0) continue;
    if (!mHelpTipOpener) continue;
    mBoard.SetPaused(true);
    if (!mHelpTipOpener(mBoard, i)) {
      mBoard.SetPaused(false);
      continue;
    }
    mBoard.App().Players().SetHintShown(i, true);
    mHelpTipsPromised[i] = false;
    paused = true;
    return;
  }
}

bool HelpTips::GetHintShown(int tip) const {
  return mBoard.App().Players().GetHintShown(tip) || (Valid(tip) && mHelpTipsPromised[tip]);
}

void HelpTips::SetHintShown(int tip) {
  if (Valid(tip)) mHelpTipsPromised[tip] = true;
}

void HelpTips::ScheduleHelpTip(int tip, int ticks) {
  // A replayed level shows no tips.
  if (mBoard.IsReplayMode()) return;
  if (Valid(tip)) mHelpTipTimers[tip] = ticks;
}

}  // namespace Moss

#include "game/UnreadableLevel.h"

#include "app/GameApp.h"
#include "framework/Log.h"
#include "game/Board.h"

namespace Moss {

void UnreadableLevel::Check(bool loaded) {
  if (loaded || Found()) return;
  mStep = Step::Found;
  LogLine("board: the level file is missing or damaged; the level is not played");
}

void UnreadableLevel::Update() {
  switch (mStep) {
    case Step::None:
    case Step::Leaving: return;
    case Step::Found:
      // Over the board's picture, once the opening curtain has shown it.
      if (mBoard.App().GetFadeState() != 0) return;
      if (WarningOpener) {
        mStep = Step::Told;
        mBoard.SetPaused(true);
        WarningOpener(mBoard);
        return;
      }
      Leave();
      return;
    case Step::Told: Leave(); return;  // the warning was answered: the board runs again
  }
}

void UnreadableLevel::Leave() {
  mStep = Step::Leaving;
  mBoard.LeaveBoard();
}

}  // namespace Moss

// The mouse's hold on the main bat: relative steering around the held pointer.
#include "game/BatSteering.h"

#include <algorithm>
#include <cstdlib>

#include "app/GameApp.h"
#include "framework/Display.h"
#include "game/Board.h"

namespace Moss {

void BatSteering::SteerWithMouse() {
  HoldCursor(true);
  if (mBoard.IsResumeFreezeRunning()) {
    CentreCursor();
    return;
  }
  int dx = mCursorX - kCursorHomeX;
  dx = std::clamp(dx, -kMaxStep, kMaxStep);
  if (mMainBatX + dx < kBatMinX) dx = kBatMinX - mMainBatX;
  if (mMainBatX + dx > kBatMaxX) dx = kBatMaxX - mMainBatX;
  mMainBatX += dx;

  Bat& main = mBoard.Bats()[0];
  if (main.Held[0] == 2) {
    // The level-start ball stays put while the bat slides under it, until an edge pushes it.
    main.HeldOffset[0] =
        std::clamp(main.HeldOffset[0] - static_cast<float>(dx), 8 - main.Half, main.Half - 8);
  }

  if (mKickTimer > 0) --mKickTimer;
  if (std::abs(dx) > kKickMove) mKickTimer = kKickMove;

  CentreCursor();
  mBoard.Bats().UpdateBats();
}

void BatSteering::CentreCursor() {
  mCursorX = kCursorHomeX;
  mCursorY = kCursorHomeY;
  // The message path will report the warp as a move to the same point, which changes nothing.
  if (mBoard.App().Window().Display() != nullptr)
    mBoard.App().Window().Display()->WarpMouse(kCursorHomeX, kCursorHomeY);
}

void BatSteering::HoldCursor(bool hold) {
  // A board that has left may still finish its update, but the pointer is the next screen's.
  if (hold == mCursorHeld || (hold && mBoard.Ending().LeftBoard())) return;
  mCursorHeld = hold;
  if (mBoard.App().Window().Display() != nullptr)
    mBoard.App().Window().Display()->SetRelativeMouse(hold);
  if (hold) CentreCursor();
}

}  // namespace Moss

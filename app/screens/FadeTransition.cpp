/*
 * Runs the curtain as a small state machine: the two start calls set a state and a code, Update
 * moves the edge and hands the code back at the goal, and Draw paints from the edge alone. Update
 * has to be called steadily, since a close asked for during an opening or while covered is only
 * carried out there.
 */
#include "app/screens/FadeTransition.h"

#include "framework/Graphics.h"
#include "framework/Image.h"

namespace Moss {

int FadeTransition::EdgeHeight() const { return mEdgeImage ? mEdgeImage->Height() : 0; }

void FadeTransition::StartFadeIn(ScreenExitCode code) {
  mState = kFadeOpening;
  mEdge = 0;
  mCode = code;
}

// The new code replaces the old one at once, so an opening that is cut short never reports its
// own.
void FadeTransition::StartFadeOut(ScreenExitCode code) {
  mCode = code;
  switch (mState) {
    case kFadeOpening:
      mState = kFadeHurriedOpening;  // the edge goes on from where it is
      break;
    case kFadeCovered: mState = kFadeRestartFromCovered; break;
    default:
      mState = kFadeClosing;
      // Without an edge picture this is 600, which kCloseStep brings to 0 in 60 updates.
      mEdge = EdgeHeight() + kHeight;  // the whole edge picture below the window
      break;
  }
}

ScreenExitCode FadeTransition::Update() {
  switch (mState) {
    case kFadeIdle: return ScreenExitCode::None;
    case kFadeClosing:
      mEdge -= kCloseStep;
      if (mEdge > 0) return ScreenExitCode::None;
      mState = kFadeCovered;
      return mCode;
    case kFadeOpening:
      mEdge += kOpenStep;
      if (mEdge <= EdgeHeight() + kHeight) return ScreenExitCode::None;
      mState = kFadeIdle;
      return mCode;
    case kFadeCovered:
      // The edge moves unseen here and serves as a timer: from 0 it takes 75 updates of 8 to reach
      // 600, and then the code is reported again.
      if (mEdge < kHeight) mEdge += kUncoverStep;
      if (mEdge < kHeight) return ScreenExitCode::None;
      mState = kFadeCoveredReporting;
      return mCode;
    case kFadeRestartFromCovered:
      mState = kFadeIdle;
      StartFadeOut(mCode);
      return ScreenExitCode::None;
    case kFadeHurriedOpening:
      if (mEdge < kHeight) mEdge += kHurriedStep;
      if (mEdge < kHeight) return ScreenExitCode::None;
      mState = kFadeIdle;
      StartFadeOut(mCode);
      return ScreenExitCode::None;
    case kFadeCoveredReporting: return mCode;
  }
  return ScreenExitCode::None;
}

void FadeTransition::Draw(Graphics& g) const {
  if (mState != kFadeClosing && mState != kFadeOpening && mState != kFadeCoveredReporting) return;
  const Color pen = g.PenColor();
  // Once the edge is at or below the window's bottom, no black is left to paint.
  if (mEdge < kHeight) {
    g.UsePenColor(Color::Black());
    g.PaintBox(0, mEdge, kWidth, kHeight - mEdge);
  }
  if (mEdgeImage) {
    g.UsePenColor(Color::White());
    g.BlitAt(mEdgeImage, 0, mEdge - EdgeHeight());
  }
  g.UsePenColor(pen);
}

}  // namespace Moss

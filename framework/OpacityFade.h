#pragma once
#include <algorithm>

namespace Moss {

// A control's opacity 0 .. 255 and its fade toward a target by a step per update; the buttons and
// check boxes of the screens fade in and out with it.
class OpacityFade {
 public:
  int Opacity() const { return mOpacity; }
  int Target() const { return mTarget; }
  // Sets the opacity at once and ends any fade.
  void Set(int opacity) {
    mOpacity = std::clamp(opacity, 0, 255);
    mTarget = mOpacity;
    mStep = 0;
  }
  void FadeTo(int target, int step) {
    mTarget = std::clamp(target, 0, 255);
    mStep = std::max(step, 1);
  }
  // One update; true when the opacity changed.
  bool Step() {
    if (mStep == 0 || mOpacity == mTarget) return false;
    mOpacity = mOpacity < mTarget ? std::min(mOpacity + mStep, mTarget)
                                  : std::max(mOpacity - mStep, mTarget);
    return true;
  }

 private:
  int mOpacity = 255;
  int mTarget = 255;
  int mStep = 0;
};

}  // namespace Moss

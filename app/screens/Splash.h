#pragma once
#include "app/screens/Screen.h"

namespace Moss {

class GameApp;
class Image;

// The first screen: "data/splash0" ... "data/splash3" one after another on black, each fading in,
// holding and fading out; full screen first waits three seconds while the display settles. Tells
// the application once, when the last picture has faded out.
class Splash : public Screen {
 public:
  static constexpr int kMaxPictures = 4;

  enum SplashState { kFadeIn = 0, kHold = 1, kFadeOut = 2, kPause = 3 };

  explicit Splash(GameApp& app);
  ~Splash() override;

  void Tick() override;
  void Render(Graphics& g) override;

  int PictureCount() const { return mCount; }
  int State() const { return mState; }
  bool Done() const { return mDone; }

 private:
  void Finish();

  GameApp& mApp;
  Image* mPictures[kMaxPictures] = {};
  int mCount = 0;
  int mCurrent = 0;
  int mState = kFadeIn;
  int mTicks = 0;
  int mAlpha = 0;
  // Set when the application has been told; the splash keeps drawing until it is deleted, but never
  // moves on to a picture past the last one.
  bool mDone = false;
};

}  // namespace Moss

/*
 * Runs a slide show as a small state machine: Tick moves mState, mAlpha and mCurrent, and Render
 * draws whatever they say. Each picture goes through fade-in, hold and fade-out, and the last
 * fade-out calls Finish. The constructor loads the pictures and the destructor deletes them.
 */
#include "app/screens/Splash.h"

#include <cstdio>

#include "app/GameApp.h"
#include "app/frame/DebugOutput.h"
#include "framework/DDImage.h"
#include "framework/Graphics.h"
#include "framework/Image.h"

namespace Moss {

namespace {

constexpr int kPauseUpdates = 300;  // three seconds of black while a full-screen display settles
constexpr int kHoldUpdates = 100;
constexpr int kAlphaStep = 2;

}  // namespace

Splash::Splash(GameApp& app) : mApp(app) {
  mState = app.Window().WindowedNow() ? kFadeIn : kPause;
  char name[32];
  for (int n = 0; n < kMaxPictures; ++n) {
    std::snprintf(name, sizeof name, "data/splash%d", n);
    Image* picture = app.LoadPicture(name);
    if (!picture) break;  // a gap ends the sequence
    mPictures[n] = picture;
    ++mCount;
  }
}

Splash::~Splash() {
  for (Image*& picture : mPictures) {
    delete picture;
    picture = nullptr;
  }
}

void Splash::Finish() {
  // Set before the call, so any later Tick returns at once and the application is told once. Tick
  // still uses this object after Finish returns, so SplashDone must not delete the splash on the
  // spot.
  mDone = true;
  mApp.SplashDone();
}

void Splash::Tick() {
  if (mDone) return;
  if (mState == kPause) {
    // The black is drawn once; the rest of the pause shows it without drawing it again.
    if (mTicks++ < kPauseUpdates) {
      // mTicks was already raised by the test above, so 1 means the first tick.
      if (mTicks == 1) RequestRepaint();
      return;
    }
    DebugOutput("Has paused for three seconds\n");
    if (mCount == 0) {
      Finish();
    } else {
      mTicks = 0;
      mState = kFadeIn;
    }
    RequestRepaint();
    return;
  }
  // Reached when a windowed start found no pictures: the first tick finishes the splash.
  if (mCount == 0) {
    Finish();
    return;
  }
  switch (mState) {
    case kFadeIn:
      if (mAlpha < 255) mAlpha += kAlphaStep;
      if (mAlpha >= 255) {
        mAlpha = 255;
        mState = kHold;
        mTicks = 0;
      }
      break;
    case kHold:
      if (++mTicks >= kHoldUpdates) {
        mState = kFadeOut;
        mTicks = 0;
      }
      break;
    case kFadeOut:
      if (mAlpha > 0) mAlpha -= kAlphaStep;
      // From 255, 128 steps of 2 end at -1. The next picture fades in from there, and Render draws
      // only black for it.
      if (mAlpha <= 0) {
        mState = kFadeIn;
        // After the last picture mCurrent equals mCount, which can be one past the array; Render
        // tests for that before it indexes.
        if (++mCurrent == mCount) Finish();
      }
      break;
    default: break;
  }
  RequestRepaint();
}

void Splash::Render(Graphics& g) {
  g.UsePenColor(Color::Black());
  g.PaintBox(0, 0, 800, 600);
  if (mAlpha <= 0 || mCurrent >= mCount) return;
  const Image* picture = mPictures[mCurrent];
  if (!picture) return;
  const int x = (800 - picture->Width()) / 2;
  const int y = (600 - picture->Height()) / 2;
  if (mState == kHold) {
    g.UsePenColor(Color::White());
    g.BlitAt(picture, x, y);
    return;
  }
  g.TintImagesWithPen(true);
  g.UsePenColor(Color(255, 255, 255, mAlpha));
  g.BlitAt(picture, x, y);
  g.UsePenColor(Color::White());
  g.TintImagesWithPen(false);
}

}  // namespace Moss

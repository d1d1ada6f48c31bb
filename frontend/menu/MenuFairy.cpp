/*
 * Flies one fairy along a spline through random points and draws her with glows and beating wings.
 * Init must come first: it draws the points, sets the start state and builds the pictures
 * stretched to her depth. Each Update then moves glows, wings and path on by one step, and Draw
 * and Box read the same position, depth and facing.
 */
#include "frontend/menu/MenuFairy.h"

#include "app/assets/FairyImages.h"
#include "framework/Random.h"
#include "game/FairyDraw.h"
#include "game/FairyGlow.h"
#include "game/Spline.h"

namespace Moss {
namespace {

constexpr float kTension = 0.25f;
constexpr int kWingCycle = 28;  // four phases of 7 updates
constexpr int kWingPhase = 7;

}  // namespace

MenuFairy* MenuFairy::Init(const FairyImageSet& images, float depth, float speed) {
  mImages = &images;
  mSpeed = speed;
  mT = 0;
  mFacing = kFacingLeft;
  mFrontGlow = 0;
  mFrontGlowStep = 8;
  mBackGlow = 255;
  mBackGlowStep = -8;
  mWingCounter = 0;
  mDepth = depth > 1 ? 1 : depth;
  mStretched.Make(images, mDepth, true);
  for (PathPoint& p : mPoints) {
    // X falls in -100 to 899 and Y in 100 to 499.
    p.X = static_cast<float>(Rand() % 1000 - 100);
    p.Y = static_cast<float>(Rand() % 400 + 100);
  }
  float x = 0, y = 0;
  EvalSpline(x, y, mPoints, kPointCount, mT, true, kTension);
  mX = static_cast<float>(static_cast<int>(x));
  mY = static_cast<float>(static_cast<int>(y));
  return this;
}

void MenuFairy::Update() {
  PulseFairyGlow(mFrontGlow, mFrontGlowStep, 25, 100, 16);
  PulseFairyGlow(mBackGlow, mBackGlowStep, 50, 200, 6);
  mWingCounter = (mWingCounter + 1) % kWingCycle;
  mT += mSpeed;
  // A single subtraction wraps the curve parameter, 1.002 to 0.002, so the speed must lie between
  // 0 and 1.
  if (mT > 1) mT -= 1;
  const float oldX = mX;
  EvalSpline(mX, mY, mPoints, kPointCount, mT, true, kTension);
  // Straight up or down she keeps the way she faced.
  if (mX < oldX) mFacing = kFacingLeft;
  if (mX > oldX) mFacing = kFacingRight;
}

int MenuFairy::WingColumn() const { return kFairyWingColumns[(mWingCounter / kWingPhase) % 4]; }

Rect MenuFairy::Box() const {
  return mImages ? ScaledFairyBounds(*mImages, mX, mY, mDepth, mFacing) : Rect();
}

void MenuFairy::Draw(Graphics& g) const {
  if (mImages)
    DrawScaledFairy(g, *mImages, mX, mY, mDepth, mFacing, mWingCounter, mFrontGlow, mBackGlow,
                    &mStretched);
}

}  // namespace Moss

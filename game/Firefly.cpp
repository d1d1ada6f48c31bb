/*
 * Moves a glowing sprite along a closed random curve and pulses its brightness; Init sets the
 * curve up, and each Update moves both on for Draw to show.
 */
#include "game/Firefly.h"

#include <cstdlib>

#include "framework/Graphics.h"
#include "framework/Random.h"
#include "game/Spline.h"

namespace Moss {
namespace {
constexpr float kTension = 0.25f;
}

Firefly* Firefly::Init(const Image* image, float speed, int maxAlpha, int heightRange) {
  mImage = image;
  mSpeed = speed;
  mMaxAlpha = maxAlpha;
  mT = 0;
  for (PathPoint& p : mPoints) {
    p.X = static_cast<float>(Rand() % 1000 - 100);
    p.Y = static_cast<float>(Rand() % heightRange - 100);
  }
  PlaceOnCurve();
  // Brightness starts at its cap with a rising step, so the first Update clamps it and turns it to
  // falling.
  mAlpha = maxAlpha;
  mAlphaStep = Rand() % 10 + 2;
  return this;
}

void Firefly::Update() {
  mT += mSpeed;
  // Taking off 1 keeps the overshoot, 1.003 going on at 0.003, so the drift stays even over the
  // seam.
  if (mT > 1) mT -= 1;
  PlaceOnCurve();
  mAlpha += mAlphaStep;
  if (mAlpha < 0) {
    mAlpha = 0;
    mAlphaStep = std::abs(mAlphaStep);
  }
  if (mAlpha > mMaxAlpha) {
    mAlpha = mMaxAlpha;
    mAlphaStep = -std::abs(mAlphaStep);
  }
}

void Firefly::PlaceOnCurve() {
  float x = 0, y = 0;
  EvalSpline(x, y, mPoints, kPointCount, mT, true, kTension);
  mX = static_cast<int>(x);
  mY = static_cast<int>(y);
}

Rect Firefly::Box() const {
  return mImage ? Rect(mX, mY, mImage->Width(), mImage->Height()) : Rect();
}

void Firefly::Draw(Graphics& g) const {
  g.UsePenColor(Color(mAlpha, mAlpha, mAlpha));
  g.BlitAt(mImage, mX, mY);
}

}  // namespace Moss

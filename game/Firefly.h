#pragma once
#include "framework/Rect.h"
#include "game/PathPoint.h"

namespace Moss {

class Graphics;
class Image;

// A glowing sprite drifting for ever on a closed spline through 32 random points while its
// brightness pulses. The screen that keeps a set of fireflies owns them and their images; it draws
// them as a group with additive blending and pen tinting on, so brighter means more glow.
class Firefly {
 public:
  static constexpr int kPointCount = 32;

  // Scatters the curve's points over x -100..899 and y -100..heightRange - 101, starts at the
  // first of them at full brightness. Draws 65 random numbers. Returns this firefly.
  Firefly* Init(const Image* image, float speed, int maxAlpha, int heightRange);
  // One 10 ms update: along the curve, and the brightness one step toward its bound.
  void Update();
  // The owner has switched on additive blending and pen tinting.
  void Draw(Graphics& g) const;

  float T() const { return mT; }
  int X() const { return mX; }
  int Y() const { return mY; }
  int Alpha() const { return mAlpha; }
  // Where Draw writes (nothing without an image).
  Rect Box() const;
  int AlphaStep() const { return mAlphaStep; }
  int MaxAlpha() const { return mMaxAlpha; }
  const PathPoint* Points() const { return mPoints; }

  // For tests and owners that restore a brightness.
  void SetAlpha(int alpha, int step) { mAlpha = alpha, mAlphaStep = step; }

 private:
  void PlaceOnCurve();

  float mSpeed = 0;
  float mT = 0;
  PathPoint mPoints[kPointCount] = {};
  int mX = 0, mY = 0;  // top-left corner of the image
  const Image* mImage = nullptr;
  int mAlpha = 0;
  int mAlphaStep = 0;
  int mMaxAlpha = 0;
};

}  // namespace Moss

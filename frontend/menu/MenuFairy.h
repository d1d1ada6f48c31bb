#pragma once
#include "framework/Rect.h"
#include "game/FairyDraw.h"
#include "game/PathPoint.h"

namespace Moss {

class Graphics;
class Image;
struct FairyImageSet;

// One of the fairies that fly for ever over the main menu: a closed curve through 32 random points,
// wings beating through four cels, a warm back glow and a front glow pulsing at random rates. The
// depth scales her down; at 0.9 and more she flies in front of the trees. She draws with the brick
// fairies' pictures, which the application owns.
class MenuFairy {
 public:
  static constexpr int kPointCount = 32;
  // Facing is also the cel row of "data/fairy".
  static constexpr int kFacingLeft = 0;
  static constexpr int kFacingRight = 2;
  static constexpr float kFrontDepth = 0.9f;

  // Draws the 32 control points, x then y each. A depth above 1 is taken as 1. Returns this fairy.
  MenuFairy* Init(const FairyImageSet& images, float depth, float speed);
  // One 10 ms update.
  void Update();
  void Draw(Graphics& g) const;
  // Where Draw writes.
  Rect Box() const;

  bool InFront() const { return mDepth >= kFrontDepth; }
  float T() const { return mT; }
  float X() const { return mX; }
  float Y() const { return mY; }
  float Depth() const { return mDepth; }
  int Facing() const { return mFacing; }
  int FrontGlow() const { return mFrontGlow; }
  int FrontGlowStep() const { return mFrontGlowStep; }
  int BackGlow() const { return mBackGlow; }
  int BackGlowStep() const { return mBackGlowStep; }
  int WingCounter() const { return mWingCounter; }
  // The cel column of "data/fairy" the wings show now.
  int WingColumn() const;
  const PathPoint* Points() const { return mPoints; }

 private:
  const FairyImageSet* mImages = nullptr;
  float mT = 0;
  float mSpeed = 0;
  float mX = 0, mY = 0;
  PathPoint mPoints[kPointCount] = {};
  int mFacing = kFacingLeft;
  int mFrontGlow = 0, mFrontGlowStep = 0;
  int mBackGlow = 0, mBackGlowStep = 0;
  int mWingCounter = 0;
  float mDepth = 1;
  // Her pictures at her depth, as the menu draws them (quick stretching).
  StretchedFairy mStretched;
};

}  // namespace Moss

#include "frontend/menu/MenuFairy.h"

#include "app/assets/FairyImages.h"
#include "framework/Graphics.h"
#include "framework/Image.h"
#include "framework/Random.h"
#include "game/FairyGlow.h"
#include "game/Spline.h"

namespace Moss {
namespace {

constexpr float kTension = 0.25f;
constexpr int kWingCycle = 28;  // four phases of 7 updates
constexpr int kWingPhase = 7;

int Scaled(int value, float depth) { return static_cast<int>(static_cast<float>(value) * depth); }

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
  mCelWidth = images.Fairy ? images.Fairy->Width() / 3 : 0;
  mCelHeight = images.Fairy ? images.Fairy->Height() / 4 : 0;
  mDepth = depth > 1 ? 1 : depth;
  for (PathPoint& p : mPoints) {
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
  if (mT > 1) mT -= 1;
  const float oldX = mX;
  EvalSpline(mX, mY, mPoints, kPointCount, mT, true, kTension);
  // Straight up or down she keeps the way she faced.
  if (mX < oldX) mFacing = kFacingLeft;
  if (mX > oldX) mFacing = kFacingRight;
}

int MenuFairy::WingColumn() const { return kFairyWingColumns[(mWingCounter / kWingPhase) % 4]; }

void MenuFairy::DrawCentred(Graphics& g, const Image* picture, int width, int height, int column,
                            int row) const {
  if (!picture) return;
  const int x = static_cast<int>(mX), y = static_cast<int>(mY);
  const bool cel = column >= 0;
  if (mDepth >= 1) {
    if (cel) {
      g.BlitFrame(picture, x - width / 2, y - height / 2, column, row);
    } else {
      g.BlitAt(picture, x - width / 2, y - height / 2);
    }
    return;
  }
  const int w = Scaled(width, mDepth), h = Scaled(height, mDepth);
  const Rect dest(x - w / 2, y - h / 2, w, h);
  if (cel) {
    g.BlitFrameScaled(picture, dest, column, row);
  } else {
    g.BlitScaledTo(picture, dest);
  }
}

void MenuFairy::Draw(Graphics& g) const {
  if (!mImages) return;
  const bool right = mFacing == kFacingRight;
  const Image* backGlow = right ? mImages->RightGlow1 : mImages->LeftGlow1;
  const Image* frontGlow = right ? mImages->RightGlow0 : mImages->LeftGlow0;
  auto whole = [&](const Image* picture) {
    if (picture) DrawCentred(g, picture, picture->Width(), picture->Height(), -1, 0);
  };

  g.TintImagesWithPen(true);
  g.UseBlendMode(kBlendAdditive);
  // A warm glow: the blue half as strong.
  g.UsePenColor(
      Color(Scaled(mBackGlow, mDepth), Scaled(mBackGlow, mDepth), Scaled(mBackGlow >> 1, mDepth)));
  whole(backGlow);

  g.UseBlendMode(kBlendNormal);
  const int grey = Scaled(255, mDepth);
  g.UsePenColor(Color(grey, grey, grey));
  DrawCentred(g, mImages->Fairy, mCelWidth, mCelHeight, WingColumn(), mFacing);

  g.UseBlendMode(kBlendAdditive);
  const int front = Scaled(mFrontGlow, mDepth);
  g.UsePenColor(Color(front, front, front));
  whole(frontGlow);

  g.UseBlendMode(kBlendNormal);
  g.UsePenColor(Color::White());
  g.TintImagesWithPen(false);
}

}  // namespace Moss

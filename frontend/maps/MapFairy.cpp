/*
 * Flies a fairy once along a spline through stored waypoints and draws her between two pulsing
 * glows. Reset has to come first, because it wipes the route and the map pointer; BindMap and
 * AddWaypoint follow it. Update then moves the curve parameter from 0 to past 1, and Sparkle hands
 * particles to the bound map while the current segment is flagged.
 */
#include "frontend/maps/MapFairy.h"

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "app/sound/SoundTable.h"
#include "framework/Graphics.h"
#include "framework/Image.h"
#include "framework/Random.h"
#include "frontend/maps/Map.h"
#include "game/FairyGlow.h"
#include "game/Particle.h"
#include "game/Spline.h"

namespace Moss {
namespace {

constexpr float kTension = 0.25f;
constexpr int kWingPhases = 28;

// The picture centred on (x, y), whole-pixel halves of its size taken off.
void BlitCentred(Graphics& g, const Image* image, int x, int y) {
  if (image) g.BlitAt(image, x - image->Width() / 2, y - image->Height() / 2);
}

}  // namespace

void MapFairy::Reset(const FairyImageSet* images) {
  *this = MapFairy();
  mImages = images;
  const Image* fairy = images ? images->Fairy : nullptr;
  if (fairy) {
    // The sheet is cut into three columns and four rows; without a picture both sizes stay 0.
    mCelWidth = fairy->Width() / 3;
    mCelHeight = fairy->Height() / 4;
  }
}

void MapFairy::AddWaypoint(float x, float y, bool sparkle) {
  if (mCount >= kMaxWaypoints) return;
  mPoints[mCount] = {x, y};
  mSparkleFlags[mCount] = sparkle ? 1 : 0;
  // She stands at the first waypoint until Update evaluates the curve.
  if (mCount == 0) {
    mX = x;
    mY = y;
  }
  ++mCount;
}

void MapFairy::Sparkle() {
  if (!mMap) return;
  const AngleTables& angles = GameAssets::Angles;
  const int a = Rand() % 360;
  const float c = angles.Cos[a], s = angles.Sin[a];
  Particle p;
  p.SetImage(mImages ? mImages->Particle : nullptr);
  p.SetAnimMode(Particle::kFadeOnly);
  p.SetAdditive(true);
  // One angle gives both the place, on an ellipse with radii 4 and 8, and the velocity, so the
  // spark drifts away from her.
  p.SetCentre(mX + 4 * c, mY + 8 * s);
  p.SetVelocity(0.4f * c, 0.4f * s);
  p.SetTargetVelocity(0.2f * c, 0.2f * s);
  p.SetBlendRate(0.025f);
  p.SetFadeStep(0.005f);
  p.SetFrame(Rand() % 3);
  mMap->AddParticle(p);
}

void MapFairy::Update() {
  if (mFinished || mCount == 0) return;
  const int segment = SplineSegment(mT, mCount);
  if (segment >= 0 && segment < mCount && mSparkleFlags[segment] != 0) {
    // mSparkling stays set until Reset, so the sound plays once per route even when flagged
    // segments lie apart.
    if (!mSparkling && mMap) mMap->App.PlaySfx(Sfx::Fairy0, static_cast<int>(mX));
    mSparkling = true;
    Sparkle();
  }
  PulseFairyGlow(mFrontGlow, mFrontGlowStep, 25, 100, 16);
  PulseFairyGlow(mBackGlow, mBackGlowStep, 50, 200, 6);
  mT += mSpeed;
  mWingCounter = (mWingCounter + 1) % kWingPhases;
  // At 0.0015 an update the flight lasts about 667 updates; the last one returns before the curve
  // is evaluated past its end.
  if (mT > 1) {
    mFinished = true;
    return;
  }
  const float oldX = mX;
  EvalSpline(mX, mY, mPoints.data(), mCount, mT, false, kTension);
  if (mX < oldX) mFacing = Facing::Left;
  if (mX > oldX) mFacing = Facing::Right;
}

void MapFairy::Draw(Graphics& g) const {
  if (mFinished || !mImages) return;
  const int x = static_cast<int>(mX), y = static_cast<int>(mY);
  const bool right = mFacing == Facing::Right;
  g.TintImagesWithPen(true);
  g.UseBlendMode(kBlendAdditive);
  // Blue gets half the strength: a glow of 200 gives (200, 200, 100).
  g.UsePenColor(Color(mBackGlow, mBackGlow, mBackGlow >> 1));
  BlitCentred(g, right ? mImages->RightGlow1 : mImages->LeftGlow1, x, y);
  g.UseBlendMode(kBlendNormal);
  g.UsePenColor(Color::White());
  if (mImages->Fairy) {
    // The counter runs from 0 to 27, so dividing by 7 picks entries 0 to 3 and holds each for
    // seven updates.
    g.BlitFrame(mImages->Fairy, x - mCelWidth / 2, y - mCelHeight / 2,
                kFairyWingColumns[mWingCounter / 7], static_cast<int>(mFacing));
  }
  g.UseBlendMode(kBlendAdditive);
  g.UsePenColor(Color(mFrontGlow, mFrontGlow, mFrontGlow));
  BlitCentred(g, right ? mImages->RightGlow0 : mImages->LeftGlow0, x, y);
  g.UseBlendMode(kBlendNormal);
  g.UsePenColor(Color::White());
  g.TintImagesWithPen(false);
}

}  // namespace Moss

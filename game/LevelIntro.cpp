// The level intro: a witch (or, in a bonus level, a fairy) sweeps across the field while the
// bricks, frogs and witches fade in where she passes; then the bonus holders appear one by one.
#include <cstdlib>

#include "app/assets/GameAssets.h"
#include "framework/Graphics.h"
#include "framework/Image.h"
#include "framework/Random.h"
#include "game/BrickManager.h"
#include "game/FairyGlow.h"

namespace Moss {
namespace {

// The points swing from side to side while y goes from 100 down to 450, and the last lies left of
// the window. Their number is passed by hand to FlightPath in StartLevelIntro, so both must change
// together.
constexpr PathPoint kIntroPoints[] = {{718, 100}, {60, 100},  {609, 200},
                                      {60, 250},  {609, 350}, {-20, 450}};
constexpr float kFlightStep = 0.00175f;  // progress per update: about 5.7 seconds of flight
// After starting at 1, a picture needs 32 more steps: 31 of them reach 249, and the last is capped
// at 255.
constexpr int kFadeInStep = 8;
// Ticks after the flight: the intro may end from here on, and the holders appear at the last.
constexpr float kEarliestEnd = 50;
constexpr float kHolderDue = 120;
// Showing a holder sets the progress back to 100, and the same update raises it to 101, so the
// next holder comes 20 updates later.
constexpr float kHolderGap = 20;

// Starts fading in a picture the flyer has come near (dx, dy: flyer minus the thing's point).
void FadeIn(unsigned char& alpha, float dx, float dy) {
  // Alpha 0 doubles as "not reached yet". The fade starts when the flyer is within 60 pixels
  // sideways and at most 50 above the point: for a brick centred at y 300, from flyer y 250
  // downwards. Once started, it goes on wherever the flyer is.
  if (alpha == 0) {
    if (std::abs(dx) <= 60 && dy >= -50) alpha = 1;
  } else if (alpha != 255) {
    // The sum is made in int, so 249 + 8 is seen as 257 and capped; stored directly in the byte it
    // would wrap to 1.
    alpha = static_cast<unsigned char>(alpha + kFadeInStep > 255 ? 255 : alpha + kFadeInStep);
  }
}

}  // namespace

Sfx BrickManager::FlyerSound() const { return mIntroFairy ? Sfx::Fairy0 : Sfx::WitchFly; }

void BrickManager::StartLevelIntro() {
  mIntroRunning = true;
  mIntroFairy = mHost->IsBonusLevel();
  mHoldersShown = 0;
  mFlyerGlow = 64;
  mFlyerGlowStep = 8;
  mFlyerFrame = 0;
  mIntroSparkle = 10;
  mFlyerSoundsPlayed = 0;
  // Zero is what FadeIn takes as its starting signal, so everything is hidden until the flyer
  // comes by.
  for (int i = 0; i < mBrickCount; ++i) mBricks[i].Alpha = 0;
  for (Frog& frog : mFrogs) frog.Alpha = 0;
  for (Witch& witch : mWitches) witch.Alpha = 0;
  mIntroPath = FlightPath(kIntroPoints, 6, 0, 0, 0);
  mIntroProgress = 0;
  mIntroPath.PointAt(mFlyer.X, mFlyer.Y, 0);
  // With both positions equal, the first draw sees no movement and keeps the facing set below, 1,
  // which is the one for flying left.
  mFlyerPrevious = mFlyer;
  mFlyerFacing = 1;
  // This first call isn't counted in mFlyerSoundsPlayed, so the flight has up to five calls: this
  // one and those at fifths 1 to 4.
  mHost->PlaySfx(FlyerSound(), static_cast<int>(mFlyer.X));
}

// Moves the flyer by a fractional update. Once the progress has reached 1 it belongs to
// UpdateLevelIntro as a tick counter, so this method must leave it alone from then on.
void BrickManager::MoveIntroFlyer(float factor) {
  if (!mIntroRunning || mIntroProgress >= 1) return;
  mFlyerPrevious = mFlyer;
  // The point is taken before the progress advances, so the flyer rests at the last sampled point,
  // just short of the path's end.
  mIntroPath.PointAt(mFlyer.X, mFlyer.Y, mIntroProgress);
  mIntroProgress += factor * kFlightStep;
  // Capped at exactly 1 so that the tick count after the flight has a fixed start.
  if (mIntroProgress > 1) mIntroProgress = 1;
  // Four more calls along the way, one at each fifth of the flight.
  const int fifth = static_cast<int>(mIntroProgress * 5);
  // A progress of 0.41 gives fifth 2, which sounds once and is then remembered; fifth 5 is the end
  // of the flight and stays silent.
  if (fifth > mFlyerSoundsPlayed && fifth < 5) {
    mFlyerSoundsPlayed = fifth;
    mHost->PlaySfx(FlyerSound(), static_cast<int>(mFlyer.X));
  }
}

// Runs once per update. During the flight it only animates and reads the progress that
// MoveIntroFlyer advances; afterwards it advances the progress itself, one per update, to time the
// holders and the end.
void BrickManager::UpdateLevelIntro() {
  if (mIntroProgress < 1) {
    mFlyerGlow += mFlyerGlowStep;
    // 28 updates make one wing beat: DrawIntroFlyer shows four poses for 7 updates each.
    mFlyerFrame = (mFlyerFrame + 1) % 28;
    // The glow swings between 32 and 200. At either end it is clamped and gets a new random step
    // of 3 to 10 the other way, so the pulse is uneven.
    if (mFlyerGlow > 200) {
      mFlyerGlow = 200;
      mFlyerGlowStep = -(Rand() % 8) - 3;
    } else if (mFlyerGlow < 32) {
      mFlyerGlow = 32;
      mFlyerGlowStep = Rand() % 8 + 3;
    }
    // The old value is compared, so a counter of 10 gives a particle on the tenth update. The
    // decrement is done before the call, which then reloads the counter.
    if (mIntroSparkle-- <= 1) IntroTrailParticle();
  }
  // Also needed after the flight: a picture that starts fading at its end takes 32 more updates,
  // which fit into the 50 ticks before the earliest end.
  FadeInIntroPictures();
  if (mIntroProgress < 1) return;
  // After the flight the progress counts ticks, from 1.
  if (mIntroProgress >= kEarliestEnd && mHoldersShown >= mHolderCount) {
    mIntroRunning = false;
    return;
  }
  // With holders left to show, the end test above fails, so the intro waits here however long the
  // row is. With none, it ends at tick 50.
  if (mIntroProgress >= kHolderDue) ShowNextIntroHolder();
  mIntroProgress += 1;
}

void BrickManager::IntroTrailParticle() {
  Particle p;
  if (mIntroFairy) {
    mIntroSparkle = Rand() % 3 + 2;
    p.SetImage(Assets().FairyImages.Particle);
    p.SetAnimMode(Particle::kFadeOnly);
    p.SetAdditive(true);
    const float x = mFlyer.X - 4 + static_cast<float>(Rand() % 8);
    const float y = mFlyer.Y - 16 + static_cast<float>(Rand() % 32);
    p.SetCentre(x, y);
    // The particle keeps the address of mFlyer, not a copy, so the sparkle goes on following the
    // flyer as it moves.
    p.SetHomingTarget(mFlyer);
    // For a homing particle the blend rate is its speed: half a pixel per update.
    p.SetBlendRate(0.5f);
    p.SetFadeStep(0.02f);
    p.SetFrame(Rand() % 3);
  } else {
    mIntroSparkle = Rand() % 5 + 2;
    p.SetImage(Assets().BrickManagerImages.WitchPuff);
    p.SetAnimMode(Particle::kFadeOnly);
    p.SetAdditive(true);
    const float x = mFlyer.X - 40 + static_cast<float>(Rand() % 80);
    const float y = mFlyer.Y - 40 + static_cast<float>(Rand() % 80);
    p.SetCentre(x, y);
    // The puff fades out in about 67 updates; the fairy's sparkle, at 0.02, takes about 50.
    p.SetFadeStep(0.015f);
    p.SetFrame(Rand() % 4);
  }
  AddParticle(p);
}

void BrickManager::FadeInIntroPictures() {
  for (int i = 0; i < mBrickCount; ++i) {
    Brick& brick = mBricks[i];
    // Bricks without hit points are left out here and in DrawIntro alike.
    if (brick.HitPoints > 0)
      FadeIn(brick.Alpha, mFlyer.X - brick.CentreX(), mFlyer.Y - brick.CentreY());
  }
  for (Frog& frog : mFrogs) {
    if (frog.Kind != FrogKind::None)
      FadeIn(frog.Alpha, mFlyer.X - (frog.X - 20), mFlyer.Y - (frog.Y - 20));
  }
  for (Witch& witch : mWitches) {
    if (witch.Present) {
      FadeIn(witch.Alpha, mFlyer.X - static_cast<float>(witch.X - 20),
             mFlyer.Y - static_cast<float>(witch.Y - 20));
    }
  }
}

void BrickManager::ShowNextIntroHolder() {
  if (mHoldersShown >= mHolderCount) return;
  // The slot is counted before it is looked at, so empty slots also bring mHoldersShown up to
  // mHolderCount; otherwise the intro would not end.
  const BonusHolder& holder = mHolders[mHoldersShown++];
  if (!holder.InUse()) {
    // The caller adds 1 afterwards, so the next update finds 121 and goes straight to the next
    // slot.
    mIntroProgress = kHolderDue;  // an empty slot: the next one follows at once
    return;
  }
  mIntroProgress = kHolderDue - kHolderGap;
  RingBurst(holder.X + holder.Width / 2, holder.Y + holder.Height / 2, Rand() % 2 + 1);
  mHost->PlaySfx(Sfx::Bonus, static_cast<int>(holder.X));
}

// Jumps to the finished state from any point of the intro: all holders count as shown, and every
// picture is opaque whatever its fade had reached.
void BrickManager::EndLevelIntro() {
  mIntroRunning = false;
  mHoldersShown = mHolderCount;
  for (int i = 0; i < mBrickCount; ++i) mBricks[i].Alpha = 255;
  for (Frog& frog : mFrogs) frog.Alpha = 255;
  for (Witch& witch : mWitches) witch.Alpha = 255;
}

void BrickManager::DrawIntro(Graphics& g) {
  g.TintImagesWithPen(true);
  for (int i = 0; i < mBrickCount; ++i) {
    const Brick& brick = mBricks[i];
    if (brick.HitPoints <= 0) continue;
    g.UsePenColor(Color(255, 255, 255, brick.Alpha));
    brick.Draw(g);
  }
  // The frogs and the witches draw here with their alphas, then the holders already shown.
  for (int i = 0; i < mFrogCount; ++i) {
    g.UsePenColor(Color(255, 255, 255, mFrogs[i].Alpha));
    mFrogs[i].Draw(g);
  }
  for (const Witch& witch : mWitches) {
    if (witch.Present) witch.Draw(g);
  }
  // The tint goes off and the pen back to white first, or the holders would take on the last
  // picture's alpha.
  g.TintImagesWithPen(false);
  g.UsePenColor(Color::White());
  DrawHolders(g, mHoldersShown);
  // Drawn last, so the flyer passes in front of everything else.
  if (mIntroProgress < 1) DrawIntroFlyer(g);
}

void BrickManager::DrawIntroFlyer(Graphics& g) {
  const FairyImageSet& fairyImages = Assets().FairyImages;
  const BrickManagerImageSet& effectImages = Assets().BrickManagerImages;
  const int x = static_cast<int>(mFlyer.X), previous = static_cast<int>(mFlyerPrevious.X);
  // Whole pixels are compared, and an equal x keeps the old facing, so the flyer doesn't flicker
  // between its pictures when it barely moves sideways.
  if (x < previous) {
    mFlyerFacing = 1;
  } else if (x > previous) {
    mFlyerFacing = 0;
  }
  const int glow = mFlyerGlow;
  if (!mIntroFairy) {
    const Image* witch = effectImages.FlyingWitch;
    if (witch == nullptr) return;
    // The facing picks column 0 or 1 of the picture, so a quarter of its width is half of one
    // column and centres the witch on the flyer's point.
    const int left = static_cast<int>(mFlyer.X - static_cast<float>(witch->Width() / 4));
    const int top = static_cast<int>(mFlyer.Y - static_cast<float>(witch->Height() / 2));
    g.UseBlendMode(kBlendAdditive);
    g.TintImagesWithPen(true);
    g.UsePenColor(Color(glow, glow, glow));
    if (effectImages.FlyingWitchGlow != nullptr) {
      g.BlitFrame(effectImages.FlyingWitchGlow, left, top, mFlyerFacing, 0);
    }
    g.UseBlendMode(kBlendNormal);
    g.TintImagesWithPen(false);
    g.BlitFrame(witch, left, top, mFlyerFacing, 0);
    // The witch lies between two additive glows. The pen colour set for the first still holds for
    // the second, as only the tinting was switched off in between.
    g.UseBlendMode(kBlendAdditive);
    g.TintImagesWithPen(true);
    if (effectImages.FlyingWitchGlow2 != nullptr) {
      g.BlitFrame(effectImages.FlyingWitchGlow2, left, top, mFlyerFacing, 0);
    }
  } else {
    const bool right = mFlyerFacing == 0;
    g.UseBlendMode(kBlendAdditive);
    g.TintImagesWithPen(true);
    // Half the blue makes the back glow yellowish; the front glow below uses equal parts.
    g.UsePenColor(Color(glow, glow, glow / 2));
    const Image* backGlow = right ? fairyImages.RightGlow1 : fairyImages.LeftGlow1;
    if (backGlow != nullptr) g.BlitAt(backGlow, x - 24, static_cast<int>(mFlyer.Y) - 30);
    g.UseBlendMode(kBlendNormal);
    g.TintImagesWithPen(false);
    if (fairyImages.Fairy != nullptr) {
      g.BlitFrame(fairyImages.Fairy, x - 16, static_cast<int>(mFlyer.Y) - 20,
                  kFairyWingColumns[(mFlyerFrame / 7) % 4], right ? 2 : 0);
    }
    g.UseBlendMode(kBlendAdditive);
    g.TintImagesWithPen(true);
    g.UsePenColor(Color(glow, glow, glow));
    const Image* frontGlow = right ? fairyImages.RightGlow0 : fairyImages.LeftGlow0;
    if (frontGlow != nullptr) g.BlitAt(frontGlow, x - 24, static_cast<int>(mFlyer.Y) - 30);
  }
  // Blend mode, tinting and pen are put back because later drawing shares the same Graphics state.
  g.UseBlendMode(kBlendNormal);
  g.TintImagesWithPen(false);
  g.UsePenColor(Color::White());
}

}  // namespace Moss

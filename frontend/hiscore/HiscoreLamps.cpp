/*
 * Moves two lamps and their sparks by random steps, with Update changing the state and Draw only
 * reading it. Each lamp has its own cel, countdown and light step, so the two sides drift apart,
 * while the sparks of both go into one shared ring.
 */
#include "frontend/hiscore/HiscoreLamps.h"

#include "app/GameApp.h"
#include "framework/Graphics.h"
#include "framework/Random.h"

namespace Moss {
namespace {

struct LampPlace {
  int LightX, FireX, SparkX;
};
constexpr LampPlace kPlaces[] = {{18, 26, 30}, {732, 740, 744}};
constexpr int kLampY = 186;
constexpr int kSparkY = 206;
constexpr int kFireDelay = 10;

// Gives 4 to 19 per update, so a light climbing from 0 is full after 14 to 64 updates.
int RisingStep() { return 4 + Rand() % 16; }

}  // namespace

HiscoreLamps::HiscoreLamps(GameApp& app)
    : mApp(app), mFire(app.LoadPicture("data/fire")), mLight(app.LoadPicture("data/lamplight0")) {
  if (mFire) mFire->SetCelGrid(kFireCels, 1);
  // Marks the slots as unused until AddParticle fills them.
  for (Particle& spark : mSparks) spark.Dead = true;
  mLamps[kLeft].FireCel = Rand() % kFireCels;
  mLamps[kRight].FireCel = Rand() % kFireCels;
  mLamps[kLeft].FireCounter = Rand() % kFireDelay;
  mLamps[kRight].FireCounter = Rand() % kFireDelay;
  mLamps[kLeft].Step = RisingStep();
  mLamps[kRight].Step = RisingStep();
}

void HiscoreLamps::Update() {
  for (Lamp& lamp : mLamps) {
    // A countdown that starts at 0 drops to -1 and counts as run out, so that fire steps on the
    // first update; later steps come every 10 updates.
    if (--lamp.FireCounter > 0) continue;
    lamp.FireCounter = kFireDelay;
    lamp.FireCel = (lamp.FireCel + 1) % kFireCels;
  }
  for (Lamp& lamp : mLamps) {
    lamp.Alpha += lamp.Step;
    if (lamp.Alpha > 255) {
      lamp.Alpha = 255;
      lamp.Step = -RisingStep();
    } else if (lamp.Alpha < 0) {
      lamp.Alpha = 0;
      lamp.Step = RisingStep();
    }
  }
  for (Side side : {kLeft, kRight}) {
    // One chance in ten per side makes about one spark every five updates, so a slot of the ring
    // is overwritten after about 160.
    if (Rand() % 10 == 0) AddSpark(side);
  }
  for (Particle& spark : mSparks) spark.Update();
}

void HiscoreLamps::AddSpark(Side side) {
  const GameAssets& assets = mApp.Assets();
  Particle p;
  p.SetImage(Rand() % 2 == 0 ? assets.BoardImages.SmallFlame : assets.BonusImages.Flame);
  p.SetAnimMode(Particle::kPlayOnce);
  const int y = kSparkY + Rand() % 4;
  const int x = kPlaces[side].SparkX + Rand() % 24;
  // Kept on purpose: one more draw that nothing uses, so the sparks' random order stays the same.
  Rand();
  p.SetCentre(static_cast<float>(x), static_cast<float>(y));
  p.SetFrameDelay(5 + Rand() % 10);
  // Negative y is upwards: a spark starts fast and slows towards a gentle rise.
  p.SetVelocity(0, -1.0f);
  p.SetTargetVelocity(0, -0.1f);
  AddParticle(p);
}

void HiscoreLamps::AddParticle(const Particle& particle) {
  mSparks[mNextSpark] = particle;
  mNextSpark = (mNextSpark + 1) % kMaxSparks;
}

void HiscoreLamps::Draw(Graphics& g) const {
  for (Side side : {kLeft, kRight}) {
    const Lamp& lamp = mLamps[side];
    if (mLight) {
      g.UseBlendMode(kBlendAdditive);
      g.TintImagesWithPen(true);
      // The grey pen scales the added light: at 0 the picture adds nothing, at 255 it adds its
      // full brightness.
      g.UsePenColor(Color(lamp.Alpha, lamp.Alpha, lamp.Alpha));
      g.BlitAt(mLight.get(), kPlaces[side].LightX, kLampY);
      g.TintImagesWithPen(false);
      g.UseBlendMode(kBlendNormal);
      g.UsePenColor(Color::White());
    }
    if (mFire) g.BlitFrameByIndex(mFire.get(), kPlaces[side].FireX, kLampY, lamp.FireCel);
  }
  for (const Particle& spark : mSparks) spark.Draw(g);
}

}  // namespace Moss

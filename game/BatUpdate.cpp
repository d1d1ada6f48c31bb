// The bats: following the mouse, rising and sinking, the reset that brings a new ball, the
// contact with falling balls (launch, kick, knock-down, wobble, sticky spots, sound; side hits),
// the sticky smoke and the sparkles of a caught bonus.
#include <algorithm>
#include <cmath>

#include "app/assets/GameAssets.h"
#include "framework/Random.h"
#include "framework/SoundInstance.h"
#include "game/Board.h"
#include "game/BrickManager.h"
#include "game/Particle.h"

namespace Moss {
namespace {

constexpr float kStickyReach = 20;
constexpr float kStickyEdge = 6;
constexpr float kUpY = 562;
constexpr float kResetY = 630;

constexpr WobbleSequence kWobbles[7] = {
    {21, {4, 2, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 8, 7, 6, 5, 4, 4, 5}},
    {14, {4, 3, 2, 2, 3, 4, 5, 6, 7, 8, 9, 9, 8, 7}},
    {6, {5, 4, 3, 3, 4, 5}},
    {0, {}},
    {6, {7, 8, 9, 9, 8, 7}},
    {14, {8, 9, 10, 10, 9, 8, 7, 6, 5, 4, 3, 3, 4, 5}},
    {21, {8, 10, 12, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 3, 4, 5, 6, 7, 8, 8, 7}},
};

}  // namespace

const WobbleSequence& WobbleFor(int lean) { return kWobbles[std::clamp(lean, -3, 3) + 3]; }

void Board::UpdateBats() {
  for (int& tint : BatTint) tint = std::min(255, tint + 6);

  float oldX[kBats], oldY[kBats];
  for (int b = 0; b < kBats; ++b) {
    oldX[b] = Bats[b].X;
    oldY[b] = Bats[b].Y;
  }

  Bat& main = Bats[0];
  main.X = static_cast<float>(MainBatX);
  // Extra bats trail on their own side and never overlap the main bat.
  if (Bats[1].Active) {
    const float t = main.X - main.Half - Bats[1].Half;
    Bats[1].X = std::min(0.6f * Bats[1].X + 0.4f * t, t);
  }
  if (Bats[2].Active) {
    const float t = main.X + main.Half + Bats[2].Half;
    Bats[2].X = std::max(0.6f * Bats[2].X + 0.4f * t, t);
  }

  if (main.MainMode == BatModes::kSinking) {
    main.Y = 0.99f * main.Y + 6.6f;
    if (main.Y >= kResetY && InPlay()) {
      // A new ball waits on the bat's centre for a click.
      if (State == BoardState::LevelBegun) State = BoardState::Playing;
      main.MainMode = BatModes::kUp;
      main.ClearWobble();
      for (StickySpot& spot : StickySlots[0]) spot.Used = false;
      main.Held[0] = main.Held[1] = main.Held[2] = 0;
      mBalls.ResetBall(0);
      mBalls[0].DirX = 0;
      mBalls[0].DirY = -1;
      mBalls[0].Active = true;
      mBalls[0].OnBat = 1;
      main.Held[0] = 2;
      main.HeldOffset[0] = 0;
      mBalls.ResetBall(1);
      mBalls.ResetBall(2);
    }
  } else if (main.Y > kUpY) {
    main.Y = 0.95f * main.Y + 28.1f;
  }

  for (int b = 1; b < kBats; ++b) {
    Bat& bat = Bats[b];
    if (!bat.Active) continue;
    if (bat.Mode < BatModes::kSinkingAway) {
      if (bat.Y > kUpY) bat.Y = 0.95f * bat.Y + 28.1f;
      continue;
    }
    bat.Y += 1;
    if (bat.Y > 600) {
      bat.ClearWobble();
      bat.Active = false;
      for (StickySpot& spot : StickySlots[b]) spot.Used = false;
      for (int k = 0; k < kBalls; ++k) {
        if (bat.Held[k] == 0) continue;
        mBalls[k].Active = false;
        mBalls[k].OnBat = 0;
        bat.Held[k] = 0;
      }
    }
  }

  for (int b = 0; b < kBats; ++b) {
    Bat& bat = Bats[b];
    if (!bat.Active) continue;
    bat.Bob = (bat.Bob + 1) % 360;
    if (bat.WobbleLength > 0 && --bat.WobbleTimer <= 0) {
      if (++bat.WobbleIndex >= bat.WobbleLength) {
        bat.ClearWobble();
      } else {
        bat.WobbleTimer = 3;
      }
    }
    for (int k = 0; k < kBalls; ++k) {
      Ball& ball = mBalls[k];
      if (bat.Held[k] != 0) {
        ball.X = bat.X + bat.HeldOffset[k];
        ball.Y = bat.Y - ball.Radius - 1;
      }
      if (!ball.Active || ball.OnBat != 0 || ball.DirY <= 0) continue;
      const float r = ball.Radius;
      const float left = ball.X - r, top = ball.Y - r;
      const float batLeft = bat.X - bat.Half;
      if (!(batLeft + bat.Width >= left && batLeft < left + 2 * r && bat.Y + bat.Height >= top &&
            top + 2 * r > bat.Y)) {
        continue;
      }
      const float pen = ball.Y + r - oldY[b];
      if (pen > 0 && pen < 2 * r) {
        TopHit(b, k, oldY[b]);
      } else {
        SideContact(b, k, oldX[b], oldY[b]);
      }
    }
  }

  for (int b = 0; b < kBats; ++b) {
    BatDeltaX[b] = Bats[b].X - oldX[b];
    Bats[b].Shape.SetPosition(Bats[b].X, Bats[b].Y);
  }
}

void Board::TopHit(int b, int k, float /*oldY*/) {
  const AngleTables& angles = GameAssets::Angles;
  Bat& bat = Bats[b];
  Ball& ball = mBalls[k];
  ball.DirY = -std::fabs(ball.DirY);
  const float offset = std::clamp(ball.X - bat.X, -bat.Half, bat.Half);
  mBalls.LaunchAngle(b, k);

  if (KickTimer > 0) {
    ball.KickGlow = 255;
    ball.Speed = mBalls.KickSpeed();
    for (int i = 0; i < 8; ++i) {
      const int a = (184 + static_cast<int>(std::floor(22.5 * i))) % 360;
      Particle p;
      p.SetImage(Assets().FairyImages.Particle);
      p.SetFrame(Rand() % 3);
      p.SetAnimMode(Particle::kFadeOnly);
      p.SetAdditive(true);
      p.SetCentre(ball.X, ball.Y);
      p.SetVelocity(angles.Cos[a], angles.Sin[a]);
      p.SetTargetVelocity(angles.Cos[a], angles.Sin[a]);
      p.SetBlendRate(0.01f);
      p.SetFadeStep(0.02f);
      Manager->AddParticle(p);
    }
    PlaySfx(Sfx::BatKick, static_cast<int>(ball.X));
  } else if (BatSound != nullptr) {
    // Hits further from the centre sound higher.
    BatSound->ShiftPitch(std::fabs(offset) * 0.05);
    BatSound->Start(false, false);
  } else {
    PlaySfx(Sfx::Bat, 0);
  }

  bat.Y += b == 0 ? 3 : static_cast<float>(bat.Mode);

  const int lean = std::clamp(static_cast<int>(offset * 4 / bat.Half), -3, 3);
  const WobbleSequence& wobble = WobbleFor(lean);
  bat.WobbleTimer = 3;
  bat.WobbleIndex = 0;
  bat.WobbleLength = wobble.Length;
  std::copy(std::begin(wobble.Cels), std::end(wobble.Cels), bat.WobbleFrames);

  for (StickySpot& spot : StickySlots[b]) {
    if (!spot.Used || std::fabs(offset - spot.Offset) >= kStickyReach) continue;
    if (!(ball.X > bat.X - bat.Half + kStickyEdge && ball.X < bat.X + bat.Half - kStickyEdge))
      continue;
    bat.Held[k] = 1;
    bat.HeldOffset[k] = offset;
    ball.OnBat = b + 1;
    spot.Used = false;  // each spot holds one ball once
    PlaySfx(Sfx::StickyStick, static_cast<int>(offset + bat.X));
    break;
  }
}

void Board::SideContact(int b, int k, float oldX, float /*oldY*/) {
  const Bat& bat = Bats[b];
  Ball& ball = mBalls[k];
  const float r = ball.Radius;
  const bool fromLeft = ball.PrevX + r < oldX - bat.Half;
  // A ball pinned against a wall by the bat is pushed out above or below it instead.
  auto pushOutVertically = [&] {
    ball.Y = ball.DirY > 0 ? bat.Y + bat.Height + r + 1 : bat.Y - r - 1;
  };
  if (fromLeft) {
    ball.DirX = -std::fabs(ball.DirX);
    if (ball.Y < bat.Y) {
      ball.X = ball.PrevX;
      ball.DirY = -std::fabs(ball.DirY);
      return;
    }
    ball.X = bat.X - bat.Half - r - 1;
    if (ball.X < kFieldLeft + r) {
      ball.X = kFieldLeft + r;
      pushOutVertically();
    }
    return;
  }
  ball.DirX = std::fabs(ball.DirX);
  if (ball.Y < bat.Y) {
    ball.X = ball.PrevX;
    ball.Y = bat.Y - r - 1;
    ball.DirY = -std::fabs(ball.DirY);
    return;
  }
  ball.X = bat.X + bat.Half + r + 1;
  if (ball.X > kFieldRight - r) {
    ball.X = kFieldRight - r;
    pushOutVertically();
  }
}

void Board::UpdateStickySmoke() {
  for (int b = 0; b < kBats; ++b) {
    const Bat& bat = Bats[b];
    if (!bat.Active) continue;
    for (StickySpot& spot : StickySlots[b]) {
      if (!spot.Used || --spot.SmokeTimer > 0) continue;
      spot.SmokeTimer = 50;
      Particle p;
      p.SetImage(Assets().BoardImages.StickySmoke);
      p.SetAnimMode(Particle::kPlayOnce);
      p.SetVelocity(0.1f * BatDeltaX[b], -1);
      p.SetTargetVelocity(0, -1);
      p.SetBlendRate(0.1f);
      p.SetCentre(bat.X + spot.Offset, bat.Y);
      p.SetBounds(16, 16, 650, 600);
      Manager->AddParticle(p);
    }
  }
}

void Board::BatSparkles(bool bad, int x) {
  const AngleTables& angles = GameAssets::Angles;
  const int count = Accelerated3D ? 16 : 10;
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.SetImage(Assets().BoardImages.Dust);
    p.SetAnimMode(Particle::kPlayOnce);
    const float y = 542 + static_cast<float>(Rand() % 20);
    const float px = static_cast<float>(x + Rand() % 40 - 20);
    p.SetCentre(px, y);
    const int a = Rand() % 180;
    p.SetVelocity(0.7f * angles.Cos[a], -0.7f * angles.Sin[a]);
    p.SetTargetVelocity(0.7f * angles.Cos[a], -0.7f * angles.Sin[a]);
    p.SetBlendRate(0.0075f);
    if (bad) {
      p.SetTint(255, 128, 128);
    } else {
      p.SetTint(128, 255, 128);
    }
    Manager->AddParticle(p);
  }
}

}  // namespace Moss

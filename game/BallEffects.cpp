// What balls carry from update to update (charges, spin, flames, trail, steering, speed easing,
// weakness), the ball modes, and the loss of the last ball.
#include <algorithm>
#include <cmath>

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "framework/Random.h"
#include "game/Board.h"
#include "game/BonusKind.h"
#include "game/BrickManager.h"
#include "game/Direction.h"
#include "game/Particle.h"

namespace Moss {
namespace {

constexpr float kSpeedEasing = 0.02f;
constexpr int kChargeSpin = 4;
constexpr float kMagnetReach = 300;

void ChargeSpark(BrickManager& manager, const Ball& ball, int a) {
  const AngleTables& angles = GameAssets::Angles;
  Particle p;
  const GameAssets& assets = manager.Assets();
  p.SetImage(Rand() % 3 == 0 ? assets.BonusImages.Flame : assets.BoardImages.SmallFlame);
  p.SetAnimMode(Particle::kPlayOnce);
  p.SetCentre(ball.X + 20 * angles.Cos[a], ball.Y + 20 * angles.Sin[a]);
  p.SetFrameDelay(3);
  const float s = angles.Sin[a], c = angles.Cos[a];
  if (ball.DirX > 0) {
    p.SetVelocity(ball.DirX + s, ball.DirY - c);
    p.SetTargetVelocity(ball.DirX + 2.5f * s, ball.DirY - 2.5f * c);
  } else {
    p.SetVelocity(ball.DirX - s, ball.DirY + c);
    p.SetTargetVelocity(ball.DirX - 2.5f * s, ball.DirY + 2.5f * c);
  }
  p.SetBlendRate(0.05f);
  p.SetBounds(16, 16, 650, 600);
  manager.AddParticle(p);
}

}  // namespace

void Board::BallParticles(Ball& ball) {
  const AngleTables& angles = GameAssets::Angles;
  // Spin: never slower than 0.2 cels per update, unless the ball flies straight up or down.
  float h = ball.Speed * ball.DirX * 0.2f;
  if (h != 0 && std::fabs(h) < 0.2f) h = h < 0 ? -0.2f : 0.2f;
  ball.Spin = std::fmod(ball.Spin + h, 16.0f);
  if (ball.Spin < 0) ball.Spin += 16;

  bool flame = false;
  if (ball.Power == BallPower::kStrong || ball.Power == BallPower::kFireHolder ||
      ball.KickGlow > 0) {
    flame = Rand() % 20 == 0;
  }
  if (!flame && ball.Power == BallPower::kFire) flame = Rand() % 10 == 0;
  if (flame) {
    Particle p;
    p.SetImage(Assets().BonusImages.Flame);
    p.SetAnimMode(Particle::kPlayOnce);
    const float oy = static_cast<float>(Rand() % 24 - 12);
    const float ox = static_cast<float>(Rand() % 24 - 12);
    p.SetCentre(ball.X + ox, ball.Y + oy);
    Manager->AddParticle(p);
  }

  if (Rand() % 2 == 0) {
    Particle p;
    p.SetImage(Assets().BoardImages.BallParticle);
    p.SetAnimMode(Particle::kFadeOnly);
    p.SetHomingTarget(&ball.X, &ball.Y);
    p.SetBlendRate(0.75f);
    p.SetFrame(Rand() % 4);
    const int a = Rand() % 360;
    p.SetCentre(ball.X + 7 * angles.Cos[a], ball.Y + 7 * angles.Sin[a]);
    if (ball.Power == BallPower::kPlain && ball.Charges == 0) {
      p.SetTint(200, 200, 200);
      p.SetFadeStep(0.005f);
      p.Alpha = 0.2f;
    } else if (ball.Power >= BallPower::kPlain) {
      p.SetTint(200, 150, 100);
      p.SetFadeStep(0.0065f);
      p.Alpha = 0.3f;
    } else {
      p.SetTint(200, 64, 0);
      p.SetFadeStep(0.0065f);
      p.Alpha = 0.3f;
    }
    Manager->AddParticle(p);
  }

  if (ball.SteerWeight > 0) {
    const float w = ball.SteerWeight;
    SetDirection(ball.DirX, ball.DirY, (1 - w) * ball.DirX + w * ball.SteerX,
                 (1 - w) * ball.DirY + w * ball.SteerY);
    ball.SteerWeight = std::max(0.0f, w - 0.002f);
  }
}

void Board::CheckBallLoss() {
  for (Ball& ball : Balls) {
    if (ball.Active && ball.Charges > 0) {
      for (int c = 0; c < ball.Charges && c < Ball::kMaxCharges; ++c) {
        int& a = ball.ChargeAngles[c];
        a = WrapDegrees(a + (ball.DirX > 0 ? kChargeSpin : -kChargeSpin));
        if (TickCounter % 20 == 0) ball.ChargeFrames[c] = (ball.ChargeFrames[c] + 1) % 5;
        if (Rand() % 4 == 0) ChargeSpark(*Manager, ball, a);
      }
    }
    if (ball.Flies()) BallParticles(ball);
    if (ball.Active) {
      if (ball.KickGlow > 0) ball.KickGlow = std::max(0, ball.KickGlow - 2);
      if (ball.Speed < ball.TargetSpeed) {
        ball.Speed = std::min(ball.TargetSpeed, ball.Speed + kSpeedEasing);
      } else if (ball.Speed > ball.TargetSpeed) {
        ball.Speed = std::max(ball.TargetSpeed, ball.Speed - kSpeedEasing);
      }
      if (ball.Power < 1 && TickCounter % 5 == 0) ball.WeakFrame = (ball.WeakFrame + 1) % 7;
    }
  }

  if (!InPlay() || Bats[0].MainMode != BatModes::kUp) return;
  for (const Ball& ball : Balls) {
    if (ball.Active) return;
  }

  // The last ball is gone: the bats go under.
  Bat& main = Bats[0];
  main.MainMode = BatModes::kSinking;
  main.ClearWobble();
  for (int b = 1; b < kBats; ++b) {
    if (Bats[b].Active) Bats[b].Mode = BatModes::kSinkingAway;
  }
  PlaySfx(Sfx::WaterHuge, static_cast<int>(main.X));
  for (int i = 0; i < 8; ++i) {
    const int kind = Rand() % 2 + 1;
    const float x = main.X - main.Half + static_cast<float>(Rand() % static_cast<int>(main.Width));
    WaterSplash(x, kind, false);
  }

  if (State == BoardState::LevelBegun) {
    State = BoardState::Playing;  // lost before the first launch: no life is taken
    return;
  }
  BallModeTimer = 0;
  ActiveBallMode = BallMode::None;
  if (IsBonusLevel()) return;
  PlaySfx(Sfx::LifeLost, static_cast<int>(main.X));
  LoseLife();
}

void Board::LoseLife() {
  if (App->Players.LoseLife()) {
    ShowLifeLostBanner();  // at one and a half times the banners' pace
    ClearFallingItems();
    return;
  }
  Sign.Arm();
  ClearFallingItems();
  DismissFairies();
  if (IsReplayMode()) LeaveReplay();
}

void Board::UpdateBallMode() {
  const AngleTables& angles = GameAssets::Angles;
  mPanel.UpdateModeGlow();

  if (ActiveBallMode != BallMode::None) {
    if (ActiveBallMode == BallMode::Explosives) {
      bool charged = false;
      for (const Ball& ball : Balls) charged = charged || ball.Charges > 0;
      if (!charged) ActiveBallMode = BallMode::Cleared;
    } else {
      --BallModeTimer;
    }
  }

  if (ActiveBallMode == BallMode::Wacky) {
    if (BallModeTimer % 150 == 0) {
      const int a = Rand() % 360;
      WackyX = angles.Cos[a];
      WackyY = angles.Sin[a];
    }
    for (Ball& ball : Balls) {
      if (!ball.Active || ball.OnBat != 0 || ball.Power != BallPower::kPlain) continue;
      SetDirection(ball.DirX, ball.DirY, 0.03f * WackyX + 0.97f * ball.DirX,
                   0.03f * WackyY + 0.97f * ball.DirY);
      if (BallModeTimer % 4 == 0) {
        Particle p;
        p.SetImage(Assets().BoardImages.WackyBallParticle);
        p.SetAnimMode(Particle::kFadeOnly);
        p.SetFadeStep(0.04f);
        p.SetAdditive(true);
        p.SetBlendRate(0.05f);
        const int a = Rand() % 360;
        p.SetCentre(ball.X + 12 * angles.Cos[a], ball.Y + 12 * angles.Sin[a]);
        p.SetVelocity(0.5f * angles.Cos[a], 0.5f * angles.Sin[a]);
        p.SetTargetVelocity(WackyX, WackyY);
        Manager->AddParticle(p);
      }
    }
  } else if (ActiveBallMode == BallMode::Magnetic) {
    const Bat& main = Bats[0];
    for (Ball& ball : Balls) {
      const float e = main.Y - ball.Y;
      ball.MagnetGlow = std::clamp(static_cast<int>(255 - 0.85f * e), 0, 255);
      if (!ball.Active || ball.OnBat != 0 || ball.Power != BallPower::kPlain || ball.DirY <= 0 ||
          e <= 0 || e >= kMagnetReach) {
        continue;
      }
      const float h = (kMagnetReach - e) * 0.000166667f;
      float ux = main.X - ball.X, uy = main.Y - ball.Y;
      if (!Normalise(ux, uy)) continue;  // on the bat's point itself: no pull to speak of
      SetDirection(ball.DirX, ball.DirY, (1 - h) * ball.DirX + h * ux,
                   (1 - h) * ball.DirY + h * uy);
    }
  }

  if (BallModeTimer < 0) ActiveBallMode = BallMode::Cleared;
}

void Board::OnBallEvent(BallEvent event, int k) {
  if (event != BallEvent::SetOnFire || k < 0 || k >= kBalls) return;
  Ball& ball = Balls[k];
  if (ball.PowerHits == 0) PlaySfx(Sfx::Fire1, static_cast<int>(ball.X));
  ball.PowerHits = 3;
  ball.Power = BallPower::kFireHolder;
}

void Board::WeakenBallsNear(float x, float y) {
  for (Ball& ball : Balls) {
    if (!ball.Active || ball.Power < 1) continue;
    const float dx = ball.X - x, dy = ball.Y - y;
    if (dx * dx + dy * dy >= 60 * 60) continue;
    ball.Power = BallPower::kWeak;
    ball.WeakFrame = 0;
    mTexts.AddFloatingText("WEAK", ball.X, ball.Y - 20, 255, 100, 64, 0);
  }
}

}  // namespace Moss

// What balls carry from update to update (charges, spin, flames, trail, steering, speed easing,
// weakness), the ball modes, the loss of the last ball, and the level's ball speeds.
#include <algorithm>
#include <cmath>

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "app/frame/DebugOutput.h"
#include "framework/Random.h"
#include "game/Board.h"
#include "game/BoardBalls.h"
#include "game/BonusKind.h"
#include "game/BrickManager.h"
#include "game/Direction.h"
#include "game/Particle.h"

namespace Moss {
namespace {

constexpr float kSpeedEasing = 0.02f;
constexpr int kChargeSpin = 4;
constexpr float kMagnetReach = 300;

// Starts the spark at the charge's place on the 20-pixel orbit; a must already be a table index
// from 0 to 359.
void ChargeSpark(BrickManager& manager, const Ball& ball, int a) {
  const AngleTables& angles = GameAssets::Angles;
  Particle p;
  const GameAssets& assets = manager.Assets();
  p.SetImage(Rand() % 3 == 0 ? assets.BonusImages.Flame : assets.BoardImages.SmallFlame);
  p.SetAnimMode(Particle::kPlayOnce);
  p.SetCentre(ball.X + 20 * angles.Cos[a], ball.Y + 20 * angles.Sin[a]);
  p.SetFrameDelay(3);
  const float s = angles.Sin[a], c = angles.Cos[a];
  // CheckBallLoss turns the charges one way for DirX above 0 and the other way otherwise, and the
  // spark leaves against that turn. With a = 0 and DirX above 0 the charge is moving down the
  // screen, and the spark gets an upward push of 1 on top of the ball's own direction.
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

void BoardBalls::BallParticles(Ball& ball) {
  const AngleTables& angles = GameAssets::Angles;
  // Spin: never slower than 0.2 cels per update, unless the ball flies straight up or down.
  float h = ball.Speed * ball.DirX * 0.2f;
  if (h != 0 && std::fabs(h) < 0.2f) h = h < 0 ? -0.2f : 0.2f;
  ball.Spin = std::fmod(ball.Spin + h, 16.0f);
  // fmod keeps the sign, so a ball rolling backwards from 0.1 by 0.3 gives -0.2, which becomes
  // 15.8.
  if (ball.Spin < 0) ball.Spin += 16;

  bool flame = false;
  if (ball.Power == BallPower::kStrong || ball.Power == BallPower::kFireHolder ||
      ball.KickGlow > 0) {
    flame = Rand() % 20 == 0;
  }
  // Fire gets its own roll of 1 in 10; a kicked fire ball has the 1 in 20 roll before it, about
  // 14.5 percent together.
  if (!flame && ball.Power == BallPower::kFire) flame = Rand() % 10 == 0;
  if (flame) {
    Particle p;
    p.SetImage(mBoard.Assets().BonusImages.Flame);
    p.SetAnimMode(Particle::kPlayOnce);
    const float oy = static_cast<float>(Rand() % 24 - 12);
    const float ox = static_cast<float>(Rand() % 24 - 12);
    p.SetCentre(ball.X + ox, ball.Y + oy);
    mBoard.World().AddParticle(p);
  }

  if (Rand() % 2 == 0) {
    Particle p;
    p.SetImage(mBoard.Assets().BoardImages.BallParticle);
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
    mBoard.World().AddParticle(p);
  }

  // The weight falls by 0.002 an update, so the 0.05 set by a bouncy brick steers for about 25
  // updates, ever more weakly.
  if (ball.SteerWeight > 0) {
    const float w = ball.SteerWeight;
    SetDirection(ball.DirX, ball.DirY, (1 - w) * ball.DirX + w * ball.SteerX,
                 (1 - w) * ball.DirY + w * ball.SteerY);
    ball.SteerWeight = std::max(0.0f, w - 0.002f);
  }
}

// Runs the upkeep of the balls first and only then looks for the loss, which happens when the main
// bat is up and no ball is active.
void BoardBalls::CheckBallLoss() {
  for (Ball& ball : mBalls) {
    if (ball.Active && ball.Charges > 0) {
      for (int c = 0; c < ball.Charges && c < Ball::kMaxCharges; ++c) {
        int& a = ball.ChargeAngles[c];
        a = WrapDegrees(a + (ball.DirX > 0 ? kChargeSpin : -kChargeSpin));
        if (mBoard.TickCounter() % 20 == 0) ball.ChargeFrames[c] = (ball.ChargeFrames[c] + 1) % 5;
        if (Rand() % 4 == 0) ChargeSpark(mBoard.World(), ball, a);
      }
    }
    if (ball.Flies()) BallParticles(ball);
    if (ball.Active) {
      if (ball.KickGlow > 0) ball.KickGlow = std::max(0, ball.KickGlow - 2);
      // min and max stop the easing on the target itself, so the speed does not swing around it.
      if (ball.Speed < ball.TargetSpeed) {
        ball.Speed = std::min(ball.TargetSpeed, ball.Speed + kSpeedEasing);
      } else if (ball.Speed > ball.TargetSpeed) {
        ball.Speed = std::max(ball.TargetSpeed, ball.Speed - kSpeedEasing);
      }
      if (ball.Power < 1 && mBoard.TickCounter() % 5 == 0)
        ball.WeakFrame = (ball.WeakFrame + 1) % 7;
    }
  }

  if (!mBoard.InPlay() || mBoard.Bats()[0].MainMode != BatModes::kUp) return;
  for (const Ball& ball : mBalls) {
    if (ball.Active) return;
  }

  // The last ball is gone: the bats go under.
  Bat& main = mBoard.Bats()[0];
  // Leaving kUp is also what keeps the loss from being handled again on the next update.
  main.MainMode = BatModes::kSinking;
  main.ClearWobble();
  for (int b = 1; b < Board::kBats; ++b) {
    if (mBoard.Bats()[b].Active) mBoard.Bats()[b].Mode = BatModes::kSinkingAway;
  }
  mBoard.PlaySfx(Sfx::WaterHuge, static_cast<int>(main.X));
  for (int i = 0; i < 8; ++i) {
    const int kind = Rand() % 2 + 1;
    // The splash lands anywhere from the bat's left edge on; Width must be at least 1, or the
    // remainder divides by zero.
    const float x = main.X - main.Half + static_cast<float>(Rand() % static_cast<int>(main.Width));
    mBoard.WaterSplash(x, kind, false);
  }

  if (mBoard.State() == BoardState::LevelBegun) {
    mBoard.SetState(BoardState::Playing);  // lost before the first launch: no life is taken
    return;
  }
  // The mode ends before the bonus level returns, so it is lost there too, though no life is.
  mBallModeTimer = 0;
  mActiveBallMode = BallMode::None;
  if (mBoard.IsBonusLevel()) return;
  mBoard.PlaySfx(Sfx::LifeLost, static_cast<int>(main.X));
  mBoard.Ending().LoseLife();
}

void BoardBalls::UpdateBallMode() {
  const AngleTables& angles = GameAssets::Angles;
  mBoard.Panel().UpdateModeGlow();

  if (mActiveBallMode != BallMode::None) {
    // Explosives has no time limit: it ends when the last charge is spent, and the timer stands
    // still meanwhile.
    if (mActiveBallMode == BallMode::Explosives) {
      bool charged = false;
      for (const Ball& ball : mBalls) charged = charged || ball.Charges > 0;
      if (!charged) mActiveBallMode = BallMode::Cleared;
    } else {
      --mBallModeTimer;
    }
  }

  if (mActiveBallMode == BallMode::Wacky) {
    if (mBallModeTimer % 150 == 0) {
      const int a = Rand() % 360;
      mWackyX = angles.Cos[a];
      mWackyY = angles.Sin[a];
    }
    for (Ball& ball : mBalls) {
      if (!ball.Active || ball.OnBat != 0 || ball.Power != BallPower::kPlain) continue;
      SetDirection(ball.DirX, ball.DirY, 0.03f * mWackyX + 0.97f * ball.DirX,
                   0.03f * mWackyY + 0.97f * ball.DirY);
      if (mBallModeTimer % 4 == 0) {
        Particle p;
        p.SetImage(mBoard.Assets().BoardImages.WackyBallParticle);
        p.SetAnimMode(Particle::kFadeOnly);
        p.SetFadeStep(0.04f);
        p.SetAdditive(true);
        p.SetBlendRate(0.05f);
        const int a = Rand() % 360;
        p.SetCentre(ball.X + 12 * angles.Cos[a], ball.Y + 12 * angles.Sin[a]);
        p.SetVelocity(0.5f * angles.Cos[a], 0.5f * angles.Sin[a]);
        p.SetTargetVelocity(mWackyX, mWackyY);
        mBoard.World().AddParticle(p);
      }
    }
  } else if (mActiveBallMode == BallMode::Magnetic) {
    const Bat& main = mBoard.Bats()[0];
    for (Ball& ball : mBalls) {
      const float e = main.Y - ball.Y;
      // At e = 100 the glow is 170; from 300 up it is 0, and a ball below the bat's point gets
      // 255.
      ball.MagnetGlow = std::clamp(static_cast<int>(255 - 0.85f * e), 0, 255);
      if (!ball.Active || ball.OnBat != 0 || ball.Power != BallPower::kPlain || ball.DirY <= 0 ||
          e <= 0 || e >= kMagnetReach) {
        continue;
      }
      // The pull grows as the ball nears: 0.025 at e = 150, close to 0.05 right above the bat.
      const float h = (kMagnetReach - e) * 0.000166667f;
      float ux = main.X - ball.X, uy = main.Y - ball.Y;
      if (!Normalise(ux, uy)) continue;  // on the bat's point itself: no pull to speak of
      SetDirection(ball.DirX, ball.DirY, (1 - h) * ball.DirX + h * ux,
                   (1 - h) * ball.DirY + h * uy);
    }
  }

  // A timed mode still acts with the timer at 0; the update that takes it to -1 is the last.
  if (mBallModeTimer < 0) mActiveBallMode = BallMode::Cleared;
}

void BoardBalls::OnBallEvent(BallEvent event, int k) {
  if (event != BallEvent::SetOnFire || k < 0 || k >= kBalls) return;
  Ball& ball = mBalls[k];
  if (ball.PowerHits == 0) mBoard.PlaySfx(Sfx::Fire1, static_cast<int>(ball.X));
  // Refills the count rather than adding to it; BounceOffBricks takes one off per brick hit and
  // returns Power to 1 at 0.
  ball.PowerHits = 3;
  ball.Power = BallPower::kFireHolder;
}

void BoardBalls::WeakenBallsNear(float x, float y) {
  for (Ball& ball : mBalls) {
    if (!ball.Active || ball.Power < 1) continue;
    const float dx = ball.X - x, dy = ball.Y - y;
    if (dx * dx + dy * dy >= 60 * 60) continue;
    // From -10 Power climbs by one per brick or wall contact, 11 steps back to 1, unless leftover
    // PowerHits reach 0 first.
    ball.Power = BallPower::kWeak;
    ball.WeakFrame = 0;
    mBoard.Texts().AddFloatingText("WEAK", ball.X, ball.Y - 20, 255, 100, 64, 0);
  }
}

// Also arms RaiseSpeedIfFew again. Balls keep their speeds here; ResetBall gives them the new
// normal speed, so call this before it.
void BoardBalls::SetSpeeds(float normal, float fast, float slow) {
  mSpeedRaised = false;
  mNormalSpeed = normal;
  mFastSpeed = fast;
  mSlowSpeed = slow;
  mKickSpeed = fast * 1.1f;
}

void BoardBalls::RaiseSpeedIfFew(int bricksLeft) {
  if (mSpeedRaised || bricksLeft >= kSpeedRaiseBelow) return;
  mSpeedRaised = true;
  // Four fifths of the way to the fast speed: normal 5 and fast 10 give 9. The flag above makes
  // this a single step until SetSpeeds runs again.
  mNormalSpeed = mFastSpeed * 0.8f + mNormalSpeed * 0.2f;
  for (Ball& ball : mBalls) ball.TargetSpeed = mNormalSpeed;
  DebugOutput("Ball speed increased\n");
}

void BoardBalls::StartSpeedEffect(bool fast, int ticks) {
  for (Ball& ball : mBalls) ball.TargetSpeed = fast ? mFastSpeed : mSlowSpeed;
  mSpeedEffectTimer = ticks;
}

void BoardBalls::UpdateSpeedEffect() {
  // Acts just once, on the step from 1 to 0. The normal speed is read then, so a raise made during
  // the effect is kept.
  if (mSpeedEffectTimer > 0 && --mSpeedEffectTimer == 0) {
    for (Ball& ball : mBalls) ball.TargetSpeed = mNormalSpeed;
  }
}

}  // namespace Moss

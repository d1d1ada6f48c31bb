// What each caught falling bonus does, with its text, sound and sparkles.
#include "game/BonusEffects.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "framework/Random.h"
#include "game/Board.h"
#include "game/BrickManager.h"
#include "game/Direction.h"
#include "game/ScrollGauge.h"
#include "game/SparkleRing.h"

namespace Moss {
namespace {

// Amounts and durations by difficulty (Easy, Normal, Hard); durations count updates.
constexpr int kPoints[3][kDifficulties] = {{50, 100, 200}, {100, 200, 300}, {200, 400, 500}};
constexpr int kPowerHits[kDifficulties] = {25, 20, 15};
constexpr int kFastTicks[kDifficulties] = {700, 1000, 1400};
constexpr int kSlowTicks[kDifficulties] = {1000, 1000, 1400};
constexpr int kWackyTicks[kDifficulties] = {800, 1500, 2000};
constexpr int kMagneticTicks[kDifficulties] = {2000, 2000, 1500};

// The charges' places around the ball, in slot order.
constexpr int kChargeAngles[Ball::kMaxCharges] = {0, 180, 60, 240, 120, 300};

// Keyed texts start 4 pixels lower than the others, and the owl flash of ExtraLife uses their
// height too.
constexpr float kTextY = 558, kKeyedTextY = 562;
constexpr int kGoldR = 255, kGoldG = 220, kGoldB = 60;
constexpr int kPanelSoundX = 728;
constexpr float kBurstRadius = 100;
constexpr float kPlainRadius = 8;
constexpr float kRightBatEdge = 639;  // the right extra bat rises with its right edge here

}  // namespace

// The clamp keeps the result at 0 to 2, so it can index the tables above without further checks.
int BonusEffects::Difficulty() const {
  return std::clamp(mBoard.Difficulty(), 0, kDifficulties - 1);
}

// The text goes out with key 0 and without asking whether one like it is still floating, so
// repeated catches can show several at once.
void BonusEffects::Text(std::string_view text, int x) {
  mBoard.Texts().AddFloatingText(text, static_cast<float>(x), kTextY, kGoldR, kGoldG, kGoldB, 0);
}

// Refuses a text while one with the same key still floats. Callers use the result to hold back the
// sound or glow that goes with it, so quick repeat catches do not pile them up.
bool BonusEffects::KeyedText(std::string_view text, int x, int r, int g, int b, int key) {
  if (mBoard.Texts().HasFloatingText(key)) return false;
  mBoard.Texts().AddFloatingText(text, static_cast<float>(x), kKeyedTextY, r, g, b, key);
  return true;
}

// DevilDrop asks this before it borrows coins from a life. It takes a regular level in play, the
// main bat up and at least one active ball.
bool BonusEffects::BallLossCostsLife() const {
  if (mBoard.State() != BoardState::Playing || mBoard.IsBonusLevel()) return false;
  if (mBoard.Bats()[0].MainMode != BatModes::kUp) return false;  // the life is already being taken
  for (const Ball& ball : mBoard.Balls()) {
    if (ball.Active) return true;
  }
  return false;
}

// The bat index counts from 0, whereas Bonus::Update reports a catch as b + 1, so one must be
// taken off before the call. An index outside the bats drops the bonus without effect. Only
// DevilDrop and Sticky depend on which bat caught it.
void BonusEffects::Apply(BonusKind kind, int b, float catchX) {
  if (b < 0 || b >= Board::kBats) return;
  const int x = static_cast<int>(catchX);
  switch (kind) {
    case BonusKind::PointsSmall:
    case BonusKind::PointsMedium:
    case BonusKind::PointsLarge: Points(kind, x); break;
    case BonusKind::Coin: Coin(x); break;
    case BonusKind::ExtraLife: ExtraLife(x); break;
    case BonusKind::ScrollPart: ScrollPart(x); break;
    case BonusKind::ChainBallKey: ChainBallKey(x); break;
    case BonusKind::ExtraBatLeft:
    case BonusKind::ExtraBatRight:
    case BonusKind::TwoExtraBats: ExtraBats(kind, x); break;
    case BonusKind::ThreeBalls: ThreeBalls(x); break;
    case BonusKind::StrongBalls:
    case BonusKind::FireBalls: Power(kind, x); break;
    case BonusKind::DevilDrop: DevilDrop(b, x); break;
    case BonusKind::Sticky: Sticky(b, x); break;
    case BonusKind::Fast:
    case BonusKind::Slow: Speed(kind, x); break;
    case BonusKind::WackyBalls: Wacky(x); break;
    case BonusKind::Magnetic: Magnetic(x); break;
    case BonusKind::Explosives: Explosives(x); break;
    default: break;  // holder kinds and 25 to 27 do nothing when caught
  }
}

void BonusEffects::Points(BonusKind kind, int x) {
  // The kind's number is both the table row and the text's key, so the three point kinds must keep
  // the values 0 to 2. A kind of value 1 on Normal gives 200 points.
  const int k = static_cast<int>(kind);
  const int amount = kPoints[k][Difficulty()];
  mBoard.PlaySfx(Sfx::Score, x);
  mBoard.AddScore(amount);
  mBoard.Texts().AddFloatingText(std::to_string(amount), static_cast<float>(x), kTextY, kGoldR,
                                 kGoldG, kGoldB, k);
}

void BonusEffects::Coin(int x) {
  mBoard.AddScore(1);
  // A true result turns the catch into an extra life's show, and the coin's own sound, text and
  // glow are skipped. AddLives is not called on this path, unlike in ExtraLife.
  if (mBoard.App().Players().AddCoins(1)) {
    ExtraLifeBurst();
    Text("EXTRA LIFE", x);
    return;
  }
  mBoard.PlaySfx(Sfx::Coin, x);
  // The glow depends on the text being new, so a run of coins lights the panel once per text
  // rather than once per coin.
  if (!KeyedText("COIN", x, kGoldR, kGoldG, kGoldB, static_cast<int>(BonusKind::Coin))) return;
  PanelGlow(mBoard.Assets().BoardImages.CoinsGlow, 702, 259);
}

void BonusEffects::PanelGlow(const Image* picture, float x, float y) {
  Particle glow;
  glow.SetImage(picture);
  glow.SetAnimMode(Particle::kFadeOnly);
  glow.SetAdditive(true);
  glow.SetFadeStep(0.02f);
  glow.SetCentre(x, y);
  mBoard.World().AddParticle(glow);
}

void BonusEffects::ExtraLife(int x) {
  ExtraLifeBurst();
  mBoard.App().Players().AddLives(1);
  Text("EXTRA LIFE", x);
  mBoard.World().AddFlashEffect(FlashKind::Owl, static_cast<float>(x), kKeyedTextY, 0, 0);
}

void BonusEffects::ScrollPart(int x) {
  Profile& profile = mBoard.App().Players().CurrentProfile();
  // Read before AddScrollPart, so it names the slot of the part just caught: with 3 parts held,
  // gauge 3 is set. A count outside the gauge skips that write, but the text and sounds still
  // follow.
  const int index = profile.ScrollParts;
  // The new part's bar starts at its bed's rim and burns into place from there.
  if (index >= 0 && index < kScrollGaugePieces)
    profile.ScrollGauge[index] = ScrollGauge::kMinima[index];
  mBoard.App().Players().AddScrollPart();
  Text("SCROLL PART", x);
  mBoard.PlaySfx(Sfx::Good, x);
  mBoard.PlaySfx(Sfx::Scroll, kPanelSoundX);
}

void BonusEffects::ChainBallKey(int x) {
  PlayerRoster& players = mBoard.App().Players();
  if (players.CurrentProfile().ChainCharges > 0)
    return;  // a piece caught while the ball is out is lost
  mBoard.PlaySfx(Sfx::Good, x);
  // This comes before AddKeyPiece, so anything it reads from the roster still leaves out the new
  // piece.
  mBoard.Chain().NoteKeyCaught();
  players.AddKeyPiece();
  Text("CHAIN BALL KEY", x);
}

void BonusEffects::RaiseExtraBat(int b) {
  Bat& bat = mBoard.Bats()[b];
  // A bat already up is left alone, and so keeps its position, held balls and sticky spots.
  if (bat.Active) return;
  // X is the bat's centre, so the left bat starts with its left edge at 0 and the right one with
  // its right edge at 639. Both start at y 600, the bottom of the screen.
  bat.X = b == 1 ? bat.Half : kRightBatEdge - bat.Half;
  bat.Y = 600;
  bat.Active = true;
  bat.Mode = BatModes::kRising;
  // Held balls and sticky spots from the bat's earlier use are cleared, or it would rise still
  // claiming them.
  for (int& held : bat.Held) held = 0;
  for (StickySpot& spot : mBoard.Bats().StickySlots(b)) spot.Used = false;
}

void BonusEffects::ExtraBats(BonusKind kind, int x) {
  mBoard.PlaySfx(Sfx::Good, x);
  // Each test rules out only the opposite single bat, so TwoExtraBats passes both.
  if (kind != BonusKind::ExtraBatRight) RaiseExtraBat(1);
  if (kind != BonusKind::ExtraBatLeft) RaiseExtraBat(2);
  Text(kind == BonusKind::TwoExtraBats ? "TWO EXTRA BATS" : "EXTRA BAT", x);
  mBoard.Bats().BatSparkles(false, x);
}

void BonusEffects::ThreeBalls(int x) {
  mBoard.PlaySfx(Sfx::Good, x);
  // The level-start ball moves with the bat from now on, like any held ball.
  if (mBoard.Bats()[0].Held[0] == 2) mBoard.Bats()[0].Held[0] = 1;
  PutSpareBallsOnBats();
  Text("THREE BALLS", x);
  mBoard.Bats().BatSparkles(false, x);
}

// Clearing the charges makes a second call for the same ball do nothing. The blast is centred on
// the ball, while the sound's place is the caller's choice: Power and Wacky pass the ball's own x,
// Magnetic the catch's.
void BonusEffects::DetonateCharges(Ball& ball, int soundX) {
  if (ball.Charges <= 0) return;
  ball.Charges = 0;
  mBoard.World().ExplodeAt(ball.X, ball.Y, kBurstRadius);
  mBoard.PlaySfx(Sfx::BombMush, soundX);
}

void BonusEffects::EndPower(Ball& ball) {
  if (ball.PowerHits <= 0) return;
  ball.PowerHits = 0;
  ball.Power = BallPower::kPlain;
}

void BonusEffects::Power(BonusKind kind, int x) {
  const bool fire = kind == BonusKind::FireBalls;
  mBoard.PlaySfx(Sfx::Good, x);
  mBoard.PlaySfx(fire ? Sfx::Fire1 : Sfx::Fire0, x);
  // A power replaces any running ball mode. Charges left from Explosives then go off before the
  // power is given, so a ball does not carry both.
  mBoard.Balls().SetBallMode(BallMode::Cleared, 0);
  for (Ball& ball : mBoard.Balls()) DetonateCharges(ball, static_cast<int>(ball.X));
  for (Ball& ball : mBoard.Balls()) {
    if (!ball.Active) continue;
    // The hits are set, not added: a second catch refills them to the full count for the
    // difficulty. Balls that are not active now get none.
    ball.PowerHits = kPowerHits[Difficulty()];
    ball.Power = fire ? BallPower::kFire : BallPower::kStrong;
    ball.Radius = kPlainRadius;
  }
  Text(fire ? "FIRE BALLS" : "STRONG BALLS", x);
  mBoard.Bats().BatSparkles(false, x);
}

void BonusEffects::DevilDrop(int b, int x) {
  const AngleTables& angles = GameAssets::Angles;
  PlayerRoster& players = mBoard.App().Players();
  Bat& bat = mBoard.Bats()[b];
  const Bat& main = mBoard.Bats()[0];
  // Kept on purpose: the devil's sounds play hard left, wherever it is caught.
  mBoard.PlaySfx(Sfx::Coins, 0);
  mBoard.PlaySfx(Sfx::OwlHurt, 0);
  bat.Y += 4;
  mBoard.Bats().Flash(255, 64, 64);
  // The toll is 16 to 20 coins. Its three outcomes with a toll of 18: 30 coins leave 12; 10 coins
  // with a life at stake become 10 plus a life's worth less 18; 10 coins with none at stake go to
  // RemoveCoins as they are.
  const int n = 16 + Rand() % 5;
  const int coins = players.GetCoins();
  if (coins >= n) {
    players.RemoveCoins(n);
  } else if (BallLossCostsLife()) {
    // Borrowed from a life: the balls go, and the lost ball takes the life.
    players.SetCoins(coins + kCoinsPerLife - n);
    mBoard.Ending().CashInBalls(false);
  } else {
    // Where losing the balls costs no life there is no life to borrow from: the coins run out.
    players.RemoveCoins(n);
  }

  const Image* coin = mBoard.FallingBonusPicture(BonusKind::Coin);
  // Half as many coins fly off as the toll counts, so 8 to 10.
  for (int i = 0; i < n / 2; ++i) {
    // Places each coin around the catch point as an offset from the bat's centre, scattered by -16
    // to 15 pixels. The clamp keeps it within the main bat's half width, which also bounds the
    // angle below to 90 degrees either way.
    float d = static_cast<float>(x) - bat.X + static_cast<float>(Rand() % 32 - 16);
    d = std::clamp(d, -main.Half, main.Half);
    Particle p;
    p.SetImage(coin);
    p.SetAnimMode(Particle::kLoop);
    p.SetCentre(bat.X + d, bat.Y);
    // The offset becomes an angle, so coins fan outward: the right end gives 90 degrees and a sine
    // of 1, the left end -90 and a sine of -1. The angle must be wrapped because a negative one
    // cannot index the table.
    const int a = WrapDegrees(static_cast<int>(90 * d / main.Half));
    const float vx = angles.Sin[a] + static_cast<float>(Rand() % 100) * 0.01f;
    // The coins start upward at 1.5 to 4.47 and are drawn toward a fall of 6, which makes an arc.
    // The slightly varied blend rate keeps them from moving in step.
    const float vy = -1.5f - static_cast<float>(Rand() % 100) * 0.03f;
    p.SetVelocity(vx, vy);
    p.SetTargetVelocity(vx, 6);
    p.SetBlendRate(0.01f + static_cast<float>(Rand() % 100) * 0.00001f);
    p.SetWallBounce(true);
    p.SetTint(255, 64, 0);
    p.SetGlow(coin, 8);
    mBoard.World().AddParticle(p);
  }
}

void BonusEffects::Sticky(int b, int x) {
  Bat& bat = mBoard.Bats()[b];
  StickySpot* spot = nullptr;
  for (StickySpot& s : mBoard.Bats().StickySlots(b)) {
    if (!s.Used) {
      spot = &s;
      break;
    }
  }
  if (spot == nullptr) return;  // every spot is taken
  spot->Used = true;
  // A random start keeps several spots from smoking at the same moment.
  spot->SmokeTimer = Rand() % 50;
  const float d = static_cast<float>(x) - bat.X;
  spot->Offset = d;
  // A spot needs 10 pixels to the bat's edge. With a half width of 40, offsets from -30 to 30 are
  // kept. The slot was claimed above, so it has to be released here before leaving without text or
  // sound.
  if (d > bat.Half - 10 || d < 10 - bat.Half) {
    spot->Used = false;  // caught with the bat's edge: no room for a spot
    return;
  }
  KeyedText("STICKY", x, 220, 60, 255, static_cast<int>(BonusKind::Sticky));
  mBoard.PlaySfx(Sfx::StickyStick, x);
}

// Both kinds count as bad: they share the bad sound and the other variant of the bat's sparkles.
// Only the second sound, the duration table and the text differ.
void BonusEffects::Speed(BonusKind kind, int x) {
  const bool fast = kind == BonusKind::Fast;
  mBoard.PlaySfx(Sfx::Bad, x);
  mBoard.PlaySfx(fast ? Sfx::SpeedUp : Sfx::SpeedDown, x);
  // A second one replaces the first and restarts the clock.
  mBoard.Balls().StartSpeedEffect(fast, (fast ? kFastTicks : kSlowTicks)[Difficulty()]);
  Text(fast ? "FAST" : "SLOW", x);
  mBoard.Bats().BatSparkles(true, x);
}

void BonusEffects::Wacky(int x) {
  const AngleTables& angles = GameAssets::Angles;
  mBoard.PlaySfx(Sfx::StickyStick, x);
  // A wacky mode still running keeps its glow's phase.
  if (mBoard.Balls().BallModeTimer() == 0 || mBoard.Balls().ActiveBallMode() != BallMode::Wacky) {
    // The test must come before SetBallMode, which overwrites the mode and timer it reads.
    mBoard.Panel().RestartModeGlow();
  }
  mBoard.Balls().SetBallMode(BallMode::Wacky, kWackyTicks[Difficulty()]);
  // The cosine and sine of one random angle give the balls a common heading of length 1.
  const int a = Rand() % 360;
  mBoard.Balls().SetWackyHeading(angles.Cos[a], angles.Sin[a]);
  for (Ball& ball : mBoard.Balls()) {
    if (!ball.Active) continue;
    // The new mode takes the place of both charges and power, so every active ball loses them
    // here.
    DetonateCharges(ball, static_cast<int>(ball.X));
    EndPower(ball);
  }
  if (KeyedText("WACKY BALLS", x, 255, 64, 64, static_cast<int>(BonusKind::WackyBalls))) {
    mBoard.PlaySfx(Sfx::Wacky, x);
  }
}

void BonusEffects::Magnetic(int x) {
  mBoard.PlaySfx(Sfx::StickyStick, x);
  if (mBoard.Balls().BallModeTimer() == 0 ||
      mBoard.Balls().ActiveBallMode() != BallMode::Magnetic) {
    mBoard.Panel().RestartModeGlow();
  }
  // Every ball's glow starts over, active or not, even when the panel's glow runs on from an
  // earlier magnetic mode.
  for (Ball& ball : mBoard.Balls()) ball.MagnetGlow = 0;
  mBoard.Balls().SetBallMode(BallMode::Magnetic, kMagneticTicks[Difficulty()]);
  for (Ball& ball : mBoard.Balls()) {
    if (!ball.Active) continue;
    DetonateCharges(ball, x);
    EndPower(ball);
  }
  if (KeyedText("MAGNETIC", x, 64, 100, 255, static_cast<int>(BonusKind::Magnetic))) {
    mBoard.PlaySfx(Sfx::Magnetic, x);
  }
}

void BonusEffects::Explosives(int x) {
  mBoard.Balls().SetBallMode(BallMode::Explosives,
                             0);  // the mode ends when the last charge has gone off
  for (Ball& ball : mBoard.Balls()) {
    if (!ball.Active) continue;
    // Charges are refilled to the full set without setting off those still there. Ending the power
    // keeps charges and power apart, as Power does from its side.
    ball.Charges = Ball::kMaxCharges;
    for (int c = 0; c < Ball::kMaxCharges; ++c) ball.ChargeAngles[c] = kChargeAngles[c];
    // Random start frames keep the six charges from animating in step.
    for (int c = 0; c < Ball::kMaxCharges; ++c) ball.ChargeFrames[c] = Rand() % 5;
    EndPower(ball);
  }
  if (KeyedText("EXPLOSIVES", x, 255, 200, 64, static_cast<int>(BonusKind::Explosives))) {
    mBoard.PlaySfx(Sfx::StickyStick, x);
    mBoard.PlaySfx(Sfx::Fire1, x);
  }
}

// Only the show of a gained life: sounds, sparkles and the panel's glow. The life itself is
// counted elsewhere, which lets Coin and ExtraLife share this.
void BonusEffects::ExtraLifeBurst() {
  mBoard.PlaySfx(Sfx::Owl, kPanelSoundX);
  mBoard.PlaySfx(Sfx::Good, static_cast<int>(mBoard.Bats()[0].X));
  AddSparkleRing(mBoard.World(), mBoard.Assets().FairyImages.Particle, 702, 230, 24);
  PanelGlow(mBoard.Assets().BoardImages.OwlGlow, 700, 229);
}

void BonusEffects::PutSpareBallsOnBats() {
  Bat& main = mBoard.Bats()[0];
  for (int k = 0; k < Board::kBalls; ++k) {
    Ball& ball = mBoard.Balls()[k];
    if (ball.Active) continue;
    // The reset comes first, so the position, bat and active flag set below are not undone, and
    // the resting height uses the radius as it stands after it.
    mBoard.Balls().ResetBall(k);
    int b = 0;
    float offset = 0;
    // An extra bat gets a ball only while it holds none. Held is filled in as the loop goes, so
    // with both extra bats up and empty the first spare ball goes to bat 1, the second to bat 2
    // and a third to the main bat.
    if (mBoard.Bats()[1].Active && mBoard.Bats()[1].HeldCount() == 0) {
      b = 1;
    } else if (mBoard.Bats()[2].Active && mBoard.Bats()[2].HeldCount() == 0) {
      b = 2;
    } else {
      bool centreTaken = false;
      for (int j = 0; j < Board::kBalls; ++j) {
        // A held ball within 16 pixels of the middle would overlap one put there. If there is
        // none, the offset stays 0 and no draw is made.
        centreTaken = centreTaken || (main.Held[j] != 0 && std::abs(main.HeldOffset[j]) <= 16);
      }
      // The 8 pixels keep the ball on the bat: a half width of 40 draws offsets from -32 to 31.
      // The test for d above 0 also prevents a modulo by zero.
      const int d = static_cast<int>(main.Half - 8);
      if (centreTaken && d > 0) {
        // Two held balls can never fence off the whole bat, so the draw ends; the bound only
        // guards a bat made narrower than the game makes it.
        for (int tries = 0; tries < 1000; ++tries) {
          offset = static_cast<float>(Rand() % (2 * d) - d);
          bool clear = true;
          for (int j = 0; j < Board::kBalls; ++j) {
            // Drawn places must lie more than 32 pixels from each ball held by the main bat. If
            // every try fails, the last draw is used as it is.
            if (main.Held[j] != 0 && std::abs(offset - main.HeldOffset[j]) <= 32) clear = false;
          }
          if (clear) break;
        }
      }
    }
    Bat& bat = mBoard.Bats()[b];
    bat.Held[k] = 1;
    bat.HeldOffset[k] = offset;
    // The bat is stored counting from 1, while Held is indexed by the ball's number from 0. Both
    // records must name the same bat.
    ball.OnBat = b + 1;
    ball.Active = true;
    // The previous position is set along with the new one, so the ball does not seem to have
    // travelled from its old place. It rests one pixel clear of the bat's Y.
    ball.X = ball.PrevX = bat.X + offset;
    ball.Y = ball.PrevY = bat.Y - ball.Radius - 1;
  }
}

}  // namespace Moss

// The bats: following the mouse, rising and sinking, the reset that brings a new ball, the
// contact with falling balls (launch, kick, knock-down, wobble, sticky spots, sound; side hits),
// the sticky smoke and the sparkles of a caught bonus, and the click's launch.
#include "game/BoardBats.h"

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
// The height of a raised bat's top. The rise Y = 0.95 * Y + 28.1 settles here: from 600 the next
// step gives 598.1, and the steps shrink as 562 comes near.
constexpr float kUpY = 562;
// The depth at which the sunken main bat gets its new ball. Sinking by Y = 0.99 * Y + 6.6 tends to
// 660, so this mark must stay below that number or the reset would never come.
constexpr float kResetY = 630;

// One row for each lean from -3 to 3. The middle row is empty, so a hit near the centre leaves the
// bat on its rest cel.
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

// The main bat starts at 600 and sinking, so the first ball comes through the same reset in
// UpdateBats as a later one, after about 69 updates.
void BoardBats::InitBats() {
  for (int b = 0; b < kBats; ++b) {
    Bat& bat = mBats[b];
    const bool main = b == 0;
    bat.Width = main ? 128 : 48;
    bat.Height = 32;
    bat.Half = bat.Width / 2;
    bat.Span = 130;
    bat.X = main ? 256 : 0;
    bat.Y = 600;
    bat.Active = main;
    bat.Held[0] = main ? 2 : 0;
    bat.MainMode = main ? BatModes::kSinking : BatModes::kUp;
    // The bats start a quarter turn apart, at 0, 90 and 180 degrees, so they don't bob in step.
    bat.Bob = 90 * b;
    bat.WobbleTimer = 3;

    BrickType& shape = mBatShapes[b];
    shape.Clear();
    shape.VertexCount = 4;
    // Corners are relative to the bat's position, which is the centre in x but the top edge in y.
    // They must be filled in before the normals are computed.
    const float corners[4][2] = {
        {-bat.Half, 0}, {bat.Half, 0}, {bat.Half, bat.Height}, {-bat.Half, bat.Height}};
    for (int i = 0; i < 4; ++i) {
      shape.Vertices[i][0] = corners[i][0];
      shape.Vertices[i][1] = corners[i][1];
    }
    shape.HitPoints = 1;
    ComputeShapeNormals(shape);
    bat.Shape = Brick(&shape);
    bat.Shape.SetPosition(bat.X, bat.Y);
  }
  for (auto& spots : mStickySlots) {
    for (StickySpot& spot : spots) spot = StickySpot();
  }
}

// Runs once per steered update, after the mouse step has set the main bat's x. All bats move
// first, then balls are tested against them, and last the collision shapes follow, since a top hit
// can still push a bat down.
void BoardBats::UpdateBats() {
  for (int& tint : mBatTint) tint = std::min(255, tint + 6);

  // The places before the move decide from which side a ball came, and give the sideways movement
  // that the sticky smoke picks up.
  float oldX[kBats], oldY[kBats];
  for (int b = 0; b < kBats; ++b) {
    oldX[b] = mBats[b].X;
    oldY[b] = mBats[b].Y;
  }

  Bat& main = mBats[0];
  main.X = static_cast<float>(mBoard.Steering().MainBatX());
  // Extra bats trail on their own side and never overlap the main bat.
  if (mBats[1].Active) {
    // t is where the extra bat just touches the main one. With the main bat at 400, t is 312: an
    // extra bat at 300 eases to 304.8, while one at 330 would reach 322.8 and is held at 312.
    const float t = main.X - main.Half - mBats[1].Half;
    mBats[1].X = std::min(0.6f * mBats[1].X + 0.4f * t, t);
  }
  if (mBats[2].Active) {
    const float t = main.X + main.Half + mBats[2].Half;
    mBats[2].X = std::max(0.6f * mBats[2].X + 0.4f * t, t);
  }

  if (main.MainMode == BatModes::kSinking) {
    main.Y = 0.99f * main.Y + 6.6f;
    // Outside play the bat just stays down, and the reset waits until play is on.
    if (main.Y >= kResetY && mBoard.InPlay()) {
      // A new ball waits on the bat's centre for a click.
      if (mBoard.State() == BoardState::LevelBegun) mBoard.SetState(BoardState::Playing);
      main.MainMode = BatModes::kUp;
      main.ClearWobble();
      for (StickySpot& spot : mStickySlots[0]) spot.Used = false;
      main.Held[0] = main.Held[1] = main.Held[2] = 0;
      // ResetBall comes before the direction and flags are written, so that these values are the
      // ones that stand.
      mBoard.Balls().ResetBall(0);
      mBoard.Balls()[0].DirX = 0;
      mBoard.Balls()[0].DirY = -1;
      mBoard.Balls()[0].Active = true;
      mBoard.Balls()[0].OnBat = 1;
      // 2 rather than 1 marks the level-start ball, which BatSteering lets stay in place while the
      // bat slides under it.
      main.Held[0] = 2;
      main.HeldOffset[0] = 0;
      mBoard.Balls().ResetBall(1);
      mBoard.Balls().ResetBall(2);
    }
  } else if (main.Y > kUpY) {
    main.Y = 0.95f * main.Y + 28.1f;
  }

  for (int b = 1; b < kBats; ++b) {
    Bat& bat = mBats[b];
    if (!bat.Active) continue;
    if (bat.Mode < BatModes::kSinkingAway) {
      if (bat.Y > kUpY) bat.Y = 0.95f * bat.Y + 28.1f;
      continue;
    }
    // One pixel per update, so a bat that was fully up is gone after about 39 updates. Balls it
    // still holds go out of play with it.
    bat.Y += 1;
    if (bat.Y > 600) {
      bat.ClearWobble();
      bat.Active = false;
      for (StickySpot& spot : mStickySlots[b]) spot.Used = false;
      for (int k = 0; k < Board::kBalls; ++k) {
        if (bat.Held[k] == 0) continue;
        mBoard.Balls()[k].Active = false;
        mBoard.Balls()[k].OnBat = 0;
        bat.Held[k] = 0;
      }
    }
  }

  for (int b = 0; b < kBats; ++b) {
    Bat& bat = mBats[b];
    if (!bat.Active) continue;
    bat.Bob = (bat.Bob + 1) % 360;
    // Each cel stays for three updates. After the last one the wobble is cleared, which brings
    // back the rest cel.
    if (bat.WobbleLength > 0 && --bat.WobbleTimer <= 0) {
      if (++bat.WobbleIndex >= bat.WobbleLength) {
        bat.ClearWobble();
      } else {
        bat.WobbleTimer = 3;
      }
    }
    for (int k = 0; k < Board::kBalls; ++k) {
      Ball& ball = mBoard.Balls()[k];
      // A held ball is put on the bat after the bat has moved, so it doesn't lag. Its OnBat then
      // keeps it out of the contact test below.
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
      // How deep the ball's lower edge lies under the bat's top before this update's move. With
      // radius 8 and an old top of 562, a ball at y 560 gives 6, a top hit; one at 575 gives 21,
      // not under 16, so it counts as a side hit.
      const float pen = ball.Y + r - oldY[b];
      if (pen > 0 && pen < 2 * r) {
        TopHit(b, k, oldY[b]);
      } else {
        SideContact(b, k, oldX[b], oldY[b]);
      }
    }
  }

  for (int b = 0; b < kBats; ++b) {
    mBatDeltaX[b] = mBats[b].X - oldX[b];
    mBats[b].Shape.SetPosition(mBats[b].X, mBats[b].Y);
  }
}

void BoardBats::TopHit(int b, int k, float /*oldY*/) {
  const AngleTables& angles = GameAssets::Angles;
  Bat& bat = mBats[b];
  Ball& ball = mBoard.Balls()[k];
  ball.DirY = -std::fabs(ball.DirY);
  const float offset = std::clamp(ball.X - bat.X, -bat.Half, bat.Half);
  mBoard.Balls().LaunchAngle(b, k);

  // The kick timer isn't used up here, so another ball landing before it runs out is kicked too.
  if (mBoard.Steering().KickTimer() > 0) {
    ball.KickGlow = 255;
    ball.Speed = mBoard.Balls().KickSpeed();
    for (int i = 0; i < 8; ++i) {
      // Eight directions from 184 to 341 degrees. With y growing downwards their sines are
      // negative, so the sparks fan out upwards.
      const int a = (184 + static_cast<int>(std::floor(22.5 * i))) % 360;
      Particle p;
      p.SetImage(mBoard.Assets().FairyImages.Particle);
      p.SetFrame(Rand() % 3);
      p.SetAnimMode(Particle::kFadeOnly);
      p.SetAdditive(true);
      p.SetCentre(ball.X, ball.Y);
      p.SetVelocity(angles.Cos[a], angles.Sin[a]);
      p.SetTargetVelocity(angles.Cos[a], angles.Sin[a]);
      p.SetBlendRate(0.01f);
      p.SetFadeStep(0.02f);
      mBoard.World().AddParticle(p);
    }
    mBoard.PlaySfx(Sfx::BatKick, static_cast<int>(ball.X));
  } else if (mBoard.BatSound() != nullptr) {
    // Hits further from the centre sound higher.
    mBoard.BatSound()->ShiftPitch(std::fabs(offset) * 0.05);
    mBoard.BatSound()->Start(false, false);
  } else {
    mBoard.PlaySfx(Sfx::Bat, 0);
  }

  // The main bat dips 3 pixels and UpdateBats raises it again. An extra bat dips by its Mode:
  // nothing while up, 5 while sinking away, which speeds its end.
  bat.Y += b == 0 ? 3 : static_cast<float>(bat.Mode);

  // The cast cuts towards zero. On the main bat offsets under 16 give 0, 40 gives 2, and the very
  // edge gives 4, clamped to 3.
  const int lean = std::clamp(static_cast<int>(offset * 4 / bat.Half), -3, 3);
  const WobbleSequence& wobble = WobbleFor(lean);
  bat.WobbleTimer = 3;
  bat.WobbleIndex = 0;
  bat.WobbleLength = wobble.Length;
  std::copy(std::begin(wobble.Cels), std::end(wobble.Cels), bat.WobbleFrames);

  // Used is true while a spot still waits for its ball. The ball has already been sent upwards
  // above; holding it here overrides that until LaunchHeldBalls lets it go.
  for (StickySpot& spot : mStickySlots[b]) {
    if (!spot.Used || std::fabs(offset - spot.Offset) >= kStickyReach) continue;
    if (!(ball.X > bat.X - bat.Half + kStickyEdge && ball.X < bat.X + bat.Half - kStickyEdge))
      continue;
    bat.Held[k] = 1;
    bat.HeldOffset[k] = offset;
    ball.OnBat = b + 1;
    spot.Used = false;  // each spot holds one ball once
    mBoard.PlaySfx(Sfx::StickyStick, static_cast<int>(offset + bat.X));
    break;
  }
}

void BoardBats::SideContact(int b, int k, float oldX, float /*oldY*/) {
  const Bat& bat = mBats[b];
  Ball& ball = mBoard.Balls()[k];
  const float r = ball.Radius;
  // Judged from the ball's last position and the bat's old left edge, because after the move the
  // two already overlap. Anything not clearly from the left counts as from the right.
  const bool fromLeft = ball.PrevX + r < oldX - bat.Half;
  // A ball pinned against a wall by the bat is pushed out above or below it instead.
  auto pushOutVertically = [&] {
    ball.Y = ball.DirY > 0 ? bat.Y + bat.Height + r + 1 : bat.Y - r - 1;
  };
  if (fromLeft) {
    ball.DirX = -std::fabs(ball.DirX);
    // A ball whose centre is still above the bat's top has clipped the corner, so it also bounces
    // upwards.
    if (ball.Y < bat.Y) {
      ball.X = ball.PrevX;
      ball.DirY = -std::fabs(ball.DirY);
      return;
    }
    ball.X = bat.X - bat.Half - r - 1;
    if (ball.X < Board::kFieldLeft + r) {
      ball.X = Board::kFieldLeft + r;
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
  if (ball.X > Board::kFieldRight - r) {
    ball.X = Board::kFieldRight - r;
    pushOutVertically();
  }
}

void BoardBats::UpdateStickySmoke() {
  for (int b = 0; b < kBats; ++b) {
    const Bat& bat = mBats[b];
    if (!bat.Active) continue;
    for (StickySpot& spot : mStickySlots[b]) {
      // The timer runs only for waiting spots. One that starts at 0 smokes at once, then every 50
      // updates.
      if (!spot.Used || --spot.SmokeTimer > 0) continue;
      spot.SmokeTimer = 50;
      Particle p;
      p.SetImage(mBoard.Assets().BoardImages.StickySmoke);
      p.SetAnimMode(Particle::kPlayOnce);
      // The puff starts with a tenth of the bat's last sideways move, so 20 pixels give 2, and
      // then blends into a straight rise.
      p.SetVelocity(0.1f * mBatDeltaX[b], -1);
      p.SetTargetVelocity(0, -1);
      p.SetBlendRate(0.1f);
      p.SetCentre(bat.X + spot.Offset, bat.Y);
      p.SetBounds(16, 16, 650, 600);
      mBoard.World().AddParticle(p);
    }
  }
}

void BoardBats::BatSparkles(bool bad, int x) {
  const AngleTables& angles = GameAssets::Angles;
  const int count = mBoard.Is3D() ? 16 : 10;
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.SetImage(mBoard.Assets().BoardImages.Dust);
    p.SetAnimMode(Particle::kPlayOnce);
    // Between 542 and 561, just above the top of a raised bat.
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
    mBoard.World().AddParticle(p);
  }
}

// Returns whether at least one ball left a bat, so a click that freed nothing can be told apart.
bool BoardBats::LaunchHeldBalls() {
  bool released = false;
  for (int b = 0; b < kBats; ++b) {
    Bat& bat = mBats[b];
    if (!bat.Active) continue;
    for (int k = 0; k < Board::kBalls; ++k) {
      if (bat.Held[k] == 0) continue;
      Ball& ball = mBoard.Balls()[k];
      const float x = bat.X + bat.HeldOffset[k];
      // A ball too close to a side wall stays on the bat.
      if (x - ball.Radius < Board::kFieldLeft || x + ball.Radius >= Board::kFieldRight) continue;
      ball.OnBat = 0;
      bat.Held[k] = 0;
      mBoard.Balls().LaunchAngle(b, k);
      released = true;
    }
  }
  return released;
}

}  // namespace Moss

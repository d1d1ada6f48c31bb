// The chain ball: its key pieces in the panel, its flights to and from the field, its climb,
// burst and fall, and its picture.
#include "game/ChainBall.h"

#include <algorithm>

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "framework/Graphics.h"
#include "framework/Random.h"
#include "game/Board.h"
#include "game/BrickManager.h"
#include "game/BrickTrace.h"
#include "game/HomingTargets.h"

namespace Moss {
namespace {

struct PieceLayout {
  float X, Y;
  int Angle;  // outward, whole degrees
};
// In the order of the panel's key-piece pictures: top right, left, right, top left, bottom.
constexpr PieceLayout kPieceLayout[ChainBall::kKeyPieces] = {
    {731, 289, 306}, {693, 315, 162}, {735, 315, 18}, {694, 289, 234}, {708, 332, 90}};

// Where the ball leaves the panel and comes home, and where the fly-in aims.
constexpr float kDockX = 730, kDockY = 325;
constexpr float kFieldTargetX = 336, kFieldTargetY = 300;
constexpr int kFlightJitter = 300;
// Both flights share this step, so each takes the same number of updates however far the ball has
// to travel.
constexpr float kFlightStep = 0.0025f;  // 400 steps leave a float just below 1: 401 updates
constexpr int kPanelSoundX = 728;

constexpr float kFullScale = 8;
constexpr float kGrowStep = 0.1f, kShrinkStep = 0.2f;
constexpr int kMaxGlow = 248;

constexpr float kRadius = 12;
constexpr float kClimbSpeed = 4, kFallSpeed = 8, kFallTrace = 6, kDropSpeed = 6;
constexpr float kBurstRadius = 100;
constexpr int kFallDamage = 4;
// A dropping or falling ball counts as caught once it is less than 44 above the bat. The next
// Riding update then places it around 40 above.
constexpr float kRideHeight = 40, kLandHeight = 44;
constexpr int kWaitBeforeHome = 100;
constexpr int kLightDelay = 5, kLightFrames = 8;

// The key piece's place on the panel, from its rest and how far it is thrown out.
int PieceX(const ChainBall::KeyPiece& piece) {
  // The cast drops the fraction, so a piece moves in whole pixels. DrawPanel and PanelShown both
  // use these helpers and so agree on the position.
  return static_cast<int>(piece.X + piece.DirX * piece.Scale);
}
int PieceY(const ChainBall::KeyPiece& piece) {
  return static_cast<int>(piece.Y + piece.DirY * piece.Scale);
}

}  // namespace

ChainBall::ChainBall(Board& board) : mBoard(board) {
  const AngleTables& angles = GameAssets::Angles;
  for (int i = 0; i < kKeyPieces; ++i) {
    KeyPiece& piece = mPieces[i];
    piece.X = kPieceLayout[i].X;
    piece.Y = kPieceLayout[i].Y;
    // With y pointing down, angle 90 throws the bottom piece straight down: at scale 8 it moves
    // from (708, 332) to about (708, 340).
    piece.DirX = angles.Cos[kPieceLayout[i].Angle];
    piece.DirY = angles.Sin[kPieceLayout[i].Angle];
  }
}

int ChainBall::Charges() const { return mBoard.App().Players().CurrentProfile().ChainCharges; }

// Drops a full set of pieces whose charges are used up, without the flight home that otherwise
// clears them. A full set with a charge left is kept.
void ChainBall::ForgetSpentKeys() {
  PlayerRoster& players = mBoard.App().Players();
  const Profile& profile = players.CurrentProfile();
  if (profile.KeyPieces >= kKeyPieces && profile.ChainCharges <= 0) players.ClearKeyPieces();
}

// Neither the state nor the number of charges is tested here, so the caller must know that a
// launch is allowed. The charge is spent at once, so Climb's later check counts only what remains:
// launching with one charge leaves 0, and the ball goes home after its climb.
void ChainBall::Launch() {
  mBoard.App().Players().UseChainCharge();
  mState = ChainState::Climbing;
  mLightFrame = 0;
  mLightTimer = kLightDelay;
  mBoard.PlaySfx(Sfx::Fire0, static_cast<int>(mX));
}

void ChainBall::Update() {
  const float x0 = mX;
  // Read before UpdateBall, which may clear the profile's pieces when the ball gets home.
  const int held = mBoard.App().Players().CurrentProfile().KeyPieces;
  UpdatePieces(held);
  // Pieces are filled in index order, so the last one is the last to start growing. Testing it
  // after UpdatePieces lets the flight begin in the very update that completes the set.
  if (held == kKeyPieces && mPieces[kKeyPieces - 1].Assembled && mState == ChainState::None) {
    mState = ChainState::FlyingIn;
    mX = kDockX;
    mY = kDockY;
    StartFlight(kFieldTargetX, kFieldTargetY);
  }
  UpdateBall();
  if (mState != ChainState::None) {
    // Equal positions change nothing, so a ball moving straight up or down keeps its last facing.
    if (mX > x0) mFacing = 1;
    if (mX < x0) mFacing = 0;
    if (mState != ChainState::Riding && Rand() % 2 == 0) AddTrailFlame();
  }
  // The light rolls with the ball's motion; a fire ball wears it too, so it turns even at home.
  if (--mLightTimer <= 0) {
    mLightTimer = kLightDelay;
    // Rolling back adds 7 rather than subtracting 1, so frame 0 goes to 7 and the index never
    // turns negative. At 5 updates a frame, one full turn takes 40 updates.
    mLightFrame = mFacing == 1 ? (mLightFrame + 1) % kLightFrames
                               : (mLightFrame + kLightFrames - 1) % kLightFrames;
  }
}

// Held pieces grow outward to full scale and then pulse; the others shrink back to idle. Only
// Scale is reduced here: the Assembled mark stays until UpdateBall resets it at the end of the
// flight home.
void ChainBall::UpdatePieces(int held) {
  for (int i = 0; i < kKeyPieces; ++i) {
    KeyPiece& piece = mPieces[i];
    if (i < held) {
      if (!piece.Assembled && piece.Scale < kFullScale) {
        piece.Scale += kGrowStep;
        // The flash gains 8 an update while the piece grows, and fades by 4 an update once it is
        // in place, so a full 255 takes 64 updates to die out.
        piece.Flash = std::min(piece.Flash + 8, 255);
        if (piece.Scale >= kFullScale) {
          piece.Scale = kFullScale;
          piece.Assembled = true;
          piece.Glow = 0;
          piece.GlowStep = 1;
          // A board built for pieces found earlier grows them into place silently.
          if (mKeyCaught) mBoard.PlaySfx(Sfx::ChainBallKey0, kPanelSoundX);
        }
      }
      if (piece.Assembled || piece.Scale >= kFullScale) {
        piece.Glow += piece.GlowStep;
        // Glow swings between 0 and 248. Overshooting to 249 or -1 sets it back to the limit and
        // reverses the step, so it rests one extra update at each end.
        if (piece.Glow > kMaxGlow) {
          piece.Glow = kMaxGlow;
          piece.GlowStep = -piece.GlowStep;
        } else if (piece.Glow < 0) {
          piece.Glow = 0;
          piece.GlowStep = -piece.GlowStep;
        }
        if (piece.Flash > 0) piece.Flash = std::max(piece.Flash - 4, 0);
      }
    } else if (piece.Scale > kIdleScale) {
      piece.Scale -= kShrinkStep;
      if (piece.Scale < kIdleScale) {
        // The scale must land on exactly kIdleScale, because DrawPanel and PanelShown compare it
        // with ==.
        piece.Scale = kIdleScale;
        // Only the first piece makes the sound, so a whole set closing together is heard once.
        if (i == 0) mBoard.PlaySfx(Sfx::ChainBallKey0, kPanelSoundX);
      }
    }
  }
}

// The path starts at the ball's present position, so mX and mY must be set before the call.
void ChainBall::StartFlight(float toX, float toY) {
  mPath = FlightPath::MakeBetween(mX, mY, toX, toY, kFlightJitter);
  mT = 0;
  mBoard.PlaySfx(Sfx::ChainBallKey1, static_cast<int>(mX));
}

// Returns true when the flight is over. That last call does not move the ball, which stays at the
// previous point, just short of the target.
bool ChainBall::Fly() {
  mT += kFlightStep;
  if (mT >= 1) {
    mPath = FlightPath();
    return true;
  }
  mPath.PointAt(mX, mY, mT);
  return false;
}

// Runs one state per update; a change takes effect in the next. The usual round is FlyingIn,
// Dropping, Riding, then Climbing after Launch, and Falling back to Riding. After the last charge,
// Climbing leads to Waiting, FlyingBack and None.
void ChainBall::UpdateBall() {
  const AngleTables& angles = GameAssets::Angles;
  const Bat& main = mBoard.Bats()[0];
  switch (mState) {
    case ChainState::FlyingIn:
      if (Fly()) mState = ChainState::Dropping;
      break;
    case ChainState::Dropping:
      mX = 0.03f * main.X + 0.97f * mX;
      mY += kDropSpeed;
      if (mY > main.Y - kLandHeight) {
        mBob = 0;
        mState = ChainState::Riding;
      }
      break;
    case ChainState::Riding:
      // Closes 6 percent of the gap each update: a ball 100 to the right of the bat is 94 away
      // after one step.
      mX = 0.06f * main.X + 0.94f * mX;
      // It bobs above the bat, the more the further it lags behind.
      mY = main.Y - kRideHeight + ((mX - main.X) * 0.1f + 2) * angles.Sin[mBob];
      // Four degrees an update make one bob last 90 updates, and the remainder keeps the index
      // inside the angle table.
      mBob = (mBob + 4) % 360;
      if (Rand() % 6 == 0) AddRidingFlame();
      break;
    case ChainState::Climbing: Climb(); break;
    case ChainState::Falling: Fall(); break;
    case ChainState::Waiting:
      if (--mTimer <= 0) {
        mState = ChainState::FlyingBack;
        StartFlight(kDockX, kDockY);
      }
      break;
    case ChainState::FlyingBack:
      if (Fly()) {
        mState = ChainState::None;
        mBoard.App().Players().ClearKeyPieces();
        for (KeyPiece& piece : mPieces) {
          // Without this reset, a later set would count as assembled before its pieces had grown.
          // The scale is left alone, so UpdatePieces can shrink the pieces visibly.
          piece.Assembled = false;
          piece.Flash = 0;
        }
      }
      break;
    case ChainState::None: break;
  }
}

void ChainBall::Climb() {
  BrickManager& world = mBoard.World();
  const float x1 = 0.005f * mBoard.Bats()[0].X + 0.995f * mX;
  world.BreakHoldersNear(x1, mY, kRadius);
  // The trace needs the position before the step, so mX and mY change only after it.
  const BrickTrace trace = world.TraceBricksAlong(mX, mY, x1 - mX, -kClimbSpeed, kRadius);
  mY -= kClimbSpeed;
  mX = x1;
  if (trace.Hit()) {
    mState = ChainState::Falling;
    // The burst is centred on the ball's place after the full step, not on the contact point in
    // the trace.
    world.ExplodeAt(mX, mY, kBurstRadius);
    mBoard.PlaySfx(Sfx::BombMush, static_cast<int>(mX));
  } else if (mY < Board::kFieldTop) {
    mY = Board::kFieldTop;  // the top wall stops it without a burst
    mState = ChainState::Falling;
  }
  // Overrides the fall just chosen, whether a brick or the top wall ended the climb. With no
  // charge left, the ball waits where it is for 100 updates and then flies home.
  if (mState == ChainState::Falling && Charges() <= 0) {
    mTimer = kWaitBeforeHome;
    mState = ChainState::Waiting;
  }
}

void ChainBall::Fall() {
  BrickManager& world = mBoard.World();
  const Bat& main = mBoard.Bats()[0];
  const float x1 = 0.03f * main.X + 0.97f * mX;
  const float dx = x1 - mX;
  world.BreakHoldersNear(x1, mY, kRadius);
  const BrickTrace trace = world.TraceBricksAlong(mX, mY, dx, kFallTrace, kRadius);
  mY += kFallSpeed;
  mX = x1;
  if (trace.Hit()) {
    // One contact can list up to 16 bricks at exactly the same distance, and each one still
    // standing takes the hit. The ball is not stopped or turned, so it may strike again in the
    // next update.
    for (int i = 0; i < trace.Count; ++i) {
      Brick* brick = trace.Bricks[i];
      if (brick == nullptr || brick->HitPoints <= 0) continue;
      // The debris and any bonus go the way the ball moves in this update.
      const int score =
          brick->Hit(trace.X, trace.Y, dx, kFallSpeed, kFallDamage, false, true, true);
      // Falling hits earn half the brick's score in whole points, so 25 gives 12.
      mBoard.AddScore(score / 2);
    }
  }
  if (mY > main.Y - kLandHeight) {
    mBob = 0;
    mState = ChainState::Riding;
  }
}

Particle ChainBall::Flame(bool yDrawnFirst) const {
  Particle p;
  p.SetImage(mBoard.Assets().BonusImages.Flame);
  p.SetAnimMode(Particle::kLoopFading);
  p.SetFadeStep(0.01f);
  const int first = Rand() % 24 - 12;
  const int second = Rand() % 24 - 12;
  // Decides which axis takes the first random number. Draws of 20 and 4 give an offset of (8, -8),
  // or (-8, 8) when y is drawn first.
  const int dx = yDrawnFirst ? second : first, dy = yDrawnFirst ? first : second;
  p.SetCentre(mX + static_cast<float>(dx), mY + static_cast<float>(dy));
  return p;
}

void ChainBall::AddTrailFlame() {
  Particle p = Flame(false);
  // On a flight the flames gather at the dock; otherwise they follow the main bat.
  if (mState == ChainState::FlyingIn || mState == ChainState::FlyingBack) {
    p.SetHomingTarget(kChainBallDockTarget);
  } else {
    // Addresses are passed rather than values so that the target moves with the bat.
    p.SetHomingTarget(&mBoard.Bats()[0].X, &mBoard.Bats()[0].Y);
  }
  p.SetBlendRate(4);
  mBoard.World().AddParticle(p);
}

void ChainBall::AddRidingFlame() {
  const AngleTables& angles = GameAssets::Angles;
  Particle p = Flame(true);
  const int a = Rand() % 360;
  const int b = Rand() % 360;
  // Start and target velocity are two independent directions of length 1, so a flame can bend any
  // way as it blends from one to the other.
  p.SetVelocity(angles.Cos[a], angles.Sin[a]);
  p.SetTargetVelocity(angles.Cos[b], angles.Sin[b]);
  p.SetBlendRate(0.05f);
  mBoard.World().AddParticle(p);
}

void ChainBall::Draw(Graphics& g) const {
  if (mState == ChainState::None) return;
  const BoardImageSet& images = mBoard.Assets().BoardImages;
  if (images.ChainBall != nullptr) {
    // Half the picture's assumed size is taken off, here 12 and below 24 and 16, to keep all three
    // layers centred on the ball.
    g.BlitAt(images.ChainBall, static_cast<int>(mX - 12), static_cast<int>(mY - 12));
  }
  g.UseBlendMode(kBlendAdditive);
  g.TintImagesWithPen(true);
  g.UsePenColor(Color(255, 240, 128));
  if (images.ChainBallLight != nullptr) {
    g.BlitFrame(images.ChainBallLight, static_cast<int>(mX - 24), static_cast<int>(mY - 24),
                mLightFrame, 0);
  }
  if (images.RedGlow != nullptr)
    g.BlitAt(images.RedGlow, static_cast<int>(mX - 16), static_cast<int>(mY - 16));
  // Tinting, blend mode and pen are shared drawing state and must be put back, or whatever is
  // drawn next would come out tinted and additive.
  g.TintImagesWithPen(false);
  g.UseBlendMode(kBlendNormal);
  g.UsePenColor(Color::White());
}

void ChainBall::DrawPanel(Graphics& g) const {
  const BoardImageSet& images = mBoard.Assets().BoardImages;
  if (mState == ChainState::None && images.StrongBall != nullptr)
    g.BlitFrame(images.StrongBall, 722, 318, 0, 0);
  for (int i = 0; i < kKeyPieces; ++i) {
    const KeyPiece& piece = mPieces[i];
    const Image* picture = images.KeyPieces[i];
    if (picture == nullptr) continue;
    const int x = PieceX(piece);
    const int y = PieceY(piece);
    // An idle piece needs only frame 0. Any other gets frame 1 as its base, with frames 2 and 3
    // added on top as bright as Glow and Flash; a value of 0 adds nothing.
    if (piece.Scale == kIdleScale) {
      g.BlitFrame(picture, x, y, 0, 0);
      continue;
    }
    g.BlitFrame(picture, x, y, 1, 0);
    g.UseBlendMode(kBlendAdditive);
    g.TintImagesWithPen(true);
    g.UsePenColor(Color(piece.Glow, piece.Glow, piece.Glow));
    g.BlitFrame(picture, x, y, 2, 0);
    if (piece.Flash > 0) {
      g.UsePenColor(Color(piece.Flash, piece.Flash, piece.Flash));
      g.BlitFrame(picture, x, y, 3, 0);
    }
    g.TintImagesWithPen(false);
    g.UseBlendMode(kBlendNormal);
  }
  g.UsePenColor(Color::White());
}

// Collects the values that DrawPanel's picture depends on. A new changing input to that drawing
// must be added here too, to keep the two in step.
ChainBall::PanelLook ChainBall::PanelShown() const {
  PanelLook look;
  look.Docked = mState == ChainState::None;
  for (int i = 0; i < kKeyPieces; ++i) {
    const KeyPiece& piece = mPieces[i];
    PanelPiece& shown = look.Pieces[static_cast<size_t>(i)];
    shown.X = PieceX(piece);
    shown.Y = PieceY(piece);
    shown.Idle = piece.Scale == kIdleScale;
    // Idle pieces keep the default Glow and Flash, since DrawPanel ignores both for them and
    // leftover values would suggest a difference that cannot be seen.
    if (shown.Idle) continue;
    shown.Glow = piece.Glow;
    shown.Flash = std::max(piece.Flash, 0);
  }
  return look;
}

}  // namespace Moss

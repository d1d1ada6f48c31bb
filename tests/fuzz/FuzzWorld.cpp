/*
 * Plays one brick level with no board around it, so that fuzz inputs drive the real BrickManager.
 * A level is loaded or built first, then Play runs a bounded intro, a number of ticks and one
 * drawn frame. The balls live in the host: MoveBall moves them there, and the manager is handed
 * the same array on each update. Saving and resuming go through the manager too, and a broken rule
 * ends the process in Fail.
 */
#include "tests/fuzz/FuzzWorld.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/Random.h"
#include "game/Brick.h"
#include "game/BrickTrace.h"

namespace MossFuzz {
namespace {

constexpr float kBallRadius = 8;
// Limits for the ball's centre: MoveBall clamps to them without adding the radius.
constexpr float kLeftWall = 16, kRightWall = 656, kTopWall = 16, kBottom = 584;

}  // namespace

// Aborts instead of returning an error because libFuzzer treats an abort as a crash and keeps the
// input that led to it.
void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

std::string ShippedDataPrefix() { return std::string(MOSS_SOURCE_DIR) + "/data/"; }

// Counts up from level 0 and stops at the first missing file, so a gap in the numbering hides the
// levels after it. The count is taken once per process.
int ShippedLevelCount() {
  static const int count = [] {
    int n = 0;
    while (std::filesystem::exists(Moss::LevelFileName(ShippedDataPrefix(), n, false))) ++n;
    return n;
  }();
  return count;
}

FuzzHost::FuzzHost() : mExplosion(48, 8) {
  for (Moss::DDImage& picture : mBonusPictures) picture = Moss::DDImage(24, 24);
}

// Each call allocates a new image and the host keeps no pointer to it.
Moss::DDImage* FuzzHost::LoadPicture(const std::string&) { return new Moss::DDImage(12, 6); }

Moss::Image* FuzzHost::FallingBonusPicture(Moss::BonusKind kind) {
  const int index = static_cast<int>(kind);
  return index >= 0 && index < 28 ? &mBonusPictures[index] : nullptr;
}

int FuzzHost::GetBallSpots(Moss::BallSpot* spots, int max) {
  int n = 0;
  for (; n < max && n < kBalls; ++n) spots[n] = mBalls[n];
  return n;
}

int FuzzHost::GetBatSpots(Moss::BatSpot* spots, int max) {
  if (max < 1) return 0;
  spots[0] = {true, 336, 560, 128, 16, 64};
  return 1;
}

// mHost is declared before mManager, so it exists when its address is passed and outlives the
// manager.
FuzzWorld::FuzzWorld() : mManager(std::make_unique<Moss::BrickManager>(&mHost)) { ResetBalls(); }

FuzzWorld::~FuzzWorld() = default;

bool FuzzWorld::LoadTypes(const std::string& prefix) { return mManager->LoadBrickTypes(prefix); }

bool FuzzWorld::LoadLevel(int number, bool bonus) {
  // The same seed before each load makes random draws repeat when CheckSaveAndResume has the level
  // made again, however many Play used.
  Moss::SRand(7);
  ResetBalls();
  return mManager->LoadLevel(number, bonus);
}

bool FuzzWorld::BuildLevel(const Moss::LevelFile& level, int number, bool bonus) {
  Moss::SRand(7);
  ResetBalls();
  mManager->Reset();
  std::string error;
  return mManager->BuildLevel(level, number, bonus, error);
}

void FuzzWorld::ResetBalls() {
  for (int i = 0; i < FuzzHost::kBalls; ++i) {
    Moss::BallSpot& ball = mHost.mBalls[i];
    // The balls start at X 120, 320 and 520; the middle one flies left, and each climbs one unit
    // per tick faster than the one before.
    ball = {true, false, 120.0f + 200.0f * static_cast<float>(i), 520, kBallRadius, 0.6f};
    mHost.mVelocity[i][0] = i == 1 ? -3.0f : 3.0f;
    mHost.mVelocity[i][1] = -4.0f - static_cast<float>(i);
  }
}

// The ball flies its step, or to the first brick in its way, which it hits and leaves the way
// the contact sends it.
void FuzzWorld::MoveBall(int index) {
  Moss::BallSpot& ball = mHost.mBalls[index];
  float& vx = mHost.mVelocity[index][0];
  float& vy = mHost.mVelocity[index][1];
  const Moss::BrickTrace trace = mManager->TraceBricksAlong(ball.X, ball.Y, vx, vy, kBallRadius);
  if (trace.Hit()) {
    for (int k = 0; k < trace.Count; ++k) {
      Moss::Brick* brick = trace.Bricks[k];
      if (brick != nullptr) brick->Hit(trace.X, trace.Y, vx, vy, 1, false, true, true);
    }
    // Taken after the hits, which need the incoming velocity, and before vx is overwritten.
    const float speed = std::sqrt(vx * vx + vy * vy);
    ball.X = trace.X;
    ball.Y = trace.Y;
    vx = trace.DirX * speed;
    vy = trace.DirY * speed;
  } else {
    ball.X += vx;
    ball.Y += vy;
  }
  // The sign is set by the wall, not flipped: at X 14 with vx -3 the ball gets vx 3 and is then
  // clamped to X 16.
  if (ball.X < kLeftWall || ball.X > kRightWall)
    vx = ball.X < kLeftWall ? std::fabs(vx) : -std::fabs(vx);
  if (ball.Y < kTopWall || ball.Y > kBottom)
    vy = ball.Y < kTopWall ? std::fabs(vy) : -std::fabs(vy);
  ball.X = std::fmin(std::fmax(ball.X, kLeftWall), kRightWall);
  ball.Y = std::fmin(std::fmax(ball.Y, kTopWall), kBottom);
  // The floor keeps a ball at rest from dividing by zero; a velocity of (3, -4) gives 0.6.
  ball.DirX = vx / std::fmax(1e-3f, std::sqrt(vx * vx + vy * vy));
}

void FuzzWorld::Play(int ticks) {
  Moss::BrickManager& m = *mManager;
  m.StartLevelIntro();
  // At most 20 rounds, so an intro that keeps running cannot hang the run; it is ended either way.
  for (int i = 0; i < 20 && m.IntroRunning(); ++i) {
    m.UpdateLevelIntro();
    m.MoveIntroFlyer(1);
  }
  m.EndLevelIntro();
  for (int tick = 0; tick < ticks; ++tick) {
    for (int b = 0; b < FuzzHost::kBalls; ++b) MoveBall(b);
    m.Update(mHost.mBalls, FuzzHost::kBalls, true);
    m.MoveFallingItems(1);
    // Every so often a brick is struck as a fairy or an explosion would, whatever it is.
    if (tick % 16 == 7 && m.BrickCount() > 0) {
      // Ticks 7, 23 and 39 strike bricks 0, 1 and 2, wrapping round at the brick count.
      Moss::Brick& brick = m.Bricks()[(tick / 16) % m.BrickCount()];
      if (brick.IsAlive()) brick.Hit(brick.CentreX(), brick.CentreY(), 0, 1, 4, true, true, true);
    }
    if (tick == ticks / 2) m.ExplodeAt(336, 200, 80);
  }
  Moss::MemoryImage screen(800, 600);
  Moss::MemoryImage background(800, 600);
  Moss::Graphics g(screen);
  m.InvalidateStaticBricks();
  m.RedrawDirtyBricks(g, &background);
  m.Draw(g, true);
  m.DrawParticles(g);
}

void FuzzWorld::SaveAndCheck(Moss::SavedLevel& record) {
  mManager->SaveState(record);
  std::string problem;
  if (!Moss::IsSavedLevelUsable(record, problem))
    Fail("a level saved in play is unusable: " + problem);
}

void FuzzWorld::Resume(const Moss::SavedLevel& record) {
  if (!mManager->RestoreState(record)) Fail("a level saved in play does not resume");
  // Eight ticks are just enough to reach the explosion at tick 4 and the forced strike at tick 7.
  Play(8);
}

}  // namespace MossFuzz

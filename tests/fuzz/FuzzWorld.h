#pragma once
#include <memory>
#include <string>

#include "app/players/SavedLevel.h"
#include "framework/DDImage.h"
#include "game/BrickHost.h"
#include "game/BrickManager.h"
#include "game/LevelFile.h"

namespace MossFuzz {

// Where the game's own brick types and levels are read from.
std::string ShippedDataPrefix();
// The ordinary levels there (0-based numbers below it).
int ShippedLevelCount();

// A host that gives every picture a small image, lets three balls fly and keeps one bat.
class FuzzHost : public Moss::BrickHost {
 public:
  FuzzHost();
  Moss::DDImage* LoadPicture(const std::string& name) override;
  Moss::Image* FallingBonusPicture(Moss::BonusKind kind) override;
  Moss::Image* ExplosionPicture() override { return &mExplosion; }
  int GetBallSpots(Moss::BallSpot* spots, int max) override;
  int GetBatSpots(Moss::BatSpot* spots, int max) override;
  int GetCurrentArea() override { return mArea; }

  static constexpr int kBalls = 3;
  Moss::BallSpot mBalls[kBalls];
  float mVelocity[kBalls][2] = {};
  int mArea = 0;

 private:
  Moss::DDImage mBonusPictures[28];
  Moss::DDImage mExplosion;
};

// One level played without a board: a BrickManager on the fuzz host, with balls that bounce off
// the walls and the bricks and hit what they touch.
class FuzzWorld {
 public:
  FuzzWorld();
  ~FuzzWorld();

  // The brick types of a data folder ("<prefix>bricks.tps"); false when they are refused.
  bool LoadTypes(const std::string& prefix);
  bool LoadLevel(int number, bool bonus);
  bool BuildLevel(const Moss::LevelFile& level, int number, bool bonus);

  // ticks updates of everything, the balls' flight among them, then one frame drawn.
  void Play(int ticks);
  // Leaving the level now and coming back must work: the state it saves reads back as usable
  // and lies over the level again. rebuild makes the level afresh, as the board would.
  template <typename Rebuild>
  void CheckSaveAndResume(Rebuild rebuild);

  Moss::BrickManager& Manager() { return *mManager; }
  FuzzHost& Host() { return mHost; }

 private:
  void ResetBalls();
  void MoveBall(int index);
  void SaveAndCheck(Moss::SavedLevel& record);
  void Resume(const Moss::SavedLevel& record);

  FuzzHost mHost;
  std::unique_ptr<Moss::BrickManager> mManager;
};

template <typename Rebuild>
void FuzzWorld::CheckSaveAndResume(Rebuild rebuild) {
  auto record = std::make_unique<Moss::SavedLevel>();
  SaveAndCheck(*record);
  if (!rebuild(*this)) return;
  Resume(*record);
}

// Aborts with a message: a rule every accepted file must keep was broken.
[[noreturn]] void Fail(const std::string& what);

}  // namespace MossFuzz

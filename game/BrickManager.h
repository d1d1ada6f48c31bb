#pragma once
#include <string>

#include "game/BonusHolder.h"
#include "game/Brick.h"
#include "game/BrickHost.h"
#include "game/BrickType.h"
#include "game/Frog.h"
#include "game/Particle.h"
#include "game/Witch.h"

namespace Moss {

struct LevelFile;

// The world of one level: the brick types, the bricks, frogs, holders and witches the level file
// fills, and the particle ring of the level's effects. The board owns one for its whole life.
class BrickManager {
 public:
  static constexpr int kMaxTypes = 128;
  static constexpr int kMaxBricks = 200;
  static constexpr int kMaxHolders = 32;
  static constexpr int kMaxFrogs = 8;
  static constexpr int kMaxWitches = 4;
  static constexpr int kMaxParticles = 320;

  // How the last LoadLevel went, for the board to act on.
  enum class LevelStatus { kNone, kLoaded, kMissing, kRejected };

  // A null host plays nothing and reads pictures from their files.
  explicit BrickManager(BrickHost* host = nullptr);
  ~BrickManager();
  BrickManager(const BrickManager&) = delete;
  BrickManager& operator=(const BrickManager&) = delete;

  void Clear();
  // Empties every pool before a level.
  void Reset();

  // Reads prefix + "bricks.tps" with the types' pictures. False when the file is missing or
  // damaged (the table then stays empty, with the reason in the log and in LoadError()): the game
  // cannot run without its brick types.
  bool LoadBrickTypes(const std::string& prefix);
  // Reads the ordinary level n or the bonus level n. False when the file is missing or damaged;
  // the pools then stay empty and LastLevelStatus() tells which, so the board does not count an
  // empty level as won.
  bool LoadLevel(int number, bool bonus);
  // Empties the pools, frees the pictures the types own and clears all 128 types.
  void FreeBrickTypeImages();
  // Fills the emptied pools (after Reset) from a level already read: LoadLevel's second half,
  // where the area weakening and the random bonuses draw from the game's generator.
  bool BuildLevel(const LevelFile& level, int number, bool bonus, std::string& error);

  LevelStatus LastLevelStatus() const { return mLevelStatus; }
  const std::string& LoadError() const { return mLoadError; }
  const std::string& DataPrefix() const { return mDataPrefix; }

  // ---- What the bricks call ----
  // Copies the particle into the ring unless it starts outside its own live rectangle.
  void AddParticle(const Particle& particle);
  // A breakable brick was destroyed: may end the level.
  void BrickDestroyed();
  // The static brick layer must redraw this brick.
  void InvalidateBrick(Brick& brick);
  void SpawnBonus(int kind, float x, float y, float vx, float vy);
  void ReleaseFairy(Brick* source, int signal, float x, float y);
  void StartFlashEffect(int kind, float x, float y);
  bool BreakHoldersInRect(float left, float top, float right, float bottom);
  // Bricks within the radius break one after the other, the nearest first.
  void ExplodeAt(float x, float y, float radius);

  BrickHost& Host() const { return *mHost; }

  // ---- Pools ----
  BrickType* Types() { return mTypes; }
  int TypeCount() const { return mTypeCount; }
  Brick* Bricks() { return mBricks; }
  int BrickCount() const { return mBrickCount; }
  Frog* Frogs() { return mFrogs; }
  int FrogCount() const { return mFrogCount; }
  BonusHolder* Holders() { return mHolders; }
  int HolderCount() const { return mHolderCount; }
  Witch* Witches() { return mWitches; }
  Particle* Particles() { return mParticles; }
  int NextParticle() const { return mNextParticle; }
  int BreakableLeft() const { return mBreakableLeft; }
  int HoldersLeft() const { return mHoldersLeft; }

 private:
  void WeakenByArea(Brick& brick);
  int ChooseBonus(int typeIndex, const Brick& brick, int fileBonus, int number) const;

  BrickHost* mHost;
  std::string mDataPrefix;
  std::string mLoadError;
  LevelStatus mLevelStatus = LevelStatus::kNone;
  BrickType mTypes[kMaxTypes];
  int mTypeCount = 0;
  Brick mBricks[kMaxBricks];
  int mBrickCount = 0;
  BonusHolder mHolders[kMaxHolders];
  int mHolderCount = 0;
  Frog mFrogs[kMaxFrogs];
  int mFrogCount = 0;
  Witch mWitches[kMaxWitches];
  Particle mParticles[kMaxParticles];
  int mNextParticle = 0;
  int mBreakableLeft = 0;
  int mHoldersLeft = 0;
  int mFairyTimer = 0;
};

}  // namespace Moss

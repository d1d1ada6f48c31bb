#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/Bonus.h"
#include "game/BonusHolder.h"
#include "game/Brick.h"
#include "game/BrickHost.h"
#include "game/BrickTrace.h"
#include "game/BrickType.h"
#include "game/FlashEffect.h"
#include "game/FlightPath.h"
#include "game/Frog.h"
#include "game/Particle.h"
#include "game/Witch.h"

namespace Moss {

struct Ball;
class BrickFairy;
class Graphics;
class Image;
struct LevelFile;
struct SavedLevel;

// The world of one level: the brick types, the bricks, frogs, holders and witches the level file
// fills, the rings of falling bonuses, brick fairies, particles and flash effects, the collision
// query of everything that moves, explosions, and the counters that end a level. The board owns
// one for its whole life. Nothing here allocates per update but the brick fairies.
class BrickManager {
 public:
  static constexpr int kMaxTypes = 128;
  static constexpr int kMaxBricks = 200;
  static constexpr int kMaxHolders = 32;
  static constexpr int kMaxFrogs = 8;
  static constexpr int kMaxWitches = 4;
  static constexpr int kMaxParticles = 320;
  static constexpr int kMaxBonuses = 64;
  static constexpr int kMaxFairies = 8;
  static constexpr int kMaxFlashEffects = 10;
  static constexpr int kMaxBats = 3;  // the main bat and the two extra ones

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

  // An unfinished level kept in the player's profile: what changed while it was played.
  void SaveState(SavedLevel& record) const;
  // Lays a saved level over the level just read from its file. Nothing for a record without a
  // level; false (the level stays as read, with a log line) for a record that does not fit it.
  bool RestoreState(const SavedLevel& record);

  LevelStatus LastLevelStatus() const { return mLevelStatus; }
  const std::string& LoadError() const { return mLoadError; }
  const std::string& DataPrefix() const { return mDataPrefix; }

  // ---- What the bricks call ----
  // The static brick layer must redraw this brick and every standing brick its picture overlaps.
  // Nothing for moving bricks and witch bricks, which are drawn every frame.
  void InvalidateBrick(Brick& brick);
  void StartFlashEffect(FlashKind kind, float x, float y) { AddFlashEffect(kind, x, y, 0, 0); }

  BrickHost& Host() const { return *mHost; }
  const GameAssets& Assets() const { return mHost->Assets(); }
  // How deep the signal now passing brick to brick through the links has gone.
  int SignalDepth() const { return mSignalDepth; }
  void EnterSignal() { ++mSignalDepth; }
  void LeaveSignal() { --mSignalDepth; }

  // ---- Pools ----
  BrickType* Types() { return mTypes; }
  int TypeCount() const { return mTypeCount; }
  Brick* Bricks() { return mBricks; }
  const Brick* Bricks() const { return mBricks; }
  int BrickCount() const { return mBrickCount; }
  Frog* Frogs() { return mFrogs; }
  int FrogCount() const { return mFrogCount; }
  BonusHolder* Holders() { return mHolders; }
  const BonusHolder* Holders() const { return mHolders; }
  int HolderCount() const { return mHolderCount; }
  Witch* Witches() { return mWitches; }
  Particle* Particles() { return mParticles; }
  int NextParticle() const { return mNextParticle; }
  int BreakableLeft() const { return mBreakableLeft; }
  int HoldersLeft() const { return mHoldersLeft; }

  // ======== Rings, queries, explosions and counters ========
  // Spawning. Each ring overwrites its oldest slot when full.
  // A falling bonus in the next ring slot; the first coin, scroll part, key and devil drop a
  // player meets each schedule their help tip.
  void SpawnBonus(BonusKind kind, float x, float y, float vx, float vy);
  // A fairy freed from a brick or holder (source may be null); on the game's last level one
  // without a linked source brick flies to the piles instead.
  void ReleaseFairy(Brick* source, int signal, float x, float y);
  // Frees a fairy and its path; the slot reference is left to the caller.
  static void DeleteFairy(BrickFairy* fairy);
  // Copies the particle into the ring unless it starts outside its own live rectangle.
  void AddParticle(const Particle& particle);
  void AddFlashEffect(FlashKind kind, float x, float y, float vx, float vy);

  // What a circle of radius r at (x, y) meets moving by length * (ux, uy), (ux, uy) a unit
  // vector: the nearest edge contact with every brick hit at exactly that distance, else the
  // first corner touched.
  BrickTrace TraceBricks(float x, float y, float ux, float uy, float length, float radius);
  // The same for the motion (vx, vy).
  BrickTrace TraceBricksAlong(float x, float y, float vx, float vy, float radius);

  // Breaks every holder overlapping the rectangle; true when any broke.
  bool BreakHoldersInRect(float left, float top, float right, float bottom);
  // Breaks every holder overlapping the square of half size d around (x, y).
  void BreakHoldersNear(float x, float y, float d);
  // Bricks within the radius break one after the other, the nearest first. The callers play
  // the sound.
  void ExplodeAt(float x, float y, float radius);
  // The board's fractional move of falling holders and bonuses.
  void MoveFallingItems(float factor);

  // Counters and the end of a level.
  // A breakable brick was destroyed: may end the level.
  void BrickDestroyed();
  // A holder was broken or lost: may end a bonus level.
  void HolderDestroyed();

  // A brick for a fairy freed without a target: the last one standing in slot order that no
  // fairy flies to already, or null.
  Brick* FindFairyBrick() const;
  // A destroyed brick a witch may bring back, chosen at random, or null.
  Brick* PickBrickToResurrect() const;
  // A standing brick gets its hit points back; a destroyed one comes back unless a ball is in
  // its way.
  void ResurrectBrick(Brick* brick);

  Bonus* Bonuses() { return mBonuses; }
  const Bonus* Bonuses() const { return mBonuses; }
  int NextBonus() const { return mNextBonus; }
  BrickFairy* const* Fairies() const { return mFairies; }
  int NextFairy() const { return mNextFairy; }
  FlashEffect* FlashEffects() { return mFlashEffects; }
  int NextFlashEffect() const { return mNextFlashEffect; }
  int FairyTimer() const { return mFairyTimer; }
  // Helper fairies come only while this many breakable bricks or fewer are left.
  int FairyThreshold() const { return mFairyThreshold; }
  void SetFairyThreshold(int n) { mFairyThreshold = n; }

  // ======== Update, drawing, level intro and effects ========
  // One update tick of everything in the level, in its fixed order. playing: the board is in
  // its playing state, the only one in which helper fairies come.
  void Update(const BallSpot* balls, int ballCount, bool playing);

  // draw static: every standing brick too (3-D drawing); without it only moving bricks are
  // drawn, the standing ones living in the board's off-screen image.
  // `kept`, when given, flags the bricks already drawn into the picture below (KeptBricks).
  void Draw(Graphics& g, bool drawStatic, const std::vector<uint8_t>* kept = nullptr);
  // 2-D drawing: repaints the background under every dirty brick, then the dirty bricks.
  void RedrawDirtyBricks(Graphics& g, const Image* background);
  // The particle ring, then the flash effects.
  void DrawParticles(Graphics& g);
  // Every standing static brick is redrawn into the off-screen image.
  void InvalidateStaticBricks();

  void StartLevelIntro();
  void UpdateLevelIntro();
  // The flyer's move in the fractional update, by factor updates.
  void MoveIntroFlyer(float factor);
  // The player clicked: everything not yet shown appears at once.
  void EndLevelIntro();
  bool IntroRunning() const { return mIntroRunning; }
  float IntroProgress() const { return mIntroProgress; }
  int HoldersShown() const { return mHoldersShown; }
  const PathPoint& IntroFlyer() const { return mFlyer; }

  // Drops and puffs where a thing meets the water; kind 1 small, 2 big.
  void WaterSplash(float x, int kind, bool withSound);
  // A ring of puffs: kind 1 five, 2 eight, any other kind sixteen; kind 0 nothing.
  void RingBurst(float x, float y, int kind);
  void UpdateFlashEffects();
  void DrawFlashEffects(Graphics& g);
  // The picture stretched by s, centred on x and standing on y (or centred on it).
  static void DrawScaledImage(Graphics& g, const Image* picture, float x, float y, float s,
                              bool standing);

  // ---- The end of a level, and a lost life ----
  // The click that closes a finished level: everything left breaks, without score.
  void SmashAllBricks();
  // The end of a bonus level: everything left puffs away.
  void PuffAwayLevel();
  void PopHoldersAtLevelEnd();
  void ClearFallingItems();
  void DismissFairies();
  void ForceLevelComplete();

  // ---- Frogs ----
  // The board's three balls, which the frogs catch and spit; without them frogs stay idle.
  void SetFrogBalls(Ball* balls) { mFrogBalls = balls; }

 private:
  Ball* mFrogBalls = nullptr;

  void WeakenByArea(Brick& brick);
  BonusKind ChooseBonus(int typeIndex, const Brick& brick, int fileBonus, int number) const;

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
  int mSignalDepth = 0;
  int mHoldersLeft = 0;
  int mFairyTimer = 0;

  // ======== Rings ========
  void ResetRings();
  bool HolderOverlaps(const BonusHolder& holder, float left, float top, float right,
                      float bottom) const;
  Bonus mBonuses[kMaxBonuses];
  int mNextBonus = 0;
  BrickFairy* mFairies[kMaxFairies] = {};
  int mNextFairy = 0;
  int mFairyThreshold = 16;
  FlashEffect mFlashEffects[kMaxFlashEffects];
  int mNextFlashEffect = 0;

  // ======== Holders ========
  void UpdateHolders(const BallSpot* balls, int ballCount);
  void DrawHolders(Graphics& g, int count) const;

  // ======== Update, static layer and intro ========
  Brick* ChooseFairyBrick(int excludedFlags) const;
  void MarkDirty(Brick& brick);
  void UpdateFairies(const BallSpot* balls, int ballCount, bool playing);
  // Each falling bonus's update; the caught ones go to the host.
  void UpdateFallingBonuses();
  void FadeInIntroPictures();
  void ShowNextIntroHolder();
  void IntroTrailParticle();
  void DrawIntro(Graphics& g);
  void DrawIntroFlyer(Graphics& g);
  Sfx FlyerSound() const;

  bool mIntroRunning = false;
  bool mIntroFairy = false;  // a bonus level's fairy flies the intro instead of the witch
  int mHoldersShown = 0;
  int mFlyerGlow = 64;
  int mFlyerGlowStep = 8;
  int mFlyerFrame = 0;
  int mFlyerFacing = 1;  // 0 right, 1 left
  int mFlyerSoundsPlayed = 0;
  int mIntroSparkle = 10;
  float mIntroProgress = 0;  // along the path, then the ticks after the flight
  PathPoint mFlyer, mFlyerPrevious;
  FlightPath mIntroPath;
};

}  // namespace Moss

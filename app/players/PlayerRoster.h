#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/players/Hiscores.h"
#include "app/players/Profile.h"
#include "app/players/SaveFile.h"
#include "app/players/SaveNotices.h"
#include "framework/AtomicFile.h"

namespace Moss {

// The players and the game they have in progress: the eight profile slots, the current player, the
// temporary profile of a replayed level, the hiscore table with the current score's place in it,
// the level count and caption, and the save file that keeps all of it. Every change to the running
// game goes through these operations, which keep the game's limits.
//
// Most operations act on CurrentProfile (the replay profile while ReplayMode is on, else the
// current player's slot). The difficulty, lives by difficulty, level and bonus-level advance,
// hiscore insertion and continuing after a game over always act on the current player's own slot.
class PlayerRoster {
 public:
  using Clock = std::function<uint32_t()>;
  static constexpr int kSlotCount = kProfileSlots;

  // The replay profile is made fresh at once (which reseeds the game's generator); the slots stay
  // empty records until CreateProfiles.
  explicit PlayerRoster(Clock clock = nullptr);

  // --- Start-up --------------------------------------------------------------------------------
  // The folder of "saved.bin", ending in '/'. Empty when there is none: then nothing is read or
  // written (never a file in whatever folder is current) and the player is told.
  void SetDataFolder(std::string folder);
  const std::string& DataFolder() const { return mDataFolder; }
  // A playback: the profiles it builds are the recorded run's, so they are written (and a damaged
  // file kept aside) under names of their own beside the player's.
  void UsePlaybackFiles() { mSaveName = kPlaybackSaveFileName; }
  void CreateProfiles();
  void ResetHiscores();
  // Takes the number of level files found. Returns false for 0, with which the game cannot run:
  // the loading code must then fail the start-up. Saved levels beyond the count are brought back.
  bool SetLevelCount(int count);
  int LevelCount() const { return mLevelCount; }

  // --- Profiles and the current game -----------------------------------------------------------
  Profile& CurrentProfile();
  const Profile& CurrentProfile() const;
  // The profile in a slot, null outside 0..7.
  Profile* GetProfile(int slot);
  const Profile* GetProfile(int slot) const;
  int CurrentPlayer() const { return mCurrentPlayer; }
  bool IsReplayMode() const { return mReplayMode; }

  int64_t GetScore() const { return CurrentProfile().Score; }
  int64_t GetHiscoreTarget() const;
  int GetHiscorePlace() const;
  bool GetHintShown(int n) const;
  int GetLives() const { return CurrentProfile().Lives; }
  int GetCoins() const { return CurrentProfile().Coins; }
  void GetBallSpeeds(float& normal, float& fast, float& slow) const;

  void SetHintShown(int n, bool value);
  // Returns whether the hiscore place changed (only ever for points above 0).
  bool AddScore(int32_t points);
  void AddLives(int n);
  bool LoseLife();
  // Returns true when a hundred coins became a life.
  bool AddCoins(int n);
  void RemoveCoins(int n);
  void SetCoins(int n);
  void AddKeyPiece();
  void ClearKeyPieces();
  void UseChainCharge();
  void AddScrollPart();
  int RemoveScrollPart();
  void ClearScrollParts();
  void SetLevel(int level);
  void NextLevel();
  void NextBonusLevel();
  void ClearSavedLevel();
  void SetDifficulty(int difficulty);
  void SetLivesByDifficulty();

  // --- Slots and modes -------------------------------------------------------------------------
  void ResetProfile(int slot, bool fresh);
  void ResetCurrentProfile(bool fresh);
  void NewProfile(int slot, std::string_view name);
  int CreatePlayer(std::string_view name);
  void DeleteProfile(int slot);
  void SelectPlayer(int slot);
  // Returns whether the save file was written.
  bool ContinueAfterGameOver();
  void SetReplayMode(bool on, int level);

  // --- Hiscores --------------------------------------------------------------------------------
  const HiscoreEntry* GetHiscoreEntry(int row) const { return mHiscores.GetHiscoreEntry(row); }
  int InsertHiscore() { return mHiscores.InsertHiscore(mSlots[mCurrentPlayer]); }
  void SetHiscoreName(int row, std::string_view name) { mHiscores.SetHiscoreName(row, name); }
  bool UpdateHiscorePosition();
  HiscoreTable& Hiscores() { return mHiscores; }
  const HiscoreTable& Hiscores() const { return mHiscores; }
  // The row of the next score to beat, or -1 above all rows.
  int HiscorePosition() const { return mHiscorePosition; }

  // --- Levels and areas ------------------------------------------------------------------------
  int GetCurrentArea() const;
  // Level -1 means the current profile's level.
  const char* GetAreaName(int level) const;
  void UpdateLevelCaption();
  const std::string& LevelCaption() const { return mLevelCaption; }
  const char* GetBonusLevelText() const;
  bool IsLastLevelOfArea() const;

  // --- Save file -------------------------------------------------------------------------------
  // Replaces "saved.bin" without ever leaving it half written; false (a log line and a notice for
  // the player) on failure.
  bool WriteSaveFile();
  // Reads "saved.bin". False when there is none or it cannot be used; the defaults then stay. A
  // damaged file is moved aside (a numbered "saved.bin.bad.N", the older copies kept); the file as
  // found before a repair is kept the same way. A file that is there but cannot be read (no
  // permission, a link, not a plain file) is not damaged: it is left where it is and nothing is
  // saved over it this run.
  bool ReadSaveFile();
  // The same with the file's bytes read elsewhere (at most kSaveFileBytes + 1 of them).
  bool UseSaveFileBytes(ReadFileResult result, const std::vector<uint8_t>& bytes);
  std::string SaveFilePath() const;
  // What the player is to be told about the saved games.
  SaveNotices& Notices() { return mNotices; }

 private:
  Profile MakeFreshProfile() const;
  Profile& CurrentSlot() { return mSlots[mCurrentPlayer]; }
  const Profile& CurrentSlot() const { return mSlots[mCurrentPlayer]; }
  void KeepRejectedFile(const std::string& problem);
  void KeepRepairedFile(std::span<const uint8_t> bytes, const std::string& problem);

  Clock mClock;
  std::string mDataFolder;
  std::string mSaveName = kSaveFileName;
  std::array<Profile, kSlotCount> mSlots{};
  int mCurrentPlayer = 0;
  bool mReplayMode = false;
  Profile mReplayProfile;
  HiscoreTable mHiscores;
  int mHiscorePosition = 0;
  int mLevelCount = 0;
  std::string mLevelCaption;
  // Set when the file could not be read or a damaged one could not be moved aside: saving over it
  // would destroy it.
  bool mSaveBlocked = false;
  SaveNotices mNotices;
};

}  // namespace Moss

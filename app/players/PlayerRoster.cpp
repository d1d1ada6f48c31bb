/*
 * Keeps the players' profile slots, the running game's score, lives, coins and level, the
 * hiscores, and the save file that holds them. In-game changes mostly go through CurrentProfile,
 * which is the chosen slot in normal play and a throwaway profile in replay mode, so a replay's
 * score or coins never touch a player's slot. The hiscore position and the level caption are
 * derived from that profile and cached, so code that switches or replaces profiles refreshes them.
 * Saving needs a data folder, and a save file that could be neither read nor kept aside blocks
 * writing for the rest of the run.
 */
#include "app/players/PlayerRoster.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/players/Levels.h"
#include "framework/AtomicFile.h"
#include "framework/Clock.h"
#include "framework/KeptCopies.h"
#include "framework/Log.h"

namespace Moss {

namespace {

// The table below fills these by position, so the order normal, fast, slow must match its rows.
struct BallSpeeds {
  float Normal, Fast, Slow;
};
// Pixels per update by difficulty, before the area's and the player's factors.
constexpr BallSpeeds kBallSpeedsByDifficulty[kDifficulties] = {
    {2.465f, 3.06f, 1.7f},
    {2.9f, 3.6f, 2.0f},
    {3.4075f, 4.23f, 2.35f},
};
// Indexed by difficulty like the speeds; SetLivesByDifficulty checks the range before it looks
// here.
constexpr int kLivesByDifficulty[kDifficulties] = {4, 3, 2};
constexpr int kReplayCoins = 50;

}  // namespace

// An empty clock falls back to TimeGetTime. The replay profile is made through mClock, so mClock
// must stay declared before mReplayProfile in the class: members are initialised in declaration
// order.
PlayerRoster::PlayerRoster(Clock clock)
    : mClock(clock ? std::move(clock) : Clock(TimeGetTime)), mReplayProfile(MakeFreshProfile()) {}

Profile PlayerRoster::MakeFreshProfile() const { return Profile::Fresh(mClock()); }

// --- Start-up ------------------------------------------------------------------------------------

void PlayerRoster::CreateProfiles() {
  // Fresh resets carry over neither names nor shown hints, so every slot starts blank.
  for (int slot = 0; slot < kSlotCount; ++slot) ResetProfile(slot, true);
}

void PlayerRoster::ResetHiscores() { mHiscores.ResetHiscores(); }

bool PlayerRoster::SetLevelCount(int count) {
  // A refused count leaves mLevelCount as it was.
  if (count <= 0) {
    LogLine("no level files found");
    return false;
  }
  mLevelCount = count;
  // A game beyond the level files found (an install missing some) is kept as stored, unfinished
  // level and all: cutting it here would be written back and lose it for good. The board tells
  // the player when the level cannot be read.
  for (const Profile& profile : mSlots) {
    // Levels are 0-based, so with 100 files a game at level 100 is already beyond them and is
    // logged as level 101. Only slots in memory are looked at: a stored game is noticed here only
    // if the save file has been read before.
    if (profile.Level >= count) {
      LogLine("saved.bin: a game stands at level " + std::to_string(profile.Level + 1) +
              ", beyond the level files found; it is kept as it was");
    }
  }
  // UseSaveFileBytes replaces the slots without rebuilding the caption, so this call brings it up
  // to date with a save read earlier.
  UpdateLevelCaption();
  return true;
}

// --- Profiles and the current game ---------------------------------------------------------------

Profile& PlayerRoster::CurrentProfile() { return mReplayMode ? mReplayProfile : CurrentSlot(); }

const Profile& PlayerRoster::CurrentProfile() const {
  return mReplayMode ? mReplayProfile : CurrentSlot();
}

// The pointer belongs to the slot, not to the player: after DeleteProfile moves the profiles down,
// it shows whoever now sits there. An index outside the slots gives null.
Profile* PlayerRoster::GetProfile(int slot) {
  return slot >= 0 && slot < kSlotCount ? &mSlots[slot] : nullptr;
}

const Profile* PlayerRoster::GetProfile(int slot) const {
  return slot >= 0 && slot < kSlotCount ? &mSlots[slot] : nullptr;
}

int64_t PlayerRoster::GetHiscoreTarget() const {
  // With every row passed there is nothing left to beat, so the target is the player's own score.
  // The check also keeps -1 from being used as a row index.
  if (mHiscorePosition == HiscoreTable::kAboveAll) return GetScore();
  return mHiscores.Rows()[mHiscorePosition].Score;
}

// Counts from the lowest row: a score that has passed rows 0 to 2 stands at position 3 and gives
// 4. Row 9 and a score above all rows both give 10.
int PlayerRoster::GetHiscorePlace() const {
  return mHiscorePosition == HiscoreTable::kAboveAll ? HiscoreTable::kRows : mHiscorePosition + 1;
}

bool PlayerRoster::GetHintShown(int n) const {
  // An index without a tip reads as shown, so no tip ever opens for it.
  if (n < 0 || n >= kHintCount) return true;
  return CurrentProfile().HintShown[n] != 0;
}

void PlayerRoster::GetBallSpeeds(float& normal, float& fast, float& slow) const {
  // Clamped because the value indexes the speed table; an odd stored difficulty plays as the
  // nearest valid one.
  const int difficulty = std::clamp(CurrentSlot().Difficulty, 0, kDifficulties - 1);
  const BallSpeeds& base = kBallSpeedsByDifficulty[difficulty];
  const float areaFactor = AreaTable[GetCurrentArea()].BallSpeedFactor;
  const float playerFactor = CurrentProfile().BallSpeedFactor;
  // For example, difficulty 1 in the Castle (1.015) with a player factor of 1 gives 2.9 * 1.015 =
  // 2.9435 pixels per update.
  normal = base.Normal * areaFactor * playerFactor;
  fast = base.Fast * areaFactor * playerFactor;
  slow = base.Slow * areaFactor * playerFactor;
}

void PlayerRoster::SetHintShown(int n, bool value) {
  if (n < 0 || n >= kHintCount) return;
  CurrentProfile().HintShown[n] = value ? 1 : 0;
}

// True only when a gain moves the score to another hiscore position. A loss also refreshes the
// position but returns false, so the caller gets no signal for falling back.
bool PlayerRoster::AddScore(int32_t points) {
  Profile& profile = CurrentProfile();
  profile.Score += points;
  if (points > 0) {
    profile.Score = std::min(profile.Score, kMaxScore);
    return UpdateHiscorePosition();
  }
  profile.Score = std::max<int64_t>(profile.Score, 0);
  UpdateHiscorePosition();
  return false;
}

void PlayerRoster::AddLives(int n) {
  Profile& profile = CurrentProfile();
  profile.Lives = std::min(profile.Lives + n, kMaxLives);
}

// False means there was no life left to take; the count then stays as it is.
bool PlayerRoster::LoseLife() {
  Profile& profile = CurrentProfile();
  if (profile.Lives <= 0) return false;
  --profile.Lives;
  return true;
}

bool PlayerRoster::AddCoins(int n) {
  Profile& profile = CurrentProfile();
  profile.Coins += n;
  // Exactly kMaxCoins is still held as coins; only going beyond it buys a life. One call buys one
  // life at most, and the coins are spent even when AddLives is already at its cap.
  if (profile.Coins <= kMaxCoins) return false;
  AddLives(1);
  profile.Coins -= kCoinsPerLife;
  return true;
}

void PlayerRoster::RemoveCoins(int n) {
  Profile& profile = CurrentProfile();
  profile.Coins = std::max(profile.Coins - n, 0);
}

void PlayerRoster::SetCoins(int n) { CurrentProfile().Coins = std::clamp(n, 0, kMaxCoins); }

void PlayerRoster::AddKeyPiece() {
  Profile& profile = CurrentProfile();
  if (profile.KeyPieces >= kMaxKeyPieces) return;
  // The charges are set, not added, and only at the moment the last piece arrives. Further pieces
  // are ignored above, so the key gives new charges only after ClearKeyPieces and a full new set.
  if (++profile.KeyPieces == kMaxKeyPieces) profile.ChainCharges = kChargesForFullKey;
}

void PlayerRoster::ClearKeyPieces() { CurrentProfile().KeyPieces = 0; }

void PlayerRoster::UseChainCharge() {
  Profile& profile = CurrentProfile();
  if (profile.ChainCharges > 0) --profile.ChainCharges;
}

void PlayerRoster::AddScrollPart() {
  Profile& profile = CurrentProfile();
  if (profile.ScrollParts < kMaxScrollParts) ++profile.ScrollParts;
}

// Returns how many parts are left, 0 when there were none to take.
int PlayerRoster::RemoveScrollPart() {
  Profile& profile = CurrentProfile();
  if (profile.ScrollParts > 0) --profile.ScrollParts;
  return profile.ScrollParts;
}

void PlayerRoster::ClearScrollParts() { CurrentProfile().ScrollParts = 0; }

void PlayerRoster::SetLevel(int level) {
  Profile& profile = CurrentProfile();
  profile.Level = level;
  // A saved level is the unfinished state of the level being left, so it must not survive the
  // change.
  profile.SavedLevel.Clear();
  // The limit applies only once the level files have been counted; before that the level is taken
  // as given.
  if (mLevelCount > 0 && level >= mLevelCount) profile.Level = mLevelCount - 1;
}

void PlayerRoster::NextLevel() {
  if (mReplayMode) return;
  // Without level files there is no next level; start-up refuses to run without them.
  if (mLevelCount <= 0) return;
  Profile& profile = CurrentSlot();
  // Wraps after the last file: with 120 levels, 119 is followed by 0.
  profile.Level = (profile.Level + 1) % mLevelCount;
  profile.SavedLevel.Clear();
  UpdateLevelCaption();
}

void PlayerRoster::NextBonusLevel() {
  if (mReplayMode) return;
  Profile& profile = CurrentSlot();
  profile.BonusLevelCounter = (profile.BonusLevelCounter + 1) % kBonusLevels;
}

void PlayerRoster::ClearSavedLevel() { CurrentProfile().SavedLevel.Clear(); }

// Works on the player's slot even during a replay, and restarts the lives at the new difficulty's
// number.
void PlayerRoster::SetDifficulty(int difficulty) {
  CurrentSlot().Difficulty = difficulty;
  SetLivesByDifficulty();
}

void PlayerRoster::SetLivesByDifficulty() {
  Profile& profile = CurrentSlot();
  // A difficulty outside the table leaves the lives unchanged.
  if (profile.Difficulty >= 0 && profile.Difficulty < kDifficulties) {
    profile.Lives = kLivesByDifficulty[profile.Difficulty];
  }
}

// --- Slots and modes -----------------------------------------------------------------------------

void PlayerRoster::ResetProfile(int slot, bool fresh) {
  if (slot < 0 || slot >= kSlotCount) return;
  Profile& profile = mSlots[slot];
  char keptName[kNameBytes];
  uint8_t keptHints[kHintCount];
  // The name and hints are copied out first because the assignment below overwrites the whole
  // profile.
  std::memcpy(keptName, profile.Name, sizeof(keptName));
  std::memcpy(keptHints, profile.HintShown, sizeof(keptHints));
  profile = MakeFreshProfile();
  if (!fresh) {
    std::memcpy(profile.Name, keptName, sizeof(keptName));
    std::memcpy(profile.HintShown, keptHints, sizeof(keptHints));
    SetLivesByDifficulty();
  }
  UpdateHiscorePosition();
  UpdateLevelCaption();
}

// Does nothing during a replay, so the player's stored game cannot be wiped from there.
void PlayerRoster::ResetCurrentProfile(bool fresh) {
  if (!mReplayMode) ResetProfile(mCurrentPlayer, fresh);
}

void PlayerRoster::NewProfile(int slot, std::string_view name) {
  if (slot < 0 || slot >= kSlotCount) return;
  mSlots[slot] = MakeFreshProfile();
  CopyNameText(mSlots[slot].Name, name);
}

int PlayerRoster::CreatePlayer(std::string_view name) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // An empty name marks a free slot; the first one is taken, and -1 means all are in use.
    if (mSlots[slot].Name[0] == '\0') {
      NewProfile(slot, name);
      return slot;
    }
  }
  return -1;
}

void PlayerRoster::DeleteProfile(int slot) {
  if (slot < 0 || slot >= kSlotCount) return;
  // Going upwards, each profile is copied down before its own slot is overwritten.
  for (int k = slot; k < kSlotCount - 1; ++k) mSlots[k] = mSlots[k + 1];
  mSlots[kSlotCount - 1] = MakeFreshProfile();
  // The current game stays with its player: it moves down with the profile, and when the player
  // itself is gone the first slot takes over.
  if (mCurrentPlayer > slot) {
    --mCurrentPlayer;
  } else if (mCurrentPlayer == slot) {
    mCurrentPlayer = 0;
  }
  UpdateLevelCaption();
  UpdateHiscorePosition();
}

void PlayerRoster::SelectPlayer(int slot) {
  if (slot < 0 || slot >= kSlotCount) return;
  // The caption and hiscore position still describe the previous player until both are refreshed.
  mCurrentPlayer = slot;
  UpdateLevelCaption();
  UpdateHiscorePosition();
}

bool PlayerRoster::ContinueAfterGameOver() {
  Profile& profile = CurrentSlot();
  // A full copy, not a reference: the slot is overwritten on the next line. What is not copied
  // back, such as score and coins, starts afresh.
  const Profile kept = profile;
  profile = MakeFreshProfile();
  std::memcpy(profile.Name, kept.Name, sizeof(profile.Name));
  profile.BonusLevelCounter = kept.BonusLevelCounter;
  profile.Difficulty = kept.Difficulty;
  profile.Level = kept.Level;
  profile.Id = kept.Id;
  // Must follow the restored difficulty, which decides the number of lives.
  SetLivesByDifficulty();
  std::memcpy(profile.HintShown, kept.HintShown, sizeof(profile.HintShown));
  // Each continue eases the balls a little, down to the floor.
  float factor = kept.BallSpeedFactor;
  // A factor already at or below the floor is kept as it is, not raised to it.
  if (factor > kMinBallSpeedFactor) {
    factor -= kContinueSpeedEasing;
    if (factor < kMinBallSpeedFactor) factor = kMinBallSpeedFactor;
  }
  profile.BallSpeedFactor = factor;
  return WriteSaveFile();
}

void PlayerRoster::SetReplayMode(bool on, int level) {
  mReplayMode = on;
  // Leaving a replay only flips the flag; the slot was not replaced, so the player's own game is
  // simply current again.
  if (!on) return;
  const Profile& player = CurrentSlot();
  mReplayProfile = MakeFreshProfile();
  mReplayProfile.Level = level;
  mReplayProfile.Coins = kReplayCoins;
  mReplayProfile.Lives = 0;
  mReplayProfile.Difficulty = player.Difficulty;
  // Tips the player has seen stay closed in the replay. It is a copy, so hints marked during the
  // replay are not marked in the slot.
  std::memcpy(mReplayProfile.HintShown, player.HintShown, sizeof(player.HintShown));
}

// --- Hiscores ------------------------------------------------------------------------------------

bool PlayerRoster::UpdateHiscorePosition() {
  const int position = mHiscores.PositionOf(CurrentProfile().Score);
  if (position == mHiscorePosition) return false;
  mHiscorePosition = position;
  return true;
}

// --- Levels and areas ----------------------------------------------------------------------------

int PlayerRoster::GetCurrentArea() const { return GetLevelArea(CurrentProfile().Level); }

const char* PlayerRoster::GetAreaName(int level) const {
  // -1 stands for the current level.
  if (level == -1) level = CurrentProfile().Level;
  return AreaTable[GetLevelArea(level)].Name;
}

void PlayerRoster::UpdateLevelCaption() {
  mLevelCaption = FormatLevelCaption(CurrentProfile().Level);
}

const char* PlayerRoster::GetBonusLevelText() const { return kBonusLevelText; }

bool PlayerRoster::IsLastLevelOfArea() const {
  // The qualifier is needed: without it the name finds this member, which takes no level.
  return Moss::IsLastLevelOfArea(CurrentProfile().Level);
}

// --- Save file -----------------------------------------------------------------------------------

void PlayerRoster::SetDataFolder(std::string folder) {
  mDataFolder = std::move(folder);
  if (mDataFolder.empty()) {
    LogLine("saved.bin: there is no folder for it; progress is not saved this run");
    mNotices.Raise(SaveNotice::NoFolder);
  }
}

bool PlayerRoster::WriteSaveFile() {
  if (mDataFolder.empty()) return false;
  // Set when the file on disk could not be read or kept aside; writing now would destroy it.
  if (mSaveBlocked) {
    LogLine("saved.bin: not written, so the file that is there stays as it was");
    return false;
  }
  auto contents = std::make_unique<SaveContents>();
  contents->CurrentPlayer = mCurrentPlayer;
  contents->Hiscores = mHiscores.Rows();
  contents->Profiles = mSlots;  // the replay profile never reaches the file
  const std::vector<uint8_t> bytes = EncodeSaveFile(*contents);
  int error = 0;
  if (WriteFileAtomically(SaveFilePath(), bytes, &error)) return true;
  mNotices.Raise(NoticeForWriteError(error));
  return false;
}

// Joined as they stand with no separator added, so the folder or the name must bring its own.
std::string PlayerRoster::SaveFilePath() const { return mDataFolder + mSaveName; }

bool PlayerRoster::ReadSaveFile() {
  if (mDataFolder.empty()) return false;
  std::vector<uint8_t> bytes;
  const ReadFileResult result =
      ReadFileLimited(SaveFilePath(), kSaveFileBytes, bytes, Links::kRefuse);
  return UseSaveFileBytes(result, bytes);
}

bool PlayerRoster::UseSaveFileBytes(ReadFileResult result, const std::vector<uint8_t>& bytes) {
  if (mDataFolder.empty()) return false;
  switch (result) {
    // No file yet is no error: no notice is raised and saving stays open, so the next write can
    // create it.
    case ReadFileResult::kMissing: return false;
    case ReadFileResult::kFailed:
      // The reader has logged why. Not damaged, only out of reach: it stays as it is.
      LogLine(
          "saved.bin: cannot be read; left as it is, starting from the defaults, and progress "
          "is not saved this run");
      mSaveBlocked = true;
      mNotices.Raise(SaveNotice::Unreadable);
      return false;
    case ReadFileResult::kRead: break;
  }
  // Decoded into a separate object, so a rejected file leaves the slots and hiscores in memory
  // untouched.
  auto contents = std::make_unique<SaveContents>();
  std::string problem;
  const SaveFileCheck check = DecodeSaveFile(bytes, mLevelCount, *contents, problem);
  if (check == SaveFileCheck::kRejected) {
    KeepRejectedFile(problem);
    return false;
  }
  // The file as found is set aside before the repaired contents are taken over. They are used
  // either way; a failed copy only blocks saving.
  if (check == SaveFileCheck::kRepaired) KeepRepairedFile(bytes, problem);
  mCurrentPlayer = contents->CurrentPlayer;
  mHiscores.Rows() = contents->Hiscores;
  mSlots = contents->Profiles;
  // Needs both the loaded table and the loaded slots, so it comes after them.
  UpdateHiscorePosition();
  return true;
}

// The log says what happened, so each line follows the step it reports.
void PlayerRoster::KeepRejectedFile(const std::string& problem) {
  // An empty path means the move failed. After a successful move the old name is free, so saving
  // goes on normally.
  const std::filesystem::path kept = MoveAside(SaveFilePath());
  if (!kept.empty()) {
    LogLine("saved.bin: " + problem + "; kept as " + kept.filename().string() +
            ", starting from the defaults");
    mNotices.Raise(SaveNotice::SetAside);
    return;
  }
  LogLine("saved.bin: " + problem + "; starting from the defaults");
  LogLine("saved.bin: it could not be moved aside, so it will not be overwritten this run");
  mSaveBlocked = true;
  mNotices.Raise(SaveNotice::Unusable);
}

void PlayerRoster::KeepRepairedFile(std::span<const uint8_t> bytes, const std::string& problem) {
  // Copied rather than moved: the original stays in place and the next save replaces it. Success
  // raises no notice, only a log line.
  const std::filesystem::path kept = CopyAside(SaveFilePath(), bytes);
  if (!kept.empty()) {
    LogLine("saved.bin: repaired (" + problem + "); the file as found is kept as " +
            kept.filename().string());
    return;
  }
  // Saving the repair would destroy the only copy of what was found.
  LogLine("saved.bin: repaired (" + problem +
          "); the file as found could not be kept, so it will not be overwritten this run");
  mSaveBlocked = true;
  mNotices.Raise(SaveNotice::Unusable);
}

}  // namespace Moss

#include "app/players/SaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/players/ByteFields.h"

namespace Moss {

namespace {

void WriteHiscore(ByteWriter& out, const HiscoreEntry& row) {
  out.Bytes(row.mName, sizeof(row.mName));
  out.I64(row.mScore);
  out.I32(row.mLevel);
  out.I32(row.mDifficulty);
}

void ReadHiscore(ByteReader& in, HiscoreEntry& row) {
  in.Bytes(row.mName, sizeof(row.mName));
  row.mScore = in.I64();
  row.mLevel = in.I32();
  row.mDifficulty = in.I32();
}

// The file's order differs from the record's: difficulty leads the game values and the ball-speed
// factor comes before the bonus-level flag.
void WriteProfile(ByteWriter& out, const Profile& profile) {
  out.I32(profile.mId);
  for (int32_t reserved : profile.mReserved) out.I32(reserved);
  out.I32(profile.mDifficulty);
  out.I32(profile.mLives);
  out.I64(profile.mScore);
  out.I32(profile.mCoins);
  out.I32(profile.mLevel);
  out.I32(profile.mBonusLevelCounter);
  out.I32(profile.mKeyPieces);
  out.I32(profile.mScrollParts);
  out.I32(profile.mChainCharges);
  out.F32(profile.mBallSpeedFactor);
  out.U8(profile.mBonusLevel);
  for (int32_t length : profile.mScrollGauge) out.I32(length);
  out.Bytes(profile.mName, sizeof(profile.mName));
  out.Bytes(profile.mHintShown, sizeof(profile.mHintShown));
  WriteSavedLevel(out, profile.mSavedLevel);
}

void ReadProfile(ByteReader& in, Profile& profile) {
  profile.mId = in.I32();
  for (int32_t& reserved : profile.mReserved) reserved = in.I32();
  profile.mDifficulty = in.I32();
  profile.mLives = in.I32();
  profile.mScore = in.I64();
  profile.mCoins = in.I32();
  profile.mLevel = in.I32();
  profile.mBonusLevelCounter = in.I32();
  profile.mKeyPieces = in.I32();
  profile.mScrollParts = in.I32();
  profile.mChainCharges = in.I32();
  // A full key whose charges are all used up starts over from no pieces.
  if (profile.mKeyPieces == kMaxKeyPieces && profile.mChainCharges == 0) profile.mKeyPieces = 0;
  profile.mBallSpeedFactor = in.F32();
  profile.mBonusLevel = in.U8();
  for (int32_t& length : profile.mScrollGauge) length = in.I32();
  in.Bytes(profile.mName, sizeof(profile.mName));
  in.Bytes(profile.mHintShown, sizeof(profile.mHintShown));
  ReadSavedLevel(in, profile.mSavedLevel);
}

bool Terminated(const char (&name)[kNameBytes]) {
  return std::memchr(name, 0, kNameBytes) != nullptr;
}

// Notes the repairs made to a file; only the first is described.
class Repairs {
 public:
  template <typename T>
  void Clamp(T& value, T low, T high, const std::string& what) {
    if (value >= low && value <= high) return;
    Note(what + " " + std::to_string(value));
    value = std::clamp(value, low, high);
  }
  void Note(const std::string& problem) {
    if (mProblem.empty()) mProblem = problem;
  }
  bool Any() const { return !mProblem.empty(); }
  const std::string& Problem() const { return mProblem; }

 private:
  std::string mProblem;
};

void RepairProfile(Profile& profile, int slot, int levelCount, Repairs& repairs) {
  const std::string where = "profile " + std::to_string(slot) + ": ";
  repairs.Clamp(profile.mDifficulty, 0, kDifficulties - 1, where + "difficulty");
  repairs.Clamp(profile.mLives, 0, kMaxLives, where + "lives");
  repairs.Clamp<int64_t>(profile.mScore, 0, kMaxScore, where + "score");
  repairs.Clamp(profile.mCoins, 0, kMaxCoins, where + "coins");
  const int lastLevel = levelCount > 0 ? levelCount - 1 : INT32_MAX;
  if (profile.mLevel < 0 || profile.mLevel > lastLevel) {
    repairs.Clamp(profile.mLevel, 0, lastLevel, where + "level");
    profile.mSavedLevel.Clear();  // it belonged to a level that is not there
  }
  repairs.Clamp(profile.mBonusLevelCounter, 0, kBonusLevels - 1, where + "bonus level");
  repairs.Clamp(profile.mKeyPieces, 0, kMaxKeyPieces, where + "key pieces");
  repairs.Clamp(profile.mChainCharges, 0, kChargesForFullKey, where + "charges");
  // A key the repair made full without charges is spent, as the next reading would find it.
  if (profile.mKeyPieces == kMaxKeyPieces && profile.mChainCharges == 0) profile.mKeyPieces = 0;
  repairs.Clamp(profile.mScrollParts, 0, kMaxScrollParts, where + "scroll parts");
  for (int i = 0; i < kScrollGaugePieces; ++i) {
    repairs.Clamp(profile.mScrollGauge[i], 0, kScrollGaugeWidths[i], where + "scroll gauge");
  }
  if (profile.mBallSpeedFactor < kMinBallSpeedFactor || profile.mBallSpeedFactor > 1.0f) {
    repairs.Note(where + "ball speed " + std::to_string(profile.mBallSpeedFactor));
    profile.mBallSpeedFactor = std::clamp(profile.mBallSpeedFactor, kMinBallSpeedFactor, 1.0f);
  }
  std::string problem;
  if (!IsSavedLevelUsable(profile.mSavedLevel, problem)) {
    repairs.Note(where + "saved level dropped, " + problem);
    profile.mSavedLevel.Clear();
  }
}

void RepairHiscores(std::array<HiscoreEntry, HiscoreTable::kRows>& rows, Repairs& repairs) {
  for (int row = 0; row < HiscoreTable::kRows; ++row) {
    const std::string where = "hiscore " + std::to_string(row) + ": ";
    repairs.Clamp<int64_t>(rows[row].mScore, 0, kMaxScore, where + "score");
    repairs.Clamp(rows[row].mLevel, 1, INT32_MAX, where + "level");
    repairs.Clamp(rows[row].mDifficulty, 0, kDifficulties - 1, where + "difficulty");
  }
  const auto byScore = [](const HiscoreEntry& a, const HiscoreEntry& b) {
    return a.mScore < b.mScore;
  };
  if (!std::is_sorted(rows.begin(), rows.end(), byScore)) {
    repairs.Note("hiscores out of order");
    std::stable_sort(rows.begin(), rows.end(), byScore);
  }
}

// Faults that leave nothing of the file worth keeping in play.
bool FindRejection(const SaveContents& contents, std::string& problem) {
  if (contents.mCurrentPlayer < 0 || contents.mCurrentPlayer >= kProfileSlots) {
    problem = "current player " + std::to_string(contents.mCurrentPlayer);
    return true;
  }
  for (int row = 0; row < HiscoreTable::kRows; ++row) {
    if (!Terminated(contents.mHiscores[row].mName)) {
      problem = "hiscore " + std::to_string(row) + ": name not terminated";
      return true;
    }
  }
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    const Profile& profile = contents.mProfiles[slot];
    if (!Terminated(profile.mName)) {
      problem = "profile " + std::to_string(slot) + ": name not terminated";
      return true;
    }
    if (!std::isfinite(profile.mBallSpeedFactor)) {
      problem = "profile " + std::to_string(slot) + ": ball speed not a number";
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<uint8_t> EncodeSaveFile(const SaveContents& contents) {
  std::vector<uint8_t> bytes;
  bytes.reserve(kSaveFileBytes);
  ByteWriter out(bytes);
  out.I32(contents.mCurrentPlayer);
  for (const HiscoreEntry& row : contents.mHiscores) WriteHiscore(out, row);
  for (const Profile& profile : contents.mProfiles) WriteProfile(out, profile);
  return bytes;
}

SaveFileCheck DecodeSaveFile(std::span<const uint8_t> bytes, int levelCount, SaveContents& out,
                             std::string& problem) {
  problem.clear();
  if (bytes.size() != kSaveFileBytes) {
    problem = std::to_string(bytes.size()) + " bytes instead of " + std::to_string(kSaveFileBytes);
    return SaveFileCheck::kRejected;
  }
  ByteReader in(bytes);
  out.mCurrentPlayer = in.I32();
  for (HiscoreEntry& row : out.mHiscores) ReadHiscore(in, row);
  for (Profile& profile : out.mProfiles) ReadProfile(in, profile);
  if (FindRejection(out, problem)) return SaveFileCheck::kRejected;

  Repairs repairs;
  RepairHiscores(out.mHiscores, repairs);
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    RepairProfile(out.mProfiles[slot], slot, levelCount, repairs);
  }
  if (!repairs.Any()) return SaveFileCheck::kSound;
  problem = repairs.Problem();
  return SaveFileCheck::kRepaired;
}

bool ClampLevelsToCount(std::array<Profile, kProfileSlots>& profiles, int levelCount) {
  if (levelCount <= 0) return false;
  bool changed = false;
  for (Profile& profile : profiles) {
    if (profile.mLevel >= 0 && profile.mLevel < levelCount) continue;
    profile.mLevel = std::clamp(profile.mLevel, 0, levelCount - 1);
    profile.mSavedLevel.Clear();
    changed = true;
  }
  return changed;
}

}  // namespace Moss

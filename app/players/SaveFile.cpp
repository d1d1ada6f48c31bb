/*
 * Turns the current player, hiscore rows and profiles into one fixed-length byte block and back.
 * Encoding and decoding walk the same fields in the same order, since position alone identifies a
 * value. Decoding works in stages that rely on each other: the length is checked, every field is
 * read, faults that rule out the whole file are looked for, and only then are the remaining values
 * brought into range. One Repairs object passes through that last stage, and whether it noted
 * anything decides between a sound and a repaired result.
 */
#include "app/players/SaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/players/ByteFields.h"

namespace Moss {

namespace {

void WriteHiscore(ByteWriter& out, const HiscoreEntry& row) {
  out.Bytes(row.Name, sizeof(row.Name));
  out.I64(row.Score);
  out.I32(row.Level);
  out.I32(row.Difficulty);
}

void ReadHiscore(ByteReader& in, HiscoreEntry& row) {
  in.Bytes(row.Name, sizeof(row.Name));
  row.Score = in.I64();
  row.Level = in.I32();
  row.Difficulty = in.I32();
}

// The file's order differs from the record's: difficulty leads the game values and the ball-speed
// factor comes before the bonus-level flag.
void WriteProfile(ByteWriter& out, const Profile& profile) {
  // The order and width of these writes must match ReadProfile exactly: a field moved or resized
  // on one side shifts everything after it. The fields before the saved level take 175 bytes,
  // which with its 8932 make the 9107 of kProfileRecordBytes.
  out.I32(profile.Id);
  for (int32_t reserved : profile.Reserved) out.I32(reserved);
  out.I32(profile.Difficulty);
  out.I32(profile.Lives);
  out.I64(profile.Score);
  out.I32(profile.Coins);
  out.I32(profile.Level);
  out.I32(profile.BonusLevelCounter);
  out.I32(profile.KeyPieces);
  out.I32(profile.ScrollParts);
  out.I32(profile.ChainCharges);
  out.F32(profile.BallSpeedFactor);
  out.U8(profile.BonusLevel);
  for (int32_t length : profile.ScrollGauge) out.I32(length);
  out.Bytes(profile.Name, sizeof(profile.Name));
  out.Bytes(profile.HintShown, sizeof(profile.HintShown));
  WriteSavedLevel(out, profile.SavedLevel);
}

void ReadProfile(ByteReader& in, Profile& profile) {
  profile.Id = in.I32();
  for (int32_t& reserved : profile.Reserved) reserved = in.I32();
  profile.Difficulty = in.I32();
  profile.Lives = in.I32();
  profile.Score = in.I64();
  profile.Coins = in.I32();
  profile.Level = in.I32();
  profile.BonusLevelCounter = in.I32();
  profile.KeyPieces = in.I32();
  profile.ScrollParts = in.I32();
  profile.ChainCharges = in.I32();
  // A full key whose charges are all used up starts over from no pieces.
  if (profile.KeyPieces == kMaxKeyPieces && profile.ChainCharges == 0) profile.KeyPieces = 0;
  profile.BallSpeedFactor = in.F32();
  profile.BonusLevel = in.U8();
  for (int32_t& length : profile.ScrollGauge) length = in.I32();
  in.Bytes(profile.Name, sizeof(profile.Name));
  in.Bytes(profile.HintShown, sizeof(profile.HintShown));
  ReadSavedLevel(in, profile.SavedLevel);
}

// A name filling all 64 bytes without a zero fails here; 63 characters and the zero pass.
bool Terminated(const char (&name)[kNameBytes]) {
  return std::memchr(name, 0, kNameBytes) != nullptr;
}

// Notes the repairs made to a file; only the first is described.
class Repairs {
 public:
  // Callers name T as int64_t for scores, because the literal 0 and the 64-bit value would
  // otherwise deduce different types. The note is taken before the value changes, so it shows what
  // the file held.
  template <typename T>
  void Clamp(T& value, T low, T high, const std::string& what) {
    if (value >= low && value <= high) return;
    Note(what + " " + std::to_string(value));
    value = std::clamp(value, low, high);
  }
  // Any() relies on the text being non-empty, so an empty problem would go uncounted as a repair.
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
  repairs.Clamp(profile.Difficulty, 0, kDifficulties - 1, where + "difficulty");
  repairs.Clamp(profile.Lives, 0, kMaxLives, where + "lives");
  repairs.Clamp<int64_t>(profile.Score, 0, kMaxScore, where + "score");
  repairs.Clamp(profile.Coins, 0, kMaxCoins, where + "coins");
  // With the level count still unknown (0), only negative levels are out of range. With a count of
  // 50, level 60 becomes 49 and loses its saved level.
  const int lastLevel = levelCount > 0 ? levelCount - 1 : INT32_MAX;
  if (profile.Level < 0 || profile.Level > lastLevel) {
    repairs.Clamp(profile.Level, 0, lastLevel, where + "level");
    profile.SavedLevel.Clear();  // it belonged to a level that is not there
  }
  repairs.Clamp(profile.BonusLevelCounter, 0, kBonusLevels - 1, where + "bonus level");
  repairs.Clamp(profile.KeyPieces, 0, kMaxKeyPieces, where + "key pieces");
  repairs.Clamp(profile.ChainCharges, 0, kChargesForFullKey, where + "charges");
  // A key the repair made full without charges is spent, as the next reading would find it.
  if (profile.KeyPieces == kMaxKeyPieces && profile.ChainCharges == 0) profile.KeyPieces = 0;
  repairs.Clamp(profile.ScrollParts, 0, kMaxScrollParts, where + "scroll parts");
  // Each piece has its own limit: a length of 60 is cut to 48 in piece 0 but stays in piece 3,
  // which allows 83.
  for (int i = 0; i < kScrollGaugePieces; ++i) {
    repairs.Clamp(profile.ScrollGauge[i], 0, kScrollGaugeWidths[i], where + "scroll gauge");
  }
  if (profile.BallSpeedFactor < kMinBallSpeedFactor || profile.BallSpeedFactor > 1.0f) {
    repairs.Note(where + "ball speed " + std::to_string(profile.BallSpeedFactor));
    profile.BallSpeedFactor = std::clamp(profile.BallSpeedFactor, kMinBallSpeedFactor, 1.0f);
  }
  std::string problem;
  if (!IsSavedLevelUsable(profile.SavedLevel, problem)) {
    repairs.Note(where + "saved level dropped, " + problem);
    profile.SavedLevel.Clear();
  }
}

// Levels start at 1 here, unlike the 0-based profile level, and are not held to the level count.
void RepairHiscores(std::array<HiscoreEntry, HiscoreTable::kRows>& rows, Repairs& repairs) {
  for (int row = 0; row < HiscoreTable::kRows; ++row) {
    const std::string where = "hiscore " + std::to_string(row) + ": ";
    repairs.Clamp<int64_t>(rows[row].Score, 0, kMaxScore, where + "score");
    repairs.Clamp(rows[row].Level, 1, INT32_MAX, where + "level");
    repairs.Clamp(rows[row].Difficulty, 0, kDifficulties - 1, where + "difficulty");
  }
  const auto byScore = [](const HiscoreEntry& a, const HiscoreEntry& b) {
    return a.Score < b.Score;
  };
  // Rows run from the lowest score at row 0 upwards. Equal scores count as ordered, and the stable
  // sort keeps their relative order.
  if (!std::is_sorted(rows.begin(), rows.end(), byScore)) {
    repairs.Note("hiscores out of order");
    std::stable_sort(rows.begin(), rows.end(), byScore);
  }
}

// Faults that leave nothing of the file worth keeping in play.
bool FindRejection(const SaveContents& contents, std::string& problem) {
  if (contents.CurrentPlayer < 0 || contents.CurrentPlayer >= kProfileSlots) {
    problem = "current player " + std::to_string(contents.CurrentPlayer);
    return true;
  }
  for (int row = 0; row < HiscoreTable::kRows; ++row) {
    if (!Terminated(contents.Hiscores[row].Name)) {
      problem = "hiscore " + std::to_string(row) + ": name not terminated";
      return true;
    }
  }
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    const Profile& profile = contents.Profiles[slot];
    if (!Terminated(profile.Name)) {
      problem = "profile " + std::to_string(slot) + ": name not terminated";
      return true;
    }
    // This has to come before the repairs: every comparison with NaN is false, so the range check
    // in RepairProfile would let one through. A finite 1.2 passes here and is later clamped to
    // 1.0.
    if (!std::isfinite(profile.BallSpeedFactor)) {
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
  out.I32(contents.CurrentPlayer);
  for (const HiscoreEntry& row : contents.Hiscores) WriteHiscore(out, row);
  for (const Profile& profile : contents.Profiles) WriteProfile(out, profile);
  return bytes;
}

// On rejection out may already hold the file's bad values, so the caller must not use it then. A
// sound file leaves problem empty.
SaveFileCheck DecodeSaveFile(std::span<const uint8_t> bytes, int levelCount, SaveContents& out,
                             std::string& problem) {
  problem.clear();
  // The exact length guarantees that the reads below end precisely at the last byte: 4 for the
  // player, 800 for the hiscores, then eight profiles from offset 804.
  if (bytes.size() != kSaveFileBytes) {
    problem = std::to_string(bytes.size()) + " bytes instead of " + std::to_string(kSaveFileBytes);
    return SaveFileCheck::kRejected;
  }
  ByteReader in(bytes);
  out.CurrentPlayer = in.I32();
  for (HiscoreEntry& row : out.Hiscores) ReadHiscore(in, row);
  for (Profile& profile : out.Profiles) ReadProfile(in, profile);
  if (FindRejection(out, problem)) return SaveFileCheck::kRejected;

  Repairs repairs;
  // Hiscores go first, so when both they and a profile need repair, problem describes the hiscore
  // fault.
  RepairHiscores(out.Hiscores, repairs);
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    RepairProfile(out.Profiles[slot], slot, levelCount, repairs);
  }
  if (!repairs.Any()) return SaveFileCheck::kSound;
  problem = repairs.Problem();
  return SaveFileCheck::kRepaired;
}

}  // namespace Moss

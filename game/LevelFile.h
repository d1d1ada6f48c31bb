#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Moss {

struct BrickType;

// Pool sizes a level file must fit.
constexpr int kMaxLevelRecords = 200;  // bricks and frogs together
constexpr int kMaxPathPoints = 8;
constexpr int kMaxFrogs = 8;
constexpr int kMaxHolders = 32;
constexpr int kMaxWitches = 4;
constexpr int kMaxBonusKind = 27;
constexpr int kLevelOffset = 16;  // file positions are relative to the inside of the walls

// One record of a level file, as written (no offsets applied). A record is a brick (Type >= 0)
// or a frog (Type < 0, kind -Type - 1).
struct LevelRecord {
  int Type = 0;
  // Brick.
  int PathCount = 1;
  float Path[kMaxPathPoints][2] = {};
  float Speed = 0;
  int Link = -1;  // record number as written; outside 0..R-1 it means none
  int Signal = 0;
  int Bonus = -1;
  bool OneWay = false;
  bool NoPick = false;
  // Frog.
  bool HasSecondPoint = false;
  float X = 0, Y = 0, X2 = 0, Y2 = 0;
  int Brick = -1;  // record number it sits on

  bool IsFrog() const { return Type < 0; }
  int FrogKind() const { return -(Type + 1); }  // the most negative type too
};

struct LevelHolderRecord {
  int Kind = 0;
  int Brick = -1;  // -1: a hanging holder
  float X = 0, Y = 0;
};

struct LevelFile {
  std::vector<LevelRecord> Records;
  std::vector<LevelHolderRecord> Holders;
};

// "levels/%d.lvl" or "levels/b%d.lvl" after the data prefix.
std::string LevelFileName(const std::string& prefix, int number, bool bonus);

// Reads a level file's text, checking every count against the pools (200 records, 1..8 path
// points, 8 frogs, 32 holders), frog kinds 0..2, bonus and holder kinds within the BonusKind
// table, positions on the window, speeds and signals within their ranges (LevelLimits.h), and
// that nothing is missing or malformed. False (out emptied) with the record and reason
// in error when anything is wrong: a damaged level is refused whole.
bool ParseLevelFile(std::string_view text, LevelFile& out, std::string& error);

// The checks that need the brick types: every type number names a loaded type and at most four
// bricks house a witch.
bool CheckLevelTypes(const LevelFile& level, const BrickType* types, int typeCount,
                     std::string& error);

// A record number as a slot index, or -1 when it names no record of the level.
inline int RecordOrNone(int record, int recordCount) {
  return record >= 0 && record < recordCount ? record : -1;
}

}  // namespace Moss

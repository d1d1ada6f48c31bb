/*
 * Turns the text of a level into records and holders, or refuses it at the first fault.
 * ParseLevelFile pulls numbers in strict file order from one scanner: a record count, the records,
 * a holder count, the holders. The sign of a record's type number sends it to ReadBrick or
 * ReadFrog, which share that scanner and must consume exactly their own fields so that the next
 * record starts in the right place. CheckLevelTypes is a separate pass over an already parsed
 * level, because it needs the brick type table.
 */
#include "game/LevelFile.h"

#include "app/players/LevelLimits.h"
#include "game/BrickType.h"
#include "game/TextScanner.h"

namespace Moss {
namespace {

// File positions are relative to the inside corner of the walls.
bool OnWindow(float x, float y) {
  // A file point (0, 0) is tested as (16, 16); the record itself keeps the unshifted numbers.
  return LevelLimits::OnWindow(x + kLevelOffset, y + kLevelOffset);
}

// On false, an empty why means the scanner failed and holds the message; a filled one names a
// value out of range.
bool ReadBrick(TextScanner& in, LevelRecord& r, std::string& why) {
  if (!in.ReadInt(r.PathCount)) return false;
  // Must come before the loop: Path has room for 8 points, and a count of 9 would write past its
  // end.
  if (r.PathCount < 1 || r.PathCount > kMaxPathPoints) {
    why = "path count " + std::to_string(r.PathCount) + " is outside 1..8";
    return false;
  }
  for (int p = 0; p < r.PathCount; ++p) {
    in.ReadFloat(r.Path[p][0]);
    in.ReadFloat(r.Path[p][1]);
  }
  in.ReadFloat(r.Speed);
  in.ReadInt(r.Link);
  in.ReadInt(r.Signal);
  in.ReadInt(r.Bonus);
  int oneWay = 0, noPick = 0;
  in.ReadInt(oneWay);
  in.ReadInt(noPick);
  // One test covers all the reads since the path count, and comes before any of their values are
  // judged.
  if (in.Failed()) return false;
  r.OneWay = oneWay != 0;
  r.NoPick = noPick != 0;
  if (r.Bonus < -1 || r.Bonus > kMaxBonusKind) {
    why = "bonus " + std::to_string(r.Bonus) + " is outside -1..27";
    return false;
  }
  for (int p = 0; p < r.PathCount; ++p) {
    if (!OnWindow(r.Path[p][0], r.Path[p][1])) {
      why = "path point " + std::to_string(p) + " is off the window";
      return false;
    }
  }
  if (!LevelLimits::PathSpeedAllowed(r.Speed)) {
    why = "speed " + std::to_string(r.Speed) + " is outside 0..16";
    return false;
  }
  if (!LevelLimits::SignalAllowed(r.Signal)) {
    why = "signal " + std::to_string(r.Signal) + " is outside 0..16";
    return false;
  }
  return true;
}

bool ReadFrog(TextScanner& in, LevelRecord& r, std::string& why) {
  // Type -3 gives kind 2, the last accepted; type -4 gives 3 and is refused before its other
  // fields are read.
  if (r.FrogKind() > 2) {
    why = "frog kind " + std::to_string(r.FrogKind()) + " is outside 0..2";
    return false;
  }
  int points = 0;
  in.ReadInt(points);
  in.ReadFloat(r.X);
  in.ReadFloat(r.Y);
  // Only a count of exactly 2 brings a second pair of coordinates; with any other number a single
  // pair is read.
  r.HasSecondPoint = points == 2;
  if (r.HasSecondPoint) {
    in.ReadFloat(r.X2);
    in.ReadFloat(r.Y2);
  }
  // This number and the four integers below are read and dropped, only to keep the scanner in step
  // with the file.
  float reservedFloat = 0;
  in.ReadFloat(reservedFloat);
  in.ReadInt(r.Brick);
  int reserved = 0;
  for (int i = 0; i < 4; ++i) in.ReadInt(reserved);
  if (in.Failed()) return false;
  if (!OnWindow(r.X, r.Y) || (r.HasSecondPoint && !OnWindow(r.X2, r.Y2))) {
    why = "frog position is off the window";
    return false;
  }
  return true;
}

}  // namespace

// The prefix must bring its own separator: "data/", 3 and true give "data/levels/b3.lvl".
std::string LevelFileName(const std::string& prefix, int number, bool bonus) {
  return prefix + (bonus ? "levels/b" : "levels/") + std::to_string(number) + ".lvl";
}

bool ParseLevelFile(std::string_view text, LevelFile& out, std::string& error) {
  out = LevelFile();
  TextScanner in(text);
  int count = 0;
  if (!in.ReadInt(count)) {
    error = "record count: " + in.Error();
    return false;
  }
  // Tested before the resize, where a negative count would turn into a huge size.
  if (count < 0 || count > kMaxLevelRecords) {
    error = "record count " + std::to_string(count) + " is outside 0..200";
    return false;
  }
  LevelFile level;
  // Sized once up front, so the reference r taken in the loop stays valid.
  level.Records.resize(static_cast<size_t>(count));
  int frogs = 0;
  for (int i = 0; i < count; ++i) {
    LevelRecord& r = level.Records[i];
    std::string why;
    bool ok = in.ReadInt(r.Type);
    // The count goes up only for a frog whose type was read; the ninth makes it 9 and fails.
    if (ok && r.IsFrog() && ++frogs > kMaxFrogs) {
      why = "more than 8 frogs";
      ok = false;
    }
    if (ok) ok = r.IsFrog() ? ReadFrog(in, r, why) : ReadBrick(in, r, why);
    if (!ok) {
      error = "record " + std::to_string(i) + ": " + (why.empty() ? in.Error() : why);
      return false;
    }
  }
  int holders = 0;
  if (!in.ReadInt(holders)) {
    error = "holder count: " + in.Error();
    return false;
  }
  if (holders < 0 || holders > kMaxHolders) {
    error = "holder count " + std::to_string(holders) + " is outside 0..32";
    return false;
  }
  level.Holders.resize(static_cast<size_t>(holders));
  for (int h = 0; h < holders; ++h) {
    LevelHolderRecord& holder = level.Holders[h];
    in.ReadInt(holder.Kind);
    in.ReadInt(holder.Brick);
    in.ReadFloat(holder.X);
    if (!in.ReadFloat(holder.Y)) {
      error = "holder " + std::to_string(h) + ": " + in.Error();
      return false;
    }
    if (holder.Kind < 0 || holder.Kind > kMaxBonusKind) {
      error = "holder " + std::to_string(h) + ": kind " + std::to_string(holder.Kind) +
              " is outside 0..27";
      return false;
    }
    if (!OnWindow(holder.X, holder.Y)) {
      error = "holder " + std::to_string(h) + ": position is off the window";
      return false;
    }
  }
  // The result is handed over only here, so every earlier return leaves out as emptied at the top.
  out = std::move(level);
  return true;
}

bool CheckLevelTypes(const LevelFile& level, const BrickType* types, int typeCount,
                     std::string& error) {
  int witches = 0;
  for (size_t i = 0; i < level.Records.size(); ++i) {
    const LevelRecord& r = level.Records[i];
    // A frog's type is negative and would index before the start of the table.
    if (r.IsFrog()) continue;
    // The range test has to come first, as it guards the table access; an entry with no vertices
    // counts as not loaded.
    if (r.Type >= typeCount || types[r.Type].VertexCount == 0) {
      error = "record " + std::to_string(i) + ": brick type " + std::to_string(r.Type) +
              " does not exist";
      return false;
    }
    const int behaviour = types[r.Type].Behaviour;
    // The increment stands last in the condition, so only the two witch behaviours are counted and
    // the fifth such brick fails.
    if ((behaviour == BrickBehaviour::kRestoringWitch ||
         behaviour == BrickBehaviour::kChasingWitch) &&
        ++witches > kMaxWitches) {
      error = "record " + std::to_string(i) + ": more than 4 witch bricks";
      return false;
    }
  }
  return true;
}

}  // namespace Moss

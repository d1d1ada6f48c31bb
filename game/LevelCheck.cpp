/*
 * Checks the brick type table and the level files for data that the reader refuses or that would
 * misbehave in play, and gathers what it finds as a list of problems instead of stopping at the
 * first. CheckDataFolder drives a whole folder: it reads bricks.tps first, because the levels are
 * judged against the types kept in mTypes, then finds the level files and checks them in number
 * order. The text versions do the real work, so they can also be run on data that is not in a
 * file. Levels must not be checked before the types are loaded.
 */
#include "game/LevelCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include "game/BrickType.h"
#include "game/TextScanner.h"

namespace Moss {
namespace {

constexpr int kFixedPositions = 112;  // positions 0..111 have meanings in the game
constexpr int kFairyBonus = static_cast<int>(BonusKind::TrappedFairy);  // as the file writes it
// What a bonus level's clock (about 73 s of a full scroll) lets a player clear, found by play:
// bonus levels beyond this many bricks and holders ran out of time for every seed.
constexpr int kBonusClockTargets = 44;

// A type can act as a switch through its behaviour without carrying the flag, so both are asked.
// Hit points matter for these: Frog::BrickGone, for one, takes a flagged switch with 1 hit point
// left as gone.
bool IsSwitchState(const BrickType& t) {
  return t.HasFlag(BrickFlags::kSwitch) || t.Behaviour == BrickBehaviour::kUnlockSwitch ||
         t.Behaviour == BrickBehaviour::kMoveSwitch;
}

bool IsLeverSignal(int signal) { return signal == 7 || signal == 8; }

// Signals that destroy the receiver and so travel on along its link.
bool IsPassedOn(int signal) { return signal == 1 || signal == 9 || signal == 15 || signal == 16; }

bool IsKnownBehaviour(int b) { return (b >= 0 && b <= 4) || (b >= 6 && b <= 11); }

// The positions whose bonus the reader fixes; a flag that clears bonuses would take it away.
bool HasFixedBonus(int position) {
  return position == 9 || position == 48 || position == 49 || position == 110 || position == 111 ||
         (position >= 105 && position <= 107);
}

}  // namespace

// Gives "bricks.tps: type 12: reason" for the type table and "levels/3.lvl: record 4: reason" for
// a level. A negative record means the problem concerns the whole file, and the number is left
// out.
std::string FormatProblem(const DataProblem& p) {
  std::string line = p.File + ": ";
  // The size test comes first because size() - 10 would wrap round for a shorter name.
  const bool types =
      p.File.size() >= 10 && p.File.compare(p.File.size() - 10, 10, "bricks.tps") == 0;
  if (p.Record >= 0) line += (types ? "type " : "record ") + std::to_string(p.Record) + ": ";
  return line + p.Reason;
}

void DataCheck::Report(const std::string& file, int record, const std::string& reason) {
  mProblems.push_back({file, record, reason});
}

// True means the file could be read, not that it is free of problems; those are in the list.
bool DataCheck::CheckBrickTypes(const std::string& path) {
  std::string text, error;
  if (!ReadDataFile(path, text, error)) {
    Report("bricks.tps", -1, error);
    return false;
  }
  CheckBrickTypesText(text, "bricks.tps");
  return true;
}

void DataCheck::CheckType(const std::string& label, int i, const BrickTypeRecord& record) {
  const BrickType& t = record.Shape;
  const auto report = [&](const std::string& why) { Report(label, i, why); };
  // The polygon: corners clockwise on screen, convex, its box starting at (0, 0).
  float minX = t.Vertices[0][0], minY = t.Vertices[0][1];
  // The sum below is twice the signed area. With y growing downward, clockwise corners make it
  // positive: (0,0), (10,0), (10,10), (0,10) gives 0 + 100 + 100 + 0 = 200.
  double area = 0;
  bool turnsLeft = false, turnsRight = false;
  const int n = t.VertexCount;
  for (int v = 0; v < n; ++v) {
    const float* a = t.Vertices[v];
    const float* b = t.Vertices[(v + 1) % n];
    const float* c = t.Vertices[(v + 2) % n];
    minX = std::min(minX, a[0]);
    minY = std::min(minY, a[1]);
    area += static_cast<double>(a[0]) * b[1] - static_cast<double>(b[0]) * a[1];
    if (t.InverseEdgeLengths[v] == 0) report("edge " + std::to_string(v) + " has no length");
    // Cross product of two neighbouring edges, whose sign is the turning direction. A convex
    // outline turns one way throughout, so meeting both signs fails it; corners in a straight line
    // give 0 and count for neither.
    const double turn = (static_cast<double>(b[0]) - a[0]) * (c[1] - b[1]) -
                        (static_cast<double>(b[1]) - a[1]) * (c[0] - b[0]);
    turnsLeft |= turn < 0;
    turnsRight |= turn > 0;
  }
  if (n < 3 || area <= 0) report("corners are not listed clockwise on screen");
  if (turnsLeft && turnsRight) report("polygon is not convex");
  if (minX != 0 || minY != 0) report("polygon's box does not start at (0, 0)");
  if (t.HasFlag(BrickFlags::kNoDamage) && t.IsBreakable()) {
    report("flag 0x2 without one of the unbreakable flags 0x65");
  }
  if (IsSwitchState(t) && t.HitPoints != 2) report("switch without 2 hit points");
  // An exact comparison, so even an otherwise known extra bit is reported. It is skipped when the
  // hit points are wrong, which the check before has already reported.
  if (IsSwitchState(t) && t.HitPoints == 2 && t.Flags != BrickFlags::kSwitch &&
      t.Flags != BrickFlags::kSignalOnly && t.Flags != BrickFlags::kForcedOnly) {
    report("switch flags must be exactly 0x20, 0x40 or 0x4 so weakening cannot disarm it");
  }
  if (!IsKnownBehaviour(t.Behaviour)) report("unknown behaviour " + std::to_string(t.Behaviour));
  if (BonusPictureOfType(i) != BonusKind::None && t.HitPoints != 1)
    report("bonus bricks have 1 hit point");
  if (HasFixedBonus(i) &&
      t.HasFlag(BrickFlags::kSwitch | BrickFlags::kSignalOnly | BrickFlags::kNoCollision)) {
    report("flags 0x61 would take away the bonus this position carries");
  }
  // The mask admits 0x1 to 0x8 and 0x20 to 0x100; 0x10 and everything from 0x200 up is reported.
  if (t.Flags & ~0x1ef) report("unknown flag bits");
}

void DataCheck::CheckBrickTypesText(const std::string& text, const std::string& label) {
  std::string error;
  if (!ParseBrickTypes(text, mTypes, error)) {
    Report(label, -1, "refused by the reader: " + error);
    return;
  }
  // A short table is reported but its types are still checked one by one.
  if (static_cast<int>(mTypes.size()) < kFixedPositions) {
    Report(label, -1,
           "has " + std::to_string(mTypes.size()) +
               " types; the game gives meanings to positions up to 111");
  }
  for (size_t i = 0; i < mTypes.size(); ++i) CheckType(label, static_cast<int>(i), mTypes[i]);
}

void DataCheck::CheckLevel(const std::string& path, const std::string& label, bool bonus) {
  std::string text, error;
  if (!ReadDataFile(path, text, error)) {
    Report(label, -1, error);
    return;
  }
  CheckLevelText(text, label, bonus);
}

void DataCheck::CheckLinks(const LevelFile& level, const std::string& label) {
  const int count = static_cast<int>(level.Records.size());
  // Bricks and frogs share one list of records, so a number in range may still name a frog.
  const auto isBrick = [&](int r) { return r >= 0 && r < count && !level.Records[r].IsFrog(); };
  for (int i = 0; i < count; ++i) {
    const LevelRecord& r = level.Records[i];
    if (r.IsFrog()) {
      if (r.Brick != -1 && !isBrick(r.Brick)) {
        Report(label, i, "frog sits on " + std::to_string(r.Brick) + ", which is no brick");
      }
      // Kind 1 is the red frog, which spits at random and ignores the second point.
      if (r.FrogKind() != 1 && !r.HasSecondPoint) {
        Report(label, i, "yellow and green frogs need a second point");
      }
      continue;
    }
    if (r.Link != -1 && !isBrick(r.Link)) {
      Report(label, i, "link " + std::to_string(r.Link) + " names no brick");
    }
    // A trapped fairy's record may name itself.
    if (r.Link == i && r.Bonus != kFairyBonus) Report(label, i, "links to itself");
  }
  // A loop of links along which a destroying signal travels would hand it round for ever.
  std::vector<int> state(static_cast<size_t>(count), 0);  // 0 unseen, 1 on the walk, 2 done
  // Follows links from each start while the signal is passed on. With 0 to 1, 1 to 2 and 2 to 1,
  // the walk from 0 comes back to 1, still in state 1, and reports it. The walked bricks then
  // become 2, so the starts at 1 and 2 do not report the same loop again.
  for (int start = 0; start < count; ++start) {
    std::vector<int> walk;
    int b = start;
    while (isBrick(b) && state[b] == 0 && IsPassedOn(level.Records[b].Signal)) {
      state[b] = 1;
      walk.push_back(b);
      b = level.Records[b].Link;
    }
    if (isBrick(b) && state[b] == 1 &&
        !(b == level.Records[b].Link && level.Records[b].Bonus == kFairyBonus)) {
      Report(label, b, "links form a loop that passes a destroying signal round");
    }
    for (int w : walk) state[w] = 2;
  }
}

void DataCheck::CheckLevelText(const std::string& text, const std::string& label, bool bonus) {
  // Counts levels the reader refuses as well, but not files that could not be read, since
  // CheckLevel returns before this.
  ++mLevelsChecked;
  LevelFile level;
  std::string error;
  if (!ParseLevelFile(text, level, error)) {
    Report(label, -1, "refused by the reader: " + error);
    return;
  }
  std::vector<BrickType> types(mTypes.size());
  for (size_t i = 0; i < mTypes.size(); ++i) types[i] = mTypes[i].Shape;
  // Must pass before the loop below, which uses each brick's type number as an index without
  // testing it.
  if (!CheckLevelTypes(level, types.data(), static_cast<int>(types.size()), error)) {
    Report(label, -1, "refused by the reader: " + error);
    return;
  }
  CheckLinks(level, label);
  const int count = static_cast<int>(level.Records.size());
  int breakable = 0;
  for (int i = 0; i < count; ++i) {
    const LevelRecord& r = level.Records[i];
    if (r.IsFrog()) continue;
    const BrickType& t = types[r.Type];
    breakable += t.IsBreakable();
    if (IsLeverSignal(r.Signal)) {
      if (t.IsBreakable()) Report(label, i, "lever on a breakable type " + std::to_string(r.Type));
      if (r.Link == -1) Report(label, i, "lever without a linked brick");
    }
    if (t.HasFlag(BrickFlags::kSwitch) && r.Link == -1) {
      Report(label, i, "switch without a linked brick");
    }
  }
  // A holder with brick -1 stands on none, which is allowed.
  for (size_t h = 0; h < level.Holders.size(); ++h) {
    const int on = level.Holders[h].Brick;
    if (on != -1 && (on < 0 || on >= count || level.Records[on].IsFrog())) {
      Report(label, -1,
             "holder " + std::to_string(h) + " stands on " + std::to_string(on) +
                 ", which is no brick");
    }
  }
  // An ordinary level needs a brick to break, whereas a bonus level may consist of holders alone.
  if (!bonus && breakable == 0) Report(label, -1, "no breakable brick: the level cannot be won");
  if (bonus && breakable == 0 && level.Holders.empty()) {
    Report(label, -1, "neither breakable bricks nor holders");
  }
  // Hit points do not enter into it: 30 breakable bricks and 14 holders make 44 and pass, one more
  // of either is reported.
  const int targets = breakable + static_cast<int>(level.Holders.size());
  if (bonus && targets > kBonusClockTargets) {
    Report(label, -1,
           std::to_string(targets) +
               " bricks and holders to break: more than the bonus clock clears (" +
               std::to_string(kBonusClockTargets) + ")");
  }
}

void DataCheck::CheckDataFolder(const std::string& dataFolder) {
  namespace fs = std::filesystem;
  const fs::path folder(dataFolder);
  // Without the types no level could be judged, so the check ends here.
  if (!CheckBrickTypes((folder / "bricks.tps").string())) return;
  // The whole name must match: 0.lvl and b12.lvl are taken, while 01.lvl is passed over because of
  // its leading zero.
  const std::regex name(R"((b?)(0|[1-9][0-9]*)\.lvl)");
  // Maps keep the numbers sorted, which the search for gaps needs, as a directory lists its
  // entries in no set order.
  std::map<int, bool> ordinary, bonusLevels;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder / "levels", ec)) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (!std::regex_match(file, m, name)) continue;
    (m[1].length() ? bonusLevels : ordinary)[std::stoi(m[2])] = true;
  }
  for (auto* levels : {&ordinary, &bonusLevels}) {
    const bool bonus = levels == &bonusLevels;
    int expected = 0;
    for (const auto& [number, present] : *levels) {
      const std::string label =
          std::string("levels/") + (bonus ? "b" : "") + std::to_string(number) + ".lvl";
      // One report for each gap: with 0, 1, 3 and 4 present, 3 is reported and 4 is then the
      // expected number. The level after a gap still has its contents checked.
      if (number != expected) {
        Report(label, -1, "levels before it are missing, so the game never reaches it");
      }
      expected = number + 1;
      CheckLevel((folder / label).string(), label, bonus);
    }
  }
}

}  // namespace Moss

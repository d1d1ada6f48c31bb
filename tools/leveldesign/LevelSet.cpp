/*
 * Runs each area's list function in table order and gives the levels file names from one running
 * number, then appends the bonus levels under their own numbering. A wrong count ends the build
 * with an empty list and a message in error, which is otherwise left untouched.
 */
#include "tools/leveldesign/LevelSet.h"

namespace LevelDesign {
namespace {

struct AreaSources {
  void (*list)(std::vector<LevelSource>&);
  int levels;
  const char* name;
};

// Level counts of the eight areas, in order.
constexpr AreaSources kAreas[] = {
    {CastleLevels, 7, "Castle"},
    {FairyLakeLevels, 10, "Fairy Lake"},
    {MistyForestLevels, 15, "Misty Forest"},
    {OldTreeLevels, 15, "Old Tree"},
    {RockyForestLevels, 16, "Rocky Forest"},
    {TrollStoneLevels, 17, "Troll Stone"},
    {CaveRiverLevels, 20, "Cave River"},
    {ZevirsCaveLevels, 20, "Zevir's Cave"},
};
constexpr int kBonusLevels = 8;

}  // namespace

std::vector<LevelEntry> AllLevels(std::string& error) {
  std::vector<LevelEntry> all;
  int number = 0;
  for (int a = 0; a < 8; ++a) {
    std::vector<LevelSource> sources;
    kAreas[a].list(sources);
    // Numbers run on across areas, so a missing level would rename all later files: Castle's 7
    // make Fairy Lake start at 7.lvl.
    if (static_cast<int>(sources.size()) != kAreas[a].levels) {
      error = std::string(kAreas[a].name) + " has " + std::to_string(sources.size()) +
              " levels, needs " + std::to_string(kAreas[a].levels);
      return {};
    }
    for (LevelSource s : sources) all.push_back({std::to_string(number++) + ".lvl", a, false, s});
  }
  std::vector<LevelSource> bonus;
  BonusLevels(bonus);
  if (static_cast<int>(bonus.size()) != kBonusLevels) {
    error = "the bonus levels number " + std::to_string(bonus.size());
    return {};
  }
  // The index serves as file number and area alike, so b3.lvl gets area 3.
  for (int i = 0; i < kBonusLevels; ++i)
    all.push_back({"b" + std::to_string(i) + ".lvl", i, true, bonus[i]});
  return all;
}

}  // namespace LevelDesign

#pragma once
#include <string>
#include <vector>

#include "tools/leveldesign/Builder.h"

namespace LevelDesign {

using LevelSource = void (*)(Builder&);

// One level of the game: its file name ("12.lvl", "b3.lvl"), its area and its source.
struct LevelEntry {
  std::string file;
  int area = 0;
  bool bonus = false;
  LevelSource make = nullptr;
};

// Each area's source file lists its levels in order.
void CastleLevels(std::vector<LevelSource>& out);
void FairyLakeLevels(std::vector<LevelSource>& out);
void MistyForestLevels(std::vector<LevelSource>& out);
void OldTreeLevels(std::vector<LevelSource>& out);
void RockyForestLevels(std::vector<LevelSource>& out);
void TrollStoneLevels(std::vector<LevelSource>& out);
void CaveRiverLevels(std::vector<LevelSource>& out);
void ZevirsCaveLevels(std::vector<LevelSource>& out);
void BonusLevels(std::vector<LevelSource>& out);

// The whole set: levels 0..119 in order, then the bonus levels b0..b7. Empty names mean an
// area's source gave the wrong number of levels (reported by the caller).
std::vector<LevelEntry> AllLevels(std::string& error);

}  // namespace LevelDesign

#pragma once
#include <string>
#include <vector>

#include "game/BrickTypeFile.h"
#include "game/LevelFile.h"

namespace Moss {

// One thing wrong with the game's data: the file, the type or record it concerns (-1 for the
// file as a whole) and why.
struct DataProblem {
  std::string File;
  int Record = -1;
  std::string Reason;
};

// "levels/3.lvl: record 12: link 40 names no brick", "bricks.tps: type 7: ...".
std::string FormatProblem(const DataProblem& problem);

// Checks "bricks.tps" and the level files against what the reader accepts and what the game's
// rules need, collecting every problem rather than stopping at the first.
class DataCheck {
 public:
  // The brick types; the level checks need them, so this runs first. False when the file could
  // not be read at all.
  bool CheckBrickTypes(const std::string& path);
  // One level file (its name within the data folder is used in the problems).
  void CheckLevel(const std::string& path, const std::string& label, bool bonus);
  // "bricks.tps" and every "levels/<n>.lvl" and "levels/b<n>.lvl" below the data folder.
  void CheckDataFolder(const std::string& dataFolder);

  // Checks on text already read, for tests.
  void CheckBrickTypesText(const std::string& text, const std::string& label);
  void CheckLevelText(const std::string& text, const std::string& label, bool bonus);

  const std::vector<DataProblem>& Problems() const { return mProblems; }
  int LevelsChecked() const { return mLevelsChecked; }

 private:
  void Report(const std::string& file, int record, const std::string& reason);
  void CheckType(const std::string& label, int position, const BrickTypeRecord& record);
  void CheckLinks(const LevelFile& level, const std::string& label);

  std::vector<BrickTypeRecord> mTypes;
  std::vector<DataProblem> mProblems;
  int mLevelsChecked = 0;
};

}  // namespace Moss

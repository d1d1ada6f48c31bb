/*
 * Finds the area of a level by searching AreaTable and builds the caption from it; separately, it
 * counts the level files by opening them in number order.
 */
#include "app/players/Levels.h"

#include <cstdio>

#include "framework/AtomicFile.h"

namespace Moss {

namespace {
constexpr size_t kCaptionChars = 127;  // the caption's text holds 128 characters with its zero
}

int GetLevelArea(int level) {
  // The search runs from the last area down, so the first area starting at or before the level
  // holds it: level 16 is below 17 and stops at area 1. Whatever matches none falls to area 0.
  for (int area = kAreaCount - 1; area > 0; --area) {
    if (level >= AreaTable[area].FirstLevel) return area;
  }
  return 0;
}

bool IsLastLevelOfArea(int level) {
  for (int area = 0; area < kAreaCount - 1; ++area) {
    const AreaInfo& info = AreaTable[area];
    if (level == info.FirstLevel + info.LevelCount - 1) return true;
  }
  return false;
}

std::string FormatLevelCaption(int level) {
  const AreaInfo& area = AreaTable[GetLevelArea(level)];
  char text[kCaptionChars + 1];
  std::snprintf(text, sizeof(text), "%s - %d/%d", area.Name, level - area.FirstLevel + 1,
                area.LevelCount);
  return text;
}

int CountLevelFiles(const std::filesystem::path& dataFolder) {
  int count = 0;
  for (;;) {
    const std::filesystem::path file = dataFolder / "levels" / (std::to_string(count) + ".lvl");
    std::FILE* handle = nullptr;
    if (OpenFileToRead(file, handle) != ReadFileResult::kRead) return count;
    std::fclose(handle);
    ++count;
  }
}

}  // namespace Moss

#pragma once
#include <array>
#include <filesystem>
#include <string>

namespace Moss {

// One area of the world map and the levels it holds.
struct AreaInfo {
  const char* Name;
  int FirstLevel;  // 0-based
  int LevelCount;
  float BallSpeedFactor;
};

constexpr int kAreaCount = 8;

// The eight areas of the 120 levels; balls fly a little faster in every later area.
inline constexpr std::array<AreaInfo, kAreaCount> AreaTable = {{
    {"Castle", 0, 7, 1.015f},
    {"Fairy Lake", 7, 10, 1.02f},
    {"Misty Forest", 17, 15, 1.02f},
    {"Old Tree", 32, 15, 1.025f},
    {"Rocky Forest", 47, 16, 1.035f},
    {"Troll Stone", 63, 17, 1.05f},
    {"Cave River", 80, 20, 1.06f},
    {"Zevir's Cave", 100, 20, 1.08f},
}};

// The area 0..7 of a 0-based level; levels outside 0..119 still get one (negative ones area 0).
int GetLevelArea(int level);

// True for the last level of the areas 0..6 (6, 16, 31, 46, 62, 79, 99); the game's last level,
// 119, ends the game rather than an area.
bool IsLastLevelOfArea(int level);

// "Castle - 1/7": the area's name, the level within its area counted from 1, the area's levels.
std::string FormatLevelCaption(int level);

// The banner shown when a bonus level starts.
inline constexpr const char* kBonusLevelText = "Bonus Level!";

// The number of consecutive level files "<data>/levels/0.lvl", "1.lvl" ... that open as regular
// files; anything else under a level's name (a folder, a FIFO) ends the count there.
// The game cannot run without at least one: the loading code treats 0 as a fatal start-up error.
int CountLevelFiles(const std::filesystem::path& dataFolder = "data");

}  // namespace Moss

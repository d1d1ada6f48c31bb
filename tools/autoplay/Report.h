#pragma once
#include <string>
#include <vector>

#include "tools/autoplay/LevelRun.h"

namespace Autoplay {

// The levels named by a list such as "0,7,17-19,b0" ("all": 0..levels-1 and b0..b7); false with
// the reason for a name that is no level.
bool ParseLevels(const std::string& text, int levels, std::vector<LevelId>& out,
                 std::string& error);

// "Castle", ..., "Zevir's Cave", or "Bonus".
std::string AreaOf(const LevelId& level);

// One line per run, with a heading line.
std::string FormatCsv(const std::vector<RunResult>& runs);
// Reads what FormatCsv wrote (the worker processes hand their runs over this way).
std::vector<RunResult> ParseCsv(const std::string& text);

// One row per level (runs finished, median time, lives lost, stuck stretches, bricks never
// touched), then the median time to finish per area.
std::string FormatTable(const std::vector<RunResult>& runs);

// The levels no run finished, in the order of the runs.
std::vector<std::string> Unfinished(const std::vector<RunResult>& runs);

// The median of the values (0 for none).
double Median(std::vector<double> values);

}  // namespace Autoplay

#pragma once
#include <string>
#include <vector>

#include "game/LevelFile.h"
#include "tools/leveldesign/Builder.h"

namespace LevelDesign {

// The design rules every level keeps: pool sizes, everything inside the field, no two standing
// bricks on top of each other, holders in free cells, levers on unbreakable bricks, at least one
// breakable brick, and no breakable brick walled in where no ball can ever reach it.
std::vector<std::string> CheckLevel(const Builder& b, bool bonus = false);

// The bricks a ball must hit but can never reach (breakable ones, and the switches, levers and
// runes that pass a signal on): unbreakable bricks that never move and that no signal can
// remove are walls; a ball (radius 8) starts from the bat's height.
std::vector<int> UnreachableBricks(const Builder& b);

// A level read from its file, to check files that were tuned by hand.
Level LevelFromFile(const Moss::LevelFile& file);

}  // namespace LevelDesign

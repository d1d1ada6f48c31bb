// Checks the game's brick types and level files and prints every problem found.
#include <cstdio>

#include "game/LevelCheck.h"

int main(int argc, char** argv) {
  const char* folder = argc > 1 ? argv[1] : "data";
  Moss::DataCheck check;
  check.CheckDataFolder(folder);
  for (const Moss::DataProblem& p : check.Problems()) {
    std::printf("%s\n", Moss::FormatProblem(p).c_str());
  }
  std::printf("%s: brick types and %d level files checked, %zu problems\n", folder,
              check.LevelsChecked(), check.Problems().size());
  return check.Problems().empty() ? 0 : 1;
}

// leveldesign: writes every level of the game from its source in tools/leveldesign/areas/.
// The .lvl files it writes are committed under data/levels/ and may be hand-tuned afterwards, so
// it runs only on request, never as part of the build:
//
//   cmake --build build --target levels        (writes data/levels/ in the source tree)
//   build/tools/leveldesign/leveldesign <bricks.tps> <output folder> [file ...]
//
// With file names (such as 12.lvl) only those levels are written. Each level is checked on the
// way: the game's own reader must accept it, and every breakable brick must be reachable.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/AtomicFile.h"
#include "game/LevelFile.h"
#include "tools/leveldesign/Checks.h"
#include "tools/leveldesign/LevelSet.h"

int main(int argc, char** argv) {
  using namespace LevelDesign;
  if (argc < 3) {
    std::fprintf(stderr, "usage: leveldesign <bricks.tps> <output folder> [file ...]\n");
    return 2;
  }
  Catalog catalog;
  std::string error;
  if (!catalog.Load(argv[1], error)) {
    std::fprintf(stderr, "leveldesign: %s\n", error.c_str());
    return 1;
  }
  const std::vector<LevelEntry> levels = AllLevels(error);
  if (levels.empty()) {
    std::fprintf(stderr, "leveldesign: %s\n", error.c_str());
    return 1;
  }
  const std::vector<std::string> only(argv + 3, argv + argc);
  int failures = 0, written = 0;
  for (const LevelEntry& entry : levels) {
    if (!only.empty() && std::find(only.begin(), only.end(), entry.file) == only.end()) continue;
    Builder b(catalog, entry.area);
    entry.make(b);
    std::vector<std::string> problems = CheckLevel(b, entry.bonus);
    const std::string text = b.level.ToText();
    Moss::LevelFile parsed;
    if (!Moss::ParseLevelFile(text, parsed, error)) problems.push_back(error);
    for (const std::string& p : problems)
      std::fprintf(stderr, "leveldesign: %s: %s\n", entry.file.c_str(), p.c_str());
    failures += !problems.empty();
    const std::string path = std::string(argv[2]) + "/" + entry.file;
    if (!Moss::WriteFileAtomically(path,
                                   {reinterpret_cast<const uint8_t*>(text.data()), text.size()})) {
      std::fprintf(stderr, "leveldesign: cannot write %s\n", path.c_str());
      return 1;
    }
    ++written;
  }
  std::printf("leveldesign: wrote %d levels, %d with problems\n", written, failures);
  return failures == 0 ? 0 : 1;
}

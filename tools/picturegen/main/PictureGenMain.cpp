// Paints every picture of the manifest and bakes the six image fonts into the game's data folder.
//   picturegen <data folder> [--contact <folder>] [--icons <folder>]
// With --contact it also writes contact sheets of every picture (for looking at the whole set);
// with --icons the desktop icon at every size, in the hicolor theme's layout (the window's icon
// always goes to the data folder).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/picturegen/ContactSheet.h"
#include "tools/picturegen/FontBaker.h"
#include "tools/picturegen/Icon.h"
#include "tools/picturegen/Output.h"
#include "tools/picturegen/Previews.h"
#include "tools/picturegen/Registry.h"

using namespace PictureGen;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: picturegen <data folder> [--contact <folder>] [--icons <folder>]\n");
    return 2;
  }
  const std::string gameDir = std::string(argv[1]) + "/..";  // entries are named "data/..."
  const std::string dataDir = argv[1];
  std::string contactDir, iconDir;
  for (int i = 2; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--contact") contactDir = argv[i + 1];
    if (std::string(argv[i]) == "--icons") iconDir = argv[i + 1];
  }

  PainterMap painters = AllPainters();
  std::vector<PictureEntry> entries(std::begin(kPictures), std::end(kPictures));
  ExtraPictures bricks = BrickPictures();
  entries.insert(entries.end(), bricks.entries.begin(), bricks.entries.end());
  painters.insert(bricks.painters.begin(), bricks.painters.end());

  bool complete = true;
  for (const PictureEntry& e : entries)
    if (!painters.count(e.name)) {
      std::fprintf(stderr, "picturegen: no painter for %.*s\n", int(e.name.size()), e.name.data());
      complete = false;
    }
  if (!complete) return 1;

  const std::vector<FontLook> fonts = GameFontLooks();
  const size_t jobs = fonts.size() + entries.size();
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::vector<Thumbnail> thumbs(entries.size());
  // Largest pictures first, so no big one is left running alone at the end.
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return entries[a].width * entries[a].height > entries[b].width * entries[b].height;
  });

  auto worker = [&]() {
    for (size_t job; (job = next.fetch_add(1)) < jobs;) {
      if (job < fonts.size()) {
        if (!BakeFont(fonts[job], dataDir)) {
          std::fprintf(stderr, "picturegen: font %s failed\n", fonts[job].name.c_str());
          failed = true;
        }
        continue;
      }
      const size_t i = order[job - fonts.size()];
      const PictureEntry& e = entries[i];
      Canvas canvas(e.width, e.height);
      painters.find(e.name)->second(canvas, e);
      if (e.look == Look::Additive || e.look == Look::Glow) MakeAdditive(canvas);
      if (!StorePicture(canvas, gameDir + "/" + PictureFileName(e.name), e.look == Look::Opaque))
        failed = true;
      if (!contactDir.empty()) thumbs[i] = MakeThumbnail(canvas, e);
    }
  };
  const unsigned count = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < count; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();

  if (!contactDir.empty() &&
      (!WriteContactSheets(thumbs, contactDir) || !WritePreviews(gameDir, contactDir)))
    failed = true;
  if (!WriteWindowIcon(dataDir) || (!iconDir.empty() && !WriteIcons(iconDir))) failed = true;
  if (failed) return 1;
  std::printf("picturegen: %zu pictures and %zu fonts in %s\n", entries.size(), fonts.size(),
              dataDir.c_str());
  return 0;
}

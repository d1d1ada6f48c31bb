// Not a benchmark of its own: writes the "saved.bin" that WholeGame.sh starts the game with, one
// player with a game under way on the second level, so that Play Game leads through the continue
// map, every life the game allows, so that the scripted player keeps a ball in play for the whole
// measure instead of ending on the game-over sign, and every help tip seen.
//
//   bench_WholeGameSave FOLDER
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "app/players/SaveFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  Moss::SaveContents contents;
  Moss::HiscoreTable hiscores;
  hiscores.ResetHiscores();
  contents.Hiscores = hiscores.Rows();
  Moss::Profile& player = contents.Profiles[0];
  std::strncpy(player.Name, "Bench", sizeof player.Name - 1);
  player.Lives = Moss::kMaxLives;
  player.Level = 1;
  // Every help tip already seen: a tip's dialog would hold the level still until clicked away.
  for (uint8_t& shown : player.HintShown) shown = 1;
  const std::vector<uint8_t> bytes = Moss::EncodeSaveFile(contents);
  const std::string path = std::string(argv[1]) + "/" + Moss::kSaveFileName;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return out ? 0 : 1;
}

#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/MemoryImage.h"
#include "game/BrickTypeFile.h"
#include "game/LevelFile.h"

namespace Preview {

// Draws levels for review: every brick with its picture (or, while a type has no picture yet,
// its polygon filled in a colour of its kind), holders, frogs, paths as lines and links as
// arrows. Pictures are looked up in the game's data folder and kept once loaded.
class LevelPainter {
 public:
  // dataFolder holds "bricks.tps" and the pictures ("brick_0.png" ...); false when the types
  // cannot be read.
  bool Open(const std::string& dataFolder, std::string& error);

  // The play field (640 x 560 inside the walls) with the level drawn on it.
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 560;
  void Paint(const Moss::LevelFile& level, Moss::MemoryImage& out);

  // Reads and parses a level file; false with the reason.
  static bool ReadLevel(const std::string& path, Moss::LevelFile& level, std::string& error);

 private:
  const Moss::MemoryImage* Picture(const std::string& name);
  void PaintBrick(Moss::MemoryImage& out, const Moss::LevelRecord& r);
  void PaintHolder(Moss::MemoryImage& out, const Moss::LevelHolderRecord& h,
                   const Moss::LevelFile& level);
  void PaintFrog(Moss::MemoryImage& out, const Moss::LevelRecord& r);

  std::string mFolder;
  std::vector<Moss::BrickTypeRecord> mTypes;
  std::map<std::string, std::unique_ptr<Moss::MemoryImage>> mPictures;
};

// A 3 x 5 pixel digit font for labels, scaled up by `size`.
void PrintLabel(Moss::MemoryImage& out, const std::string& text, int x, int y, int size,
                uint32_t argb);

}  // namespace Preview

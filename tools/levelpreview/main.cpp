// levelpreview: pictures of levels for review.
//
//   levelpreview <data folder> <level file> <out.png>       one level at full size
//   levelpreview <data folder> --sheet <out.png> [first last [columns]]
//                                                            a contact sheet of levels 0..119
//                                                            and the bonus levels b0..b7
//                                                            (indexes 120..127), 8 across
//   cmake --build build --target contact_sheet               the sheet as build/levels.png
//
// The data folder is the game's (build/data): it holds "bricks.tps", the pictures and levels/.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/Graphics.h"
#include "framework/PictureFile.h"
#include "tools/levelpreview/LevelPainter.h"

namespace {

constexpr int kLevels = 120, kBonusLevels = 8;
constexpr int kSheetWidth = 1280, kLabelH = 16;

std::string FileOf(int index) {
  return index < kLevels ? std::to_string(index) : "b" + std::to_string(index - kLevels);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: levelpreview <data folder> <level file> <out.png>\n"
                 "       levelpreview <data folder> --sheet <out.png> [first last]\n");
    return 2;
  }
  Preview::LevelPainter painter;
  std::string error;
  if (!painter.Open(argv[1], error)) {
    std::fprintf(stderr, "levelpreview: %s\n", error.c_str());
    return 1;
  }
  Moss::LevelFile level;
  Moss::MemoryImage field;
  if (std::string(argv[2]) != "--sheet") {
    if (!Preview::LevelPainter::ReadLevel(argv[2], level, error)) {
      std::fprintf(stderr, "levelpreview: %s: %s\n", argv[2], error.c_str());
      return 1;
    }
    painter.Paint(level, field);
    return Moss::ImageLib::StorePngFile(argv[3], field) ? 0 : 1;
  }
  const int first = argc > 5 ? std::atoi(argv[4]) : 0;
  const int last = argc > 5 ? std::atoi(argv[5]) : kLevels + kBonusLevels - 1;
  const int count = last - first + 1;
  const int kColumns = argc > 6 ? std::max(1, std::atoi(argv[6])) : 8;
  const int kThumbW = kSheetWidth / kColumns, kThumbH = kThumbW * 7 / 8;
  const int rows = (count + kColumns - 1) / kColumns;
  Moss::MemoryImage sheet(kColumns * kThumbW, rows * (kThumbH + kLabelH));
  sheet.Clear(0xff101018);
  int failures = 0;
  for (int i = first; i <= last; ++i) {
    const int slot = i - first;
    const int x = (slot % kColumns) * kThumbW, y = (slot / kColumns) * (kThumbH + kLabelH);
    Preview::PrintLabel(sheet, FileOf(i), x + 4, y + 3, 2, i < kLevels ? 0xffe0e0e0 : 0xffffd040);
    const std::string path = std::string(argv[1]) + "/levels/" + FileOf(i) + ".lvl";
    if (!Preview::LevelPainter::ReadLevel(path, level, error)) {
      std::fprintf(stderr, "levelpreview: %s: %s\n", path.c_str(), error.c_str());
      ++failures;
      continue;
    }
    painter.Paint(level, field);
    Moss::Graphics g(sheet);
    g.BlitScaledTo(&field, Moss::Rect(x, y + kLabelH, kThumbW - 2, kThumbH - 2));
  }
  if (!Moss::ImageLib::StorePngFile(argv[3], sheet)) return 1;
  return failures == 0 ? 0 : 1;
}

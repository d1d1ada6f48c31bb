#include "frontend/maps/StoryPage.h"

#include <fstream>

#include "framework/Font.h"
#include "framework/Log.h"

namespace Moss {

void StoryPage::Read(const std::filesystem::path& file, const Font* font) {
  mLines.clear();
  mWidths.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LogLine("story: " + file.string() + " cannot be read; the page stays empty");
    return;
  }
  std::string line;
  bool cut = false;
  int bytes = 0;
  char c = 0;
  while (LineCount() < kMaxLines && bytes < kMaxFileBytes && in.get(c)) {
    ++bytes;
    if (c == '\r') continue;
    if (c != '\n') {
      if (static_cast<int>(line.size()) < kMaxLineLength) {
        line += c;
      } else {
        cut = true;
      }
      continue;
    }
    mWidths.push_back(font ? font->MeasureText(line) : 0);
    mLines.push_back(std::move(line));
    line.clear();
  }
  if (cut) LogLine("story: " + file.string() + " has lines past 159 characters; they are cut");
  if (LineCount() == kMaxLines && in.get(c)) {
    LogLine("story: " + file.string() + " has more than 16 lines; the rest is not shown");
  } else if (bytes >= kMaxFileBytes) {
    LogLine("story: " + file.string() + " is too long; only its start is read");
  }
}

}  // namespace Moss

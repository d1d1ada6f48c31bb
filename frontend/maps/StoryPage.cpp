/*
 * Turns a story text file into lines and their widths, kept in step so that one index serves both.
 * Read replaces the old lines but leaves the pen's position, the page number and the fade as they
 * were; those stay the caller's to set.
 */
#include "frontend/maps/StoryPage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/AtomicFile.h"
#include "framework/Font.h"
#include "framework/Log.h"

namespace Moss {

void StoryPage::Read(const std::filesystem::path& file, const Font* font) {
  mLines.clear();
  mWidths.clear();
  std::vector<uint8_t> bytes;
  if (ReadFileLimited(file, kMaxFileBytes, bytes) != ReadFileResult::kRead) {
    LogLine("story: " + file.string() + " cannot be read; the page stays empty");
    return;
  }
  std::string line;
  bool cut = false;
  size_t used = 0;
  const size_t readable = std::min(bytes.size(), size_t{kMaxFileBytes});
  for (; LineCount() < kMaxLines && used < readable; ++used) {
    const char c = static_cast<char>(bytes[used]);
    if (c == '\r') continue;
    if (c != '\n') {
      if (static_cast<int>(line.size()) < kMaxLineLength) {
        line += c;
      } else {
        cut = true;
      }
      continue;
    }
    // Measured first, because the move below leaves the line's content unspecified; the clear
    // after it makes the string usable again.
    mWidths.push_back(font ? font->MeasureText(line) : 0);
    mLines.push_back(std::move(line));
    line.clear();
  }
  if (cut) LogLine("story: " + file.string() + " has lines past 159 characters; they are cut");
  // A file that ends exactly at its sixteenth line feed has nothing left over, so this stays
  // silent.
  if (LineCount() == kMaxLines && used < bytes.size()) {
    LogLine("story: " + file.string() + " has more than 16 lines; the rest is not shown");
  } else if (used >= size_t{kMaxFileBytes}) {
    LogLine("story: " + file.string() + " is too long; only its start is read");
  }
}

}  // namespace Moss

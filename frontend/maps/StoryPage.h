#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Moss {

class Font;

// One page of the story as the new-game map writes it: its lines with their widths, and how far
// the pen has got. The page file is plain text, one line per line feed; what follows the last line
// feed is not shown.
class StoryPage {
 public:
  // More lines would run off the map's writing area (21 pixels a line from a baseline of 54).
  static constexpr int kMaxLines = 16;
  static constexpr int kMaxLineLength = 159;
  // A page is a few hundred bytes; a bigger file is read only this far.
  static constexpr int kMaxFileBytes = 16 * 1024;

  // Reads the page file, measuring the lines in the font (widths 0 without one). A missing or
  // unreadable file gives an empty page and a log line; carriage returns are dropped; lines past
  // the limits are cut, with a log line.
  void Read(const std::filesystem::path& file, const Font* font);

  int LineCount() const { return static_cast<int>(mLines.size()); }
  const std::string& Line(int n) const { return mLines[n]; }
  // The width of line n in pixels; 0 outside the page.
  int LineWidth(int n) const { return n >= 0 && n < LineCount() ? mWidths[n] : 0; }

  int PageNumber = 0;
  int RevealLine = 0;  // the line being written
  int RevealX = 0;     // pixels of it written so far
  int FadeAlpha = 0;

 private:
  std::vector<std::string> mLines;
  std::vector<int> mWidths;
};

}  // namespace Moss

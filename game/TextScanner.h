#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Moss {

// Reads whitespace-separated items from a text held in memory, the way the data files are
// written: whole decimal integers, decimal numbers and short words. Every read is checked: an item
// that is missing, malformed, out of range or too long fails, and the first failure sticks so a
// reader can check once at the end (or early) and reject the file whole.
class TextScanner {
 public:
  static constexpr size_t kMaxTokenLength = 255;

  explicit TextScanner(std::string_view text) : mText(text) {}

  bool ReadInt(int& out);
  bool ReadFloat(float& out);  // finite values only
  bool ReadToken(std::string& out);

  bool Failed() const { return mFailed; }
  // What went wrong first, e.g. "item 12: expected a whole number, found \"x\"".
  const std::string& Error() const { return mError; }
  // 1-based number of the item read last.
  int ItemNumber() const { return mItem; }

 private:
  bool NextToken(std::string_view& token, const char* what);
  bool Fail(const char* what, std::string_view found);

  std::string_view mText;
  size_t mPos = 0;
  int mItem = 0;
  bool mFailed = false;
  std::string mError;
};

// Reads a whole data file into text. Files beyond the size limit are refused: no data file of the
// game comes near it, so a larger one is damaged. False when it cannot be opened or read.
constexpr size_t kMaxDataFileSize = 4 * 1024 * 1024;
bool ReadDataFile(const std::string& path, std::string& text, std::string& error);

}  // namespace Moss

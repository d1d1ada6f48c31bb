/*
 * Cuts a text into whitespace-separated tokens and converts each one whole or fails. The Read
 * methods fetch through NextToken and report through Fail; after a failure NextToken refuses
 * further reads, so the first message stays. The scanner only views the text, which must outlive
 * it. ReadDataFile loads a file into such a text.
 */
#include "game/TextScanner.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "framework/AtomicFile.h"

namespace Moss {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// from_chars refuses a leading '+', which the data files may carry.
std::string_view WithoutPlus(std::string_view token) {
  // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it rather than reading
  // -5.
  if (token.size() > 1 && token[0] == '+' && token[1] != '-') token.remove_prefix(1);
  return token;
}

}  // namespace

// Returns false so that a caller can report and give up in one statement.
bool TextScanner::Fail(const char* what, std::string_view found) {
  if (!mFailed) {
    mFailed = true;
    mError = "item " + std::to_string(mItem) + ": expected " + what;
    if (found.empty()) {
      mError += ", found the end of the file";
    } else {
      mError += ", found \"" + std::string(found.substr(0, 32)) + "\"";
    }
  }
  return false;
}

bool TextScanner::NextToken(std::string_view& token, const char* what) {
  if (mFailed) return false;
  while (mPos < mText.size() && IsSpace(mText[mPos])) ++mPos;
  // Counted before the token is checked, so a missing item has its number in the message too.
  ++mItem;
  size_t end = mPos;
  while (end < mText.size() && !IsSpace(mText[end])) ++end;
  token = mText.substr(mPos, end - mPos);
  mPos = end;
  if (token.empty()) return Fail(what, token);
  return true;
}

bool TextScanner::ReadInt(int& out) {
  std::string_view token;
  if (!NextToken(token, "a whole number")) return false;
  std::string_view digits = WithoutPlus(token);
  int value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" would pass as 12 without the
  // end check. The caller's value is written only on success.
  if (ec != std::errc() || end != digits.data() + digits.size())
    return Fail("a whole number", token);
  out = value;
  return true;
}

bool TextScanner::ReadFloat(float& out) {
  std::string_view token;
  if (!NextToken(token, "a number")) return false;
  std::string_view digits = WithoutPlus(token);
  float value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                   std::chars_format::general);
  // from_chars also accepts "inf" and "nan", hence the finite check.
  if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    return Fail("a number", token);
  }
  out = value;
  return true;
}

bool TextScanner::ReadToken(std::string& out) {
  std::string_view token;
  if (!NextToken(token, "a name")) return false;
  if (token.size() > kMaxTokenLength) return Fail("a name of at most 255 characters", token);
  out.assign(token);
  return true;
}

bool ReadDataFile(const std::string& path, std::string& text, std::string& error) {
  std::vector<uint8_t> bytes;
  switch (ReadFileLimited(path, kMaxDataFileSize, bytes)) {
    case ReadFileResult::kMissing: error = "cannot be opened"; return false;
    case ReadFileResult::kFailed: error = "could not be read"; return false;
    case ReadFileResult::kRead: break;
  }
  if (bytes.size() > kMaxDataFileSize) {
    error = "is too large to be a data file";
    return false;
  }
  // Reached only after the checks, so a refused file leaves text as it was.
  text.assign(bytes.begin(), bytes.end());
  return true;
}

}  // namespace Moss

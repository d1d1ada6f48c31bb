/*
 * Turns the credits file into lines with a text, a heading flag and a height. One pass over the
 * characters collects the lines within the limits; a second sets the heights around headings,
 * which needs the finished list because a heading also changes the line above it. The sum of the
 * heights comes last.
 */
#include "frontend/dialogs/CreditsText.h"

#include <algorithm>
#include <cstdio>

#include "framework/Log.h"
#include "game/TextScanner.h"

namespace Moss {
namespace {

constexpr int kLineHeight = 20;
constexpr int kHeadingHeight = 28;
constexpr int kBeforeHeadingHeight = 48;

void ReportLineCount(const CreditsDiagnostics& diagnostics, int stage, long count) {
  // A one-digit stage and a 19-digit count take 35 bytes with the closing null, so 40 are enough.
  char line[40];
  std::snprintf(line, sizeof line, "%d Line count: %ld\n", stage, count);
  diagnostics(line);
}

}  // namespace

CreditsText ParseCredits(std::string_view text, const CreditsDiagnostics& diagnostics) {
  // The line count is the file's line feeds, reported before, during and after reading.
  const long lineCount = static_cast<long>(std::count(text.begin(), text.end(), '\n'));
  ReportLineCount(diagnostics, 1, lineCount);
  ReportLineCount(diagnostics, 2, lineCount);
  CreditsText credits;
  CreditLine line;
  size_t pending = 0;  // characters read since the last line feed
  bool cut = false, tooMany = false;
  for (const char c : text) {
    if (c == '\r') continue;
    // Tested before the character is used, so a file of exactly 255 lines is not reported as too
    // long; even one more blank line is.
    if (static_cast<int>(credits.Lines.size()) == CreditsText::kMaxLines) {
      tooMany = true;
      break;
    }
    if (c == '\n') {
      line.Height = kLineHeight;
      credits.Lines.push_back(std::move(line));
      line = CreditLine();
      pending = 0;
      continue;
    }
    // Counts brackets and cut characters too, so a lone "[" after the last line feed is still
    // reported.
    ++pending;
    if (c == '[') {
      line.Heading = true;
    } else if (static_cast<int>(line.Text.size()) < CreditsText::kMaxLineLength) {
      line.Text += c;
    } else {
      cut = true;
    }
  }
  if (cut) LogLine("credits: lines longer than 127 characters are cut");
  if (tooMany) LogLine("credits: only the first 255 lines are shown");
  // Kept on purpose: every line ends with its line feed, so text after the last one is not shown.
  if (pending > 0 && !tooMany) LogLine("credits: the text after the last line feed is not shown");

  ReportLineCount(diagnostics, 3, lineCount);
  // Plain, heading, plain gives 48, 28 and 20, a total of 96. Of two headings in a row, the first
  // is set to 28 and then raised to 48 by the second.
  for (size_t i = 0; i < credits.Lines.size(); ++i) {
    if (!credits.Lines[i].Heading) continue;
    credits.Lines[i].Height = kHeadingHeight;
    if (i > 0) credits.Lines[i - 1].Height = kBeforeHeadingHeight;
  }
  ReportLineCount(diagnostics, 4, lineCount);
  for (const CreditLine& l : credits.Lines) credits.TotalHeight += l.Height;
  return credits;
}

CreditsText LoadCredits(const std::string& path) {
  std::string text, error;
  if (!ReadDataFile(path, text, error)) {
    LogLine("credits: " + path + " " + error + "; no credits are shown");
    return {};
  }
  return ParseCredits(text);
}

}  // namespace Moss

#pragma once
// The credits as the credits dialog shows them, read from "data/credits.txt": one line per line
// feed, a "[" anywhere in a line makes it a heading (the "[" itself is not shown, everything else
// is, "]" too), and each line knows how far the next one stands below it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame/DebugOutput.h"

namespace Moss {

struct CreditLine {
  std::string Text;
  bool Heading = false;
  int Height = 0;  // pixels down to the next line's baseline
};

struct CreditsText {
  static constexpr int kMaxLines = 255;
  static constexpr int kMaxLineLength = 127;

  std::vector<CreditLine> Lines;
  int TotalHeight = 0;
};

// Where the reader's four progress lines ("1 Line count: %d" ...) go: the debugger output.
using CreditsDiagnostics = std::function<void(std::string_view)>;

// Reads the credits from the text held in memory. Carriage returns are dropped; lines past the
// 255th and characters past the 127th of a line are left out, each with a log line.
CreditsText ParseCredits(std::string_view text,
                         const CreditsDiagnostics& diagnostics = DebugOutput);
// Reads the credits file; a file that cannot be read gives no lines and a log line.
CreditsText LoadCredits(const std::string& path);

}  // namespace Moss

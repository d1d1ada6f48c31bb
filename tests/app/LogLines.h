#pragma once
// Telling apart the two kinds of line in log.txt: the trace of start-up's steps, and the lines of
// the game's checks ("picture: ...", "saved.bin: ..."), each headed by what it is about.
#include <sstream>
#include <string>
#include <vector>

namespace MossTest {

inline bool IsNotedLine(const std::string& line) {
  const size_t colon = line.find(": ");
  if (colon == std::string::npos || colon == 0) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = line[i];
    const bool subject = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                         c == '-' || c == ' ';
    if (!subject || (i == 0 && c == ' ')) return false;
  }
  return true;
}

// The log without the checks' lines.
inline std::string TraceLines(const std::string& log) {
  std::istringstream in(log);
  std::string line, kept;
  while (std::getline(in, line)) {
    if (!IsNotedLine(line)) kept += line + "\n";
  }
  return kept;
}

// Only the checks' lines.
inline std::vector<std::string> NotedLines(const std::string& log) {
  std::istringstream in(log);
  std::string line;
  std::vector<std::string> noted;
  while (std::getline(in, line)) {
    if (IsNotedLine(line)) noted.push_back(line);
  }
  return noted;
}

}  // namespace MossTest

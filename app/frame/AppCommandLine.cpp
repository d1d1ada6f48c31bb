// The command line: parameters "name" or "name=value", separated by blanks, double quotes grouping
// blanks into a value, names case-sensitive.
#include "app/frame/MossAppBase.h"

namespace Moss {

void MossAppBase::SetCommandLine(int argc, char** argv) {
  CommandLine.clear();
  for (int i = 1; i < argc; ++i) {
    if (!CommandLine.empty()) CommandLine += ' ';
    const std::string argument = argv[i];
    // The shell has already taken the quotes off; put them back around a value with blanks.
    const auto blank = argument.find(' ');
    const auto equals = argument.find('=');
    if (blank != std::string::npos && equals != std::string::npos && equals < blank) {
      CommandLine += argument.substr(0, equals + 1) + '"' + argument.substr(equals + 1) + '"';
    } else if (blank != std::string::npos) {
      CommandLine += '"' + argument + '"';
    } else {
      CommandLine += argument;
    }
  }
}

void MossAppBase::ParseCommandLine() {
  if (!CommandLine.empty()) SplitCommandLine(CommandLine);
  CommandLineParsed = true;
}

void MossAppBase::SplitCommandLine(const std::string& text) {
  std::string name, value;
  bool inQuotes = false;
  bool onValue = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    bool ends = false;
    if (c == '"') {
      ends = inQuotes;
      inQuotes = !inQuotes;
    } else if (c == ' ' && !inQuotes) {
      ends = true;
    } else if (c == '=') {
      onValue = true;
    } else {
      (onValue ? value : name) += c;
    }
    if (i + 1 == text.size()) ends = true;
    if (!ends) continue;
    if (!name.empty()) ApplyCommandOption(name, value);
    if (ShuttingDown || ExitCode != 0) return;
    name.clear();
    value.clear();
    onValue = false;
  }
}

void MossAppBase::ApplyCommandOption(const std::string& name, const std::string&) {
  if (name == "-screensaver") {
    ScreensaverMode = true;
    return;
  }
  ShowFatalError("Invalid Command Line Param: " + name);
  ExitCode = 1;
  ExitProgram(1);
}

}  // namespace Moss

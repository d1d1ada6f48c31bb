// The command line: parameters "name" or "name=value", separated by blanks, double quotes grouping
// blanks into a value, names case-sensitive.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "app/frame/MossAppBase.h"
#include "framework/Log.h"

namespace Moss {

namespace {

constexpr const char* kDemoExtension = ".dmo";
constexpr int kDefaultKeptRecordings = 5;

// The number in a name prefix + number + ".dmo"; a name with no number after the prefix has none.
bool DemoNumberOf(const std::string& name, const std::string& prefix, int* number) {
  const std::string extension = kDemoExtension;
  // The length is tested first, so a name too short to hold prefix and extension side by side is
  // turned away and the range between them cannot run backwards.
  if (name.size() < prefix.size() + extension.size() ||
      name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
    return false;
  }
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size() - extension.size();
  // A number too large for int comes back as an error, so such a file is ignored rather than
  // counted under a wrong number.
  const auto [end, error] = std::from_chars(first, last, *number);
  return error == std::errc() && end != first;
}

// A value read the way atoi reads it (leading blanks, a sign, the digits up to the first other
// character; 0 for none), but clamped instead of overflowing.
int OptionNumber(const std::string& value) {
  // strtol stops at the limits of long, and the clamp then brings the result into int range:
  // 99999999 gives 1000000.
  const long number = std::strtol(value.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(number, -1'000'000, 1'000'000));
}

}  // namespace

std::string NumberedDemoName(const std::string& prefix, long long number) {
  return prefix + std::to_string(number) + kDemoExtension;
}

// Returns the largest number found, or 0 when there is none or the folder cannot be read. With
// erase set and at least keep numbers present, one file, the lowest, is deleted to make room for
// the caller's next: with 1 to 5 and keep 5, file 1 goes and 5 is returned. Without erase, keep
// has no effect.
int HighestDemoNumber(const std::filesystem::path& folder, const std::string& prefix, int keep,
                      bool erase) {
  std::set<int> numbers;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    int number = 0;
    if (DemoNumberOf(entry->path().filename().string(), prefix, &number)) numbers.insert(number);
  }
  if (numbers.empty()) return 0;
  if (erase && static_cast<int>(numbers.size()) >= keep) {
    const std::filesystem::path oldest = folder / NumberedDemoName(prefix, *numbers.begin());
    std::error_code removeError;
    std::filesystem::remove(oldest, removeError);
    if (removeError)
      LogLine("demo: cannot delete " + oldest.string() + ": " + removeError.message());
  }
  return *numbers.rbegin();
}

void MossAppBase::SetCommandLine(int argc, char** argv) {
  mCommandLine.clear();
  for (int i = 1; i < argc; ++i) {
    if (!mCommandLine.empty()) mCommandLine += ' ';
    const std::string argument = argv[i];
    // The shell has already taken the quotes off; put them back around a value with blanks.
    const auto blank = argument.find(' ');
    const auto equals = argument.find('=');
    // An argument name=a b becomes name="a b". When the blank comes before the equals sign, or
    // there is no equals sign, the whole argument is quoted instead.
    if (blank != std::string::npos && equals != std::string::npos && equals < blank) {
      mCommandLine += argument.substr(0, equals + 1) + '"' + argument.substr(equals + 1) + '"';
    } else if (blank != std::string::npos) {
      mCommandLine += '"' + argument + '"';
    } else {
      mCommandLine += argument;
    }
  }
}

void MossAppBase::ParseCommandLine() {
  if (!mCommandLine.empty()) SplitCommandLine(mCommandLine);
  mLifecycle.MarkCommandLineParsed();
  // The demo file is named from the folder the game was started in, which start-up leaves.
  DemoRecorder& demo = Demo();
  std::error_code error;
  if (!demo.FilePath().empty() && std::filesystem::path(demo.FilePath()).is_relative()) {
    const std::filesystem::path here = std::filesystem::current_path(error);
    // lexically_normal works on the text alone, so the file need not exist yet, as with a new
    // recording.
    if (!error) demo.SetFilePath((here / demo.FilePath()).lexically_normal().string());
  }
}

// Gathers characters into name, and after an equals sign into value. A parameter ends at a closing
// quote, at a blank outside quotes or at the last character. The blank after a closing quote ends
// an empty name, which is skipped.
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
    // An unknown option sets exit code 1, so the options after it are not applied.
    if (mLifecycle.ShuttingDown() || mLifecycle.ExitCode() != 0) return;
    name.clear();
    value.clear();
    onValue = false;
  }
}

// Options take effect in the order given and share one file path, so the last of -recnum, -playnum
// and -demofile decides it.
void MossAppBase::ApplyCommandOption(const std::string& name, const std::string& value) {
  DemoRecorder& demo = Demo();
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  if (name == "-play") {
    demo.UsePlayback();
  } else if (name == "-recnum") {
    int keep = OptionNumber(value);
    // A missing value reads as 0 and so takes the default too.
    if (keep <= 0) keep = kDefaultKeptRecordings;
    const int highest = HighestDemoNumber(here, demo.Prefix(), keep, true);
    // The long long sum keeps a highest number at the int limit from overflowing.
    demo.SetFilePath(NumberedDemoName(demo.Prefix(), highest + 1LL));
    demo.UseRecording();
  } else if (name == "-playnum") {
    // Counts back from the newest recording, which 1, 0 or no value selects. With highest 7, a
    // value of 3 gives back 2 and plays number 5.
    const int back = std::max(OptionNumber(value), 1) - 1;
    const int highest = HighestDemoNumber(here, demo.Prefix(), back, false);
    demo.SetFilePath(NumberedDemoName(demo.Prefix(), static_cast<long long>(highest) - back));
    demo.UsePlayback();
  } else if (name == "-record") {
    demo.UseRecording();
  } else if (name == "-demofile") {
    demo.SetFilePath(value);
  } else if (name == "-crash") {
    ReportCrash("asked for on the command line (-crash)");
  } else if (name == "-screensaver") {
    mLifecycle.SetScreensaverMode(true);
  } else {
    ShowFatalError("Invalid Command Line Param: " + name);
    mLifecycle.SetExitCode(1);
    ExitProgram(1);
  }
}

}  // namespace Moss

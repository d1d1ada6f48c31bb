#include "framework/KeptCopies.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "framework/AtomicFile.h"
#include "framework/Log.h"

namespace Moss {
namespace {

constexpr const char* kMark = ".bad.";
// More digits than any run of copies could need; longer numbers are not ours.
constexpr size_t kMaxDigits = 9;

std::string Prefix(const std::filesystem::path& file) { return file.filename().string() + kMark; }

// The numbers of the copies kept of this file, lowest first.
std::vector<long> KeptNumbers(const std::filesystem::path& file) {
  std::vector<long> numbers;
  const std::string prefix = Prefix(file);
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    if (digits.size() > kMaxDigits) continue;
    long number = 0;
    const auto [end, problem] =
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (problem == std::errc() && end == digits.data() + digits.size() && number > 0) {
      numbers.push_back(number);
    }
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// The numbers kept and, last, the one the next copy takes.
std::vector<long> WithNextNumber(std::vector<long> numbers) {
  numbers.push_back(numbers.empty() ? 1 : numbers.back() + 1);
  return numbers;
}

std::filesystem::path CopyName(const std::filesystem::path& file, long number) {
  return file.parent_path() / (Prefix(file) + std::to_string(number));
}

// Drops the oldest of the copies (numbers, lowest first, the newest last) past the limit. The
// newest is never among them, and only plain files and links are removed: anything else under a
// copy's name is left alone.
void DropOldCopies(const std::filesystem::path& file, const std::vector<long>& numbers) {
  for (size_t i = 0; i + kKeptCopies < numbers.size(); ++i) {
    const std::filesystem::path old = CopyName(file, numbers[i]);
    struct stat st;
    if (::lstat(old.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    if (std::remove(old.c_str()) == 0) {
      LogLine("kept copies: removed the oldest, " + old.filename().string());
    }
  }
}

}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file) {
  const std::vector<long> numbers = WithNextNumber(KeptNumbers(file));
  const std::filesystem::path kept = CopyName(file, numbers.back());
  int error = InjectedFileFault(FileStep::kRename, file);
  if (error == 0 && std::rename(file.c_str(), kept.c_str()) != 0) error = errno;
  if (error != 0) {
    LogLine("file: cannot move " + file.string() + " aside to " + kept.filename().string() + ": " +
            std::strerror(error));
    return {};
  }
  DropOldCopies(file, numbers);
  return kept;
}

std::filesystem::path CopyAside(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  const std::vector<long> numbers = WithNextNumber(KeptNumbers(file));
  const std::filesystem::path kept = CopyName(file, numbers.back());
  if (!WriteFileAtomically(kept, bytes)) return {};
  DropOldCopies(file, numbers);
  return kept;
}

}  // namespace Moss

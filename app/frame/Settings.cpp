/*
 * Keeps named text values in memory and mirrors them in one text file. Lookups and changes of
 * mValues call ReadFileOnce first, so the file's values are loaded before any of them can be
 * replaced. Changes reach the disk through Persist, at once or, while mBatchDepth is above zero,
 * from the outermost EndBatch. The typed readers and writers convert to and from text and pass
 * mTap; ReadDirect, WriteDirect and EraseRegistryValue go straight to the values.
 */
#include "app/frame/Settings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <span>
#include <system_error>

#include "app/frame/DataFolder.h"
#include "framework/AtomicFile.h"
#include "framework/KeptCopies.h"
#include "framework/Log.h"

namespace Moss {

namespace {

// The length 3 is needed: built from the bare literal, the view would end before the zero byte and
// never look for it.
bool HoldsLineBreakOrZero(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// The names the game and its platform layer write. They never count against the limit, so values
// of other names, however many a file holds, can never stop the game's own from being kept.
constexpr std::string_view kGameSettingsNames[] = {
    "MusicVolume",          "SfxVolume",    "Muted",      "ScreenMode",
    "FullscreenBits",       "PreferredX",   "PreferredY", "CustomCursors",
    "InProgress",           "WaitForVSync", "Is3D",       "DemoJumpTime",
    "Test3D\\RuntimeError",
};

size_t ForeignValues(const SettingsValues& values) {
  return static_cast<size_t>(std::count_if(values.begin(), values.end(), [](const auto& entry) {
    return !IsGameSettingsName(entry.first);
  }));
}

}  // namespace

bool IsGameSettingsName(std::string_view name) {
  return std::find(std::begin(kGameSettingsNames), std::end(kGameSettingsNames), name) !=
         std::end(kGameSettingsNames);
}

bool IsSettingsName(std::string_view name) {
  return !name.empty() && name.size() <= kSettingsMaxNameBytes &&
         name.find('=') == std::string_view::npos && !HoldsLineBreakOrZero(name);
}

bool IsSettingsValue(std::string_view value) {
  return value.size() <= kSettingsMaxValueBytes && !HoldsLineBreakOrZero(value);
}

ParsedSettings ParseSettingsFile(std::string_view bytes) {
  ParsedSettings parsed;
  // A rejected file yields no values at all, so a caller never sees the lines that were read
  // before the bad one.
  const auto reject = [&parsed](std::string problem) {
    parsed.mValues.clear();
    parsed.mProblem = std::move(problem);
    return parsed;
  };
  if (bytes.size() > kSettingsMaxFileBytes) {
    return reject("is larger than " + std::to_string(kSettingsMaxFileBytes) + " bytes");
  }
  if (bytes.find('\0') != std::string_view::npos) return reject("holds a zero byte");
  int lineNumber = 0;
  size_t start = 0;
  // A last line without a line feed ends at bytes.size(), which puts start one past the end and
  // stops the loop.
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(lineNumber);
    // Only the first '=' splits, so "A=b=c" is name A with value "b=c", and "A=" is an empty
    // value.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return reject(where + " has no '='");
    const std::string_view name = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (!IsSettingsName(name)) return reject(where + " has no name or one that is too long");
    if (!IsSettingsValue(value)) return reject(where + " has a value that is too long");
    // Names must be unique in mValues, since lookups and Store stop at the first match.
    for (const auto& entry : parsed.mValues) {
      if (entry.first == name) return reject(where + " repeats " + std::string(name));
    }
    // With 256 other names held, one more rejects the file, while a game name on the same line
    // would still be added.
    if (!IsGameSettingsName(name) && ForeignValues(parsed.mValues) == kSettingsMaxValues) {
      return reject("holds more than " + std::to_string(kSettingsMaxValues) +
                    " values of other names");
    }
    parsed.mValues.emplace_back(name, value);
  }
  parsed.mOk = true;
  return parsed;
}

std::string FormatSettingsFile(const SettingsValues& values) {
  std::string text;
  for (const auto& [name, value] : values) text += name + "=" + value + "\n";
  return text;
}

// Splits at either slash and drops empty and dot parts, so "..\A//B" becomes A/B below the config
// folder. No part can begin with a slash, which would make the append replace the path so far.
std::filesystem::path Settings::FolderFor(const std::string& key) {
  std::filesystem::path below;
  size_t start = 0;
  while (start <= key.size()) {
    size_t end = key.find_first_of("\\/", start);
    if (end == std::string::npos) end = key.size();
    const std::string part = key.substr(start, end - start);
    // A key names folders below the config folder, never one outside it.
    if (!part.empty() && part != "." && part != "..") below /= part;
    start = end + 1;
  }
  if (below.empty()) return {};
  const std::filesystem::path home = XdgBaseFolder("XDG_CONFIG_HOME", ".config");
  if (home.empty()) return {};
  return home / below;
}

void Settings::UseKey(const std::string& key) {
  const std::filesystem::path folder = FolderFor(key);
  const std::filesystem::path file = folder.empty() ? folder : folder / kSettingsFileName;
  // Naming the same file again keeps the loaded values and a write block; only a different file
  // resets them.
  if (file == mFile) return;
  mFile = file;
  mFileRead = false;
  mWriteBlocked = false;
  mValues.clear();
  mOnDisk.clear();
}

void Settings::ReadFileOnce() {
  if (mFileRead || mFile.empty()) return;
  // Set before the read, so a failure is not tried again on each access.
  mFileRead = true;
  std::vector<uint8_t> bytes;
  const ReadFileResult result =
      ReadFileLimited(mFile, kSettingsMaxFileBytes, bytes, Links::kRefuse);
  // No file is a normal first run: the values stay empty and writing stays allowed.
  if (result == ReadFileResult::kMissing) return;
  if (result == ReadFileResult::kFailed) {
    // The reader has said why. A file out of reach is not damaged: it stays as it is.
    LogLine("settings: " + mFile.string() +
            " cannot be read; left as it is, and the settings are not kept this run");
    mWriteBlocked = true;
    return;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  ParsedSettings parsed = ParseSettingsFile(text);
  if (parsed.mOk) {
    mValues = std::move(parsed.mValues);
    // The raw bytes are kept, not the parsed form, so a file with "\r\n" or blank lines differs
    // from the formatted text and is rewritten by the next Persist.
    mOnDisk = text;
    return;
  }
  const std::string damage = "settings: " + mFile.string() + " " + parsed.mProblem;
  // An empty path means the move failed. The damaged file is then still in place, so writing is
  // blocked to preserve it.
  const std::filesystem::path kept = MoveAside(mFile);
  if (!kept.empty()) {
    LogLine(damage + "; kept as " + kept.filename().string() + ", starting from the defaults");
    return;
  }
  LogLine(damage + "; starting from the defaults");
  LogLine("settings: " + mFile.string() + " will not be overwritten this run");
  mWriteBlocked = true;
}

bool Settings::Store(const std::string& name, const std::string& value) {
  if (!IsSettingsName(name) || !IsSettingsValue(value)) return false;
  ReadFileOnce();
  if (mWriteBlocked) return false;
  const auto found = std::find_if(mValues.begin(), mValues.end(),
                                  [&name](const auto& entry) { return entry.first == name; });
  // A value written goes to the end, so a save leaves the file in the order it writes.
  if (found != mValues.end()) {
    mValues.erase(found);
  } else if (!IsGameSettingsName(name) && ForeignValues(mValues) >= kSettingsMaxValues) {
    LogLine("settings: no room for " + name + " beside " + std::to_string(kSettingsMaxValues) +
            " values of other names");
    return false;
  }
  mValues.emplace_back(name, value);
  // Inside a batch true means only that the value is held in memory; EndBatch reports whether the
  // file was written.
  return mBatchDepth > 0 || Persist();
}

bool Settings::Persist() {
  const std::string text = FormatSettingsFile(mValues);
  // Storing A=1 and then B=2 in a batch, over a file that lists them so, moves each to the end in
  // turn and gives the same text, so the disk is not touched.
  if (text == mOnDisk) return true;
  std::error_code error;
  std::filesystem::create_directories(mFile.parent_path(), error);
  if (error) {
    LogLine("settings: cannot create " + mFile.parent_path().string() + ": " + error.message());
    return false;
  }
  const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (!WriteFileAtomically(mFile, bytes)) return false;
  // Updated only after a successful write, so after a failed one the next Persist sees a
  // difference and tries again.
  mOnDisk = text;
  return true;
}

// Batches nest: from depth 2 the first call returns true without writing, the second persists. If
// nothing was read or stored meanwhile, both texts are still empty and an unread file is not
// overwritten.
bool Settings::EndBatch() {
  if (mBatchDepth > 0) --mBatchDepth;
  if (mBatchDepth > 0) return true;
  if (mFile.empty() || mWriteBlocked) return false;
  return Persist();
}

bool Settings::WriteRegistryValue(const std::string& name, const std::string& value) {
  if (mFile.empty()) return false;
  // Store is handed over as a callback, so the tap decides whether it runs and what the caller is
  // told.
  return mTap->Write(name, [&] { return Store(name, value); });
}

bool Settings::ReadRegistryValue(const std::string& name, std::string* value) {
  if (mFile.empty()) return false;
  std::string stored;
  const bool found = ReadDirect(name, &stored);
  // The tap is asked even when the file has no such value, and its answer wins. On nullopt the
  // caller's value stays untouched.
  std::optional<std::string> answer =
      mTap->Read(name, found ? std::optional<std::string>(std::move(stored)) : std::nullopt);
  if (!answer) return false;
  *value = std::move(*answer);
  return true;
}

bool Settings::ReadDirect(const std::string& name, std::string* value) {
  if (mFile.empty()) return false;
  ReadFileOnce();
  for (const auto& [known, text] : mValues) {
    if (known == name) {
      *value = text;
      return true;
    }
  }
  return false;
}

bool Settings::WriteDirect(const std::string& name, const std::string& value) {
  return !mFile.empty() && Store(name, value);
}

bool Settings::WriteRegistryInt(const std::string& name, int value) {
  return WriteRegistryValue(name, std::to_string(value));
}

bool Settings::WriteRegistryBool(const std::string& name, bool value) {
  return WriteRegistryInt(name, value ? 1 : 0);
}

bool Settings::StoreRegistryText(const std::string& name, const std::string& text) {
  return WriteRegistryValue(name, text);
}

bool Settings::ReadRegistryInt(const std::string& name, int* value) {
  std::string text;
  if (!ReadRegistryValue(name, &text) || text.empty()) return false;
  int number = 0;
  const char* last = text.data() + text.size();
  // The whole text must be a number that fits an int: "-5" reads, while "12a" stops before its end
  // and "99999999999" gives a range error.
  const auto [end, error] = std::from_chars(text.data(), last, number);
  if (error != std::errc() || end != last) return false;
  *value = number;
  return true;
}

bool Settings::ReadRegistryBool(const std::string& name, bool* value) {
  int number = 0;
  // Any number but 0 reads as true, so "2" is true; the word "true" is no number and fails.
  if (!ReadRegistryInt(name, &number)) return false;
  *value = number != 0;
  return true;
}

bool Settings::LoadRegistryText(const std::string& name, std::string* text) {
  return ReadRegistryValue(name, text);
}

void Settings::EraseRegistryValue(const std::string& name) {
  if (mFile.empty()) return;
  ReadFileOnce();
  if (mWriteBlocked) return;
  const auto found = std::find_if(mValues.begin(), mValues.end(),
                                  [&name](const auto& entry) { return entry.first == name; });
  if (found == mValues.end()) return;
  mValues.erase(found);
  // Within a batch the removal waits for EndBatch, like a stored value.
  if (mBatchDepth == 0) Persist();
}

}  // namespace Moss

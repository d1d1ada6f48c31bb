#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Moss {

// The player's settings: one plain-text file in the config folder, one "Name=value" line per value.
// A name "SubKey\Name" keeps a value of a sub-key. The file holds no types: a value that is a whole
// 32-bit number reads as a number, and any value reads as text.
inline constexpr const char* kSettingsFileName = "settings.txt";
inline constexpr size_t kSettingsMaxFileBytes = 64 * 1024;
// Values of names other than the game's own; the game's names always fit beside them.
inline constexpr size_t kSettingsMaxValues = 256;
inline constexpr size_t kSettingsMaxNameBytes = 255;
inline constexpr size_t kSettingsMaxValueBytes = 1023;

using SettingsValues = std::vector<std::pair<std::string, std::string>>;

struct ParsedSettings {
  bool mOk = false;
  std::string mProblem;    // why the bytes were rejected whole; empty when mOk
  SettingsValues mValues;  // in the file's order
};

// The file's bytes to its values; nothing but the bytes decides, so it can be fed anything.
ParsedSettings ParseSettingsFile(std::string_view bytes);
std::string FormatSettingsFile(const SettingsValues& values);
bool IsSettingsName(std::string_view name);
// One of the names the game itself writes.
bool IsGameSettingsName(std::string_view name);
bool IsSettingsValue(std::string_view value);

// Where a recording of the run notes every read and write, and where playing it back answers them
// in the recorded order instead of the file. This one passes everything through.
class SettingsTap {
 public:
  virtual ~SettingsTap() = default;
  // `stored` is what the file holds (nullopt when nothing); the reader gets what this returns.
  virtual std::optional<std::string> Read(const std::string& name,
                                          std::optional<std::string> stored) {
    (void)name;
    return stored;
  }
  // `write` stores the value and returns whether it could; the writer gets what this returns.
  virtual bool Write(const std::string& name, const std::function<bool()>& write) {
    (void)name;
    return write();
  }
};

// The settings file of one key, read once when first needed and written whole (temporary file, then
// rename) after each write, or once at the end of a batch. A damaged file is moved aside (a
// numbered "settings.txt.bad.N") before fresh values are written; one that cannot be read, or a
// link under its name, is left as it is and not written this run. Main thread only.
class Settings {
 public:
  Settings() = default;
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // "ZANTIK\\Brindlemoss" -> $XDG_CONFIG_HOME/ZANTIK/Brindlemoss/ ($HOME/.config when unset); empty
  // for an empty key or when there is no config folder at all.
  static std::filesystem::path FolderFor(const std::string& key);
  // Points the store at the key's file; a different file is read afresh when next needed. With no
  // file, nothing is read and every write fails.
  void UseKey(const std::string& key);
  const std::filesystem::path& File() const { return mFile; }
  // Null goes back to passing everything through.
  void UseTap(SettingsTap* tap) { mTap = tap ? tap : &mPassThrough; }

  bool WriteRegistryValue(const std::string& name, const std::string& value);
  // True and the value when there is one.
  bool ReadRegistryValue(const std::string& name, std::string* value);
  bool WriteRegistryInt(const std::string& name, int value);
  bool WriteRegistryBool(const std::string& name, bool value);
  bool StoreRegistryText(const std::string& name, const std::string& text);
  // True and the value when found as a number; otherwise false and the value untouched.
  bool ReadRegistryInt(const std::string& name, int* value);
  bool ReadRegistryBool(const std::string& name, bool* value);
  bool LoadRegistryText(const std::string& name, std::string* text);
  // Not seen by the tap: a playback never asks for it.
  void EraseRegistryValue(const std::string& name);
  // Past the tap too: the playback's own values, which no recording holds.
  bool ReadDirect(const std::string& name, std::string* value);
  bool WriteDirect(const std::string& name, const std::string& value);

  // Writes between these reach the file once, at the end; false when that write failed.
  void BeginBatch() { ++mBatchDepth; }
  bool EndBatch();

 private:
  void ReadFileOnce();
  bool Store(const std::string& name, const std::string& value);
  bool Persist();

  std::filesystem::path mFile;
  bool mFileRead = false;
  bool mWriteBlocked = false;  // a damaged file could not be moved aside
  int mBatchDepth = 0;
  SettingsValues mValues;
  std::string mOnDisk;  // what the file holds, so an unchanged save writes nothing
  SettingsTap mPassThrough;
  SettingsTap* mTap = &mPassThrough;
};

}  // namespace Moss

#include "app/frame/DataFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "framework/Log.h"

namespace Moss {

std::filesystem::path XdgBaseFolder(const char* variable, const char* underHome) {
  const char* xdg = std::getenv(variable);
  // Relative values are to be ignored, as the XDG base-directory rules say.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return xdg;
  // A relative home would name a different folder whenever the current folder changes, splitting
  // the player's files; it is taken as no home at all.
  const char* home = std::getenv("HOME");
  if (home && *home && std::filesystem::path(home).is_absolute()) {
    return std::filesystem::path(home) / underHome;
  }
  return {};
}

std::string MakePrivateTempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  const std::filesystem::path base =
      tmp && *tmp && std::filesystem::path(tmp).is_absolute() ? tmp : "/tmp";
  std::string name = (base / "brindlemoss-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) return {};
  return name + "/";
}

namespace {

// Where the player's files go when the data folder cannot be had: never the current folder (the
// game's own tree once start-up has made it current, or a folder others share). The installed
// game keeps this run's files in a private folder of its own; otherwise nothing is kept.
DataFolderChoice FallbackDataFolder(bool installed, const std::string& why) {
  DataFolderChoice choice;
  if (installed) choice.Path = MakePrivateTempFolder();
  if (choice.Path.empty()) {
    LogLine("data folder: " + why + "; nothing is saved this run");
    return choice;
  }
  choice.UnderUserProfile = true;
  choice.Temporary = true;
  LogLine("data folder: " + why + "; this run keeps its files in " + choice.Path);
  return choice;
}

}  // namespace

DataFolderChoice FindDataFolder(bool installed) {
  const std::filesystem::path base = XdgBaseFolder("XDG_DATA_HOME", ".local/share");
  if (base.empty()) {
    return FallbackDataFolder(installed, "no home folder (HOME is unset, empty or not absolute)");
  }
  const std::filesystem::path folder = base / "ZANTIK" / "Brindlemoss";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) {
    return FallbackDataFolder(installed, "cannot create " + folder.string());
  }
  DataFolderChoice choice;
  choice.Path = folder.string() + "/";
  choice.UnderUserProfile = true;
  return choice;
}

}  // namespace Moss

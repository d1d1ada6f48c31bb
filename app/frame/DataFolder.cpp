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
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / underHome;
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

// Where the player's files go when the data folder cannot be had.
DataFolderChoice FallbackDataFolder(bool installed, const std::string& why) {
  if (!installed) {
    LogLine("data folder: " + why + ", using the current folder");
    return {};
  }
  DataFolderChoice choice;
  choice.Path = MakePrivateTempFolder();
  if (choice.Path.empty()) {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error) {
      LogLine("data folder: " + why + ", no private folder, no current folder: the game's own");
      return {};
    }
    choice.Path = (here / "").string();
  }
  choice.UnderUserProfile = true;
  LogLine("data folder: " + why + "; this run keeps its files in " + choice.Path);
  return choice;
}

}  // namespace

DataFolderChoice FindDataFolder(bool installed) {
  const std::filesystem::path base = XdgBaseFolder("XDG_DATA_HOME", ".local/share");
  if (base.empty()) return FallbackDataFolder(installed, "no home folder");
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

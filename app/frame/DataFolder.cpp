#include "app/frame/DataFolder.h"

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

DataFolderChoice FindDataFolder() {
  DataFolderChoice choice;
  const std::filesystem::path base = XdgBaseFolder("XDG_DATA_HOME", ".local/share");
  if (base.empty()) {
    LogLine(
        "data folder: no home folder (HOME is unset, empty or not absolute); nothing is saved "
        "this run");
    return choice;
  }
  const std::filesystem::path folder = base / "ZANTIK" / "Brindlemoss";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) {
    LogLine("data folder: cannot create " + folder.string() + "; nothing is saved this run");
    return choice;
  }
  choice.Path = folder.string() + "/";
  choice.UnderUserProfile = true;
  return choice;
}

}  // namespace Moss

/*
 * Finds the folder that holds data/, trying the program's own folder before the installed place.
 */
#include "app/frame/GameFolder.h"

#include <system_error>

#include "app/frame/MossAppBase.h"

#ifndef MOSS_INSTALLED_DATA
#define MOSS_INSTALLED_DATA "../share/games/brindlemoss"
#endif

namespace Moss {

namespace {

bool HoldsData(const std::filesystem::path& folder) {
  std::error_code error;
  // The error_code overload reports an unreadable path as false instead of throwing.
  return std::filesystem::is_directory(folder / "data", error);
}

}  // namespace

GameFolderChoice FindGameFolder(const std::filesystem::path& programFolder,
                                const std::filesystem::path& installedData) {
  if (programFolder.empty() || HoldsData(programFolder)) return {programFolder, false};
  // Resolves ".." by text alone: /usr/games with ../share/games/brindlemoss gives
  // /usr/share/games/brindlemoss.
  const std::filesystem::path installed = (programFolder / installedData).lexically_normal();
  if (!installedData.empty() && HoldsData(installed)) return {installed, true};
  return {programFolder, false};
}

GameFolderChoice ThisGameFolder() {
  return FindGameFolder(MossAppBase::ProgramFolder(), MOSS_INSTALLED_DATA);
}

}  // namespace Moss

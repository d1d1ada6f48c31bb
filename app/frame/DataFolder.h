#pragma once
#include <filesystem>
#include <string>

namespace Moss {

// Where "saved.bin", "log.txt" and the sound scratch file live.
struct DataFolderChoice {
  // Ends in '/', so file names are appended directly; empty means the current folder.
  std::string Path;
  // The folder lies in the user's own data folder (the log then goes there too).
  bool UnderUserProfile = false;
};

// $XDG_DATA_HOME/ZANTIK/Brindlemoss/, or ~/.local/share/ZANTIK/Brindlemoss/ when XDG_DATA_HOME is
// unset or not absolute; every missing folder on the way is created. When there is no home or the
// folder cannot be made, the current folder is used.
DataFolderChoice FindDataFolder();

// An XDG base folder: the variable's value when it is absolute, else $HOME/underHome; empty when
// there is no home either.
std::filesystem::path XdgBaseFolder(const char* variable, const char* underHome);

}  // namespace Moss

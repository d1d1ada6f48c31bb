#pragma once
#include <filesystem>
#include <string>

namespace Moss {

// Where "saved.bin", "log.txt" and the sound scratch file live.
struct DataFolderChoice {
  // Ends in '/', so file names are appended directly; empty when there is none: then the game
  // keeps nothing, rather than writing into whatever folder is current or the program's.
  std::string Path;
  // The folder lies in the user's own data folder (the log then goes there too).
  bool UnderUserProfile = false;
};

// $XDG_DATA_HOME/ZANTIK/Brindlemoss/, or ~/.local/share/ZANTIK/Brindlemoss/ when XDG_DATA_HOME is
// unset or not absolute; every missing folder on the way is created. Empty (with a log line) when
// there is no absolute home or the folder cannot be made.
DataFolderChoice FindDataFolder();

// An XDG base folder: the variable's value when it is absolute, else $HOME/underHome when HOME is
// absolute; empty otherwise. Always absolute, so it names the same folder wherever the game runs.
std::filesystem::path XdgBaseFolder(const char* variable, const char* underHome);

}  // namespace Moss

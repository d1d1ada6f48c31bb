#pragma once
#include <filesystem>
#include <string>

namespace Moss {

// Where "saved.bin", "log.txt" and the sound scratch file live.
struct DataFolderChoice {
  // Ends in '/', so file names are appended directly; empty means the current folder.
  std::string Path;
  // The folder is the player's own, not the game's (the log then goes there too).
  bool UnderUserProfile = false;
};

// $XDG_DATA_HOME/ZANTIK/Brindlemoss/, or ~/.local/share/ZANTIK/Brindlemoss/ when XDG_DATA_HOME is
// unset or not absolute; every missing folder on the way is created. When there is no home or the
// folder cannot be made, the game running from its build folder uses the current folder (which
// start-up makes the game's folder). An installed game never writes into its own tree: it uses a
// private folder made for this run under $TMPDIR (or /tmp), kept afterwards, and when even that
// cannot be made, the folder it was started from.
DataFolderChoice FindDataFolder(bool installed = false);

// A new folder of this run's own under $TMPDIR (or /tmp), made by mkdtemp (so readable and
// writable by this user alone), ending in '/'; empty when it cannot be made.
std::string MakePrivateTempFolder();

// An XDG base folder: the variable's value when it is absolute, else $HOME/underHome; empty when
// there is no home either.
std::filesystem::path XdgBaseFolder(const char* variable, const char* underHome);

}  // namespace Moss

#pragma once
#include <filesystem>
#include <string>

namespace Moss {

// Where "saved.bin", "log.txt" and the sound scratch file live.
struct DataFolderChoice {
  // Ends in '/', so file names are appended directly; empty when there is none: then the game
  // keeps nothing, rather than writing into whatever folder is current or the program's.
  std::string Path;
  // The folder is the player's own, not the game's (the log then goes there too).
  bool UnderUserProfile = false;
  // A private folder made for this run only: the next run will not find what is kept there.
  bool Temporary = false;
};

// $XDG_DATA_HOME/ZANTIK/Brindlemoss/, or ~/.local/share/ZANTIK/Brindlemoss/ when XDG_DATA_HOME is
// unset or not absolute; every missing folder on the way is created. When there is no absolute
// home or the folder cannot be made, an installed game uses a private folder made for this run
// under $TMPDIR (or /tmp), kept afterwards; otherwise, or when even that cannot be made, there is
// none (empty, with a log line): never the current folder, the game's own or one others share.
DataFolderChoice FindDataFolder(bool installed = false);

// A new folder of this run's own under $TMPDIR (or /tmp), made by mkdtemp (so readable and
// writable by this user alone), ending in '/'; empty when it cannot be made.
std::string MakePrivateTempFolder();

// An XDG base folder: the variable's value when it is absolute, else $HOME/underHome when HOME is
// absolute; empty otherwise. Always absolute, so it names the same folder wherever the game runs.
std::filesystem::path XdgBaseFolder(const char* variable, const char* underHome);

}  // namespace Moss

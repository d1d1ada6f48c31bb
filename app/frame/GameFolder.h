#pragma once
#include <filesystem>

namespace Moss {

// Where the game's read-only files (data/) lie. In the build folder data/ sits beside the program;
// installed, the program lies in games/ and its data in share/games/brindlemoss/, found from the
// program's own place, so the game starts the same from any current folder and under any prefix.
struct GameFolderChoice {
  // Empty when even the program's folder is unknown.
  std::filesystem::path Path;
  // The data lies apart from the program, in a tree the game must never write to.
  bool Installed = false;
};

// The folder holding data/: the program's own folder when data/ is there, else the installed data
// folder (installedData, relative to the program's folder) when data/ is there; else the program's
// folder, whose missing data the loading reports.
GameFolderChoice FindGameFolder(const std::filesystem::path& programFolder,
                                const std::filesystem::path& installedData);

// The choice for this program, with the installed place it was built for.
GameFolderChoice ThisGameFolder();

}  // namespace Moss

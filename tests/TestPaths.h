#pragma once
#include <filesystem>

namespace MossTest {

// The checkout's root, for fixtures kept in the source tree.
std::filesystem::path SourceDir();
// The folder the game runs from: the executable and its generated data/.
std::filesystem::path GameDir();
// This test process's own scratch folder; XDG_CONFIG_HOME and XDG_DATA_HOME point inside it.
std::filesystem::path ScratchDir();

}  // namespace MossTest

/*
 * Resolves the tests' folders, two from build macros and one from the environment, falling back to
 * the system's temporary folder.
 */
#include "tests/TestPaths.h"

#include <cstdlib>

namespace MossTest {

std::filesystem::path SourceDir() { return MOSS_SOURCE_DIR; }
std::filesystem::path GameDir() { return MOSS_GAME_DIR; }

std::filesystem::path ScratchDir() {
  const char* dir = std::getenv("MOSS_TEST_SCRATCH");
  return dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
}

}  // namespace MossTest

// Every test process runs headless and in a scratch folder of its own, so no test can reach the
// player's real settings, save file or log, and tests can run in parallel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  std::string pattern = (std::filesystem::temp_directory_path() / "moss-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    perror("mkdtemp");
    return 2;
  }
  const std::filesystem::path scratch = pattern;
  std::filesystem::create_directories(scratch / "config");
  std::filesystem::create_directories(scratch / "share");
  setenv("MOSS_TEST_SCRATCH", scratch.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (scratch / "share").c_str(), 1);

  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();

  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  return result;
}

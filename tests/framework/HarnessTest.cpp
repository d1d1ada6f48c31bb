// The harness promise every other test relies on: no test can reach the player's real files.
#include "tests/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(Harness, RunsHeadlessInItsOwnScratchFolders) {
  EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
  EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
  const std::string scratch = MossTest::ScratchDir().string();
  ASSERT_NE(scratch.find("moss-test-"), std::string::npos);
  EXPECT_EQ(std::string(std::getenv("XDG_CONFIG_HOME")).rfind(scratch, 0), 0u);
  EXPECT_EQ(std::string(std::getenv("XDG_DATA_HOME")).rfind(scratch, 0), 0u);
  EXPECT_TRUE(std::filesystem::is_directory(std::getenv("XDG_DATA_HOME")));
}

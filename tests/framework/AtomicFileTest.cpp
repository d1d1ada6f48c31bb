#include "framework/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/TestPaths.h"

namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
  const fs::path folder = MossTest::ScratchDir() / "atomic";
  fs::create_directories(folder);
  const fs::path file = folder / "state.bin";
  std::ofstream(file) << "an older and much longer content";
  const std::vector<uint8_t> bytes = {1, 2, 3};
  ASSERT_TRUE(Moss::WriteFileAtomically(file, bytes));
  EXPECT_FALSE(fs::exists(folder / "state.bin.tmp"));

  std::vector<uint8_t> read;
  ASSERT_EQ(Moss::ReadFileLimited(file, 3, read), Moss::ReadFileResult::kRead);
  EXPECT_EQ(read, bytes);
  // The limit reads one byte past it, so a longer file shows as too long.
  ASSERT_TRUE(Moss::WriteFileAtomically(file, std::vector<uint8_t>(10, 7)));
  ASSERT_EQ(Moss::ReadFileLimited(file, 3, read), Moss::ReadFileResult::kRead);
  EXPECT_EQ(read.size(), 4u);
  EXPECT_EQ(Moss::ReadFileLimited(folder / "none.bin", 3, read), Moss::ReadFileResult::kMissing);
  EXPECT_EQ(Moss::ReadFileLimited(folder, 3, read), Moss::ReadFileResult::kFailed);
}

TEST(AtomicFile, AFolderThatIsNotThereFailsWithoutCreatingAnything) {
  const fs::path file = MossTest::ScratchDir() / "no-such-folder" / "state.bin";
  EXPECT_FALSE(Moss::WriteFileAtomically(file, std::vector<uint8_t>{1}));
  EXPECT_FALSE(fs::exists(file.parent_path()));
}

}  // namespace

/*
 * Writes small files through WriteFileAtomically, reads them back with ReadFileLimited, and checks
 * both the bytes and what is left in the folder. Each test works on paths of its own, so none
 * depends on another having run. The cases go from a plain replacement to paths that are not
 * regular files: a proc entry, a FIFO, symbolic links and a missing folder.
 */
#include "framework/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/TestPaths.h"

namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
  const fs::path folder = MossTest::ScratchDir() / "atomic";
  fs::create_directories(folder);
  const fs::path file = folder / "state.bin";
  // The unnamed stream closes at the end of this statement, so the 32 old bytes are on disk before
  // the replacement. If any outlived it, the read below would return 4 bytes instead of 3.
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
  // The result is still kRead for a file that is too long, so a caller must compare the size with
  // its limit: 4 > 3 here.
  EXPECT_EQ(read.size(), 4u);
  EXPECT_EQ(Moss::ReadFileLimited(folder / "none.bin", 3, read), Moss::ReadFileResult::kMissing);
  EXPECT_EQ(Moss::ReadFileLimited(folder, 3, read), Moss::ReadFileResult::kFailed);
}

// Such files say they hold nothing, and hold more.
TEST(AtomicFile, AFileLongerThanItsStatedSizeIsReadToTheLimit) {
  std::vector<uint8_t> read;
  ASSERT_EQ(Moss::ReadFileLimited("/proc/self/status", 1 << 20, read), Moss::ReadFileResult::kRead);
  EXPECT_NE(std::string(read.begin(), read.end()).find("Name:"), std::string::npos);
  ASSERT_EQ(Moss::ReadFileLimited("/proc/self/status", 5, read), Moss::ReadFileResult::kRead);
  EXPECT_EQ(read.size(), 6u);
}

TEST(AtomicFile, AFifoIsNeitherReadNorReplacedAndNothingWaitsOnIt) {
  const fs::path folder = MossTest::ScratchDir() / "atomic-fifo";
  fs::create_directories(folder);
  const fs::path file = folder / "state.bin";
  // mkfifo fails if the path already exists. An ordinary blocking open of a FIFO waits for the
  // other end, which would hang this test.
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  std::vector<uint8_t> read;
  EXPECT_EQ(Moss::ReadFileLimited(file, 3, read), Moss::ReadFileResult::kFailed);
  EXPECT_FALSE(Moss::WriteFileAtomically(file, std::vector<uint8_t>{1}));
  EXPECT_EQ(fs::status(file).type(), fs::file_type::fifo);
  EXPECT_FALSE(fs::exists(folder / "state.bin.tmp"));
}

TEST(AtomicFile, LinksAreWrittenThroughToTheirTarget) {
  const fs::path folder = MossTest::ScratchDir() / "atomic-links";
  fs::create_directories(folder / "real");
  // A relative link, and a link to that link.
  fs::create_symlink("real/state.bin", folder / "state.bin");
  fs::create_symlink(folder / "state.bin", folder / "again.bin");
  for (const char* name : {"state.bin", "again.bin"}) {
    // The first byte is 's' or 'a', so the second pass cannot succeed on what the first one left
    // behind.
    const std::vector<uint8_t> bytes = {uint8_t(name[0]), 2, 3};
    ASSERT_TRUE(Moss::WriteFileAtomically(folder / name, bytes)) << name;
    // Renaming a temporary over the link itself would turn it into a plain file and leave the
    // target stale.
    EXPECT_TRUE(fs::is_symlink(folder / name)) << name;
    std::vector<uint8_t> read;
    ASSERT_EQ(Moss::ReadFileLimited(folder / "real/state.bin", 3, read),
              Moss::ReadFileResult::kRead);
    EXPECT_EQ(read, bytes) << name;
    EXPECT_FALSE(fs::exists(folder / "real/state.bin.tmp")) << name;
  }
}

TEST(AtomicFile, AFolderThatIsNotThereFailsWithoutCreatingAnything) {
  const fs::path file = MossTest::ScratchDir() / "no-such-folder" / "state.bin";
  EXPECT_FALSE(Moss::WriteFileAtomically(file, std::vector<uint8_t>{1}));
  EXPECT_FALSE(fs::exists(file.parent_path()));
}

}  // namespace

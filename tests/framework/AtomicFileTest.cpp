#include "framework/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/CrashReporter.h"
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

// A crash report bound for one path.
class ReportTo : public Moss::CrashReportSource {
 public:
  explicit ReportTo(fs::path path) : mPath(std::move(path)) {}
  void BeforeCrashReport() override {}
  std::string CrashReportText(const std::string& reason) override { return reason; }
  fs::path CrashReportPath() override { return mPath; }

 private:
  fs::path mPath;
};

// A link under a file's name, planted or not, is never followed by a write: not by a replacement,
// not by a file written in place (the log, the sound scratch copy, a crash report), so the file it
// points to is never emptied and no file is made where a dangling one points. Readers of the
// player's files refuse it too; the game's data may still be linked in.
TEST(AtomicFile, LinksAreNeverFollowedByAWrite) {
  const fs::path folder = MossTest::ScratchDir() / "atomic-links";
  fs::remove_all(folder);
  fs::create_directories(folder / "real");
  std::ofstream(folder / "real/state.bin") << "precious";
  // A relative link, a link to that link and a dangling one.
  fs::create_symlink("real/state.bin", folder / "state.bin");
  fs::create_symlink(folder / "state.bin", folder / "again.bin");
  fs::create_symlink("real/nothing.bin", folder / "dangling.bin");
  for (const char* name : {"state.bin", "again.bin", "dangling.bin"}) {
    const fs::path link = folder / name;
    int error = 0;
    EXPECT_FALSE(Moss::WriteFileAtomically(link, std::vector<uint8_t>{1, 2, 3}, &error)) << name;
    EXPECT_EQ(error, ELOOP) << name;
    for (const bool append : {false, true}) {
      std::FILE* file = Moss::OpenFileToWrite(link, append);
      EXPECT_EQ(file, nullptr) << name;
      if (file) std::fclose(file);
    }
    ReportTo crash(link);
    EXPECT_TRUE(Moss::WriteCrashReport(crash, "a test").empty()) << name;
    EXPECT_TRUE(fs::is_symlink(link)) << name;
    std::vector<uint8_t> read;
    EXPECT_EQ(Moss::ReadFileLimited(link, 100, read, Moss::Links::kRefuse),
              Moss::ReadFileResult::kFailed)
        << name;
  }
  std::vector<uint8_t> read;
  ASSERT_EQ(Moss::ReadFileLimited(folder / "state.bin", 100, read), Moss::ReadFileResult::kRead);
  EXPECT_EQ(std::string(read.begin(), read.end()), "precious");
  EXPECT_FALSE(fs::exists(folder / "real/nothing.bin"));
  EXPECT_FALSE(fs::exists(folder / "state.bin.tmp"));
}

TEST(AtomicFile, AFolderThatIsNotThereFailsWithoutCreatingAnything) {
  const fs::path file = MossTest::ScratchDir() / "no-such-folder" / "state.bin";
  EXPECT_FALSE(Moss::WriteFileAtomically(file, std::vector<uint8_t>{1}));
  EXPECT_FALSE(fs::exists(file.parent_path()));
}

}  // namespace

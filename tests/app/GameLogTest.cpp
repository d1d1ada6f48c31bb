/*
 * Checks the log file through what ends up on disk: the header that starts it anew, single lines
 * and notes, the fixed path, use from two threads, and targets it must not write to. Write needs
 * the log to be open, while Line and Note also work on a closed one. The fixture gives each test
 * its own folder and a log whose path is already set.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "app/frame/GameLog.h"
#include "tests/TestPaths.h"

namespace MossTest {
namespace {

// A missing file reads as empty text, so tests that care whether it exists ask the file system
// instead.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class GameLogTest : public testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so tests never find each other's log.
    folder = ScratchDir() / testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder);
    log.SetPath("log.txt", folder);
  }
  std::filesystem::path folder;
  Moss::GameLog log;
};

TEST_F(GameLogTest, HeaderStartsEachRunAfresh) {
  log.WriteHeader();
  log.Write("first run\n");
  log.Close();
  log.WriteHeader();
  log.Write("second run\n");
  log.Close();
  const std::string text = ReadFile(folder / "log.txt");
  EXPECT_EQ(text.rfind("Compile date: Apr 16 2007\nCurrent date: ", 0), 0u);
  EXPECT_EQ(text.find("first run"), std::string::npos);
  // 14 is the length of "Current date: ". The date itself takes 10 characters with dashes at
  // positions 4 and 7, and the comparison from position 10 covers the whole rest of the file.
  const auto date = text.find("Current date: ") + 14;
  EXPECT_EQ(text.substr(date + 4, 1), "-");
  EXPECT_EQ(text.substr(date + 7, 1), "-");
  EXPECT_EQ(text.substr(date + 10), "\n\n\nsecond run\n");
}

TEST_F(GameLogTest, LineLeavesTheLogAsItFoundIt) {
  log.Line("closed\n");
  EXPECT_FALSE(log.IsOpen());
  log.Open();
  log.Line("open\n");
  EXPECT_TRUE(log.IsOpen());
  log.Close();
  EXPECT_EQ(ReadFile(folder / "log.txt"), "closed\nopen\n");
}

TEST_F(GameLogTest, WriteWhileClosedCreatesNothing) {
  log.Write("lost\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "log.txt"));
}

TEST_F(GameLogTest, PathIsResolvedOnceWhateverTheCurrentFolderBecomes) {
  const auto before = std::filesystem::current_path();
  log.WriteHeader();
  log.Close();
  std::filesystem::current_path(ScratchDir());
  log.Line("later\n");
  // The current folder belongs to the whole process, so it is put back before the checks and for
  // the tests that follow.
  std::filesystem::current_path(before);
  EXPECT_NE(ReadFile(folder / "log.txt").find("later\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(ScratchDir() / "log.txt"));
}

TEST_F(GameLogTest, UnwritableFolderIsSkippedQuietly) {
  // The folder "missing" is never created here, so the file can't be opened; the calls must simply
  // return.
  log.SetPath(folder / "missing" / "log.txt", {});
  log.WriteHeader();
  log.Line("nowhere\n");
  EXPECT_FALSE(log.IsOpen());
}

TEST_F(GameLogTest, TwoThreadsNeverCloseTheFileUnderEachOther) {
  log.WriteHeader();
  log.Close();
  constexpr int kLines = 500;
  std::thread loader([&] {
    for (int i = 0; i < kLines; ++i) log.Line("loader line\n");
  });
  for (int i = 0; i < kLines; ++i) {
    // Three separate calls give the other thread room to come in between. If its Line closed the
    // file there, Write would drop this line and the count below would fall short.
    log.Open();
    log.Write("main line\n");
    log.Close();
  }
  // The loader must have finished before the file is read, or its last lines could be absent.
  loader.join();
  const std::string text = ReadFile(folder / "log.txt");
  size_t loaderLines = 0, mainLines = 0;
  for (size_t at = 0; (at = text.find("loader line\n", at)) != std::string::npos; ++at)
    ++loaderLines;
  // The search includes the line feed, so a line broken up by the other thread isn't counted.
  for (size_t at = 0; (at = text.find("main line\n", at)) != std::string::npos; ++at) ++mainLines;
  EXPECT_EQ(loaderLines, static_cast<size_t>(kLines));
  EXPECT_EQ(mainLines, static_cast<size_t>(kLines));
}

// The checks' lines reach the log: those from before the header wait for it and follow it, each
// gets its line feed, and however many there are, the log stays within its allowance.
TEST_F(GameLogTest, NotesFollowTheHeaderAndAFloodIsCut) {
  log.Note("data folder: before the header");
  log.WriteHeader();
  log.Close();
  log.Note("saved.bin: after it");
  const std::string flood(300, 'x');
  // Each note takes 310 bytes with its line feed, about 310,000 in all.
  for (int i = 0; i < 1000; ++i) log.Note("picture: " + flood);
  log.Note(std::string(5000, 'y'));
  const std::string text = ReadFile(folder / "log.txt");
  const size_t body = text.find("\n\n\n") + 3;
  const std::string first = "data folder: before the header\nsaved.bin: after it\npicture: x";
  EXPECT_EQ(text.substr(body, first.size()), first);
  // The extra 100 bytes leave room for the closing message that says the rest are left out.
  EXPECT_LE(text.size(), body + Moss::GameLog::kMaxNoteBytes + 100);
  EXPECT_EQ(text.find("yyy"), std::string::npos);
  EXPECT_NE(text.find("the rest are left out\n"), std::string::npos);
  EXPECT_EQ(text.find("left out"), text.rfind("left out")) << "said once";
}

// A link planted at the log's name is never followed: the file it points to stays as it was.
TEST_F(GameLogTest, ALinkAtTheLogsNameIsNeverWrittenThrough) {
  const std::filesystem::path victim = folder / "victim.txt";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // log is tried.
  std::ofstream(victim) << "precious";
  std::filesystem::create_symlink(victim, folder / "log.txt");
  log.WriteHeader();
  log.Line("a line\n");
  log.Note("saved.bin: a note");
  log.Close();
  // The link must also still be there: the log may neither write through it nor put a file in its
  // place.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "log.txt"));
  EXPECT_EQ(ReadFile(victim), "precious");
}

}  // namespace
}  // namespace MossTest

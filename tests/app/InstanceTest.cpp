// The single-instance guard, and the real executable started headless: a second copy, a
// termination signal, a bad parameter.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/frame/DataFolder.h"
#include "app/frame/InstanceLock.h"
#include "tests/TestPaths.h"

extern char** environ;

namespace MossTest {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(InstanceLock, SecondHolderIsRefusedAndTheFirstIsNotified) {
  const auto folder = ScratchDir() / "lock";
  Moss::InstanceLock first, second;
  ASSERT_EQ(first.Acquire(folder, "Brindlemoss"), Moss::InstanceLock::Outcome::Acquired);
  EXPECT_EQ(first.LockPath().filename(), "BrindlemossMutex.lock");
  EXPECT_FALSE(first.TakeNotification());
  EXPECT_EQ(second.Acquire(folder, "Brindlemoss"), Moss::InstanceLock::Outcome::AlreadyRunning);
  EXPECT_TRUE(first.TakeNotification());
  EXPECT_FALSE(first.TakeNotification());  // one notice per start
  first.Release();
  EXPECT_EQ(second.Acquire(folder, "Brindlemoss"), Moss::InstanceLock::Outcome::Acquired);
}

// A dangling link planted at the lock file's name never makes a file where it points.
TEST(InstanceLock, ALinkAtTheLockFileIsNeverFollowed) {
  const auto folder = ScratchDir() / "lock-link";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::create_symlink(folder / "elsewhere", folder / "BrindlemossMutex.lock");
  Moss::InstanceLock lock;
  EXPECT_EQ(lock.Acquire(folder, "Brindlemoss"), Moss::InstanceLock::Outcome::Failed);
  EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "BrindlemossMutex.lock"));
}

// Starts the game headless with the test's own data folder.
pid_t StartGame(std::vector<std::string> arguments = {}) {
  // Recordings and reports named in the current folder stay in the test's own.
  std::filesystem::current_path(ScratchDir());
  const std::string program = (GameDir() / "brindlemoss").string();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

int WaitForExit(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1000;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Waits (a bounded number of short polls) until the running game has reached its main loop.
bool WaitForMainLoop(const std::filesystem::path& log) {
  for (int i = 0; i < 1000; ++i) {
    if (ReadFile(log).find(" domainloop\n") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

std::filesystem::path DataFolder() { return Moss::FindDataFolder().Path; }

TEST(GameExecutable, SecondCopyHandsOverToTheFirstAndEndsWithoutAFailure) {
  Moss::InstanceLock running;
  ASSERT_EQ(running.Acquire(DataFolder(), "Brindlemoss"), Moss::InstanceLock::Outcome::Acquired);
  const pid_t second = StartGame();
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitForExit(second), 0);
  EXPECT_TRUE(running.TakeNotification());
  // It handed over before touching anything: no log of its own.
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / "log.txt"));
}

TEST(GameExecutable, TerminationSignalShutsTheGameDownInOrder) {
  for (int signal : {SIGTERM, SIGINT}) {
    std::filesystem::remove(DataFolder() / "log.txt");
    const pid_t game = StartGame();
    ASSERT_GT(game, 0);
    ASSERT_TRUE(WaitForMainLoop(DataFolder() / "log.txt"));
    kill(game, signal);
    EXPECT_EQ(WaitForExit(game), 0) << signal;
    const std::string log = ReadFile(DataFolder() / "log.txt");
    EXPECT_NE(log.find("gameapp::inithook\n"), std::string::npos);
    // The lock went with the process: another copy may start now.
    Moss::InstanceLock next;
    EXPECT_EQ(next.Acquire(DataFolder(), "Brindlemoss"), Moss::InstanceLock::Outcome::Acquired);
  }
}

TEST(GameExecutable, InvalidParameterEndsWithAFailure) {
  const pid_t game = StartGame({"-nonsense"});
  ASSERT_GT(game, 0);
  EXPECT_EQ(WaitForExit(game), 1);
  // Read before the single-instance check: a running copy does not hide the mistake.
  Moss::InstanceLock running;
  ASSERT_EQ(running.Acquire(DataFolder(), "Brindlemoss"), Moss::InstanceLock::Outcome::Acquired);
  const pid_t second = StartGame({"-nonsense"});
  EXPECT_EQ(WaitForExit(second), 1);
  EXPECT_FALSE(running.TakeNotification());
}

// Waits (a bounded number of short polls) until the log holds the line.
bool WaitForLogLine(const std::string& line) {
  for (int i = 0; i < 3000; ++i) {
    if (ReadFile(DataFolder() / "log.txt").find(line) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(GameExecutable, AScreensaverRunsBesideARunningCopy) {
  Moss::InstanceLock running;
  ASSERT_EQ(running.Acquire(DataFolder(), "Brindlemoss"), Moss::InstanceLock::Outcome::Acquired);
  std::filesystem::remove(DataFolder() / "log.txt");
  const pid_t saver = StartGame({"-screensaver"});
  ASSERT_GT(saver, 0);
  ASSERT_TRUE(WaitForMainLoop(DataFolder() / "log.txt"));
  kill(saver, SIGTERM);
  EXPECT_EQ(WaitForExit(saver), 0);
  EXPECT_FALSE(running.TakeNotification()) << "the saver did not hand over to the game";
}

// A session recorded from start-up past loading, ended by the desktop, then played back over the
// watcher's own players: the playback ends by itself where the recording ended, writes the same
// players as the recorded run did beside the watcher's, and leaves the watcher's "saved.bin" as it
// was, byte for byte.
TEST(GameExecutable, ARecordedSessionPlaysBackToTheSameEndAndKeepsTheWatchersPlayers) {
  const std::string demo = (ScratchDir() / "session.dmo").string();
  std::filesystem::remove(DataFolder() / "log.txt");
  std::filesystem::remove(DataFolder() / "saved.bin");
  const pid_t recording = StartGame({"-record", "-demofile=" + demo});
  ASSERT_GT(recording, 0);
  ASSERT_TRUE(WaitForLogLine(" creating mainmenu\n"));
  kill(recording, SIGTERM);
  ASSERT_EQ(WaitForExit(recording), 0);
  const std::string written = ReadFile(DataFolder() / "saved.bin");
  ASSERT_FALSE(written.empty());
  ASSERT_TRUE(std::filesystem::exists(demo));

  std::filesystem::copy_file(SourceDir() / "tests/frontend/replays/first-level.saved.bin",
                             DataFolder() / "saved.bin",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string watchers = ReadFile(DataFolder() / "saved.bin");
  ASSERT_NE(watchers, written);
  std::filesystem::remove(DataFolder() / "playback.saved.bin");
  const pid_t playback = StartGame({"-play", "-demofile=" + demo});
  ASSERT_GT(playback, 0);
  EXPECT_EQ(WaitForExit(playback), 0);
  EXPECT_EQ(ReadFile(DataFolder() / "playback.saved.bin"), written);
  EXPECT_EQ(ReadFile(DataFolder() / "saved.bin"), watchers);
}

TEST(GameExecutable, ADemoFileThatCannotBePlayedEndsWithAFailure) {
  const std::filesystem::path bad = ScratchDir() / "bad.dmo";
  std::ofstream(bad) << "not a recording";
  for (const std::string& file : {(ScratchDir() / "missing.dmo").string(), bad.string()}) {
    const pid_t game = StartGame({"-play", "-demofile=" + file});
    ASSERT_GT(game, 0);
    EXPECT_EQ(WaitForExit(game), 1) << file;
  }
}

TEST(GameExecutable, CrashWritesItsReportIntoTheDataFolder) {
  std::filesystem::remove(DataFolder() / "crash.txt");
  const pid_t game = StartGame({"-crash"});
  ASSERT_GT(game, 0);
  EXPECT_EQ(WaitForExit(game), 1);
  const std::string report = ReadFile(DataFolder() / "crash.txt");
  EXPECT_EQ(report.rfind("Product: Brindlemoss\r\nVersion: 1.02\r\n", 0), 0u) << report;
  EXPECT_NE(report.find("Backtrace:"), std::string::npos);
  EXPECT_NE(report.find("ReportCrash"), std::string::npos) << "the frames are named";
}

// A fault while recording: the report is written, the recording so far too, and the fault ends
// the program as a fault.
TEST(GameExecutable, AFaultWritesTheReportAndTheRunningRecording) {
  const std::string demo = (ScratchDir() / "faulted.dmo").string();
  std::filesystem::remove(demo);
  std::filesystem::remove(DataFolder() / "crash.txt");
  std::filesystem::remove(DataFolder() / "log.txt");
  const pid_t game = StartGame({"-record", "-demofile=" + demo});
  ASSERT_GT(game, 0);
  ASSERT_TRUE(WaitForMainLoop(DataFolder() / "log.txt"));
  kill(game, SIGSEGV);
  // Ended by the fault (or, in a sanitizer build, by the sanitizer's report of it).
  EXPECT_NE(WaitForExit(game), 0);
  const std::string report = ReadFile(DataFolder() / "crash.txt");
  EXPECT_NE(report.find("Reason: segmentation fault (SIGSEGV)"), std::string::npos) << report;
  EXPECT_TRUE(std::filesystem::exists(demo));
  // Another copy may start: the lock went with the process.
  Moss::InstanceLock next;
  EXPECT_EQ(next.Acquire(DataFolder(), "Brindlemoss"), Moss::InstanceLock::Outcome::Acquired);
}

}  // namespace
}  // namespace MossTest

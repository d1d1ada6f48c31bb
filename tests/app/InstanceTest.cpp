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

// Starts the game headless with the test's own data folder.
pid_t StartGame(std::vector<std::string> arguments = {}) {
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

TEST(GameExecutable, SecondCopyExitsWithAFailureAndNotifiesTheFirst) {
  Moss::InstanceLock running;
  ASSERT_EQ(running.Acquire(DataFolder(), "Brindlemoss"), Moss::InstanceLock::Outcome::Acquired);
  const pid_t second = StartGame();
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitForExit(second), 1);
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
}

}  // namespace
}  // namespace MossTest

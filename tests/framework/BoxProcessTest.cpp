// A box shown in a process of its own: its answer comes back, giving up ends it, and a game that
// is killed takes it along.
#include "framework/BoxProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

// What the system's box does: forks a process that shows the box (here it only waits, for a
// minute at most) and waits for it. The answer is its exit code; -1 when it did not exit.
struct StandInBox {
  int operator()() {
    const pid_t child = fork();
    if (child == 0) {
      if (reportTo >= 0) {
        const pid_t self = getpid();
        (void)!write(reportTo, &self, sizeof self);
      }
      if (exitCode >= 0) _exit(exitCode);
      alarm(60);
      pause();
      _exit(0);
    }
    forked = true;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    endedBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int exitCode = -1;  // -1: waits until ended
  int reportTo = -1;  // a pipe the box's process writes its pid to
  std::atomic<bool> forked{false};
  int endedBy = 0;
};

TEST(BoxProcess, TheAnswerComesBackAndGivingUpEndsTheBox) {
  StandInBox answers;
  answers.exitCode = 6;
  EXPECT_EQ(Moss::RunInBoxProcess(std::ref(answers), [] { return false; }), 6);
  EXPECT_EQ(Moss::RunInBoxProcess([] { return 2; }, {}), 2) << "a box without a process of its own";

  StandInBox waits;
  EXPECT_EQ(Moss::RunInBoxProcess(std::ref(waits), [&] { return waits.forked.load(); }), -1);
  EXPECT_EQ(waits.endedBy, SIGKILL);

  bool shown = false;
  EXPECT_EQ(Moss::RunInBoxProcess([&] { return shown = true, 1; }, [] { return true; }), -1);
  EXPECT_FALSE(shown) << "nothing is shown once the game is ending";
}

TEST(BoxProcess, AKilledGameLeavesNoBoxBehind) {
  // The box's process is orphaned when the game dies: as a subreaper this test inherits it and
  // sees how it ended.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t game = fork();
  if (game == 0) {
    StandInBox box;
    box.reportTo = report[1];
    Moss::RunInBoxProcess(std::ref(box), [] { return false; });
    _exit(0);
  }
  pid_t boxProcess = 0;
  ASSERT_EQ(read(report[0], &boxProcess, sizeof boxProcess), sizeof boxProcess);
  kill(game, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  ASSERT_EQ(waitpid(boxProcess, &status, 0), boxProcess);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL) << "killed with the game, not left to its own alarm";
  prctl(PR_SET_CHILD_SUBREAPER, 0);
  close(report[0]);
  close(report[1]);
}

}  // namespace

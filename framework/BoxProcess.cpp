#include "framework/BoxProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace Moss {
namespace {

// How often the wait looks at giveUp when nothing else wakes it.
constexpr int kWatchMs = 100;

// Set only on the thread that shows a box: a process forked from it is one of the box's.
thread_local int tBoxPidPipe = -1;
thread_local pid_t tBoxParent = 0;

// Runs in every child forked by this program, first thing. Only the box thread's children act.
void BoxChildStarts() {
  if (tBoxPidPipe < 0) return;
  // Dies with the thread that forked it, that is with the game; a game already gone means the
  // child is not wanted at all.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != tBoxParent) _exit(1);
  const pid_t self = getpid();
  if (write(tBoxPidPipe, &self, sizeof self) != sizeof self) _exit(1);
}

void WatchForks() {
  static std::once_flag once;
  std::call_once(once, [] { pthread_atfork(nullptr, nullptr, &BoxChildStarts); });
}

}  // namespace

int RunInBoxProcess(const std::function<int()>& show, const std::function<bool()>& giveUp) {
  if (giveUp && giveUp()) return -1;
  WatchForks();
  int pids[2], done[2];
  if (pipe2(pids, O_CLOEXEC | O_NONBLOCK) != 0) return show();
  if (pipe2(done, O_CLOEXEC | O_NONBLOCK) != 0) {
    close(pids[0]);
    close(pids[1]);
    return show();
  }
  std::atomic<int> answer{-1};
  const pid_t parent = getpid();
  std::thread box([&] {
    tBoxPidPipe = pids[1];
    tBoxParent = parent;
    answer = show();
    tBoxPidPipe = -1;
    const char end = 1;
    (void)!write(done[1], &end, 1);
  });

  std::vector<pid_t> children;
  bool ended = false, givenUp = false;
  while (!ended) {
    pollfd watched[2] = {{pids[0], POLLIN, 0}, {done[0], POLLIN, 0}};
    poll(watched, 2, kWatchMs);
    pid_t pid = 0;
    while (read(pids[0], &pid, sizeof pid) == sizeof pid) children.push_back(pid);
    char end = 0;
    ended = read(done[0], &end, 1) == 1;
    if (!ended && !givenUp && !children.empty() && giveUp && giveUp()) {
      // The box's own wait sees its process end and returns: the box thread ends too.
      givenUp = true;
      for (pid_t child : children) kill(child, SIGKILL);
    }
  }
  box.join();
  for (int fd : {pids[0], pids[1], done[0], done[1]}) close(fd);
  return givenUp ? -1 : answer.load();
}

}  // namespace Moss

#include "framework/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <iterator>
#include <vector>

namespace Moss {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 64;

// A signal handler has no other way to reach the application: the one reporter of the process.
std::atomic<CrashReportSource*> gSource{nullptr};
std::atomic<bool> gReporting{false};
std::vector<char> gAlternateStack;

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "segmentation fault (SIGSEGV)";
    case SIGBUS: return "bus error (SIGBUS)";
    case SIGFPE: return "arithmetic fault (SIGFPE)";
    case SIGILL: return "illegal instruction (SIGILL)";
    case SIGABRT: return "abort (SIGABRT)";
    default: return "fatal signal";
  }
}

void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// The report is written from the failing thread while the program is already broken: this is not
// async-signal-safe, and a second fault while reporting ends the program at once.
struct sigaction gEarlier[std::size(kFatalSignals)];

void PutEarlierHandlersBack() {
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
    sigaction(kFatalSignals[i], &gEarlier[i], nullptr);
  }
}

// The report is written from the failing thread while the program is already broken: this is not
// async-signal-safe, and a second fault while reporting ends the program at once. Afterwards the
// handling in force before (the system's, or a sanitizer's) takes the fault as if we were not here.
void OnFatalSignal(int signal, siginfo_t* info, void*) {
  if (gReporting.exchange(true)) ::_exit(128 + signal);
  if (CrashReportSource* source = gSource.load()) WriteCrashReport(*source, SignalName(signal));
  PutEarlierHandlersBack();
  // A fault returns to the faulting instruction, which faults again; a sent signal is sent again.
  if (info == nullptr || info->si_code <= 0) std::raise(signal);
}

}  // namespace

void InstallCrashReporter(CrashReportSource* source) {
  CrashReportSource* const before = gSource.exchange(source);
  if (!source) {
    if (before) PutEarlierHandlersBack();
    return;
  }
  if (before) return;  // the handlers are in place already
  // A stack of its own, so a stack overflow can still be reported.
  if (gAlternateStack.empty()) {
    gAlternateStack.resize(64 * 1024);
    stack_t stack{};
    stack.ss_sp = gAlternateStack.data();
    stack.ss_size = gAlternateStack.size();
    sigaltstack(&stack, nullptr);
    // The first backtrace loads what it needs; better now than inside a crash.
    void* frames[1];
    backtrace(frames, 1);
  }
  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_ONSTACK | SA_SIGINFO;
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
    sigaction(kFatalSignals[i], &action, &gEarlier[i]);
  }
}

std::filesystem::path WriteCrashReport(CrashReportSource& source, const std::string& reason) {
  source.BeforeCrashReport();
  const std::filesystem::path path = source.CrashReportPath();
  // Non-blocking, so a FIFO left under the report's name cannot hold the crashing game forever;
  // never through a link, so one planted there cannot make the crash empty the file it points to.
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
  if (fd < 0) return {};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return {};
  }
  WriteAll(fd, source.CrashReportText(reason));
  WriteAll(fd, "\r\nBacktrace:\r\n");
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  backtrace_symbols_fd(frames, count, fd);
  ::fsync(fd);
  ::close(fd);
  return path;
}

}  // namespace Moss

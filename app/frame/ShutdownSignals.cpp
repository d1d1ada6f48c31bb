/*
 * Both signals set one flag that the program polls; the handler does nothing else, as little is
 * allowed inside one.
 */
#include "app/frame/ShutdownSignals.h"

#include <csignal>

namespace Moss {
namespace {

volatile std::sig_atomic_t gSignalled = 0;

void OnSignal(int) { gSignalled = 1; }

}  // namespace

void InstallShutdownSignals() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // System calls interrupted by the signal resume where they can, instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool ShutdownSignalled() { return gSignalled != 0; }

void ClearShutdownSignal() { gSignalled = 0; }

}  // namespace Moss

/*
 * Hands each diagnostic line to the installed sink, or else to stderr in debug runs, with one
 * mutex guarding both use and replacement.
 */
#include "framework/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace Moss {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& Sink() {
  static LogSink sink;
  return sink;
}

}  // namespace

LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(SinkMutex());
  LogSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

// The sink runs with the mutex held, so it must not log or replace the sink itself.
void LogLine(std::string_view line) {
  std::lock_guard lock(SinkMutex());
  if (Sink()) {
    Sink()(line);
  } else if (std::getenv("BRINDLEMOSS_DEBUG")) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
}

}  // namespace Moss

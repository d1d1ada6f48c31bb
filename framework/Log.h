#pragma once
#include <functional>
#include <string_view>

namespace Moss {

// The framework's diagnostics (a picture that would not load, an audio device that would not open)
// go through one sink. The application points it at its log; until then lines go to stderr when
// BRINDLEMOSS_DEBUG is set, and nowhere otherwise. Safe to call from any thread.
using LogSink = std::function<void(std::string_view line)>;

// Returns the sink it replaces, so that whoever installs one can hand lines on to it and put it
// back afterwards.
LogSink SetLogSink(LogSink sink);
void LogLine(std::string_view line);

}  // namespace Moss

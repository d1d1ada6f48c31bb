/*
 * Passes developer text to stderr, or drops it, depending on the environment.
 */
#include "app/frame/DebugOutput.h"

#include <cstdio>
#include <cstdlib>

namespace Moss {

void DebugOutput(std::string_view text) {
  // Looked up once, at the first call; changing the variable later has no effect.
  static const bool enabled = std::getenv("BRINDLEMOSS_DEBUG") != nullptr;
  if (!enabled) return;
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace Moss

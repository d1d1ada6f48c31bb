#pragma once
#include <string_view>

namespace Moss {

// Diagnostics for the developer (statistics, thread timings, the data folder): stderr when
// BRINDLEMOSS_DEBUG is set, nowhere otherwise. Never into "log.txt".
void DebugOutput(std::string_view text);

}  // namespace Moss

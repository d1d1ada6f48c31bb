#pragma once

namespace Moss {

// SIGINT and SIGTERM (Ctrl+C, the desktop ending the session, kill) end the game the way closing
// the window does: the handler only raises a flag, and the frame clock begins the shut-down on the
// main thread, so progress and settings are written as usual.
void InstallShutdownSignals();
bool ShutdownSignalled();
void ClearShutdownSignal();  // for tests

}  // namespace Moss

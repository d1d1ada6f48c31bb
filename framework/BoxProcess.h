#pragma once
#include <functional>

namespace Moss {

// Runs `show`, which puts up a box in a process of its own (the system's message boxes fork one)
// and waits for its answer, while the calling thread watches `giveUp`:
// - every process `show` forks dies with the game, so a game that is killed leaves no box behind;
// - once giveUp() holds (the game was asked to end), the box's processes are ended and -1 comes
//   back instead of an answer. A box that made no process of its own can only be waited for.
// giveUp() is checked before anything is shown, and then a few times a second.
int RunInBoxProcess(const std::function<int()>& show, const std::function<bool()>& giveUp);

}  // namespace Moss

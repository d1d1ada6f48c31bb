#pragma once

namespace Moss::LevelLimits {

// What any level may hold, as the level files give it and as a saved level brings it back. The
// game converts positions to whole pixels, so a value far off the window is damage that would
// overflow; everything is checked against these before it reaches a brick.

// Positions in window pixels: the 800 x 600 window and a margin around it.
constexpr float kLeft = -64, kTop = -64, kRight = 864, kBottom = 664;
// A path speed in pixels per update; signals start bricks at 8 at most.
constexpr float kMaxPathSpeed = 16;
// Signals a brick passes on (0 nothing ... 16 a delayed destruction).
constexpr int kLastSignal = 16;

inline bool OnWindow(float x, float y) {
  return x >= kLeft && x <= kRight && y >= kTop && y <= kBottom;
}
inline bool PathSpeedAllowed(float speed) { return speed >= 0 && speed <= kMaxPathSpeed; }
inline bool SignalAllowed(int signal) { return signal >= 0 && signal <= kLastSignal; }

}  // namespace Moss::LevelLimits

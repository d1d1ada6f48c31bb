#pragma once
#include <cstdint>

namespace Moss {

// One window event as the application queues it until the main loop reaches it: the kinds the game
// window reports, with the few values each carries.
enum class AppMessageKind : uint8_t {
  Activate,  // Flag: the game became the active application (true) or lost it
  Move,      // X, Y: the window's new position
  Size,      // Flag: minimised (true) or restored
  Close,     // the window is asked to close (close button, Alt+F4, the desktop)
  KeyDown,   // Key: Windows-style virtual-key code
  KeyUp,
  SysKeyDown,  // a key pressed with Alt held
  SysKeyUp,
  Char,        // Key: the typed 8-bit character
  Timer,       // the 10 ms window timer
  MouseMove,   // X, Y in frame coordinates
  ButtonDown,  // X, Y, Button (1 left, 2 right, 3 middle), Clicks (1, or 2 for a double click)
  ButtonUp,    // X, Y, Button
  MouseWheel,  // Delta: wheel steps, + away from the player
  Notify,      // a second copy of the game was started
  EndSession,  // the desktop session ends, or a termination signal arrived
};

struct AppMessage {
  AppMessageKind Kind = AppMessageKind::Timer;
  int X = 0;
  int Y = 0;
  int Key = 0;
  int Button = 0;
  int Clicks = 1;
  int Delta = 0;
  bool Flag = false;
};

}  // namespace Moss

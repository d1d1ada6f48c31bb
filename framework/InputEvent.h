#pragma once

namespace Moss {

// One input or window event as the display delivers it, free of any platform type, so the
// application can queue, record and replay it. Positions are in frame coordinates (0 .. 799,
// 0 .. 599 for the game's frame) whatever the window's size or scaling; captured drags may report
// positions outside the frame.
enum class InputEventKind {
  MouseMove,    // x, y
  MouseDown,    // x, y, clicks: 1 left, 2 left double, -1 right, -2 right double, 3 middle
  MouseUp,      // x, y, clicks: 1 left, -1 right, 3 middle
  MouseWheel,   // wheelDelta: 120 per notch, positive away from the player
  MouseEnter,   // the pointer came over the frame
  MouseLeave,   // the pointer left the window
  KeyDown,      // key (virtual-key code), system (Alt held, or F10)
  KeyUp,        // key, system
  KeyChar,      // character: an 8-bit character; Escape, Return and Backspace as 27, 13 and 8
  FocusGained,  // the window became the active one
  FocusLost,
  Minimised,
  Restored,
  Moved,         // x, y: the window's new position on the desktop
  CloseRequest,  // the player closed the window (or the session ends)
};

struct InputEvent {
  InputEventKind kind = InputEventKind::MouseMove;
  int x = 0;
  int y = 0;
  int clicks = 0;
  int wheelDelta = 0;
  int key = 0;
  int character = 0;
  bool system = false;
};

}  // namespace Moss

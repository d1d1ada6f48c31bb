/*
 * Turns SDL events into the game's own InputEvent records, with keys given as Windows virtual-key
 * codes. TranslateSdlEvent is the way in: it picks a helper by event type, and one SDL event may
 * append no record, one, or several. Nothing is remembered between calls and the output vector is
 * only appended to, so the caller clears it when it wants one event's records alone. Mouse
 * positions leave here in window coordinates; the display maps them to frame pixels afterwards.
 */
#include "framework/SdlInput.h"

#include "framework/TextEncoding.h"
#include "framework/VirtualKeys.h"

namespace Moss {
namespace {

struct ScancodeKey {
  SDL_Scancode scancode;
  int key;
};

// Keys whose code is not a simple run (letters, digits, F-keys and the keypad digits are computed).
constexpr ScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_CLEAR, VK_CLEAR},
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_RETURN2, VK_RETURN},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_LGUI, VK_LWIN},
    {SDL_SCANCODE_RGUI, VK_RWIN},
    {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
};

InputEvent MouseRecord(InputEventKind kind, int x, int y, int clicks) {
  InputEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.clicks = clicks;
  return e;
}

// Left and right buttons report double clicks (every second click of a run counts as one, as a
// quick triple click gives down, double, down); the middle button never does.
int ClicksForButton(uint8_t button, uint8_t sdlClicks, bool down) {
  // A release is never a double: the press that completes a double left click carries 2, but its
  // release carries 1.
  const bool isDouble = down && sdlClicks >= 2 && sdlClicks % 2 == 0;
  // The value names the button as well as the count: 1 or 2 for left, -1 or -2 for right, 3 for
  // middle. Zero marks a button the game has no record for, and the caller drops it.
  switch (button) {
    case SDL_BUTTON_LEFT: return isDouble ? 2 : 1;
    case SDL_BUTTON_RIGHT: return isDouble ? -2 : -1;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

void TranslateKey(const SDL_KeyboardEvent& key, bool down, std::vector<InputEvent>& out) {
  const int code = VirtualKeyFromScancode(key.keysym.scancode);
  // A key without a code is dropped here on press and release alike, so the game gets no unmatched
  // half.
  if (code == 0) return;
  const bool altHeld = (key.keysym.mod & KMOD_ALT) != 0;
  InputEvent e;
  e.kind = down ? InputEventKind::KeyDown : InputEventKind::KeyUp;
  e.key = code;
  // Follows the Windows split between ordinary and system keys. Alt is also tested by its own
  // code, so it is marked whatever the modifier state says at that moment.
  e.system = altHeld || code == VK_MENU || code == VK_F10;
  out.push_back(e);
  // SDL's text input carries only printable text; the three control characters the game reads as
  // typed characters come from their keys, repeats included.
  if (down && !altHeld && (code == VK_ESCAPE || code == VK_RETURN || code == VK_BACK)) {
    // The character goes out after its KeyDown: Enter gives KeyDown with VK_RETURN, then KeyChar
    // 13. Keypad Enter does the same, since it shares the code.
    InputEvent c;
    c.kind = InputEventKind::KeyChar;
    c.character = code == VK_ESCAPE ? 27 : code == VK_RETURN ? 13 : 8;
    out.push_back(c);
  }
}

void TranslateWindowEvent(const SDL_WindowEvent& window, std::vector<InputEvent>& out) {
  InputEvent e;
  switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: e.kind = InputEventKind::FocusGained; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: e.kind = InputEventKind::FocusLost; break;
    case SDL_WINDOWEVENT_MINIMIZED: e.kind = InputEventKind::Minimised; break;
    case SDL_WINDOWEVENT_RESTORED: e.kind = InputEventKind::Restored; break;
    case SDL_WINDOWEVENT_ENTER: e.kind = InputEventKind::MouseEnter; break;
    case SDL_WINDOWEVENT_LEAVE: e.kind = InputEventKind::MouseLeave; break;
    case SDL_WINDOWEVENT_MOVED:
      e.kind = InputEventKind::Moved;
      // This is the window's new position on the desktop, so the display leaves it unmapped.
      e.x = window.data1;
      e.y = window.data2;
      break;
    // Returning here keeps a record with no kind set from being appended.
    default: return;
  }
  out.push_back(e);
}

}  // namespace

// Scancodes name physical keys, so letters follow the US layout whatever the user's layout is;
// typed text takes the other route, through SDL_TEXTINPUT. Returns 0 for a key with no code.
int VirtualKeyFromScancode(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return 'A' + (scancode - SDL_SCANCODE_A);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return '1' + (scancode - SDL_SCANCODE_1);
  // SDL numbers 0 after 9, while the character codes put '0' before '1', so zero can't join the
  // run above. The keypad has the same order.
  if (scancode == SDL_SCANCODE_0) return '0';
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return VK_F1 + (scancode - SDL_SCANCODE_F1);
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    // Keypad 3 gives VK_NUMPAD0 + 1 + 2, which is VK_NUMPAD3. Num Lock is not looked at.
    return VK_NUMPAD0 + 1 + (scancode - SDL_SCANCODE_KP_1);
  }
  if (scancode == SDL_SCANCODE_KP_0) return VK_NUMPAD0;
  for (const ScancodeKey& entry : kScancodeKeys) {
    if (entry.scancode == scancode) return entry.key;
  }
  return 0;
}

void AppendTypedCharacters(const char* utf8, std::vector<InputEvent>& out) {
  for (char ch : Latin1FromUtf8(utf8)) {
    InputEvent e;
    e.kind = InputEventKind::KeyChar;
    // Plain char may be signed: without the cast, 0xE9 could arrive as -23 instead of 233.
    e.character = static_cast<unsigned char>(ch);
    out.push_back(e);
  }
}

void TranslateSdlEvent(const SDL_Event& event, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      out.push_back(MouseRecord(InputEventKind::MouseMove, event.motion.x, event.motion.y, 0));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const int clicks = ClicksForButton(event.button.button, event.button.clicks, down);
      if (clicks == 0) break;
      out.push_back(MouseRecord(down ? InputEventKind::MouseDown : InputEventKind::MouseUp,
                                event.button.x, event.button.y, clicks));
      break;
    }
    case SDL_MOUSEWHEEL: {
      int notches = event.wheel.y;
      // SDL reports reversed values when the system's scrolling is flipped; negating them restores
      // the usual sense.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      // A purely sideways scroll has no vertical part and gives no record.
      if (notches == 0) break;
      InputEvent e;
      e.kind = InputEventKind::MouseWheel;
      // Windows counts 120 to a notch, so two notches up give 240 and one down gives -120.
      e.wheelDelta = notches * 120;
      out.push_back(e);
      break;
    }
    case SDL_KEYDOWN: TranslateKey(event.key, true, out); break;
    case SDL_KEYUP: TranslateKey(event.key, false, out); break;
    case SDL_TEXTINPUT: AppendTypedCharacters(event.text.text, out); break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(event.window, out); break;
    // Closing the one window makes SDL post SDL_QUIT as well; that one record stands for both, and
    // for the session ending.
    case SDL_QUIT: {
      InputEvent e;
      e.kind = InputEventKind::CloseRequest;
      out.push_back(e);
      break;
    }
    default: break;
  }
}

}  // namespace Moss

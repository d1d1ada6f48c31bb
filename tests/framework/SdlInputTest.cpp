/*
 * Checks how SDL events turn into Moss input records and how SDL scancodes turn into virtual key
 * codes, along with the conversion between 8-bit text and UTF-8. Most tests fill in an SDL_Event
 * by hand, run it through the translator and compare the records that come out, so no window or
 * event queue takes part. An empty result is a real answer here: it means the event has nothing to
 * report.
 */
#include "framework/SdlInput.h"

#include <gtest/gtest.h>

#include "framework/TextEncoding.h"
#include "framework/VirtualKeys.h"

namespace {

using Moss::InputEvent;
using Moss::InputEventKind;

// Several scancodes may share one virtual key: both shifts give VK_SHIFT, and Return and the
// keypad Enter both give VK_RETURN, so the mapping can't be turned round. The last row expects 0,
// the answer for a scancode without a virtual key.
TEST(SdlInputTest, ScancodesMapToVirtualKeys) {
  struct Row {
    SDL_Scancode scancode;
    int key;
  } rows[] = {
      {SDL_SCANCODE_A, 'A'},
      {SDL_SCANCODE_Z, 'Z'},
      {SDL_SCANCODE_0, '0'},
      {SDL_SCANCODE_1, '1'},
      {SDL_SCANCODE_9, '9'},
      {SDL_SCANCODE_F1, Moss::VK_F1},
      {SDL_SCANCODE_F12, Moss::VK_F12},
      {SDL_SCANCODE_KP_0, Moss::VK_NUMPAD0},
      {SDL_SCANCODE_KP_9, Moss::VK_NUMPAD0 + 9},
      {SDL_SCANCODE_LSHIFT, Moss::VK_SHIFT},
      {SDL_SCANCODE_RSHIFT, Moss::VK_SHIFT},
      {SDL_SCANCODE_RCTRL, Moss::VK_CONTROL},
      {SDL_SCANCODE_LALT, Moss::VK_MENU},
      {SDL_SCANCODE_RETURN, Moss::VK_RETURN},
      {SDL_SCANCODE_KP_ENTER, Moss::VK_RETURN},
      {SDL_SCANCODE_ESCAPE, Moss::VK_ESCAPE},
      {SDL_SCANCODE_BACKSPACE, Moss::VK_BACK},
      {SDL_SCANCODE_SPACE, Moss::VK_SPACE},
      {SDL_SCANCODE_LEFT, Moss::VK_LEFT},
      {SDL_SCANCODE_DOWN, Moss::VK_DOWN},
      {SDL_SCANCODE_DELETE, Moss::VK_DELETE},
      {SDL_SCANCODE_PAUSE, Moss::VK_PAUSE},
      {SDL_SCANCODE_SEMICOLON, Moss::VK_OEM_1},
      {SDL_SCANCODE_SLASH, Moss::VK_OEM_2},
      {SDL_SCANCODE_AC_BACK, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Moss::VirtualKeyFromScancode(row.scancode), row.key)
        << SDL_GetScancodeName(row.scancode);
  }
}

// SDL_Event is a union, so type must name a button event for the button fields to mean anything.
// The position is fixed at 12,34, which lets the caller see that it passes through unchanged.
SDL_Event Button(Uint32 type, Uint8 button, Uint8 clicks) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.clicks = clicks;
  e.button.x = 12;
  e.button.y = 34;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Scancode scancode, Uint16 mod = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  return e;
}

// Starts with an empty vector on every call, so the records returned come from this one event.
std::vector<InputEvent> Translate(const SDL_Event& e) {
  std::vector<InputEvent> out;
  Moss::TranslateSdlEvent(e, out);
  return out;
}

// The value of clicks also tells the button: left is positive, right is negative and middle is 3,
// even with an SDL count of 2. SDL keeps counting quick presses, but the record alternates between
// single and double, so left counts 1, 2, 3, 4 give 1, 2, 1, 2. A release is plain 1 or -1 even
// when SDL reports 2.
TEST(SdlInputTest, MouseButtonsGiveClickCounts) {
  struct Case {
    Uint32 type;
    Uint8 button, sdlClicks;
    int clicks;  // 0: no record
  } cases[] = {
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 2},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 1},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 4, 2},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, -1},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, -2},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 2, 3},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, 1},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 2, -1},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 0},
  };
  for (const Case& c : cases) {
    const auto out = Translate(Button(c.type, c.button, c.sdlClicks));
    if (c.clicks == 0) {
      EXPECT_TRUE(out.empty());
      continue;
    }
    // ASSERT ends the test at once, since out[0] below would be invalid on an empty vector.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind,
              c.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::MouseDown : InputEventKind::MouseUp);
    EXPECT_EQ(out[0].clicks, c.clicks) << int(c.button) << " x" << int(c.sdlClicks);
    EXPECT_EQ(out[0].x, 12);
    EXPECT_EQ(out[0].y, 34);
  }
}

// A y of 2 gives 2 * 120 = 240. The flipped direction reverses the sign, and a y of 0 gives no
// record. at(0) throws on an empty vector, so a missing record fails the test instead of reading
// past the end.
TEST(SdlInputTest, WheelNotchesCountOneHundredTwentyEach) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 2;
  EXPECT_EQ(Translate(e).at(0).wheelDelta, 240);
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  EXPECT_EQ(Translate(e).at(0).wheelDelta, -240);
  e.wheel.y = 0;
  EXPECT_TRUE(Translate(e).empty());
}

// Return, Escape and Backspace give a KeyChar record straight after the key record. A letter gives
// none, because typed text arrives separately as SDL_TEXTINPUT. Alt held down, or F10, makes it a
// system key, and Return then loses its character; a release has no character either.
TEST(SdlInputTest, KeysGiveVirtualCodesAndTheThreeControlCharacters) {
  struct Case {
    SDL_Event event;
    int key;
    bool system;
    int character;  // -1: none follows
  } cases[] = {
      {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), Moss::VK_RETURN, false, 13},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), Moss::VK_ESCAPE, false, 27},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE), Moss::VK_BACK, false, 8},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_A), 'A', false, -1},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), Moss::VK_RETURN, true, -1},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_F10), Moss::VK_F10, true, -1},
      {Key(SDL_KEYUP, SDL_SCANCODE_RETURN), Moss::VK_RETURN, false, -1},
  };
  for (const Case& c : cases) {
    const auto out = Translate(c.event);
    ASSERT_EQ(out.size(), c.character < 0 ? 1u : 2u) << c.key;
    EXPECT_EQ(out[0].kind,
              c.event.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp);
    EXPECT_EQ(out[0].key, c.key);
    EXPECT_EQ(out[0].system, c.system) << c.key;
    if (c.character >= 0) {
      EXPECT_EQ(out[1].kind, InputEventKind::KeyChar);
      EXPECT_EQ(out[1].character, c.character);
    }
  }
}

TEST(SdlInputTest, TypedTextBecomesEightBitCharacters) {
  // The bytes c3 a9 decode to 0xE9, which fits in 8 bits; the euro sign and the lone c3 at the end
  // are dropped without disturbing their neighbours. The literal is split before b because b is a
  // hex digit and would otherwise join the \xac escape.
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // "a", e acute, the euro sign (no 8-bit form), "b", then a broken sequence.
  SDL_strlcpy(e.text.text,
              "a\xc3\xa9\xe2\x82\xac"
              "b\xc3",
              sizeof e.text.text);
  std::vector<int> chars;
  for (const InputEvent& r : Translate(e)) {
    EXPECT_EQ(r.kind, InputEventKind::KeyChar);
    chars.push_back(r.character);
  }
  EXPECT_EQ(chars, (std::vector<int>{'a', 0xE9, 'b'}));
}

TEST(SdlInputTest, WindowEventsBecomeTheirRecords) {
  struct Case {
    Uint8 windowEvent;
    InputEventKind kind;
  } cases[] = {
      {SDL_WINDOWEVENT_FOCUS_GAINED, InputEventKind::FocusGained},
      {SDL_WINDOWEVENT_FOCUS_LOST, InputEventKind::FocusLost},
      {SDL_WINDOWEVENT_MINIMIZED, InputEventKind::Minimised},
      {SDL_WINDOWEVENT_RESTORED, InputEventKind::Restored},
      {SDL_WINDOWEVENT_LEAVE, InputEventKind::MouseLeave},
      {SDL_WINDOWEVENT_MOVED, InputEventKind::Moved},
  };
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = c.windowEvent;
    // SDL carries the new position of a moved window in data1 and data2. They are filled in for
    // the other events too, which must still give exactly one record of their own kind.
    e.window.data1 = 64;
    e.window.data2 = 32;
    const auto out = Translate(e);
    ASSERT_EQ(out.size(), 1u) << int(c.windowEvent);
    EXPECT_EQ(out[0].kind, c.kind);
    if (c.kind == InputEventKind::Moved) {
      EXPECT_EQ(out[0].x, 64);
    }
  }
  // Quitting has an event type of its own, not a window event code, so it stands outside the
  // table.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Translate(quit).at(0).kind, InputEventKind::CloseRequest);
}

// A byte above 0x7F grows to two bytes in UTF-8 and must shrink back to one. For 0xE9 the top two
// bits give 0xC0 + 3 = c3 and the low six give 0x80 + 0x29 = a9.
TEST(TextEncodingTest, EightBitTextSurvivesTheRoundTrip) {
  const std::string text = "Zevir's Cave \xe9\xfc\xff";
  EXPECT_EQ(Moss::Latin1FromUtf8(Moss::Utf8FromLatin1(text)), text);
  EXPECT_EQ(Moss::Utf8FromLatin1("\xe9"), "\xc3\xa9");
}

}  // namespace

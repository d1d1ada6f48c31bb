/*
 * Drives buttons, checkboxes, sliders and edit fields with simulated input, then checks their
 * state, their notifications and the pixels they draw. Where input matters, a widget is placed,
 * attached to a WidgetManager and sent mouse or key events through it, so focus and mouse capture
 * take part in the result. The fade tests, and the drawing tests that need no pointer, call Tick
 * or Render on the widget directly. Notifications land as text in one Listener log, so a single
 * comparison checks their kind, order and values. Many steps build on the state the step before
 * left behind, so their order within a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ButtonWidget.h"
#include "framework/Checkbox.h"
#include "framework/EditWidget.h"
#include "framework/ImageFont.h"
#include "framework/MemoryImage.h"
#include "framework/Slider.h"
#include "framework/VirtualKeys.h"
#include "framework/WidgetManager.h"
#include "tests/framework/WidgetTestSupport.h"

namespace {

using Log = std::vector<std::string>;

// One class stands in for all four listener interfaces, so events of different kinds share one
// ordered log.
struct Listener : Moss::ButtonListener,
                  Moss::CheckboxListener,
                  Moss::SliderListener,
                  Moss::EditListener {
  Log log;
  // Empty by default, in which case AllowChar finds no match and accepts whatever is typed.
  std::string refusedChars;
  void OnButtonDown(int id) override { log.push_back("down " + std::to_string(id)); }
  void OnButtonClicked(int id) override { log.push_back("click " + std::to_string(id)); }
  void OnCheckboxToggled(int id, bool ticked) override {
    log.push_back("box " + std::to_string(id) + (ticked ? " on" : " off"));
  }
  void OnSliderMoved(int id, double value) override {
    // std::to_string writes six decimals, so the first four characters cut the value to two: 0.5
    // gives "0.500000" and is logged as "0.50". The rest is dropped, not rounded.
    log.push_back("moved " + std::to_string(id) + " " + std::to_string(value).substr(0, 4));
  }
  void OnSliderGrabbed(int id) override { log.push_back("grabbed " + std::to_string(id)); }
  void OnSliderReleased(int id) override { log.push_back("released " + std::to_string(id)); }
  void OnEditKeyTyped(int, int c) override { log.push_back("typed " + std::to_string(c)); }
  bool AllowChar(int, int c) override {
    return refusedChars.find(static_cast<char>(c)) == std::string::npos;
  }
  // Hands over the log and leaves it empty, so the next comparison sees just the events since this
  // call.
  Log Take() {
    Log taken;
    taken.swap(log);
    return taken;
  }
};

TEST(ButtonWidgetTest, ClicksOnlyWhenReleasedOverItself) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> moves;  // after the press at (15, 15)
    int releaseX, releaseY;
    Log expected;
  } cases[] = {
      {"press and release", {}, 15, 15, {"down 4", "click 4"}},
      {"dragged off and released outside", {{200, 200}}, 200, 200, {"down 4"}},
      {"dragged off and back", {{200, 200}, {20, 12}}, 20, 12, {"down 4", "click 4"}},
  };
  for (const Case& c : cases) {
    Moss::WidgetManager manager;
    Listener listener;
    Moss::ButtonWidget button(4, &listener);
    button.Place(10, 10, 40, 20);
    manager.AttachChild(&button);
    manager.DispatchMouseMove(15, 15);
    manager.DispatchMouseDown(15, 15, 1);
    EXPECT_TRUE(button.IsPressedLook()) << c.name;
    for (auto [x, y] : c.moves) manager.DispatchMouseMove(x, y);
    // The button spans x 10 to 49, so the last pointer x tells whether the pressed look should
    // hold: 200 loses it, 20 gets it back. With no moves the pointer is still at the press.
    EXPECT_EQ(button.IsPressedLook(), c.moves.empty() || c.moves.back().first < 50) << c.name;
    manager.DispatchMouseUp(c.releaseX, c.releaseY, 1);
    EXPECT_FALSE(button.IsPressedLook()) << c.name;
    EXPECT_EQ(listener.Take(), c.expected) << c.name;
  }
}

TEST(ButtonWidgetTest, DisabledRightClickedOrCaptureLostButtonsDoNotAct) {
  Moss::WidgetManager manager;
  Listener listener;
  Moss::ButtonWidget button(1, &listener);
  button.Place(0, 0, 40, 20);
  manager.AttachChild(&button);

  manager.DispatchMouseDown(5, 5, -1);
  manager.DispatchMouseUp(5, 5, -1);
  // The log is emptied after each part; a leftover "down 1" would make the later checks fail.
  EXPECT_TRUE(listener.Take().empty()) << "the right button does not press";

  manager.DispatchMouseDown(5, 5, 1);
  // Losing the capture must cancel the press. The release that follows is over the button, so it
  // would count as a click if the press were still remembered.
  manager.ReleaseMouseCapture();
  manager.DispatchMouseUp(5, 5, 1);
  EXPECT_EQ(listener.Take(), Log{"down 1"}) << "a press cut off by a lost capture never clicks";

  button.SetDisabled(true);
  manager.DispatchMouseDown(5, 5, 1);
  manager.DispatchMouseUp(5, 5, 1);
  EXPECT_TRUE(listener.Take().empty());
}

TEST(ButtonWidgetTest, OpacityFadesByItsStepAndHidesTheButtonAtZero) {
  Moss::ButtonWidget button(1, nullptr);
  button.SetOpacity(10);
  // A step of 4 from 10 gives 6, 2 and then 0: the last step stops at the target instead of
  // passing it to -2, and a further tick changes nothing.
  button.FadeTo(0, 4);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    button.Tick();
    seen.push_back(button.Opacity());
  }
  EXPECT_EQ(seen, (std::vector<int>{6, 2, 0, 0}));
  EXPECT_FALSE(button.IsVisible());

  // The fade to zero hid the button, so it is shown again before fading in. Steps of 100 give 100,
  // 200 and then 255, held at the target.
  button.SetVisible(true);
  button.FadeTo(255, 100);
  for (int i = 0; i < 3; ++i) button.Tick();
  EXPECT_EQ(button.Opacity(), 255);
  EXPECT_TRUE(button.IsVisible());
}

TEST(ButtonWidgetTest, LabelUsesItsPaletteAndShiftsWhileHeld) {
  Moss::WidgetManager manager;
  MossTest::FixedFont font;
  Moss::ButtonWidget button(1, nullptr);
  button.Place(0, 0, 40, 20);
  button.SetLabel("A");  // one 10 x 12 glyph, drawn as a 9 x 12 box
  button.SetLabelFont(&font);
  button.SetLabelOffset(-5, 0);
  button.SetColor(Moss::ButtonWidget::kLabelColor, Moss::Color(10, 0, 0));
  button.SetColor(Moss::ButtonWidget::kLabelOverColor, Moss::Color(20, 0, 0));
  button.SetColor(Moss::ButtonWidget::kLabelPressedColor, Moss::Color(30, 0, 0));
  manager.AttachChild(&button);
  // Puts the pointer off the button, so the first drawing uses the plain label colour and not the
  // one for a pointer over it.
  manager.DispatchMouseMove(100, 100);

  // Each call draws into a new image, so no pixels of an earlier state can satisfy a later check.
  auto draw = [&] {
    Moss::MemoryImage target(40, 20);
    Moss::Graphics g(target);
    button.Render(g);
    return target;
  };
  // Centred: x = (40 - 10) / 2 - 5 = 10, top = (20 - 12) / 2 = 4.
  Moss::MemoryImage normal = draw();
  EXPECT_EQ(normal.GetColor(10, 4), Moss::Color(10, 0, 0));
  EXPECT_EQ(normal.GetPixel(9, 4), 0u);
  manager.DispatchMouseMove(30, 10);
  EXPECT_EQ(draw().GetColor(10, 4), Moss::Color(20, 0, 0));
  manager.DispatchMouseDown(30, 10, 1);
  Moss::MemoryImage held = draw();
  // A held button draws its label one pixel right and down: the old corner (10, 4) is empty and
  // the new one is (11, 5).
  EXPECT_EQ(held.GetPixel(10, 4), 0u);
  EXPECT_EQ(held.GetColor(11, 5), Moss::Color(30, 0, 0));
}

TEST(CheckboxTest, ClickNotifiesAndSetTickedTellsOnlyWhenAsked) {
  Moss::WidgetManager manager;
  Listener listener;
  Moss::Checkbox box(nullptr, nullptr, 3, &listener);
  box.Place(0, 0, 20, 20);
  manager.AttachChild(&box);
  manager.DispatchMouseDown(5, 5, 1);
  manager.DispatchMouseUp(5, 5, 1);
  EXPECT_TRUE(box.IsTicked());
  // The second argument decides whether the listener is told. This silent change adds nothing to
  // the log, so the two "on" entries come from the click and from the call with true.
  box.SetTicked(false, false);
  EXPECT_FALSE(box.IsTicked());
  box.SetTicked(true, true);
  EXPECT_EQ(listener.Take(), (Log{"box 3 on", "box 3 on"}));
}

TEST(CheckboxTest, DrawsTheCelOfItsState) {
  Moss::MemoryImage picture(4, 2);  // left half red (unticked), right half green (ticked)
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x)
      picture.SetColor(x, y, x < 2 ? Moss::Color(255, 0, 0) : Moss::Color(0, 255, 0));
  }
  Moss::Checkbox box(&picture, &picture, 0, nullptr);
  box.Place(0, 0, 2, 2);
  // Both states share one picture, so the two source rectangles alone tell them apart: unticked
  // takes x 0 to 1, ticked takes x 2 to 3.
  box.SetCels(Moss::Rect(0, 0, 2, 2), Moss::Rect(2, 0, 2, 2));
  for (bool ticked : {false, true}) {
    box.SetTicked(ticked, false);
    Moss::MemoryImage target(4, 2);
    Moss::Graphics g(target);
    box.Render(g);
    EXPECT_EQ(target.GetColor(1, 1), ticked ? Moss::Color(0, 255, 0) : Moss::Color(255, 0, 0));
    EXPECT_EQ(target.GetPixel(2, 0), 0u) << "only one cel is drawn";
  }
}

TEST(CheckboxTest, FadesInThroughItsOpacityAndHidesAtZero) {
  Moss::MemoryImage picture(2, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) picture.SetColor(x, y, Moss::Color(200, 100, 50));
  }
  Moss::Checkbox box(&picture, &picture, 0, nullptr);
  box.Place(0, 0, 2, 2);
  box.SetOpacity(0);
  box.FadeTo(255, 2);
  // 64 updates of 2 give 128, about half of 255. Over opaque black the red channel becomes 200 *
  // 128 / 255, which is 100; green and blue come to 50 and 25 in the same way.
  for (int update = 0; update < 64; ++update) box.Tick();
  EXPECT_EQ(box.Opacity(), 128);
  Moss::MemoryImage target(2, 2);
  target.Clear(0xff000000u);
  Moss::Graphics g(target);
  box.Render(g);
  EXPECT_EQ(target.GetColor(0, 0), Moss::Color(100, 50, 25)) << "drawn at half opacity over black";
  // Render must switch its tint off again, or whatever is drawn next with the same Graphics would
  // be faded too.
  EXPECT_FALSE(g.IsTintingImages());
  for (int update = 0; update < 100; ++update) box.Tick();
  EXPECT_EQ(box.Opacity(), 255);
  box.FadeTo(0, 4);
  // 255 in steps of 4 needs 64 updates: 63 of them leave 3, and the last one stops at zero and
  // hides the box.
  for (int update = 0; update < 64; ++update) box.Tick();
  EXPECT_EQ(box.Opacity(), 0);
  EXPECT_FALSE(box.IsVisible());
}

TEST(SliderTest, DragMovesTheValueWithinZeroToOne) {
  Moss::WidgetManager manager;
  Listener listener;
  Moss::MemoryImage track(110, 10);
  Moss::MemoryImage thumb(10, 10);
  Moss::Slider slider(&track, &thumb, 2, &listener);
  slider.Place(100, 50, 110, 10);  // the thumb travels 100 pixels
  manager.AttachChild(&slider);

  // The 3 pixels between the thumb's left edge and the pointer are kept during the drag: at x 153
  // the edge is at 150, so the value is (150 - 100) / 100 = 0.5. Later moves leave the slider
  // altogether, yet still arrive and are held to the ends of the range.
  manager.DispatchMouseDown(103, 55, 1);  // on the thumb, 3 pixels into it
  manager.DispatchMouseMove(153, 55);
  EXPECT_DOUBLE_EQ(slider.Value(), 0.5);
  manager.DispatchMouseMove(500, 300);
  EXPECT_DOUBLE_EQ(slider.Value(), 1.0);
  manager.DispatchMouseMove(-40, 55);
  EXPECT_DOUBLE_EQ(slider.Value(), 0.0);
  manager.DispatchMouseUp(-40, 55, 1);
  EXPECT_FALSE(slider.IsGrabbed());
  EXPECT_EQ(listener.Take(),
            (Log{"grabbed 2", "moved 2 0.50", "moved 2 1.00", "moved 2 0.00", "released 2"}));

  // A press on the track jumps the thumb's middle there.
  manager.DispatchMouseDown(180, 55, 1);
  // The thumb is 10 wide, so its left edge goes to 180 - 5 = 175, which is 75 of the 100 pixels of
  // travel. Losing the capture afterwards must still report a release.
  EXPECT_DOUBLE_EQ(slider.Value(), 0.75);
  manager.ReleaseMouseCapture();
  EXPECT_EQ(listener.Take(), (Log{"grabbed 2", "moved 2 0.75", "released 2"}));
}

// An edit field that is attached and focused, ready for keys. The clipboard is a plain string
// here, so tests can read and set it without touching the desktop's. The handlers keep a pointer
// to this object, so it must stay where it was built.
struct EditFixture {
  Moss::WidgetManager manager;
  Listener listener;
  MossTest::FixedFont font;
  Moss::EditWidget edit{1, &listener};
  std::string clipboard;

  EditFixture() {
    edit.Place(0, 0, 200, 24);
    edit.SetFont(&font);
    manager.AttachChild(&edit);
    manager.GiveFocus(&edit);
    manager.SetClipboardHandlers([this](const std::string& t) { clipboard = t; },
                                 [this] { return clipboard; });
  }
  void Type(const std::string& text) {
    // The cast keeps 8-bit letters positive: where char is signed, \xe9 would otherwise arrive as
    // -23 instead of 233.
    for (char c : text) manager.DispatchKeyChar(static_cast<unsigned char>(c));
  }
  // Sends key events without a character, so 'C' with Control copies and types no letter. The
  // modifier goes down first and up last, so it is held while the key is handled.
  void Key(int key, int modifier = 0) {
    if (modifier) manager.DispatchKeyDown(modifier);
    manager.DispatchKeyDown(key);
    manager.DispatchKeyUp(key);
    if (modifier) manager.DispatchKeyUp(modifier);
  }
};

TEST(EditWidgetTest, LimitsTrimTheTextAsItIsTyped) {
  // Letters are 10 pixels wide, so a limit of 45 holds four; after "abc" just 15 pixels are left,
  // too few for the "W". The string with the backspace is split in two because "\x08c" would be
  // read as one hex escape that takes in the "c".
  struct Case {
    const char* name;
    int pixelLimit, charLimit;
    std::string typed;
    std::string expected;
  } cases[] = {
      {"no limits", -1, -1, "Hello", "Hello"},
      {"pixel limit trims from the end", 45, -1, "abcdef", "abcd"},
      {"a wide letter does not fit", 45, -1, "abcW", "abc"},
      {"character limit", -1, 3, "abcdef", "abc"},
      {"backspace and control characters", -1, -1,
       std::string("ab\x08"
                   "c\x1b\x0d",
                   6),
       "ac"},
      {"8-bit letters are kept", -1, -1, "Jos\xe9", "Jos\xe9"},
  };
  for (const Case& c : cases) {
    EditFixture f;
    f.edit.SetPixelLimit(c.pixelLimit);
    f.edit.SetCharLimit(c.charLimit);
    f.Type(c.typed);
    EXPECT_EQ(f.edit.Text(), c.expected) << c.name;
    // Trimming must pull the caret back as well, or it would point past the end of the text.
    EXPECT_LE(f.edit.Caret(), static_cast<int>(f.edit.Text().size())) << c.name;
  }
}

TEST(EditWidgetTest, TheListenerHearsEveryCharacterFirstAndMayRefuseIt) {
  EditFixture f;
  f.listener.refusedChars = "x";
  f.Type(std::string("axb\x0d", 4));
  EXPECT_EQ(f.edit.Text(), "ab");
  // The refused "x" (120) and the carriage return (13) are reported although neither enters the
  // text: the typed event does not depend on the character being accepted.
  EXPECT_EQ(f.listener.Take(), (Log{"typed 97", "typed 120", "typed 98", "typed 13"}));
}

TEST(EditWidgetTest, SelectionCopyCutAndPaste) {
  EditFixture f;
  f.edit.SetPixelLimit(80);
  f.Type("hello");
  f.Key(Moss::VK_LEFT, Moss::VK_SHIFT);
  f.Key(Moss::VK_LEFT, Moss::VK_SHIFT);
  EXPECT_EQ(f.edit.SelectedText(), "lo");
  f.Key('C', Moss::VK_CONTROL);
  EXPECT_EQ(f.clipboard, "lo");
  f.Key('X', Moss::VK_CONTROL);
  EXPECT_EQ(f.edit.Text(), "hel");
  f.Key(Moss::VK_HOME);
  f.Key('V', Moss::VK_CONTROL);
  EXPECT_EQ(f.edit.Text(), "lohel");

  // Pasted text keeps to the limits and drops what cannot be typed.
  f.clipboard = "ab\ncdefgh";
  // Selecting everything first makes the paste replace "lohel". Without its line break the
  // clipboard holds eight letters, which fill the 80 pixels exactly.
  f.Key('A', Moss::VK_CONTROL);
  f.Key('V', Moss::VK_CONTROL);
  EXPECT_EQ(f.edit.Text(), "abcdefgh");
  f.clipboard = "123456789";
  f.Key(Moss::VK_END);
  f.Key('V', Moss::VK_CONTROL);
  EXPECT_EQ(f.edit.Text(), "abcdefgh") << "nothing more fits in 80 pixels";
  f.edit.SetCharLimit(10);
  f.Key(Moss::VK_HOME);
  f.Key(Moss::VK_DELETE);
  f.Key(Moss::VK_DELETE);
  f.Key(Moss::VK_DELETE);
  // Three deletions leave "defgh". With the pixel limit off, the limit of 10 characters leaves
  // room for five, so "12345" goes in at the caret and the text already there stays whole.
  f.edit.SetPixelLimit(-1);
  f.Key('V', Moss::VK_CONTROL);
  EXPECT_EQ(f.edit.Text(), "12345defgh");
}

TEST(EditWidgetTest, AClickTakesTheFocusAndPlacesTheCaret) {
  EditFixture f;
  // The fixture has already focused the field, so the focus is taken away to show that the click
  // brings it back.
  f.manager.GiveFocus(nullptr);
  f.edit.SetText("abcdef");
  f.manager.DispatchMouseDown(2 + 24, 10, 1);  // just past the middle of "c"
  f.manager.DispatchMouseUp(2 + 24, 10, 1);
  EXPECT_EQ(f.manager.FocusWidget(), &f.edit);
  EXPECT_EQ(f.edit.Caret(), 2);
  // Text starts 2 pixels into the field, so "c" covers offsets 20 to 29 and its middle is at 25.
  // Offset 24 puts the caret before it, at 2, and offset 26 after it, at 3. Dragging on to offset
  // 50, the end of "e", selects from 3 to 5.
  f.manager.DispatchMouseDown(2 + 26, 10, 1);
  EXPECT_EQ(f.edit.Caret(), 3);
  f.manager.DispatchMouseMove(2 + 50, 10);
  f.manager.DispatchMouseUp(2 + 50, 10, 1);
  EXPECT_EQ(f.edit.SelectedText(), "de");
}

}  // namespace

// A letter that reaches left of its pen (a serif J) keeps its tail in the field's first column.
TEST(EditWidgetTest, ALetterReachingLeftOfItsPenKeepsItsTail) {
  auto picture = std::make_shared<Moss::MemoryImage>(3, 5);
  picture->Clear(0xffffffffu);
  Moss::ImageFont font;
  // The glyph is 3 by 5 pixels and starts 1 left of the pen and 5 above the baseline. The pen is
  // at 10 + 2 = 12; the 7-pixel line centred in 24 starts at 10 + 8 = 18, and the ascent of 5 puts
  // the baseline at 23. Clipping at the pen would lose column 11.
  ASSERT_TRUE(
      font.LoadFromText("lineheight 7\nascent 5\nglyph 74 0 0 3 5 -1 -5 3\n", picture, "j.txt"));
  Moss::WidgetManager manager;
  Moss::EditWidget edit{1, nullptr};
  edit.Place(10, 10, 60, 24);
  edit.SetFont(&font);
  edit.SetColor(Moss::EditWidget::kTextColor, Moss::Color(255, 0, 0));
  manager.AttachChild(&edit);
  manager.GiveFocus(&edit);
  manager.DispatchKeyChar('J');
  Moss::MemoryImage screen(100, 50);
  Moss::Graphics g(screen);
  manager.DrawAll(g);
  // The pen stands at x 12 and the baseline at y 23: the glyph covers x 11 to 13, y 18 to 22.
  for (int x = 11; x <= 13; ++x) EXPECT_EQ(screen.GetColor(x, 20), Moss::Color(255, 0, 0)) << x;
}

/*
 * Feeds a widget manager made-up mouse, key, focus, tick and draw calls and checks what reaches
 * its widgets. Recording widgets append a line per event to one shared log, so comparing that log
 * checks both who was called and in what order. Setup steps leave lines in it too, and have to be
 * drained before the step under test. The later tests turn to widgets destroyed in the middle of a
 * dispatch, and to how much of the screen a draw walk repaints, read back from its pixels.
 */
#include "framework/WidgetManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "framework/ButtonWidget.h"
#include "framework/MemoryImage.h"
#include "framework/VirtualKeys.h"
#include "tests/framework/WidgetTestSupport.h"

namespace {

using MossTest::RecordingWidget;
using Log = std::vector<std::string>;

// The order of the members matters: they are destroyed from the last up, so the widgets go while
// the manager that knows them and the log they point to still exist.
struct Tree {
  Log log;
  Moss::WidgetManager manager;
  std::vector<std::unique_ptr<RecordingWidget>> widgets;

  // Attach order is stacking order: a widget added later lies above the earlier ones for the mouse
  // and is drawn after them. The tree owns the widget, so the returned pointer must not be
  // deleted.
  RecordingWidget* Add(const std::string& name, int x, int y, int w, int h) {
    widgets.push_back(std::make_unique<RecordingWidget>(name, &log));
    RecordingWidget* widget = widgets.back().get();
    widget->Place(x, y, w, h);
    manager.AttachChild(widget);
    return widget;
  }
  // Hands over the lines so far and leaves the log empty. Swapping keeps the log object itself in
  // place, which the widgets hold by pointer.
  Log Take() {
    Log taken;
    taken.swap(log);
    return taken;
  }
};

// The modal widget cuts the stack at its own place: screen, attached before it, is out of the
// mouse's reach, while button and inner, attached after it, still get it. That button was attached
// before PushModal makes no difference.
TEST(WidgetManagerTest, ModalWidgetLetsTheMouseReachOnlyItselfAndWhatCameAfter) {
  Tree t;
  RecordingWidget* screen = t.Add("screen", 0, 0, 800, 600);
  RecordingWidget* dialog = t.Add("dialog", 100, 100, 200, 200);
  t.Add("button", 120, 250, 50, 20);
  t.manager.GiveFocus(screen);
  t.manager.PushModal(dialog);
  t.Add("inner", 400, 400, 100, 100);  // a dialog opened from the modal one
  t.Take();

  struct Case {
    int x, y;
    // Coordinates arrive relative to the widget: the button at 120,250 gets 130,255 as 10,5. That
    // point lies inside the dialog as well, and the button wins by being above it.
    const char* reaches;  // empty: nothing
  } cases[] = {
      {10, 10, ""},
      {150, 150, "dialog: down 50,50 1"},
      {130, 255, "button: down 10,5 1"},
      {450, 450, "inner: down 50,50 1"},
  };
  for (const Case& c : cases) {
    // Moving there first gets the enter, leave and move lines out of the way, so the press is the
    // first line of what is taken below.
    t.manager.DispatchMouseMove(c.x, c.y);
    t.Take();
    t.manager.DispatchMouseDown(c.x, c.y, 1);
    t.manager.DispatchMouseUp(c.x, c.y, 1);
    const Log got = t.Take();
    if (*c.reaches) {
      ASSERT_FALSE(got.empty()) << c.x << "," << c.y;
      EXPECT_EQ(got.front(), c.reaches) << c.x << "," << c.y;
    } else {
      // The message is built only when the check fails, so front() is not called on an empty log.
      EXPECT_TRUE(got.empty()) << c.x << "," << c.y << ": " << got.front();
    }
  }

  // The keyboard follows the focus, whatever the modal stack says, and a blocked click took none.
  EXPECT_EQ(t.manager.FocusWidget(), screen);
  t.manager.DispatchKeyChar('a');
  EXPECT_EQ(t.Take(), Log{"screen: char 97"});

  t.manager.PopModal(dialog);
  t.manager.DispatchMouseMove(10, 10);
  t.manager.DispatchMouseDown(10, 10, 1);
  // The last case left the mouse over inner, hence its leave before screen, reachable again, is
  // entered.
  EXPECT_EQ(t.Take(),
            (Log{"inner: leave", "screen: enter", "screen: move 10,10", "screen: down 10,10 1"}));
}

// The first press gives the capture and only the release of the last held button ends it. Until
// then moves arrive as drags, still relative to the captured widget: 300 - 10 = 290, far outside
// its 50 pixels.
TEST(WidgetManagerTest, CapturedWidgetGetsTheDragAndTheReleaseOutsideIt) {
  Tree t;
  RecordingWidget* pressed = t.Add("pressed", 10, 10, 50, 50);
  t.Add("other", 200, 200, 200, 200);
  t.manager.DispatchMouseMove(20, 20);
  t.manager.DispatchMouseDown(20, 20, 1);
  EXPECT_EQ(t.manager.CapturedWidget(), pressed);
  EXPECT_EQ(t.manager.HeldButtons(), 1);
  t.manager.DispatchMouseDown(20, 20, -1);  // the right button joins in
  // The held buttons are bits, 1 for the first and 2 for the one pressed with -1, so both together
  // give 3.
  EXPECT_EQ(t.manager.HeldButtons(), 3);
  t.manager.DispatchMouseMove(300, 300);
  t.manager.DispatchMouseUp(300, 300, 1);
  EXPECT_EQ(t.manager.CapturedWidget(), pressed) << "the right button still holds the capture";
  t.manager.DispatchMouseMove(310, 310);
  t.manager.DispatchMouseUp(310, 310, -1);
  EXPECT_EQ(t.manager.CapturedWidget(), nullptr);
  EXPECT_EQ(t.manager.HeldButtons(), 0);
  // Pressed is told of the leave once, before the first drag outside it. Other lies under the
  // mouse during both drags but is entered only after the capture has ended.
  EXPECT_EQ(t.Take(), (Log{"pressed: enter", "pressed: move 10,10", "pressed: down 10,10 1",
                           "pressed: down 10,10 -1", "pressed: leave", "pressed: drag 290,290",
                           "pressed: up 290,290 1", "pressed: drag 300,300",
                           "pressed: up 300,300 -1", "other: enter"}));
}

TEST(WidgetManagerTest, ReleasingTheCaptureDropsThePressWithoutARelease) {
  Tree t;
  t.Add("pressed", 10, 10, 50, 50);
  t.Add("other", 200, 200, 200, 200);
  t.manager.DispatchMouseDown(20, 20, 1);
  t.manager.DispatchMouseMove(250, 250);
  t.Take();
  t.manager.ReleaseMouseCapture();
  EXPECT_EQ(t.manager.HeldButtons(), 0);
  t.manager.DispatchMouseUp(250, 250, 1);
  // The old holder gets no up line, only the notice of the loss. With no capture left, the later
  // release goes to the widget under the mouse, though that one never saw a press.
  EXPECT_EQ(t.Take(), (Log{"pressed: capture lost", "other: enter", "other: up 50,50 1"}));
}

TEST(WidgetManagerTest, HiddenAndDisabledWidgetsLetTheMouseThrough) {
  Tree t;
  t.Add("below", 0, 0, 100, 100);
  RecordingWidget* top = t.Add("top", 0, 0, 100, 100);
  t.manager.DispatchMouseMove(500, 500);
  t.Take();
  for (int step = 0; step < 2; ++step) {
    if (step == 0) top->SetVisible(false);
    if (step == 1) {
      // Shown again before it is disabled, or the second round would pass just because the widget
      // is still hidden.
      top->SetVisible(true);
      top->SetDisabled(true);
    }
    t.manager.DispatchMouseDown(5, 5, 1);
    t.manager.DispatchMouseUp(5, 5, 1);
    const Log got = t.Take();
    ASSERT_FALSE(got.empty());
    // rfind with position 0 matches only at the start, so this asks that each line begins with
    // "below".
    for (const std::string& line : got) EXPECT_EQ(line.rfind("below", 0), 0u) << line;
  }
}

// An overlay is drawn just before the first later widget whose priority is higher than its own, or
// at the end if there is none. Equal is not higher: in the second case overlay 4 passes the widget
// of priority 4 and comes last. The priorities do not reorder the widgets themselves, which keep
// their attach order.
TEST(WidgetManagerTest, OverlaysInterleaveByPriority) {
  struct Case {
    const char* name;
    std::vector<int> priorities;       // of widgets w0, w1, ... in attach order
    std::vector<int> overlaysOfFirst;  // queued by w0's Render
    Log expected;
  } cases[] = {
      {"before the first higher widget",
       {0, 1, 5, 0, 3},
       {2},
       {"w0: draw", "w1: draw", "w0: overlay2", "w2: draw", "w3: draw", "w4: draw"}},
      {"after everything when none is higher",
       {0, 4, 1},
       {4},
       {"w0: draw", "w1: draw", "w2: draw", "w0: overlay4"}},
      {"two overlays at their own places",
       {0, 2, 5},
       {4, 1},
       {"w0: draw", "w0: overlay1", "w1: draw", "w0: overlay4", "w2: draw"}},
  };
  for (const Case& c : cases) {
    Tree t;
    for (size_t i = 0; i < c.priorities.size(); ++i) {
      RecordingWidget* w = t.Add("w" + std::to_string(i), 0, 0, 10, 10);
      w->SetDrawPriority(c.priorities[i]);
    }
    t.widgets[0]->overlays = c.overlaysOfFirst;
    Moss::MemoryImage screen(10, 10);
    Moss::Graphics g(screen);
    t.Take();
    t.manager.DrawAll(g);
    EXPECT_EQ(t.Take(), c.expected) << c.name;
  }
}

// Must be created with new and owned by nobody else, so it cannot go through Tree::Add, whose
// unique_ptr would delete it a second time.
class SelfDeletingWidget : public RecordingWidget {
 public:
  using RecordingWidget::RecordingWidget;
  void OnMouseDown(int, int, int) override { delete this; }
};

// Deletes the button from inside the click it is reporting, so the button's own code is still on
// the call stack when its object goes. Clearing the pointer lets the test see that it happened.
class DeletingListener : public Moss::ButtonListener {
 public:
  Moss::ButtonWidget* button = nullptr;
  int clicks = 0;
  void OnButtonClicked(int) override {
    ++clicks;
    delete button;
    button = nullptr;
  }
};

TEST(WidgetManagerTest, WidgetsMayBeDeletedFromTheirOwnHandlers) {
  Tree t;
  RecordingWidget* below = t.Add("below", 0, 0, 800, 600);

  // A button whose click handler deletes it, while it holds the capture and the hover.
  DeletingListener listener;
  listener.button = new Moss::ButtonWidget(7, &listener);
  listener.button->Place(10, 10, 40, 20);
  t.manager.AttachChild(listener.button);
  t.manager.GiveFocus(listener.button);
  t.manager.DispatchMouseMove(20, 20);
  t.manager.DispatchMouseDown(20, 20, 1);
  t.manager.DispatchMouseUp(20, 20, 1);
  EXPECT_EQ(listener.clicks, 1);
  EXPECT_EQ(listener.button, nullptr);
  EXPECT_EQ(t.manager.FocusWidget(), nullptr);
  EXPECT_EQ(t.manager.CapturedWidget(), nullptr);

  // A widget that deletes itself on the press, with the capture just given to it.
  auto* self = new SelfDeletingWidget("self", &t.log);
  self->Place(100, 100, 20, 20);
  t.manager.AttachChild(self);
  // Modal as well as captured and hovered, so the deletion has to clear the manager's modal entry
  // along with the rest.
  t.manager.PushModal(self);
  t.manager.DispatchMouseMove(105, 105);
  t.manager.DispatchMouseDown(105, 105, 1);
  EXPECT_EQ(t.manager.CapturedWidget(), nullptr);
  EXPECT_EQ(t.manager.ModalWidget(), nullptr);
  t.Take();

  // Everything carries on with what is left.
  t.manager.DispatchMouseUp(105, 105, 1);
  t.manager.TickAll();
  // The press went to the deleted widget, yet its release is not lost: without a capture it goes
  // to below, which now lies under the mouse.
  EXPECT_EQ(t.Take(), (Log{"below: up 105,105 1", "below: enter", "below: tick"}));
  EXPECT_EQ(t.manager.Children(), std::vector<Moss::Widget*>{below});
}

class TickDeleter : public RecordingWidget {
 public:
  using RecordingWidget::RecordingWidget;
  // Points to the owner's unique_ptr rather than to the widget, so the reset leaves the owner
  // empty and nothing is deleted twice.
  std::unique_ptr<RecordingWidget>* victim = nullptr;
  void Tick() override {
    RecordingWidget::Tick();
    victim->reset();
  }
};

// The first widget deletes the second while the walk is under way and the second's turn is still
// to come. A walk that kept a plain copy of the child list would call into a destroyed object.
TEST(WidgetManagerTest, AWidgetDeletedDuringTheUpdateWalkIsNotUpdated) {
  Log log;
  Moss::WidgetManager manager;
  auto later = std::make_unique<RecordingWidget>("later", &log);
  TickDeleter first("first", &log);
  first.victim = &later;
  manager.AttachChild(&first);
  manager.AttachChild(later.get());
  manager.TickAll();
  EXPECT_EQ(log, Log{"first: tick"});
}

TEST(WidgetManagerTest, FocusFollowsGiveFocusDetachAndTheWindow) {
  Tree t;
  RecordingWidget* a = t.Add("a", 0, 0, 10, 10);
  RecordingWidget* b = t.Add("b", 20, 0, 10, 10);
  t.Take();
  t.manager.GiveFocus(a);
  t.manager.GiveFocus(b);
  t.manager.DispatchKeyDown(Moss::VK_CONTROL);
  EXPECT_TRUE(t.manager.IsKeyDown(Moss::VK_CONTROL));
  t.manager.OnWindowFocusLost();
  EXPECT_FALSE(t.manager.IsKeyDown(Moss::VK_CONTROL))
      << "keys released elsewhere never come up here";
  t.manager.OnWindowFocusGained();
  t.manager.DetachChild(b);
  EXPECT_EQ(t.manager.FocusWidget(), nullptr);
  EXPECT_FALSE(b->HasFocus());
  // Losing the window takes the focus from b but remembers it, so regaining the window gives it
  // back without a GiveFocus. Detaching b then takes it for good.
  EXPECT_EQ(t.Take(), (Log{"a: focus", "a: unfocus", "b: focus", "b: key 17", "b: unfocus",
                           "b: focus", "b: unfocus"}));
}

TEST(WidgetManagerTest, TheCursorChangesOnlyOverWidgetsWithACursorOfTheirOwn) {
  Tree t;
  std::vector<int> kinds;
  t.manager.SetCursorHandler([&](int kind) { kinds.push_back(kind); });
  t.Add("screen", 0, 0, 800, 600);
  t.Add("panel", 400, 0, 400, 600);
  Moss::ButtonWidget button(1, nullptr);
  button.Place(10, 10, 40, 20);
  t.manager.AttachChild(&button);
  t.manager.DispatchMouseMove(500, 300);  // screen to panel: both plain
  t.manager.DispatchMouseMove(20, 20);    // onto the button
  t.manager.DispatchMouseMove(100, 100);  // off it
  t.manager.DispatchMouseExit(100, 100);
  // The handler hears of changes only: 1 on entering the button and 0 on leaving it. Going from
  // screen to panel, or out of the window from a plain widget, reports nothing.
  EXPECT_EQ(kinds, (std::vector<int>{1, 0}));
}

TEST(WidgetManagerTest, DrawWalkPaintsOnlyWhenARepaintWasAsked) {
  Tree t;
  RecordingWidget* w = t.Add("w", 0, 0, 10, 10);
  EXPECT_FALSE(t.manager.DrawScreen()) << "no screen image yet";
  Moss::MemoryImage screen(800, 600);
  t.manager.SetScreenImage(&screen);
  EXPECT_TRUE(t.manager.DrawScreen());
  EXPECT_FALSE(t.manager.DrawScreen());
  w->RequestRepaint();
  EXPECT_TRUE(t.manager.DrawScreen());
  EXPECT_FALSE(t.manager.DrawScreen());
  // A repaint may be asked from another thread; the join makes sure the request is in before the
  // next walk looks for it.
  std::thread loader([w] { w->RequestRepaint(); });
  loader.join();
  EXPECT_TRUE(t.manager.DrawScreen());
  w->SetVisible(false);
  EXPECT_TRUE(t.manager.DrawScreen());
  // A hidden widget is not drawn; the frame behind it is cleared to black.
  t.Take();
  w->SetVisible(true);
  t.manager.DrawScreen();
  EXPECT_EQ(t.Take(), Log{"w: draw"});
  // Far outside the widget's 10 x 10 box, so this is the background the walk itself left, opaque
  // black.
  EXPECT_EQ(screen.GetPixel(500, 500), 0xFF000000u);
}

// Paints its box in one colour and a small box in another, and tells where it changed when it
// knows.
class SpotWidget : public Moss::Widget {
 public:
  void Render(Moss::Graphics& g) override {
    g.UsePenColor(Moss::Color::FromArgb(ground));
    g.PaintBox(0, 0, Width(), Height());
    g.UsePenColor(Moss::Color::FromArgb(0xff00ff00u));
    g.PaintBox(spot);
  }
  // Tells both the old and the new place, since the old spot has to be painted over. Each call
  // moves drawnSpot on, so asking twice for one walk would lose the old place.
  bool ChangedParts(std::vector<Moss::Rect>& parts) override {
    parts.push_back(drawnSpot);
    parts.push_back(spot);
    drawnSpot = spot;
    return tells;
  }
  // A change of this colour is not among the parts told, which is what lets a test tell repainted
  // pixels from untouched ones.
  uint32_t ground = 0xff0000ffu;
  Moss::Rect spot{4, 4, 4, 4}, drawnSpot;
  // When false the manager paints everything, even though parts were filled in.
  bool tells = true;
};

TEST(WidgetManagerTest, AWalkOfChangedPartsPaintsOnlyThemAndWhatElseWasWritten) {
  Moss::WidgetManager manager(64, 48);
  Moss::MemoryImage screen(64, 48);
  screen.Clear(0xff000000u);
  screen.FixAlphaKind(false, false);
  SpotWidget w;
  w.Place(0, 0, 64, 48);
  manager.AttachChild(&w);
  manager.SetScreenImage(&screen);
  ASSERT_TRUE(manager.DrawScreen());
  EXPECT_EQ(manager.PaintedShare(), 1.0) << "the first walk paints everything";

  // The spot moves and the ground changes colour: only the cells of the old and the new spot are
  // painted, so the old ground stays everywhere else.
  w.spot = Moss::Rect(40, 30, 3, 3);
  w.ground = 0xffff0000u;
  w.RequestRepaint();
  ASSERT_TRUE(manager.DrawScreen());
  EXPECT_EQ(screen.GetPixel(5, 5), 0xffff0000u) << "where the spot was: painted again";
  EXPECT_EQ(screen.GetPixel(41, 31), 0xff00ff00u) << "the spot where it is";
  EXPECT_EQ(screen.GetPixel(44, 34), 0xffff0000u) << "in the spot's cell";
  EXPECT_EQ(screen.GetPixel(20, 20), 0xff0000ffu) << "untouched";
  // A cell counts 64 pixels, as 8 x 8 would give. The old spot, 4 to 7 both ways, fits in one; the
  // new one covers rows 30 to 32 and crosses the edge at 32, so it needs two. That makes 3 cells
  // of 48, or 0.0625.
  EXPECT_EQ(manager.PaintedShare(), 3.0 * 64 / (64 * 48)) << "a cell, and the two the spot spans";

  // What someone else wrote over the screen is painted over in the next walk.
  {
    Moss::Graphics g(screen);
    g.UsePenColor(Moss::Color::White());
    g.PaintBox(20, 20, 2, 2);
  }
  w.RequestRepaint();
  ASSERT_TRUE(manager.DrawScreen());
  // The widget told only its spot, so this pixel gets the new ground only because the foreign
  // write was itself noticed.
  EXPECT_EQ(screen.GetPixel(20, 20), 0xffff0000u);

  // A widget that cannot tell has everything painted.
  w.tells = false;
  w.ground = 0xff123456u;
  w.RequestRepaint();
  ASSERT_TRUE(manager.DrawScreen());
  EXPECT_EQ(manager.PaintedShare(), 1.0);
  EXPECT_EQ(screen.GetPixel(60, 2), 0xff123456u);
}

}  // namespace

/*
 * Feeds window messages to a test application and checks what becomes of them. OnWindowMessage
 * either acts at once or puts the message in a queue, and the queue is worked off later by
 * HandleDeferredMessage or by PumpOnce, so the tests check the state both before and after that
 * second call. The same pump also runs the deletions that widgets have asked for, which must wait
 * until no handler or nested pump can still be using the widget. The last tests cover where the
 * window opens, first as plain arithmetic and then through a display with a frame.
 */
#include <gtest/gtest.h>

#include "framework/VirtualKeys.h"
#include "framework/Widget.h"
#include "framework/WidgetManager.h"
#include "tests/app/AppTestSupport.h"

namespace MossTest {
namespace {

using Moss::AppMessage;
using Moss::AppMessageKind;

// What the flag says depends on the kind: for Size it means minimised, for Activate it means
// active.
AppMessage Message(AppMessageKind kind, bool flag = false) { return {.Kind = kind, .Flag = flag}; }

// Being inactive holds one mute. Being minimised holds two and also counts as a deactivation if
// the application was active until then. So minimising an active window gives 2, while minimising
// an inactive one goes from 1 to 2 without a further deactivation.
TEST(FocusState, MinimiseRestoreAndDeactivateKeepMuteDepthsAndActivationsBalanced) {
  struct Step {
    const char* name;
    AppMessage message;
    int muteDepth;
    int activations;
    int deactivations;
  };
  // The rows form one sequence on one application, each starting from the state the row before
  // left, so they can't be reordered. An activation that arrives while minimised changes nothing
  // by itself; it takes effect at the restore, which then drops the depth from 2 to 0.
  const Step steps[] = {
      {"minimise", Message(AppMessageKind::Size, true), 2, 0, 1},
      {"restore", Message(AppMessageKind::Size, false), 0, 1, 1},
      {"deactivate", Message(AppMessageKind::Activate, false), 1, 1, 2},
      {"minimise while inactive", Message(AppMessageKind::Size, true), 2, 1, 2},
      {"restore while inactive", Message(AppMessageKind::Size, false), 1, 1, 2},
      {"activate", Message(AppMessageKind::Activate, true), 0, 2, 2},
      {"activate again", Message(AppMessageKind::Activate, true), 0, 2, 2},
      {"minimise", Message(AppMessageKind::Size, true), 2, 2, 3},
      {"deactivate while minimised", Message(AppMessageKind::Activate, false), 2, 2, 3},
      {"activate while minimised", Message(AppMessageKind::Activate, true), 2, 2, 3},
      {"restore", Message(AppMessageKind::Size, false), 0, 3, 3},
  };
  SteppedClock clock;
  CountingApp app(clock);
  ASSERT_EQ(app.Sound().MuteDepth(), 0);
  for (const Step& step : steps) {
    app.OnWindowMessage(step.message);
    app.Messages().HandleDeferredMessage(false);
    EXPECT_EQ(app.Sound().MuteDepth(), step.muteDepth) << step.name;
    // Nothing in this test mutes by hand, so the automatic depth must equal the whole depth.
    EXPECT_EQ(app.Sound().AutoMuteDepth(), step.muteDepth) << step.name;
    EXPECT_EQ(app.activations, step.activations) << step.name;
    EXPECT_EQ(app.deactivations, step.deactivations) << step.name;
  }
}

TEST(FocusState, MutedVolumesAreKeptAndComeBackOnTheLastUnmute) {
  SteppedClock clock;
  CountingApp app(clock);
  app.Mute(false);
  // Set while muted: the volume is remembered and reported as 0.6, but the sound stays muted.
  app.ApplyMusicVolume(0.6);
  EXPECT_DOUBLE_EQ(app.Sound().MusicVolume(), 0.6);
  EXPECT_TRUE(app.Sound().Muted());
  app.Unmute(false);
  EXPECT_FALSE(app.Sound().Muted());
  app.Unmute(false);  // nothing left to count down
  // The depth must stop at zero. At -1, the next mute would only bring it back to 0 and the sound
  // would go on.
  EXPECT_EQ(app.Sound().MuteDepth(), 0);
  EXPECT_DOUBLE_EQ(app.Sound().MusicVolume(), 0.6);
}

TEST(WindowQueue, TimersCollapseAndNothingFollowsAClose) {
  SteppedClock clock;
  CountingApp app(clock);
  app.OnWindowMessage(Message(AppMessageKind::Timer));
  app.OnWindowMessage(Message(AppMessageKind::Timer));
  EXPECT_EQ(app.Messages().Queued().size(), 1u);
  app.OnWindowMessage({.Kind = AppMessageKind::KeyDown, .Key = 'A'});
  // A timer is merged only with a timer directly before it in the queue. Here a key stands between
  // them, so the queue grows to timer, key, timer.
  app.OnWindowMessage(Message(AppMessageKind::Timer));
  EXPECT_EQ(app.Messages().Queued().size(), 3u);
  app.OnWindowMessage(Message(AppMessageKind::Close));
  app.OnWindowMessage({.Kind = AppMessageKind::KeyDown, .Key = 'B'});
  app.OnWindowMessage(Message(AppMessageKind::Close));
  // Only the first close was added. The key after it and the second close were both refused, so
  // the shutdown runs once.
  EXPECT_EQ(app.Messages().Queued().size(), 4u);
  EXPECT_EQ(app.Messages().Queued().back().Kind, AppMessageKind::Close);
  app.Messages().HandleDeferredMessage(false);
  EXPECT_TRUE(app.Lifecycle().ShuttingDown());
  EXPECT_EQ(app.shutdowns, 1);
}

TEST(WindowQueue, AltEnterIsDroppedAndAltF4Closes) {
  SteppedClock clock;
  CountingApp app(clock);
  app.OnWindowMessage({.Kind = AppMessageKind::SysKeyDown, .Key = Moss::VK_MENU});
  EXPECT_TRUE(app.Messages().AltDown());
  // Removes whatever the Alt press queued, so that the next check on the queue is about Enter
  // alone.
  app.Messages().DropQueued();
  app.OnWindowMessage({.Kind = AppMessageKind::SysKeyDown, .Key = Moss::VK_RETURN});
  EXPECT_TRUE(app.Messages().Queued().empty());
  EXPECT_FALSE(app.Messages().AltDown());  // held keys let go
  EXPECT_FALSE(app.Lifecycle().ShuttingDown());

  // Alt is no longer noted as held at this point, so the close follows from the key arriving as a
  // system key, not from AltDown().
  app.OnWindowMessage({.Kind = AppMessageKind::SysKeyDown, .Key = Moss::VK_F4});
  ASSERT_EQ(app.Messages().Queued().size(), 1u);
  EXPECT_EQ(app.Messages().Queued().front().Kind, AppMessageKind::Close);
  app.Messages().HandleDeferredMessage(true);
  EXPECT_TRUE(app.Lifecycle().ShuttingDown());
}

TEST(WindowQueue, SecondInstanceNoticeRestoresAndRaisesTheWindow) {
  SteppedClock clock;
  CountingApp app(clock);
  app.display->Open({});
  app.display->Minimise();
  // Handled at once: the window is restored without a call to HandleDeferredMessage, and nothing
  // is queued.
  app.OnWindowMessage(Message(AppMessageKind::Notify));
  EXPECT_FALSE(app.display->IsMinimised());
  EXPECT_TRUE(app.Messages().Queued().empty());
}

// Records what reaches it and, on a click, can delete itself.
class ProbeWidget : public Moss::Widget {
 public:
  // Neither pointer is owned, and both targets must outlive the widget. The flag is optional.
  explicit ProbeWidget(std::vector<std::string>* log, bool* deleted = nullptr)
      : mLog(log), mDeleted(deleted) {}
  // Reports the deletion through the pointer, since the widget itself can't be asked afterwards.
  ~ProbeWidget() override {
    if (mDeleted) *mDeleted = true;
  }
  void OnMouseDown(int x, int y, int clicks) override {
    mLog->push_back("down " + std::to_string(x) + "," + std::to_string(y) + " " +
                    std::to_string(clicks));
    // Deleting the widget right here would destroy it while its own handler is still running, so
    // it only asks for it. The request goes through the global application, which must exist by
    // then.
    if (deleteOnClick) Moss::TheApp->DeleteWidgetLater(this);
  }
  void OnMouseUp(int, int, int clicks) override { mLog->push_back("up " + std::to_string(clicks)); }
  void OnKeyDown(int key) override { mLog->push_back("key " + std::to_string(key)); }
  bool deleteOnClick = false;

 private:
  std::vector<std::string>* mLog;
  bool* mDeleted;
};

TEST(WindowQueue, InputReachesTheFocusedWidgetThroughThePump) {
  SteppedClock clock;
  CountingApp app(clock);
  std::vector<std::string> log;
  ProbeWidget probe(&log);
  probe.Place(0, 0, 100, 100);
  app.WidgetManager()->AttachChild(&probe);
  // The key goes to the focused widget, while the mouse messages need the area placed above to
  // contain 5,6.
  app.WidgetManager()->GiveFocus(&probe);
  app.OnWindowMessage(
      {.Kind = AppMessageKind::ButtonDown, .X = 5, .Y = 6, .Button = 2, .Clicks = 2});
  app.OnWindowMessage({.Kind = AppMessageKind::ButtonUp, .X = 5, .Y = 6, .Button = 2});
  app.OnWindowMessage({.Kind = AppMessageKind::KeyDown, .Key = 'Q'});
  EXPECT_TRUE(log.empty());  // nothing happens until the main loop reaches the queue
  app.Messages().HandleDeferredMessage(false);
  // Button 2 arrives as a negative click count: two clicks become -2, and the release, sent
  // without a count, becomes -1. The key 'Q' is code 81. One call worked through all three
  // messages in order.
  EXPECT_EQ(log, (std::vector<std::string>{"down 5,6 -2", "up -1", "key 81"}));
  EXPECT_TRUE(app.Messages().MouseInWindow());
  // The probe lives on the stack and is destroyed before the application, so it has to be detached
  // first or the widget manager would keep a pointer to a dead object.
  app.WidgetManager()->DetachChild(&probe);
}

TEST(DeferredDeletes, AWidgetMayQueueItsOwnDeletionFromItsHandler) {
  SteppedClock clock;
  CountingApp app(clock);
  std::vector<std::string> log;
  bool deleted = false;
  // Made with new because the application deletes it; this test never does.
  auto* probe = new ProbeWidget(&log, &deleted);
  probe->deleteOnClick = true;
  probe->Place(0, 0, 100, 100);
  app.WidgetManager()->AttachChild(probe);
  app.OnWindowMessage({.Kind = AppMessageKind::ButtonDown, .X = 1, .Y = 1, .Button = 1});
  app.OnWindowMessage({.Kind = AppMessageKind::ButtonUp, .X = 1, .Y = 1, .Button = 1});
  app.Frame().PumpOnce(nullptr);  // the click: the widget asks to go
  EXPECT_FALSE(deleted);
  EXPECT_EQ(app.Deletes().Waiting(), 1u);
  while (!app.Messages().Queued().empty()) app.Frame().PumpOnce(nullptr);
  app.Frame().PumpOnce(nullptr);  // a frame step runs the deletions
  EXPECT_TRUE(deleted);
  EXPECT_EQ(app.Deletes().Waiting(), 0u);
  // The test never detaches the probe, so the deletion must also have taken it out of the widget
  // manager.
  EXPECT_FALSE(app.WidgetManager()->HasChild(probe));
}

TEST(DeferredDeletes, AWidgetStillQueuedWhenTheApplicationGoesIsDeletedWithIt) {
  // Declared outside the block because the probe's destructor writes to it while the application
  // is being destroyed. No pump runs in this test, so that is the only moment the widget can go.
  bool deleted = false;
  std::vector<std::string> log;
  {
    SteppedClock clock;
    CountingApp app(clock);
    app.DeleteWidgetLater(new ProbeWidget(&log, &deleted));
    EXPECT_FALSE(deleted);
  }
  EXPECT_TRUE(deleted);
}

TEST(DeferredDeletes, AWidgetQueuedInsideANestedPumpWaitsUntilThatPumpReturns) {
  SteppedClock clock;
  CountingApp app(clock);
  FinishLoading(app);
  bool deleted = false;
  std::vector<std::string> log;

  // A dialog waiting for its answer pumps the game itself; a widget queued before it must outlive
  // every deletion run inside that nested pump.
  int nestedDepth = 0;
  struct Modal : Moss::Widget {
    std::function<void()> onTick;
    void Tick() override {
      if (onTick) onTick();
    }
  } modal;
  bool inDialog = false;
  modal.onTick = [&] {
    // The widget stays attached and is ticked again by the nested pump, so without this check each
    // tick would open another dialog. The flag is never reset, which means the dialog runs once.
    if (inDialog) return;
    inDialog = true;
    nestedDepth = app.Frame().PumpDepth();
    app.DeleteWidgetLater(new ProbeWidget(&log, &deleted));
    // Many steps rather than one, since a single pump need not reach the point where deletions
    // run.
    for (int i = 0; i < 30; ++i) {
      app.Frame().PumpOnce(nullptr);
      EXPECT_FALSE(deleted) << "deleted inside the nested pump, step " << i;
    }
  };
  app.WidgetManager()->AttachChild(&modal);
  while (!inDialog) app.Frame().PumpOnce(nullptr);
  // The outer step that ran the dialog deletes it once the nested pump is over.
  EXPECT_GE(nestedDepth, 1);
  EXPECT_TRUE(deleted);
  // The modal widget is a local object as well and must leave the widget manager before it is
  // destroyed.
  app.WidgetManager()->DetachChild(&modal);
}

}  // namespace
}  // namespace MossTest

namespace MossTest {
namespace {

TEST(WindowPlacement, StaysInsideTheDesktopOrIsCentredAboveTheMiddle) {
  const Moss::DesktopArea area{0, 0, 1920, 1080};
  struct Case {
    const char* name;
    Moss::DesktopArea area;
    int preferredX, preferredY;
    int x, y;
  };
  // A corner of -1, -1 means no preference; other negative values are real positions and are
  // pulled in to 4 pixels from the edge. At the far side the limit is 1920 - 800 - 4 = 1116 and
  // 1080 - 600 - 4 = 476. A desktop offset is added to the result: 100 + 560 = 660. Each axis is
  // treated separately, so in the last row only y falls back to the desktop's own edge, 30, while
  // x stays at 50.
  const Case cases[] = {
      {"no preference", area, -1, -1, 560, 183},  // (1080 - 600) x 0.382 = 183.36
      {"kept where it was", area, 100, 200, 100, 200},
      {"off the left and top", area, -500, -20, 4, 4},
      {"off the right and bottom", area, 1500, 900, 1116, 476},
      {"desktop with an offset", {100, 50, 1920, 1080}, -1, -1, 660, 233},
      {"kept where it was, offset desktop", {100, 50, 1920, 1080}, 300, 400, 300, 400},
      {"just fits, 4 pixels from the right and bottom", {0, 0, 810, 610}, 100, 100, 6, 6},
      // Smaller than the window: the caption stays on the desktop, whatever was stored.
      {"desktop too small", {0, 0, 800, 600}, 10, 10, 0, 0},
      {"desktop too small, no preference", {0, 0, 640, 480}, -1, -1, 0, 0},
      {"desktop too small, stored far off", {0, 0, 640, 480}, 3000, -3000, 0, 0},
      {"too low only, offset desktop", {0, 30, 1024, 570}, 50, 100, 50, 30},
  };
  for (const Case& c : cases) {
    const Moss::WindowPlace place = Moss::PlaceWindow(c.area, 800, 600, c.preferredX, c.preferredY);
    EXPECT_EQ(place.x, c.x) << c.name;
    EXPECT_EQ(place.y, c.y) << c.name;
  }
}

TEST(WindowPlacement, AWindowReopensWhereItWasClosedByItsFramedSize) {
  using Frame = Moss::Display::FrameBorders;
  const Frame framed{2, 24, 2, 2};  // outer size 804 x 626
  struct Case {
    const char* name;
    Moss::DesktopArea area;
    Frame frame;
    int storedX, storedY;  // the outer corner, as the settings keep it
    int x, y;              // where the drawing area goes
  };
  // The outer window is placed first and the frame's left and top are then added. Automatic: (1920
  // - 804) / 2 + 2 = 560 and (1080 - 626) x 0.382 + 24 = 197. Past the edges: 1024 - 804 - 4 + 2 =
  // 218 and 768 - 626 - 4 + 24 = 162. Below a panel, a stored y of 0 becomes 32 + 4 + 24 = 60.
  const Case cases[] = {
      {"stored, no frame", {0, 0, 1920, 1080}, {}, 300, 200, 300, 200},
      {"stored, framed", {0, 0, 1920, 1080}, framed, 300, 200, 302, 224},
      {"automatic, framed", {0, 0, 1920, 1080}, framed, -1, -1, 560, 197},
      {"stored past the edges, framed", {0, 0, 1024, 768}, framed, 900, 700, 218, 162},
      {"stored on a desktop with a panel", {0, 32, 1024, 736}, framed, 100, 0, 102, 60},
      {"desktop smaller than the window", {0, 0, 800, 600}, framed, 100, 100, 2, 24},
  };
  for (const Case& c : cases) {
    SteppedClock clock;
    CountingApp app(clock);
    app.display->SetUsableDesktop(c.area);
    app.display->SetWindowFrame(c.frame);
    app.Window().SetSize(800, 600);
    app.Window().SetWindowedWanted(true);
    app.Placement().SetPreferredCorner(c.storedX, c.storedY);
    // The first window learns its frame only once it is shown, and is placed again by it.
    ASSERT_TRUE(app.BuildWindow()) << c.name;
    int x = 0, y = 0;
    app.display->GetPosition(x, y);
    EXPECT_EQ(x, c.x) << c.name;
    EXPECT_EQ(y, c.y) << c.name;

    // The window is where the player leaves it: the outer corner is what is kept, and the next
    // window (the next start, or back from full screen) opens at the same place.
    const int leftX = c.area.x + 50 + c.frame.left, leftY = c.area.y + 40 + c.frame.top;
    app.display->SetPosition(leftX, leftY);  // the player drags it
    // The message carries the corner of the drawing area, so the frame has to be subtracted before
    // the corner is stored.
    app.OnWindowMessage({.Kind = AppMessageKind::Move, .X = leftX, .Y = leftY});
    app.Messages().HandleDeferredMessage(false);
    // Reopening at the same place is only expected where the dragged window fits with its margin:
    // 50 + 804 + 4 = 858 across and 40 + 626 + 4 = 670 down. The 800 x 600 desktop is left out by
    // this.
    if (c.area.width > 860 && c.area.height > 672) {
      EXPECT_EQ(app.Placement().PreferredX(), leftX - c.frame.left) << c.name;
      EXPECT_EQ(app.Placement().PreferredY(), leftY - c.frame.top) << c.name;
      // Builds the window again from the stored corner. If the inner corner were stored instead,
      // each reopening would shift the window by the frame, 2 pixels right and 24 down.
      ASSERT_TRUE(app.BuildWindow()) << c.name;
      app.display->GetPosition(x, y);
      EXPECT_EQ(x, leftX) << c.name << ", reopened";
      EXPECT_EQ(y, leftY) << c.name << ", reopened";
    }
  }
}

}  // namespace
}  // namespace MossTest

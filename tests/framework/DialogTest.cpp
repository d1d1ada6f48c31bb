/*
 * Drives dialogs with made-up mouse events sent through a WidgetManager and checks where they end
 * up, which buttons they attach and what answer they give. The manager holds dialogs and their
 * buttons in one list, so a dialog adds its buttons when it is attached and takes them away when
 * it is detached. A dialog therefore has to be placed and attached before events are sent to it.
 */
#include "framework/Dialog.h"

#include <gtest/gtest.h>

#include "framework/MemoryImage.h"
#include "framework/WidgetManager.h"
#include "tests/framework/WidgetTestSupport.h"

namespace {

// A dialog with one control of its own, placed from the dialog's rectangle as the game's dialogs
// do.
class OwnButtonDialog : public Moss::Dialog {
 public:
  OwnButtonDialog() : Dialog(nullptr, nullptr, 5, true, "", "", "", kNoButtons), mOk(0, this) {}
  void Place(int x, int y, int w, int h) override {
    Dialog::Place(x, y, w, h);
    // Worked out from the rectangle on every call, so the button follows whenever the dialog is
    // placed anew. For a dialog at (200, 120) of 300 x 200 it lands at (220, 290).
    mOk.Place(x + 20, y + h - 30, 60, 20);
  }
  void OnAttached(Moss::WidgetManager* manager) override {
    Dialog::OnAttached(manager);
    manager->AttachChild(&mOk);
  }
  void OnDetached(Moss::WidgetManager* manager) override {
    Dialog::OnDetached(manager);
    // The button was attached to the manager itself, so it has to be taken out here as well or the
    // manager would still list it.
    manager->DetachChild(&mOk);
  }
  Moss::ButtonWidget mOk;
};

TEST(DialogTest, DraggingKeepsWithinEightPixelsBeyondTheEdgesAndTheControlsFollow) {
  struct Case {
    const char* name;
    int toX, toY;  // where the pointer is dragged, having grabbed the dialog at (250, 150)
    int dialogX, dialogY;
  } cases[] = {
      {"a short way", 260, 170, 210, 140},
      {"far up and left", -500, -500, -8, -8},
      {"far down and right", 2000, 2000, 800 - 300 + 8, 600 - 200 + 8},
  };
  for (const Case& c : cases) {
    Moss::WidgetManager manager;
    OwnButtonDialog dialog;
    // Pressing at (250, 150) takes hold 50 right of and 30 below the corner, and the drag keeps
    // that offset: a pointer at (260, 170) puts the corner at (210, 140).
    dialog.Place(200, 120, 300, 200);
    manager.AttachChild(&dialog);
    manager.PushModal(&dialog);
    manager.DispatchMouseMove(250, 150);
    manager.DispatchMouseDown(250, 150, 1);
    manager.DispatchMouseMove(c.toX, c.toY);
    manager.DispatchMouseUp(c.toX, c.toY, 1);
    EXPECT_EQ(dialog.X(), c.dialogX) << c.name;
    EXPECT_EQ(dialog.Y(), c.dialogY) << c.name;
    EXPECT_EQ(dialog.mOk.X() - dialog.X(), 20) << c.name;
    EXPECT_EQ(dialog.mOk.Y() - dialog.Y(), 200 - 30) << c.name;
    EXPECT_FALSE(dialog.IsDragging()) << c.name;
  }
}

TEST(DialogTest, ADoubleClickOrAPressOnAControlStartsNoDrag) {
  Moss::WidgetManager manager;
  OwnButtonDialog dialog;
  dialog.Place(200, 120, 300, 200);
  manager.AttachChild(&dialog);
  // The last argument is the click count; 2 makes this press a double click.
  manager.DispatchMouseDown(250, 150, 2);
  manager.DispatchMouseMove(300, 300);
  manager.DispatchMouseUp(300, 300, 1);
  manager.DispatchMouseDown(230, 300, 1);  // on the dialog's button
  manager.DispatchMouseMove(400, 400);
  manager.DispatchMouseUp(400, 400, 1);
  EXPECT_EQ(dialog.X(), 200);
  EXPECT_EQ(dialog.Y(), 120);
}

struct AnswerListener : Moss::DialogListener {
  std::vector<std::pair<int, int>> downs, clicks;
  void OnDialogButtonDown(int dialog, int button) override { downs.emplace_back(dialog, button); }
  void OnDialogButtonClicked(int dialog, int button) override {
    clicks.emplace_back(dialog, button);
  }
};

TEST(DialogTest, FrameworkButtonsComeAndGoWithTheDialogAndReportToItsListener) {
  Moss::WidgetManager manager;
  AnswerListener listener;
  MossTest::FixedFont font;
  Moss::Dialog dialog(nullptr, nullptr, 9, true, "Title", "Body text", "", Moss::Dialog::kYesNo,
                      &listener);
  dialog.UseButtonFont(&font);
  dialog.Place(200, 120, 400, 200);
  manager.AttachChild(&dialog);
  // The dialog comes first and its two buttons after it. ASSERT stops here on any other count,
  // because the next lines index the list.
  ASSERT_EQ(manager.Children().size(), 3u);
  Moss::Widget* yes = manager.Children()[1];
  Moss::Widget* no = manager.Children()[2];
  EXPECT_LT(yes->X(), no->X());
  EXPECT_EQ(yes->Y() + yes->Height(), 120 + 200 - dialog.InsetBottom());

  manager.DispatchMouseDown(no->X() + 2, no->Y() + 2, 1);
  manager.DispatchMouseUp(no->X() + 2, no->Y() + 2, 1);
  // Comparing whole lists also shows that one press and release report a single down and a single
  // click, both with the dialog's id 9.
  EXPECT_EQ(listener.downs, (std::vector<std::pair<int, int>>{{9, Moss::Dialog::kNoButton}}));
  EXPECT_EQ(listener.clicks, (std::vector<std::pair<int, int>>{{9, Moss::Dialog::kNoButton}}));
  EXPECT_EQ(dialog.Answer(), Moss::Dialog::kNoButton);

  manager.DetachChild(&dialog);
  EXPECT_TRUE(manager.Children().empty());
}

TEST(DialogTest, AwaitAnswerPumpsUntilAButtonIsClicked) {
  Moss::WidgetManager manager;
  Moss::Dialog dialog(nullptr, nullptr, 2, true, "", "", "OK", Moss::Dialog::kFooterButton);
  dialog.Place(200, 120, 400, 200);
  manager.AttachChild(&dialog);
  Moss::Widget* ok = manager.Children().back();
  int pumps = 0;
  // AwaitAnswer calls this over and over, and true means carry on. The click comes in the third
  // call, so the wait ends with the count at 3.
  manager.SetModalPump([&] {
    if (++pumps == 3) {
      manager.DispatchMouseDown(ok->X() + 1, ok->Y() + 1, 1);
      manager.DispatchMouseUp(ok->X() + 1, ok->Y() + 1, 1);
    }
    return true;
  });
  EXPECT_EQ(dialog.AwaitAnswer(), Moss::Dialog::kYesButton);
  EXPECT_EQ(pumps, 3);

  // A pump that reports the program ending gives no answer.
  manager.SetModalPump([] { return false; });
  // The dialog was answered just above, so -1 also shows that the earlier answer is not handed out
  // again.
  EXPECT_EQ(dialog.AwaitAnswer(), -1);
}

TEST(DialogTest, HeightForWidthMakesRoomForWrappedText) {
  MossTest::FixedFont font;  // 10 pixels a letter, 12 a line
  Moss::Dialog shortText(nullptr, nullptr, 1, true, "", "one two", "", Moss::Dialog::kNoButtons);
  Moss::Dialog longText(nullptr, nullptr, 1, true, "", "one two three four five six", "",
                        Moss::Dialog::kNoButtons);
  for (Moss::Dialog* d : {&shortText, &longText}) {
    d->UseBodyFont(&font);
    d->SetContentInsets(10, 10, 10, 10);
  }
  // 100 pixels of content fit "one two" (70) but not "one two three" (130).
  EXPECT_EQ(shortText.HeightForWidth(120), 20 + 12);
  // The lines are "one two" (70), "three four" (exactly 100, which still fits) and "five six"
  // (80), giving 20 + 36 = 56.
  EXPECT_EQ(longText.HeightForWidth(120), 20 + 3 * 12);
}

TEST(DialogTest, FrameIsCutInThirdsWithTheEdgesAndMiddleRepeated) {
  // A 6 x 6 frame: each 2 x 2 third has its own colour, numbered row * 3 + column.
  Moss::MemoryImage frame(6, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x)
      frame.SetPixel(x, y, 0xFF000000u | static_cast<uint32_t>((y / 2) * 3 + (x / 2) + 1));
  }
  Moss::Dialog dialog(&frame, nullptr, 1, true, "", "", "", Moss::Dialog::kNoButtons);
  // With corners of 2 x 2, a 9 x 7 dialog leaves a middle of columns 2 to 6 and rows 2 to 4. Both
  // spans are odd, so the last 2-pixel repeat is cut short.
  dialog.Place(0, 0, 9, 7);
  Moss::MemoryImage target(9, 7);
  Moss::Graphics g(target);
  dialog.Render(g);
  auto part = [&](int x, int y) { return static_cast<int>(target.GetPixel(x, y) & 0xFF); };
  EXPECT_EQ(part(0, 0), 1);
  EXPECT_EQ(part(8, 0), 3);
  EXPECT_EQ(part(0, 6), 7);
  EXPECT_EQ(part(8, 6), 9);
  for (int x = 2; x < 7; ++x) EXPECT_EQ(part(x, 0), 2) << x;
  for (int y = 2; y < 5; ++y) EXPECT_EQ(part(4, y), 5) << y;
  EXPECT_EQ(part(0, 3), 4);
  EXPECT_EQ(part(8, 3), 6);
}

}  // namespace

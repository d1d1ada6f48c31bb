// The debug keys behind Ctrl+Alt+D: overlays, screenshots, the image report and the boxes.
#include "app/frame/DebugTools.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/frame/ImageReport.h"
#include "framework/DDImage.h"
#include "framework/PictureFile.h"
#include "framework/VirtualKeys.h"
#include "framework/WidgetManager.h"
#include "tests/TestPaths.h"
#include "tests/app/AppTestSupport.h"
#include "tests/framework/WidgetTestSupport.h"

namespace MossTest {
namespace {

using Moss::AppMessage;
using Moss::AppMessageKind;

// The test application gives the debug tools a scratch folder to write into and puts one focused,
// full-window widget in place to stand for the game. A key that gets past the debug tools ends up
// as a line in `log`; a key they take leaves none. Boxes are not drawn but collected by the base
// class in `messages`.
class DebugApp : public CountingApp {
 public:
  explicit DebugApp(SteppedClock& clock) : CountingApp(clock) {
    folder = ScratchDir() / "diagnostics";
    // Leftovers of an earlier run would spoil the tests: screenshot numbers go on from the highest
    // file found, and the first test expects no `_screenshots` folder at all.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    widget.Place(0, 0, Window().Width(), Window().Height());
    WidgetManager()->AttachChild(&widget);
    WidgetManager()->GiveFocus(&widget);
    BuildWindow();
  }
  // Members are destroyed before the base class, so the widget has to leave the base's widget
  // manager here, while both still exist.
  ~DebugApp() override { WidgetManager()->DetachChild(&widget); }
  std::filesystem::path DiagnosticsFolder() const override { return folder; }
  // Sends one key change as the window would. `OnWindowMessage` may only queue it, so the deferred
  // message is handled at once and the log is up to date when this returns.
  void Key(int key, bool down = true) {
    OnWindowMessage({.Kind = down ? AppMessageKind::KeyDown : AppMessageKind::KeyUp, .Key = key});
    Messages().HandleDeferredMessage(false);
  }
  void Press(int key) {
    Key(key);
    Key(key, false);
  }
  // Control and Alt must already be down when D arrives, and both are let go afterwards so that
  // later keys come without them. The combination is a toggle: a second call switches the debug
  // keys off again.
  void CtrlAltD() {
    Key(Moss::VK_CONTROL);
    Key(Moss::VK_MENU);
    Press('D');
    Key(Moss::VK_MENU, false);
    Key(Moss::VK_CONTROL, false);
  }
  std::filesystem::path folder;
  // Declared before `widget`, which keeps its address and so must be built after it and destroyed
  // before it.
  std::vector<std::string> log;
  RecordingWidget widget{"w", &log};
};

TEST(DebugTools, WithoutCtrlAltDTheKeysGoToTheGame) {
  SteppedClock clock;
  DebugApp app(clock);
  for (int key : {Moss::VK_F2, Moss::VK_F3, Moss::VK_F8, Moss::VK_F10, Moss::VK_F11}) {
    // Emptied for each key, so the comparison covers that key alone. The single expected line is
    // for the press; the release adds none.
    app.log.clear();
    app.Press(key);
    EXPECT_EQ(app.log, std::vector<std::string>{"w: key " + std::to_string(key)}) << key;
  }
  // F11 was among the keys pressed, so a missing folder shows that no screenshot was taken while
  // the debug keys were off.
  EXPECT_FALSE(std::filesystem::exists(app.folder / "_screenshots"));

  // Switched on, F8, F10 and F11 are taken; F2 and F3 still reach the game.
  app.CtrlAltD();
  EXPECT_TRUE(app.Debug().DebugKeysOn());
  struct Case {
    int key;
    bool reaches;
  };
  for (const Case c :
       {Case{Moss::VK_F3, true}, Case{Moss::VK_F10, false}, Case{Moss::VK_F11, false},
        Case{Moss::VK_F8, false}, Case{Moss::VK_F3, true}}) {
    app.log.clear();
    // The key goes down without a release, since the press alone decides whether the widget sees
    // it. F3 stands at both ends of the table to show that it still gets through after the taken
    // keys.
    app.Key(c.key);
    EXPECT_EQ(!app.log.empty(), c.reaches) << c.key;
  }
  // The whole round of keys brings up a single box. Searching backwards from position 0 can match
  // only at the very start, so this compares the beginning of the text and leaves the rest, which
  // depends on the machine, open.
  EXPECT_EQ(app.messages.size(), 1u);
  EXPECT_EQ(app.messages[0].rfind("Video Stats: 3D-Mode is Off (3D is ", 0), 0u) << app.messages[0];
  app.CtrlAltD();
  EXPECT_FALSE(app.Debug().DebugKeysOn());
}

TEST(DebugTools, ScreenshotsAreNumberedOnFromTheHighestThere) {
  SteppedClock clock;
  DebugApp app(clock);
  app.CtrlAltD();
  app.Press(Moss::VK_F11);
  app.Press(Moss::VK_F11);
  const auto shots = app.folder / "_screenshots";
  EXPECT_TRUE(std::filesystem::exists(shots / "image1.png"));
  EXPECT_TRUE(std::filesystem::exists(shots / "image2.png"));
  // One file counts and two do not. image7.png raises the highest number from 2 to 7, although its
  // content is no picture, so the next shot is 8. image12.txt has the wrong extension and
  // imageX.png has no number; if the 12 counted, the next shot would be 13.
  std::ofstream(shots / "image7.png") << "x";
  std::ofstream(shots / "image12.txt") << "x";
  std::ofstream(shots / "imageX.png") << "x";
  app.Press(Moss::VK_F11);
  EXPECT_TRUE(std::filesystem::exists(shots / "image8.png"));
  // Reading the first shot back proves that a real picture of the window's size was written, not
  // just a file of the right name.
  const auto picture = Moss::ImageLib::ReadPicture((shots / "image1.png").string());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, app.Window().Width());
  EXPECT_EQ(picture->height, app.Window().Height());
  // The alpha value sits in the top eight bits of a pixel.
  EXPECT_EQ(picture->pixels[0] >> 24, 0xFFu) << "screenshots are opaque";
}

TEST(DebugTools, ShiftF3ShowsTheMouseThenTheFrameRateAndF3ShowsAndHides) {
  SteppedClock clock;
  DebugApp app(clock);
  Moss::DebugTools& tools = app.Debug();
  app.CtrlAltD();
  // Shift stays down over both F3 presses below. The first shows the overlay in mode 1, the mouse
  // position; the second goes on to mode 0, the frame rate, without hiding it.
  app.Key(Moss::VK_SHIFT);
  app.Press(Moss::VK_F3);
  EXPECT_TRUE(tools.OverlayShown);
  EXPECT_EQ(tools.OverlayMode, 1);
  app.OnWindowMessage({.Kind = AppMessageKind::MouseMove, .X = 123, .Y = 45});
  app.Messages().HandleDeferredMessage(false);
  // The text is made when the overlays are rendered, so the mouse position has to be delivered
  // first and the text read afterwards.
  tools.RenderOverlays();
  EXPECT_EQ(tools.OverlayText(), "123,45");
  app.Press(Moss::VK_F3);
  EXPECT_EQ(tools.OverlayMode, 0);
  app.Key(Moss::VK_SHIFT, false);

  // The frame rate shows 0 right after it is switched on and changes at most once a second.
  app.Press(Moss::VK_F3);
  // F3 without Shift changes only whether the overlay shows; the mode is still 0 when it comes
  // back.
  EXPECT_FALSE(tools.OverlayShown);
  app.Press(Moss::VK_F3);
  EXPECT_TRUE(tools.OverlayShown);
  EXPECT_EQ(tools.OverlayMode, 0);
  tools.RenderOverlays();
  EXPECT_EQ(tools.OverlayText(), "FPS: 0");
  // Fifty frames of 10 ms are half a second, too short for the first measurement, so the text has
  // to stay as it was.
  for (int frame = 0; frame < 50; ++frame) {
    clock.AdvanceMicros(10'000);
    tools.RenderOverlays();
    EXPECT_EQ(tools.OverlayText(), "FPS: 0") << frame;
  }
  // Sixty more frames bring the total to 1.1 seconds, past the one-second mark. At 10 ms a frame
  // the rate is 1000 / 10 = 100.
  for (int frame = 0; frame < 60; ++frame) {
    clock.AdvanceMicros(10'000);
    tools.RenderOverlays();
  }
  EXPECT_EQ(tools.OverlayText(), "FPS: 100");
  EXPECT_TRUE(tools.DemoTimeText().empty()) << "the playing time is for playbacks";

  // Drawn into the bottom-right corner of the frame.
  Moss::MemoryImage frame(app.Window().Width(), app.Window().Height());
  // Filled with opaque green, so a pixel that was drawn over can be told from one left alone.
  frame.Clear(0xFF00FF00);
  tools.DrawOverlays(frame);
  // Eleven pixels in from both edges lies the black of the overlay, while five pixels in the frame
  // is still green: the overlay keeps a margin to the corner.
  EXPECT_EQ(frame.GetPixel(app.Window().Width() - 11, app.Window().Height() - 11), 0xFF000000u);
  EXPECT_EQ(frame.GetPixel(app.Window().Width() - 5, app.Window().Height() - 5), 0xFF00FF00u);
}

TEST(DebugTools, DuringPlaybackThePlayingTimeSitsAboveTheOverlayOnlyWhileItShows) {
  SteppedClock clock;
  DebugApp app(clock);
  // The recording itself is empty; only its length matters here. 6100 updates at a hundred a
  // second are 61 seconds, shown as 00:01:01.
  app.Demo().PlayRecording({}, 6100);
  Moss::DebugTools& tools = app.Debug();
  // The playing time has its text even though the overlay is off. What the hidden overlay
  // suppresses is the drawing, checked next.
  tools.RenderOverlays();
  EXPECT_EQ(tools.DemoTimeText(), "00:01:01");
  Moss::MemoryImage frame(app.Window().Width(), app.Window().Height());
  frame.Clear(0xFF00FF00);
  tools.DrawOverlays(frame);
  EXPECT_EQ(frame.GetPixel(app.Window().Width() - 11, app.Window().Height() - 30), 0xFF00FF00u)
      << "hidden with the overlay";
  // The real keys work as debug keys during a playback, without Ctrl+Alt+D.
  app.OnWindowMessage({.Kind = AppMessageKind::KeyDown, .Key = Moss::VK_F3});
  // No deferred message was handled in between: during a playback F3 takes effect inside
  // `OnWindowMessage` itself.
  EXPECT_TRUE(tools.OverlayShown);
  tools.RenderOverlays();
  tools.DrawOverlays(frame);
  // The time is drawn above the overlay, so the sample point is moved up by one overlay height, a
  // line of text plus 4 pixels. Taking it from the font's height keeps the point right if the font
  // changes.
  const int overlayHeight = Moss::SysFont::kHeight + 4;
  EXPECT_EQ(frame.GetPixel(app.Window().Width() - 11, app.Window().Height() - overlayHeight - 16),
            0xFF000000u);
}

TEST(DebugTools, ShiftF8SwitchesTheFullEffectsAndSaysSo) {
  SteppedClock clock;
  DebugApp app(clock);
  app.CtrlAltD();
  app.Key(Moss::VK_SHIFT);
  app.Press(Moss::VK_F8);
  // The effects start out off here, so the first Shift+F8 turns them on and the second turns them
  // off again.
  EXPECT_TRUE(app.IsAccelerated3D());
  app.Key(Moss::VK_SHIFT);  // the box let go of the held keys
  app.Press(Moss::VK_F8);
  EXPECT_FALSE(app.IsAccelerated3D());
  EXPECT_EQ(app.messages,
            (std::vector<std::string>{"Mode Switch: 3D-Mode: ON", "Mode Switch: 3D-Mode: OFF"}));
}

TEST(DebugTools, F2ProfilesTheFramePhasesAndShowsTheResults) {
  SteppedClock clock;
  DebugApp app(clock);
  app.CtrlAltD();
  app.Press(Moss::VK_F2);
  EXPECT_TRUE(app.Debug().Profiler().IsRecording());
  // The frames are pumped between the two F2 presses, because phases are counted only while the
  // profiler records.
  for (int i = 0; i < 30; ++i) app.Frame().PumpOnce(nullptr);
  app.Press(Moss::VK_F2);
  EXPECT_FALSE(app.Debug().Profiler().IsRecording());
  ASSERT_EQ(app.messages.size(), 1u);
  // The figures after this beginning vary, so the box is matched by its start, and the phases
  // below by having been called at all.
  EXPECT_EQ(app.messages[0].rfind("Perf Results: Profiled ", 0), 0u);
  EXPECT_GT(app.Debug().Profiler().PhaseTotals(Moss::FramePhase::Update).Calls, 0);
  EXPECT_GT(app.Debug().Profiler().PhaseTotals(Moss::FramePhase::Messages).Calls, 0);
}

// The image report: images of 0 x 0 are left out, the largest comes first, and only the report's
// own files are ever removed.
TEST(ImageReport, ListsTheLargestFirstAndReplacesOnlyItsOwnFiles) {
  // `empty` is the 0 x 0 image that must not get a row, which is why four images give three rows.
  Moss::MemoryImage small(4, 4), empty, large(16, 8);
  Moss::DDImage onSurface(8, 8);
  // The image is marked before its surface is built, so that it holds both its own pixels and a
  // surface and is counted for both.
  onSurface.SetLivesOnSurface(true);
  onSurface.BuildSurface();
  small.Clear(0xFFFF0000);
  large.Clear(0x80FFFFFF);
  // The images are passed out of order on purpose. By size they are 16 * 8 * 4 = 512 bytes, 512
  // for the one on a surface, and 4 * 4 * 4 = 64. The two of 512 come out in the order they were
  // passed.
  const auto rows = Moss::ImageReportRows({&small, &empty, &large, &onSurface});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Image, &large);
  EXPECT_EQ(rows[1].Image, &onSurface);
  // 64 pixels of 4 bytes, once in memory and once on the surface.
  EXPECT_EQ(rows[1].Total(), 2 * 4 * 64);
  EXPECT_EQ(rows[2].Image, &small);
  EXPECT_TRUE(rows[0].HasAlpha);

  const std::string page = Moss::ImageReportHtml(rows, "Mon Jan  1 00:00:00 2024");
  // The total is 512 + 512 + 64 = 1,088 bytes, written with a thousands separator.
  EXPECT_EQ(
      page.rfind("<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>Mon Jan  1 00:00:00 2024"
                 "</B></FONT><BR>\nTotal Image Allocation: 1,088 bytes<BR>",
                 0),
      0u)
      << page;
  EXPECT_NE(
      page.find("<TD><A HREF=img0000.png><IMG SRC=thumb0000.jpg WIDTH=64 HEIGHT=64></A></TD>"),
      std::string::npos);
  EXPECT_NE(page.find("<TD ALIGN=RIGHT>16 x 8<BR>512 bytes</TD>"), std::string::npos);
  EXPECT_NE(page.find("<TD>Totals</TD>"), std::string::npos);

  const auto root = ScratchDir() / "report";
  std::filesystem::remove_all(root);
  const auto folder = root / "_dump";
  std::filesystem::create_directories(folder / "keep");
  // Three rows write numbers 0000 to 0002, so number 0007 can only be left from an earlier report
  // and is not simply overwritten.
  std::ofstream(folder / "img0007.png") << "old";
  std::ofstream(folder / "notes.txt") << "mine";
  std::ofstream(root / "precious.png") << "elsewhere";
  // The link bears a name of the report's own pattern, yet neither the link nor the picture it
  // points to may be removed.
  std::filesystem::create_symlink(root / "precious.png", folder / "img0009.png");
  ASSERT_TRUE(Moss::WriteImageReport(folder, rows, "now"));
  EXPECT_TRUE(std::filesystem::exists(folder / "imagelist.html"));
  EXPECT_TRUE(std::filesystem::exists(folder / "img0002.png"));
  EXPECT_TRUE(std::filesystem::exists(folder / "thumb0002.jpg"));
  EXPECT_FALSE(std::filesystem::exists(folder / "img0007.png"))
      << "an earlier report's picture goes";
  EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt")) << "other files stay";
  EXPECT_TRUE(std::filesystem::is_directory(folder / "keep"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "img0009.png")) << "a link is not followed";
  EXPECT_TRUE(std::filesystem::exists(root / "precious.png"));

  // A report folder that is a link is refused whole.
  const auto linked = root / "linked";
  std::filesystem::create_directories(root / "target");
  // The file has the name the report would write, so following the link would replace its text;
  // reading it back below shows that it did not happen.
  std::ofstream(root / "target" / "imagelist.html") << "theirs";
  std::filesystem::create_directory_symlink(root / "target", linked);
  EXPECT_FALSE(Moss::WriteImageReport(linked, rows, "now"));
  std::ifstream theirs(root / "target" / "imagelist.html");
  std::string text;
  std::getline(theirs, text);
  EXPECT_EQ(text, "theirs");
}

}  // namespace
}  // namespace MossTest

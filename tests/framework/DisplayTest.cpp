/*
 * Opens displays, hands them frames and events, and checks what they keep and report. One group of
 * tests uses the real SDL display, so SDL must be able to open a window; another uses a display
 * held in memory, whose last frame and present count can be read back. In both, a shown frame is
 * kept, so PresentLast can show it again once Open has been called anew. The last test covers
 * message boxes when there is no screen.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "framework/Display.h"
#include "framework/HeadlessDisplay.h"
#include "framework/MessageBox.h"

namespace {

std::vector<uint32_t> TestFrame(int w, int h) {
  std::vector<uint32_t> frame(static_cast<size_t>(w) * h);
  // Multiplying the index by a large odd number makes neighbouring pixels differ, and the top byte
  // is forced to 0xFF to keep the frame opaque. Index 1 gives 0x9E3779B1 >> 8, so 0xFF9E3779.
  for (size_t i = 0; i < frame.size(); ++i)
    frame[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
  return frame;
}

TEST(SdlDisplayTest, OpensAWindowPresentsAFrameAndCloses) {
  auto display = Moss::CreateSdlDisplay();
  Moss::DisplayOptions options;
  // A lone 0xE9 byte is not valid UTF-8, which SDL expects in window titles, so Open has to cope
  // with such a caption.
  options.caption = "Brindlemoss \xe9";
  ASSERT_EQ(display->Open(options), Moss::DisplayResult::Ok) << display->ErrorText();
  EXPECT_TRUE(display->IsOpen());
  EXPECT_TRUE(display->IsWindowed());
  EXPECT_GE(display->RefreshRate(), 60);
  EXPECT_LE(display->RefreshRate(), 100);

  EXPECT_FALSE(display->PresentLast()) << "nothing was shown yet";
  const std::vector<uint32_t> frame = TestFrame(800, 600);
  EXPECT_TRUE(display->Present(frame.data(), 800));
  EXPECT_TRUE(display->PresentLast());

  // SDL's events arrive as the game's records.
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_RIGHT;
  click.button.clicks = 1;
  click.button.x = 40;
  click.button.y = 50;
  ASSERT_EQ(SDL_PushEvent(&click), 1);
  Moss::InputEvent event;
  bool found = false;
  // Opening a window can queue events of its own, so the loop reads on to the end instead of
  // expecting the click first. It also leaves the queue empty for the reset checks below.
  while (display->PollEvent(event)) {
    if (event.kind == Moss::InputEventKind::MouseDown) {
      found = true;
      // A single press of the right button arrives as -1; the sign carries the button.
      EXPECT_EQ(event.clicks, -1);
      EXPECT_EQ(event.x, 40);
      EXPECT_EQ(event.y, 50);
    }
  }
  EXPECT_TRUE(found);

  // Dropped textures and a reset device are rebuilt from the kept frame, out of the game's sight.
  for (Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
    SDL_Event reset{};
    reset.type = type;
    ASSERT_EQ(SDL_PushEvent(&reset), 1);
    // The display deals with the reset itself, and with nothing else queued PollEvent returns
    // false.
    EXPECT_FALSE(display->PollEvent(event)) << type;
    EXPECT_TRUE(display->IsOpen()) << type;
    EXPECT_TRUE(display->PresentLast()) << type;
  }

  // Re-opening in full screen keeps the last frame to show again.
  options.windowed = false;
  ASSERT_EQ(display->Open(options), Moss::DisplayResult::Ok) << display->ErrorText();
  EXPECT_FALSE(display->IsWindowed());
  EXPECT_TRUE(display->PresentLast());
  display->Close();
  EXPECT_FALSE(display->IsOpen());
  EXPECT_FALSE(display->Present(frame.data(), 800));
}

TEST(SdlDisplayTest, RefusesFramesItCannotShow) {
  auto display = Moss::CreateSdlDisplay();
  Moss::DisplayOptions options;
  options.width = 0;
  EXPECT_EQ(display->Open(options), Moss::DisplayResult::Fail);
  options.width = 800;
  ASSERT_EQ(display->Open(options), Moss::DisplayResult::Ok);
  const std::vector<uint32_t> frame = TestFrame(800, 600);
  EXPECT_FALSE(display->Present(nullptr, 800));
  EXPECT_FALSE(display->Present(frame.data(), 400)) << "a pitch shorter than a row";
}

TEST(HeadlessDisplayTest, KeepsFramesAndRecoversAfterALostDisplay) {
  Moss::HeadlessDisplay display;
  ASSERT_EQ(display.Open({}), Moss::DisplayResult::Ok);
  // A frame with a wider pitch than its width: only the visible part is kept.
  std::vector<uint32_t> padded(static_cast<size_t>(810) * 600, 0xFF112233u);
  padded[810] = 0xFFABCDEFu;  // row 1, column 0
  ASSERT_TRUE(display.Present(padded.data(), 810));
  EXPECT_EQ(display.LastFrame().size(), 800u * 600u);
  // Index 810 in the padded frame is row 1, column 0; with the padding dropped the same pixel is
  // at 1 * 800 + 0.
  EXPECT_EQ(display.LastFrame()[800], 0xFFABCDEFu);

  display.FailNextPresent();
  EXPECT_FALSE(display.Present(padded.data(), 810));
  EXPECT_FALSE(display.Present(padded.data(), 810)) << "lost until it is opened again";
  EXPECT_FALSE(display.PresentLast());
  ASSERT_EQ(display.Open({}), Moss::DisplayResult::Ok);
  EXPECT_TRUE(display.PresentLast()) << "the kept frame is shown again";
  // The first Present and the PresentLast after re-opening count; the three failed calls do not.
  EXPECT_EQ(display.PresentCount(), 2);
}

TEST(HeadlessDisplayTest, PresentsTheRenderersImagesOfTheFramesSizeOnly) {
  Moss::HeadlessDisplay display;
  display.Open({});
  Moss::MemoryImage frame(800, 600);
  frame.SetPixel(799, 599, 0xFF00FF00u);
  ASSERT_TRUE(display.Present(frame));
  EXPECT_EQ(display.LastFrame().back(), 0xFF00FF00u);
  // The display's own screen image is the frame's size and opaque, and survives a re-open.
  Moss::MemoryImage* screen = display.ScreenImage();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->Width(), 800);
  EXPECT_TRUE(screen->IsOpaque());
  screen->SetPixel(0, 0, 0xFF123456u);
  display.Open({});
  EXPECT_EQ(display.ScreenImage(), screen);
  ASSERT_TRUE(display.PresentScreen());
  EXPECT_EQ(display.LastFrame().front(), 0xFF123456u);
  Moss::MemoryImage small(400, 300);
  EXPECT_FALSE(display.Present(small));
  // One for the frame and one for the screen image; the refused 400 x 300 image adds nothing.
  EXPECT_EQ(display.PresentCount(), 2);
}

TEST(HeadlessDisplayTest, HandsOutQueuedEventsInOrder) {
  Moss::HeadlessDisplay display;
  display.Open({});
  Moss::InputEvent move;
  move.kind = Moss::InputEventKind::MouseMove;
  move.x = 30;
  move.y = 40;
  display.QueueEvent(move);
  display.Minimise();
  Moss::InputEvent got;
  ASSERT_TRUE(display.PollEvent(got));
  EXPECT_EQ(got.kind, Moss::InputEventKind::MouseMove);
  int x = 0, y = 0;
  // The pointer position is read after the move has been polled, and matches that event.
  EXPECT_TRUE(display.GetMousePosition(x, y));
  EXPECT_EQ(x, 30);
  ASSERT_TRUE(display.PollEvent(got));
  EXPECT_EQ(got.kind, Moss::InputEventKind::Minimised);
  EXPECT_TRUE(display.IsMinimised());
  EXPECT_FALSE(display.PollEvent(got));
}

TEST(MessageBoxTest, WithoutAScreenTheTextGoesToStderrAndTheCautiousAnswerComesBack) {
  struct Case {
    int type;
    int answer;
  } cases[] = {
      {Moss::MB_OK | Moss::MB_ICONERROR, Moss::IDOK},
      {Moss::MB_YESNO, Moss::IDNO},
      {Moss::MB_OKCANCEL, Moss::IDCANCEL},
  };
  for (const Case& c : cases) {
    // Capturing has to start before the call; GetCapturedStderr ends it, so each case sees its own
    // text only.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Moss::ShowMessageBox("Could not load", "FATAL ERROR", c.type), c.answer);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "FATAL ERROR: Could not load\n");
  }
}

}  // namespace

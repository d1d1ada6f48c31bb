/*
 * Drives the application's bookkeeping of images and cursors, and its question about 3D
 * acceleration, against a test display and a clock stepped by hand. The image tests follow images
 * from creation to release, including the delay between the last handle going and the entry being
 * freed. The cursor tests set the pointer's place, the picture setting and the kind, then read
 * from the display what came out; during a playback the recorded cursor is painted into the frame
 * instead. The last test keeps its record outside the application, so it can be read after the
 * deletion.
 */
#include <gtest/gtest.h>

#include "framework/DDImage.h"
#include "framework/PictureFile.h"
#include "framework/Widget.h"
#include "tests/TestPaths.h"
#include "tests/app/AppTestSupport.h"

namespace MossTest {
namespace {

TEST(LiveImages, EveryImageIsKnownWhileItLives) {
  SteppedClock clock;
  CountingApp app(clock);
  // The app is not told of the image here: it must learn of it through construction and deletion
  // alone.
  auto* image = new Moss::DDImage(4, 4);
  EXPECT_EQ(app.Images().IsLive(image), true);
  delete image;
  EXPECT_EQ(app.Images().IsLive(image), false);
}

TEST(SharedImages, OneEntryPerNameFreedAtTheUpdateAfterTheLastHandleGoes) {
  SteppedClock clock;
  CountingApp app(clock);
  bool created = false;
  // An unknown name makes an entry and sets created; a known one returns the same image with
  // created false. Each handle holds the entry until its Release.
  Moss::SharedImageRef first = app.Images().FindSharedImage("!scratch", "", &created);
  EXPECT_TRUE(created);
  ASSERT_TRUE(first);
  Moss::SharedImageRef second = app.Images().FindSharedImage("!scratch", "", &created);
  EXPECT_FALSE(created);
  EXPECT_EQ(first.Get(), second.Get());
  EXPECT_EQ(app.Images().SharedImageCount(), 1u);

  first.Release();
  app.TickWidgets();
  EXPECT_EQ(app.Images().SharedImageCount(), 1u);  // still held by the second handle
  second.Release();
  EXPECT_EQ(app.Images().SharedImageCount(), 1u);  // freed at the update, not at once
  app.TickWidgets();
  EXPECT_EQ(app.Images().SharedImageCount(), 0u);

  Moss::SharedImageRef again = app.Images().FindSharedImage("!scratch", "", &created);
  EXPECT_TRUE(created);
}

TEST(Pictures, LoadedByNameAndCopiedWithTheirCels) {
  SteppedClock clock;
  CountingApp app(clock);
  Moss::MemoryImage source(6, 4);
  // Each pixel gets its own value, y * 6 + x under a half-transparent alpha, so a misplaced copy
  // shows: (5, 3) holds 0x80000017.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      source.SetPixel(x, y, 0x80000000u | static_cast<uint32_t>(y * 6 + x));
  const auto path = ScratchDir() / "strip";
  ASSERT_TRUE(Moss::ImageLib::StorePngFile(path.string() + ".png", source));

  std::unique_ptr<Moss::DDImage> loaded(app.LoadPicture(path.string()));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Width(), 6);
  EXPECT_EQ(loaded->GetPixel(5, 3), source.GetPixel(5, 3));
  EXPECT_EQ(app.LoadPicture((ScratchDir() / "missing").string()), nullptr);

  loaded->SetCelGrid(3, 2);
  // A full copy takes the cel grid along with the pixels. The caller owns what the duplicating
  // calls return, hence the unique_ptr.
  std::unique_ptr<Moss::DDImage> copy(app.Images().DuplicateImage(loaded.get()));
  EXPECT_EQ(copy->PixelVector(), loaded->PixelVector());
  EXPECT_EQ(copy->Columns(), 3);
  EXPECT_EQ(copy->Rows(), 2);
  // The region starts at (4, 2) and is 3 wide in a picture of 6: its columns 0 and 1 come from
  // source columns 4 and 5, and column 2 would be source column 6, which does not exist.
  std::unique_ptr<Moss::DDImage> part(app.Images().DuplicateImageRegion(loaded.get(), 4, 2, 3, 3));
  EXPECT_EQ(part->Width(), 3);
  EXPECT_EQ(part->GetPixel(0, 0), source.GetPixel(4, 2));
  EXPECT_EQ(part->GetPixel(2, 0), 0u);  // beyond the source: transparent
}

TEST(Cursors, KindPictureAndPointerDecideWhatIsShown) {
  SteppedClock clock;
  CountingApp app(clock);
  app.display->Open({});
  Moss::MemoryImage picture(8, 8);
  using enum Moss::CursorKind;
  app.Cursors().SetCursorPicture(Arrow, &picture);
  app.Cursors().SetCursorPicture(PictureOnly, &picture);
  struct Case {
    const char* name;
    bool inside;
    bool imageCursors;
    Moss::CursorKind kind;
    bool showsPicture;
    Moss::SystemCursor system;
  };
  // The picture setting matters for the arrow but not for PictureOnly. TextBeam is given no
  // picture here, so it shows the system beam even with the setting on.
  const Case cases[] = {
      {"arrow kind with a picture, image cursors on", true, true, Arrow, true,
       Moss::SystemCursor::Arrow},
      {"same with image cursors off", true, false, Arrow, false, Moss::SystemCursor::Arrow},
      {"no cursor, no picture", true, true, None, false, Moss::SystemCursor::None},
      {"the picture-only kind shows its picture regardless", true, false, PictureOnly, true,
       Moss::SystemCursor::Arrow},
      {"text beam", true, true, TextBeam, false, Moss::SystemCursor::IBeam},
      {"pointer outside: the arrow", false, true, None, false, Moss::SystemCursor::Arrow},
  };
  for (const Case& c : cases) {
    // Puts back a known cursor so one row's result cannot pass for the next one's.
    app.display->UseSystemCursor(Moss::SystemCursor::Arrow);
    app.Messages().PointerInWindow(c.inside);
    app.Cursors().SetImageCursors(c.imageCursors);
    app.Cursors().UseCursorKind(c.kind);
    EXPECT_EQ(app.display->ShowsPictureCursor(), c.showsPicture) << c.name;
    if (!c.showsPicture) {
      EXPECT_EQ(app.display->CurrentSystemCursor(), c.system) << c.name;
    }
  }
}

TEST(Cursors, EveryKindHasItsOwnCursorWithPictureCursorsOnAndOff) {
  using S = Moss::SystemCursor;
  // Where the expected cursor comes from: the system, one of the two pictures set by this test, or
  // the open hand made by CreateDefaultCursors.
  enum class Shown { System, Pointer, Beam, OpenHand };
  struct Case {
    Moss::CursorKind kind;
    bool pictures;  // picture cursors on
    Shown shown;
    S system;  // when shown is System
  };
  using enum Moss::CursorKind;
  // PictureOnly has no picture in this test and so shows no cursor. The last row casts a bare
  // number to the kind and expects the arrow as the fallback.
  const Case cases[] = {
      {Arrow, false, Shown::System, S::Arrow},
      {Arrow, true, Shown::Pointer, S::Arrow},
      {PointingHand, false, Shown::System, S::Hand},
      {PointingHand, true, Shown::Pointer, S::Arrow},
      {OpenHand, false, Shown::OpenHand, S::Arrow},
      {OpenHand, true, Shown::Pointer, S::Arrow},
      {TextBeam, false, Shown::System, S::IBeam},
      {TextBeam, true, Shown::Beam, S::Arrow},
      {NoEntry, true, Shown::System, S::No},
      {Move, true, Shown::System, S::SizeAll},
      {SizeNeSw, true, Shown::System, S::SizeNESW},
      {SizeNS, true, Shown::System, S::SizeNS},
      {SizeNwSe, true, Shown::System, S::SizeNWSE},
      {SizeWE, true, Shown::System, S::SizeWE},
      {Wait, true, Shown::System, S::Wait},
      {None, true, Shown::System, S::None},
      {PictureOnly, false, Shown::System, S::None},
      {static_cast<Moss::CursorKind>(13), true, Shown::System, S::Arrow},
  };
  SteppedClock clock;
  CountingApp app(clock);
  app.display->Open({});
  app.Messages().PointerInWindow(true);
  app.Cursors().CreateDefaultCursors();
  // As the game's loading gives them: the pointer to kinds 0 to 2, the text beam to 3.
  Moss::MemoryImage pointer(32, 32), beam(32, 32);
  for (Moss::CursorKind kind :
       {Moss::CursorKind::Arrow, Moss::CursorKind::PointingHand, Moss::CursorKind::OpenHand})
    app.Cursors().SetCursorPicture(kind, &pointer);
  app.Cursors().SetCursorPicture(Moss::CursorKind::TextBeam, &beam);
  for (const Case& c : cases) {
    const std::string name = "kind " + std::to_string(static_cast<int>(c.kind)) +
                             (c.pictures ? ", pictures on" : ", pictures off");
    app.Cursors().UseCursorKind(Moss::CursorKind::Wait);  // from a system cursor each time
    // Cleared so that pixels left by the row before cannot satisfy the checks below.
    app.display->cursorPixels = nullptr;
    app.Cursors().SetImageCursors(c.pictures);
    app.Cursors().UseCursorKind(c.kind);
    ASSERT_EQ(app.display->ShowsPictureCursor(), c.shown != Shown::System) << name;
    switch (c.shown) {
      case Shown::System: EXPECT_EQ(app.display->CurrentSystemCursor(), c.system) << name; break;
      // This compares addresses, not pixels: the display is given the picture's own buffer.
      case Shown::Pointer: EXPECT_EQ(app.display->cursorPixels, pointer.Bits()) << name; break;
      case Shown::Beam: EXPECT_EQ(app.display->cursorPixels, beam.Bits()) << name; break;
      case Shown::OpenHand:
        // The open hand's buffer is not known here, so it is told apart by not being the pointer
        // and by its hot spot at (15, 10).
        EXPECT_NE(app.display->cursorPixels, pointer.Bits()) << name;
        EXPECT_EQ(app.display->cursorHotX, 15) << name;
        EXPECT_EQ(app.display->cursorHotY, 10) << name;
        break;
    }
  }

  // Without its picture the open hand is the system's hand, like the pointing hand.
  CountingApp bare(clock);
  bare.display->Open({});
  bare.Messages().PointerInWindow(true);
  // CreateDefaultCursors was not called on this app, so the kind has no picture to show.
  bare.Cursors().UseCursorKind(Moss::CursorKind::OpenHand);
  EXPECT_FALSE(bare.display->ShowsPictureCursor());
  EXPECT_EQ(bare.display->CurrentSystemCursor(), S::Hand);
}

// A recording whose one command puts the recorded pointer at (x, y), played at once.
void PlayPointerAt(Moss::MossAppBase& app, int x, int y) {
  // The fields must be written in the order and widths the player reads: 4 + 1 + 5 + 12 + 12 = 34
  // bits. Twelve bits limit x and y to 0 to 4095.
  Moss::Buffer stream;
  stream.WriteBits(0, 4);  // no updates before it
  stream.WriteBit(false);  // a long command
  stream.WriteBits(static_cast<uint32_t>(Moss::DemoCommand::PointerAt), 5);
  stream.WriteBits(static_cast<uint32_t>(x), 12);
  stream.WriteBits(static_cast<uint32_t>(y), 12);
  app.Demo().PlayRecording(stream.Bytes());
  app.Demo().PlayDemoCommands();
  // A failed ASSERT leaves this helper only; the calling test goes on.
  ASSERT_EQ(app.Demo().MouseX(), x);
  ASSERT_EQ(app.Demo().MouseY(), y);
}

TEST(Cursors, APlaybackDrawsTheRecordedCursorWhereTheRecordingHadIt) {
  SteppedClock clock;
  CountingApp app(clock);
  app.Demo().UsePlayback();
  ASSERT_TRUE(app.BuildWindow());
  app.Window().ScreenImage()->Clear(0xFF000000);
  constexpr uint32_t kRed = 0xFFFF0000, kBlack = 0xFF000000;
  Moss::MemoryImage pointer(4, 4);
  pointer.Clear(kRed);
  app.Cursors().SetCursorPicture(Moss::CursorKind::Arrow, &pointer);
  app.Messages().PointerInWindow(true);
  app.Cursors().UseCursorKind(Moss::CursorKind::Arrow);
  // The real pointer over the window does nothing, and says so.
  EXPECT_EQ(app.display->CurrentSystemCursor(), Moss::SystemCursor::No);

  // Nothing in the game changes; only the recorded pointer moves.
  app.dirty = false;
  const Moss::MemoryImage& frame = *app.Window().ScreenImage();
  struct Step {
    int x, y;
    Moss::CursorKind kind;
    bool presented;
  };
  const Step steps[] = {
      {100, 50, Moss::CursorKind::Arrow, true},
      {100, 50, Moss::CursorKind::Arrow, false},  // nothing moved: nothing to show
      {200, 60, Moss::CursorKind::Arrow, true},
      {200, 60, Moss::CursorKind::None, true},  // the recorded game hid its cursor
  };
  int lastX = -1, lastY = -1;
  for (const Step& step : steps) {
    const std::string name = std::to_string(step.x) + "," + std::to_string(step.y);
    PlayPointerAt(app, step.x, step.y);
    app.Cursors().UseCursorKind(step.kind);
    // Removes a redraw request the kind change may have made, so a present can be put down to the
    // recorded cursor having changed.
    app.Frame().DropRedrawRequest();
    const int presents = app.display->presents;
    clock.AdvanceMicros(20'000);
    app.Frame().PaintIfNeeded();
    EXPECT_EQ(app.display->presents - presents, step.presented ? 1 : 0) << name;
    const bool drawn = step.kind == Moss::CursorKind::Arrow;
    EXPECT_EQ(frame.GetPixel(step.x, step.y), drawn ? kRed : kBlack) << name;
    // The 4 x 4 picture is drawn with its top left corner at the pointer: at (100, 50) it reaches
    // (103, 53), while (104, 50) and (99, 50) stay black.
    EXPECT_EQ(frame.GetPixel(step.x + 3, step.y + 3), drawn ? kRed : kBlack) << name;
    EXPECT_EQ(frame.GetPixel(step.x + 4, step.y), kBlack) << name;
    EXPECT_EQ(frame.GetPixel(step.x - 1, step.y), kBlack) << name;
    // Checked when the place changed: at the third step (100, 50) must be black again.
    if (lastX >= 0 && (lastX != step.x || lastY != step.y)) {
      EXPECT_EQ(frame.GetPixel(lastX, lastY), kBlack) << name << ": no trail where it was";
    }
    lastX = step.x;
    lastY = step.y;
    // Where it hid the cursor, no sign either: the pointer is hidden as in the recorded run.
    if (!drawn) {
      EXPECT_EQ(app.display->CurrentSystemCursor(), Moss::SystemCursor::None) << name;
    }
  }

  // The watcher's own dialog is worked with the real pointer: the ordinary arrow over it.
  app.Cursors().UseCursorKind(Moss::CursorKind::Arrow);
  Moss::Widget watchersDialog;
  // While the dialog has control, the playback's No cursor gives way to the arrow. ApplyCursor
  // follows each change of control to bring the display up to date.
  app.Demo().TakeControl(&watchersDialog, nullptr);
  app.Cursors().ApplyCursor();
  EXPECT_EQ(app.display->CurrentSystemCursor(), Moss::SystemCursor::Arrow);
  app.Demo().GiveControlBack();
  app.Cursors().ApplyCursor();
  EXPECT_EQ(app.display->CurrentSystemCursor(), Moss::SystemCursor::No);
}

// Remembers what the destructor asked and stored after the application itself is gone.
struct ExitRecord {
  std::vector<std::string> asked;
  std::vector<std::string> written;
};

class ExitApp : public CountingApp {
 public:
  ExitApp(SteppedClock& clock, ExitRecord* record) : CountingApp(clock), mRecord(record) {}
  // Records the write in place of the base class's version, so nothing is stored.
  void WriteRegistryBool(const std::string& name, bool value) override {
    mRecord->written.push_back(name + (value ? "=1" : "=0"));
  }
  int AskMessageBox(const std::string& text, const std::string& caption, int type) override {
    mRecord->asked.push_back(caption);
    // The caption is noted first, then the base class gives the answer, which the test steers
    // through answerYes.
    return CountingApp::AskMessageBox(text, caption, type);
  }

 private:
  // Borrowed: the record must outlive the app.
  ExitRecord* mRecord;
};

TEST(FullEffectsAtExit, AskedOnlyWhenSwitchedOnThisRunWithoutARecommendation) {
  struct Case {
    const char* name;
    bool recommended;
    bool answerYes;
    std::vector<std::string> written;
    size_t questions;
  };
  // Switching on without a recommendation takes a question: yes stores Is3D=1, no stores nothing.
  const Case cases[] = {
      {"not recommended, kept", false, true, {"Is3D=1"}, 1},
      {"not recommended, dropped: nothing stored", false, false, {}, 1},
      {"recommended: stored without a question", true, true, {"Is3D=1"}, 0},
  };
  for (const Case& c : cases) {
    SteppedClock clock;
    ExitRecord record;
    auto* app = new ExitApp(clock, &record);
    app->answerYes = c.answerYes;
    app->Modes().SetCapability({.Reservation = !c.recommended});
    app->display->Open({});
    app->Window().Set3DAcceleration(true, false);
    ASSERT_TRUE(app->Modes().AccelerationChanged()) << c.name;
    app->Modes().ConfirmAcceleration();
    delete app;  // asks nothing more
    EXPECT_EQ(record.written, c.written) << c.name;
    ASSERT_EQ(record.asked.size(), c.questions) << c.name;
    if (c.questions) {
      EXPECT_EQ(record.asked[0], " Hardware Acceleration Confirmation") << c.name;
    }
  }
}

}  // namespace
}  // namespace MossTest

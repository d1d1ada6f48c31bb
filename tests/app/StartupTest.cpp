/*
 * Boots the game's application against a fake display and a stepped clock and checks how it
 * starts, changes display mode and ends. Much of the proof is the text log: the application writes
 * its steps to it, and the tests compare that trace or look for lines in it. Display failures are
 * scripted as a list of results, and message boxes and program exits are recorded instead of
 * carried out. What a test wants to control must be set between constructing the game and booting
 * it, since booting opens the display and reads the stored choice. Calling SetUp again starts the
 * log afresh, for the next case or in the middle of a test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <sstream>

#include "app/GameApp.h"
#include "app/frame/GameLog.h"
#include "framework/HeadlessDisplay.h"
#include "framework/MessageBox.h"
#include "tests/TestPaths.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/LogLines.h"

namespace MossTest {
namespace {

// The game's application on a stepped clock and a headless display, with the stored "Is3D"
// value, the close request and the fatal exits under the test's control.
class TestGame : public Moss::GameApp {
 public:
  explicit TestGame(SteppedClock& clock) {
    UseClock(&clock);
    auto fake = std::make_unique<FakeDisplay>(clock, 60);
    // The raw pointer is taken before the display is moved into the window, which owns it from
    // then on.
    display = fake.get();
    Window().UseDisplay(std::move(fake));
    Lifecycle().SetSingleInstance(false);
  }
  bool KeepsCurrentFolder(const std::filesystem::path&) override { return true; }
  // Answers for "Is3D" alone, and just when the test has stored a choice. Any other name reads as
  // not stored and leaves the caller's variable as it was.
  bool ReadRegistryBool(const std::string& name, bool* value) override {
    if (name != "Is3D" || !stored3D) return false;
    *value = *stored3D;
    return true;
  }
  // Recorded and not passed on to the base, so no true-or-false value written this way reaches the
  // settings file.
  void WriteRegistryBool(const std::string& name, bool value) override {
    written.push_back(name + "=" + (value ? "1" : "0"));
  }
  // Must not end the process, or the test program would end with it. Marking the shut-down lets
  // the code that asked for the exit wind up.
  void ExitProgram(int code) override {
    exitCodes.push_back(code);
    Lifecycle().MarkShuttingDown();
  }
  // Answers yes at once, so no test waits for a user. The caption goes in front of the text, which
  // is where "FATAL ERROR: " in the expected messages comes from.
  int AskMessageBox(const std::string& text, const std::string& caption, int) override {
    messages.push_back(caption + ": " + text);
    return Moss::IDYES;
  }
  void TickWidgets() override {
    GameApp::TickWidgets();
    // Compared for equality, so the close request comes at the update with exactly this number; a
    // test that wants a longer run can raise it.
    if (Frame().Updates() == closeAfter) OnWindowMessage({.Kind = Moss::AppMessageKind::Close});
  }
  // Counted before the base does its work, so a test can tell that the shut-down step ran exactly
  // once.
  void OnShuttingDown() override {
    ++shutdowns;
    GameApp::OnShuttingDown();
  }

  // Owned by the window, so it is valid just as long as the game is.
  FakeDisplay* display;
  // Empty means a first start, which is different from a stored false.
  std::optional<bool> stored3D;
  int closeAfter = 50;
  int shutdowns = 0;
  std::vector<int> exitCodes;
  std::vector<std::string> messages;
  std::vector<std::string> written;
};

// Read in binary so that line ends arrive unchanged. A missing file gives an empty string, which
// the tests that look for a line treat as "not logged".
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The trace after the header, without the checks' lines.
std::string WithoutHeader(const std::string& log) {
  // Two blank lines end the header, and the 3 skips those line ends. A log without them is taken
  // as all trace.
  const auto body = log.find("\n\n\n");
  return TraceLines(body == std::string::npos ? log : log.substr(body + 3));
}

class StartupTest : public testing::Test {
 protected:
  void SetUp() override {
    // Every case is a first start: no settings kept by an earlier one.
    std::filesystem::remove_all(ScratchDir() / "config");
    logPath = ScratchDir() / "log.txt";
    Moss::TheGameLog().SetPath(logPath, {});
    // The log is left holding nothing but its header, and closed, so the application opens it
    // itself as in a real start.
    Moss::TheGameLog().WriteHeader();
    Moss::TheGameLog().Close();
  }
  void TearDown() override { Moss::TheGameLog().Close(); }
  std::filesystem::path logPath;
  // Shared by the games of one test, so time runs on from one case to the next.
  SteppedClock clock;
};

// The indentation is part of the comparison, as are the spaces in front of "Want" and "Got". "Want
// 2D" followed by "Got 3D" is the first start: nothing is stored, and the test of the display then
// allows full effects.
constexpr const char* kBootTrace =
    "mossappbase::init\n"
    " initproperties hook\n"
    " done\n"
    " readfromregistry\n"
    " done\n"
    " creating window\n"
    " done\n"
    " creating default cursors\n"
    " done\n"
    " predisplayhook\n"
    " done\n"
    " window stuff\n"
    " done\n"
    " makewindow\n"
    "  createwindowex\n"
    "  creating ddinterface\n"
    "   Want 2D\n"
    "  done\n"
    "  preddinterfaceinithook\n"
    "  done\n"
    "  deletenativedata\n"
    "  done\n"
    "   Got 3D\n"
    "   Got fullscreen\n"
    " done\n"
    " sound stuff\n"
    " done\n"
    "gameapp::inithook\n";

constexpr const char* kRunTrace =
    "mossappbase::start\n"
    " startcursorthread\n"
    " done\n"
    " startloadingthread\n"
    " showwindow & setfocus\n"
    " done\n"
    " domainloop\n";

TEST_F(StartupTest, BootAndRunWriteTheirStepsInOrderAndShutDownOnClose) {
  {
    TestGame game(clock);
    game.Boot();
    EXPECT_TRUE(game.Lifecycle().StartupComplete());
    EXPECT_EQ(WithoutHeader(ReadFile(logPath)), kBootTrace);
    // Booting closes the log behind it; the run appends to the same file, which is why the next
    // comparison expects both traces together.
    EXPECT_FALSE(Moss::TheGameLog().IsOpen());

    game.Run();
    EXPECT_EQ(WithoutHeader(ReadFile(logPath)), std::string(kBootTrace) + kRunTrace);
    EXPECT_TRUE(game.Lifecycle().ShuttingDown());
    EXPECT_EQ(game.shutdowns, 1);
    // The close request is sent at update 50, so the main loop must have come at least that far.
    EXPECT_GE(game.Frame().Updates(), 50);
    EXPECT_FALSE(game.display->IsVisible());
    EXPECT_EQ(game.Lifecycle().ExitCode(), 0);
    // Shut-down during the splash: the save file was never read, so nothing is written.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(game.DataFolder()) / "saved.bin"));
  }
  // Checked outside the block because it is the game's destructor that has to clear the global
  // pointer.
  EXPECT_EQ(Moss::TheApp, nullptr);
}

// The window carries the game's own icon from the first opening on, and again after a mode
// change opens the display anew; a game whose icon picture is missing opens its window all the
// same, without one.
TEST_F(StartupTest, TheWindowShowsTheGameIcon) {
  {
    TestGame game(clock);
    game.Boot();
    ASSERT_TRUE(game.Lifecycle().StartupComplete());
    EXPECT_EQ(game.display->IconWidth(), 64);
    // Takes the icon away by hand, so that the width of 64 seen next can come from nowhere but the
    // new opening of the display.
    game.display->SetIcon(nullptr, 0, 0);
    game.ChangeWindowedMode(true);
    EXPECT_EQ(game.display->IconWidth(), 64) << "after the mode change";
  }
  TestGame game(clock);
  // A changed copy of the identity is handed back, so the key, title and version stay those of the
  // game.
  Moss::AppIdentity identity = game.Identity();
  identity.IconPicture = (ScratchDir() / "no-such-icon.png").string();
  game.SetIdentity(identity);
  game.Boot();
  EXPECT_TRUE(game.Lifecycle().StartupComplete());
  EXPECT_EQ(game.display->IconWidth(), 0);
}

// Nothing is booted, so these are the values set by construction, before any stored setting can
// replace them. They differ from the bare application base, whose volumes start at 0.85.
TEST_F(StartupTest, GameDefaults) {
  TestGame game(clock);
  EXPECT_EQ(game.Window().Width(), 800);
  EXPECT_EQ(game.Window().Height(), 600);
  EXPECT_FALSE(game.Window().WindowedWanted());
  EXPECT_DOUBLE_EQ(game.Sound().MusicVolume(), 0.4);
  EXPECT_DOUBLE_EQ(game.Sound().SfxVolume(), 0.8);
  EXPECT_EQ(game.Identity().RegistryKey, "ZANTIK\\Brindlemoss");
  EXPECT_EQ(game.Identity().ProductName, "Brindlemoss");
  EXPECT_EQ(game.Identity().Title, "Brindlemoss");
  EXPECT_EQ(game.Identity().ProductVersion, "1.02");
  EXPECT_TRUE(game.Frame().VSyncPacingWanted());
  EXPECT_TRUE(game.Frame().WaitForVSync());
  EXPECT_FALSE(game.Frame().SleepForVSync());
  EXPECT_TRUE(game.Modes().WantsTest3D());
  EXPECT_FALSE(game.Loading().AutoStartLoading());
  EXPECT_EQ(Moss::TheApp, &game);
}

TEST_F(StartupTest, FullEffectsChoiceFollowsTheStoredValueAndTheTest) {
  struct Case {
    const char* name;
    std::optional<bool> stored;
    Moss::Capability3D test;
    const char* want;
    const char* got;
  };
  // The "Want" line depends on whether a choice is stored, not on which: a stored "off" still logs
  // "Want 3D" and then "Got 2D". A reservation is enough to refuse full effects on a first start,
  // and a failed test refuses them even against a stored "on".
  const Case cases[] = {
      {"first start, test passes", std::nullopt, {}, "   Want 2D\n", "   Got 3D\n"},
      {"first start, test has doubts",
       std::nullopt,
       {.Reservation = true},
       "   Want 2D\n",
       "   Got 2D\n"},
      {"first start, test fails", std::nullopt, {.Failed = true}, "   Want 2D\n", "   Got 2D\n"},
      {"stored off", false, {}, "   Want 3D\n", "   Got 2D\n"},
      {"stored on", true, {}, "   Want 3D\n", "   Got 3D\n"},
      {"stored on, test fails", true, {.Failed = true}, "   Want 3D\n", "   Got 2D\n"},
  };
  for (const Case& c : cases) {
    // Starts a new log, or the search below could find a line written by an earlier case.
    SetUp();
    TestGame game(clock);
    // Both the stored choice and the test result are read while booting, so they are set before
    // it.
    game.stored3D = c.stored;
    game.Modes().SetCapability(c.test);
    game.Boot();
    const std::string log = ReadFile(logPath);
    EXPECT_NE(log.find(c.want), std::string::npos) << c.name;
    EXPECT_NE(log.find(c.got), std::string::npos) << c.name;
  }
}

TEST_F(StartupTest, DisplayFallbacksAtStartUp) {
  using R = Moss::DisplayResult;
  struct Case {
    const char* name;
    bool windowed;
    std::vector<R> results;
    bool opens;
    bool endsWindowed;
    const char* message;  // the fatal text, when the game cannot run
  };
  // The results are used up one per attempt to open the display, and attempts beyond the list
  // succeed. With a single ExclusiveFail the full-screen attempt fails and the window then opens;
  // with Fail twice the second attempt fails as well and the start is given up.
  const Case cases[] = {
      {"full screen refused: a window", false, {R::ExclusiveFail}, true, true, nullptr},
      {"mode change refused: a window", false, {R::DisplayChangeFail}, true, true, nullptr},
      {"window impossible: full screen", true, {R::InvalidColorDepth}, true, false, nullptr},
      {"full-effects failure: plain drawing", false, {R::Accel3DFail}, true, false, nullptr},
      {"plain failure: fatal",
       false,
       {R::Fail, R::Fail},
       false,
       false,
       "FATAL ERROR: Failed to initialize DirectDraw: RESULT_FAIL "},
      {"neither full screen nor window",
       false,
       {R::ExclusiveFail, R::InvalidColorDepth},
       false,
       true,
       "FATAL ERROR: Please set your desktop color depth to 16 bit."},
  };
  for (const Case& c : cases) {
    SetUp();
    TestGame game(clock);
    game.Window().SetWindowedWanted(c.windowed);
    game.display->results = c.results;
    game.Boot();
    EXPECT_EQ(game.display->IsOpen(), c.opens) << c.name;
    EXPECT_EQ(game.Lifecycle().StartupComplete(), c.opens) << c.name;
    if (c.opens) {
      EXPECT_EQ(game.Window().WindowedNow(), c.endsWindowed) << c.name;
      EXPECT_TRUE(game.exitCodes.empty()) << c.name;
    } else {
      ASSERT_FALSE(game.messages.empty()) << c.name;
      // A prefix test, since the real text may go on after the part given in the table.
      EXPECT_EQ(game.messages.front().rfind(c.message, 0), 0u)
          << c.name << ": " << game.messages.front();
      // Exactly one exit with code 1; a second call would make the list longer and fail.
      EXPECT_EQ(game.exitCodes, std::vector<int>{1}) << c.name;
      EXPECT_EQ(game.Lifecycle().ExitCode(), 1) << c.name;
    }
  }
}

TEST_F(StartupTest, AWindowThatDoesNotFitTheScreenStartsAndStaysFullScreen) {
  struct Case {
    int screenWidth, screenHeight;  // 0 x 0: the screen could not be read
    bool windowed;
  };
  // The screen must be larger than the 800 x 600 picture in both directions. At 800 x 600 there is
  // no room left over, and 1024 x 600 is wide enough but not high enough. An unknown size does not
  // forbid the window.
  const Case cases[] = {
      {640, 480, false}, {800, 600, false},  {1024, 600, false},
      {1024, 768, true}, {1920, 1080, true}, {0, 0, true},
  };
  for (const Case& c : cases) {
    SetUp();
    TestGame game(clock);
    const std::string name = std::to_string(c.screenWidth) + " x " + std::to_string(c.screenHeight);
    game.display->SetDesktopSize(c.screenWidth, c.screenHeight);
    game.Window().SetWindowedWanted(true);
    game.Boot();
    EXPECT_EQ(game.Placement().DesktopWidth(), c.screenWidth) << name;
    EXPECT_EQ(game.Window().WindowedWanted(), c.windowed) << name;
    // Comparing the whole list also shows that the display was opened once, without first trying a
    // window that would not fit.
    EXPECT_EQ(game.display->openedWindowed, std::vector<bool>{c.windowed}) << name;
    const bool traced =
        ReadFile(logPath).find(" window stuff\n  wanted window but couldn't\n done\n") !=
        std::string::npos;
    EXPECT_EQ(traced, !c.windowed) << name;

    // Asking for a window later, as the options do, follows the same rule.
    game.ChangeDisplayMode(false, false, false);
    // The switch to full screen above is out of the way now. Clearing the log and the list of
    // openings leaves just the request for a window to be judged below.
    std::filesystem::remove(logPath);
    game.display->openedWindowed.clear();
    game.ChangeDisplayMode(true, false, false);
    EXPECT_EQ(game.Window().WindowedWanted(), c.windowed) << name << ", changed";
    const auto& opened = game.display->openedWindowed;
    // Counts the window openings alone, because full-screen ones may be in the list too.
    EXPECT_EQ(std::count(opened.begin(), opened.end(), true), c.windowed ? 1 : 0)
        << name << ", changed";
    EXPECT_EQ(ReadFile(logPath).find("  wanted window but couldn't\n") != std::string::npos,
              !c.windowed)
        << name << ", changed";
  }
}

TEST_F(StartupTest, FailedModeChangeWhileRunningGoesBackToTheLastGoodMode) {
  using R = Moss::DisplayResult;
  TestGame game(clock);
  game.Boot();
  ASSERT_TRUE(game.Lifecycle().StartupComplete());
  ASSERT_FALSE(game.Window().WindowedNow());

  // The window will not open, and neither will full screen at first; the second try does.
  game.display->results = {R::Fail, R::Fail};
  game.ChangeDisplayMode(true, false, false);
  EXPECT_TRUE(game.display->IsOpen());
  EXPECT_FALSE(game.Window().WindowedNow());
  // A change that can be undone is no fatal error: the game goes on, without a box.
  EXPECT_FALSE(game.Lifecycle().ShuttingDown());
  EXPECT_TRUE(game.messages.empty());
}

TEST_F(StartupTest, ModeChangeThatNothingSurvivesSavesBeforeTheFatalMessage) {
  using R = Moss::DisplayResult;
  TestGame game(clock);
  game.Boot();
  ASSERT_TRUE(game.Lifecycle().StartupComplete());
  // More failures than there are attempts to recover, so that no later try can succeed.
  game.display->results = std::vector<R>(8, R::Fail);
  game.ChangeDisplayMode(true, false, false);
  EXPECT_TRUE(game.Lifecycle().ShuttingDown());
  EXPECT_EQ(game.shutdowns, 1);  // progress written before the box
  ASSERT_EQ(game.messages.size(), 1u);
  EXPECT_EQ(game.messages[0].rfind("FATAL ERROR: Failed to initialize DirectDraw: RESULT_FAIL", 0),
            0u);
  EXPECT_EQ(game.Lifecycle().ExitCode(), 1);
  EXPECT_TRUE(game.exitCodes.empty());  // the run ends normally, so everything is saved
}

TEST_F(StartupTest, ModeChangeTracesGoThroughTheLog) {
  TestGame game(clock);
  game.Boot();
  // Drops the trace of the boot while the game keeps running, so the comparison sees the mode
  // change alone.
  SetUp();
  // The game's wrapper frames the base's steps with its own lines.
  const std::string first = "\nswitchscreenmode(bool, bool, bool)\n";
  const std::string last = "done\nreiniting images\ndone\n\n";
  game.ChangeDisplayMode(true, true, false);
  // Going from full screen to a window means a new window and so the long trace. The second change
  // finds the window already there and just drops full effects, which needs the single short step.
  EXPECT_EQ(
      WithoutHeader(ReadFile(logPath)),
      first + "  set 3d to true\n  done\n  makewindow\n  done\n  sound stuff\n  done\n" + last);
  EXPECT_TRUE(game.Window().WindowedNow());
  SetUp();
  game.ChangeDisplayMode(true, false, false);
  EXPECT_EQ(WithoutHeader(ReadFile(logPath)), first + "  is win, want win, no-3d\n  done\n" + last);
  EXPECT_FALSE(game.IsAccelerated3D());
  EXPECT_TRUE(game.Modes().AccelerationChanged());
}

TEST_F(StartupTest, FatalErrorFromAnotherThreadIsShownByTheMainThread) {
  TestGame game(clock);
  game.Boot();
  std::thread loader([&] { game.ShowFatalError("Could not load fonts"); });
  // Waiting for the thread first makes the checks below certain: the error has been reported by
  // then, but no box shown.
  loader.join();
  EXPECT_TRUE(game.messages.empty());
  EXPECT_TRUE(game.Lifecycle().ShutdownRequested());
  // The next frame on the main thread picks up the waiting error, shows it and begins the
  // shut-down.
  game.Frame().ProcessFrame(true);
  ASSERT_EQ(game.messages.size(), 1u);
  EXPECT_EQ(game.messages[0], "FATAL ERROR: Could not load fonts");
  EXPECT_TRUE(game.Lifecycle().ShuttingDown());
  EXPECT_EQ(game.Lifecycle().ExitCode(), 1);
}

TEST_F(StartupTest, InvalidCommandLineParameterEndsWithAFailure) {
  // In screensaver mode the fatal text goes to the error file instead of a box.
  for (const bool screensaver : {false, true}) {
    SCOPED_TRACE(screensaver ? "screensaver" : "plain");
    TestGame game(clock);
    game.SetScrErrorPath(ScratchDir() / "ScrError.txt");
    // Removes a file left by an earlier run, so the line read below must come from this one.
    std::filesystem::remove(game.ScrErrorPath());
    // The expected texts name "-bogus" without its value: the "=7" is split off before the name is
    // checked.
    game.SetCommandLine(std::string(screensaver ? "-screensaver " : "") + "-bogus=7");
    game.Boot();
    EXPECT_EQ(game.Lifecycle().ScreensaverMode(), screensaver);
    if (screensaver) {
      EXPECT_TRUE(game.messages.empty());
      std::ifstream file(game.ScrErrorPath());
      std::string line;
      std::getline(file, line);
      // The trailing space is deliberate: the line in the file goes on after the name, while the
      // message box text ends there.
      EXPECT_EQ(line.rfind("Invalid Command Line Param: -bogus ", 0), 0u) << line;
    } else {
      ASSERT_EQ(game.messages.size(), 1u);
      EXPECT_EQ(game.messages[0], "FATAL ERROR: Invalid Command Line Param: -bogus");
    }
    // Both ways of reporting end alike, with one exit of code 1 and a start-up that never
    // completes.
    EXPECT_EQ(game.exitCodes, std::vector<int>{1});
    EXPECT_FALSE(game.Lifecycle().StartupComplete());
  }
}

}  // namespace
}  // namespace MossTest

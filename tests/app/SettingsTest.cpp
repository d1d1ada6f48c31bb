/*
 * Checks how the application's settings get from a text file of name=value lines into the running
 * game and back again. Parser and formatter are tested on plain strings first, then through an
 * application that loads from and saves to a real file in the scratch folder. Loading also writes:
 * it marks the run with InProgress=1, and saving at shut-down clears that mark, so expected file
 * contents differ between the two steps. Damaged, unreadable and locked files are covered too,
 * with the log lines they cause. The table tests call SetUp and TearDown by hand around a case,
 * because the cases share one fixture object. The last fixture boots and runs the whole game twice
 * to show that values carry over.
 */
#include "app/frame/Settings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/AtomicFile.h"
#include "framework/Log.h"
#include "tests/TestPaths.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/RunGame.h"

namespace MossTest {
namespace {

namespace fs = std::filesystem;

// The two parts of the key become two nested folders below the config folder, as the path of the
// settings file shows.
constexpr const char* kKey = "ZANTIK\\Brindlemoss";

fs::path ConfigFolder() { return ScratchDir() / "config"; }
fs::path SettingsFile() { return ConfigFolder() / "ZANTIK" / "Brindlemoss" / "settings.txt"; }
// The first copy kept aside of a damaged file.
fs::path BadSettingsFile() { return SettingsFile().parent_path() / "settings.txt.bad.1"; }

// Returns nothing for a path that is no regular file, so a missing file can be told from an empty
// one. The check follows links: for a link to a regular file the text of its target comes back.
std::optional<std::string> FileText(const fs::path& path) {
  if (!fs::is_regular_file(path)) return std::nullopt;
  return ReadWhole(path);
}

// One value of the settings file as it is on disk.
std::optional<std::string> StoredValue(const std::string& name) {
  const std::optional<std::string> text = FileText(SettingsFile());
  if (!text) return std::nullopt;
  // A file that is rejected parses to no values at all, so asking for a name in a damaged file
  // gives nothing as well.
  for (const auto& [known, value] : Moss::ParseSettingsFile(*text).mValues) {
    if (known == name) return value;
  }
  return std::nullopt;
}

// Each test starts without settings and leaves none behind; log lines are collected.
class SettingsTest : public testing::Test {
 protected:
  // Also called directly by the table tests, so it has to clear what an earlier case left: the
  // folder on disk and the collected lines.
  void SetUp() override {
    fs::remove_all(ConfigFolder());
    logLines.clear();
    // The sink keeps a pointer to this fixture, which is why TearDown must take it out before the
    // fixture goes.
    Moss::SetLogSink([this](std::string_view line) { logLines.emplace_back(line); });
  }
  // Runs a second time after a loop that has already called it; removing a folder that is gone
  // does nothing, so the repeat does no harm.
  void TearDown() override {
    Moss::SetLogSink(nullptr);
    fs::remove_all(ConfigFolder());
  }
  static void Store(const std::string& text) { WriteWhole(SettingsFile(), text); }

  std::vector<std::string> logLines;
};

// The application base with the game's key; its own defaults otherwise, full screen wanted.
class SettingsApp : public Moss::MossAppBase {
 public:
  // Full screen is set here so that a stored ScreenMode=0 makes a visible difference. Without a
  // stored mode these tests expect full screen to be kept, and it is saved as ScreenMode=1.
  SettingsApp() {
    SetIdentity({.RegistryKey = kKey});
    Window().SetWindowedWanted(false);
  }
};

// One bad line rejects the whole text: "A=1\nloud\n" gives no values, not even A. A text that is
// taken must also survive being formatted and parsed again.
TEST(SettingsFileText, ReadWholeOrRejectedWhole) {
  struct Case {
    const char* name;
    std::string bytes;
    Moss::SettingsValues values;
    // Compared with the start of the reported problem, so a case may give just the part that
    // matters.
    const char* problem;  // nullptr when the bytes are taken
  };
  std::string tooMany;
  // The loop includes 256 and so makes 257 lines, V0 to V256, one more than the parser takes.
  for (int i = 0; i <= 256; ++i) tooMany += "V" + std::to_string(i) + "=1\n";
  // The rejected lengths sit right at the limits: a name of 256 characters, a value of 1024 and a
  // text of 65537 bytes. The last is made of blank lines, which are allowed, so its size is the
  // one thing wrong with it. The zero byte needs an explicit length of 5, since a string built
  // from the bare literal would end before it. A value is split off at the first '=', so "a=b"
  // stays whole.
  const Case cases[] = {
      {"empty", "", {}, nullptr},
      {"line ends, blank lines, a sub-key and '=' in a value",
       "MusicVolume=40\r\n\nTest3D\\RuntimeError=a=b\nLast=",
       {{"MusicVolume", "40"}, {"Test3D\\RuntimeError", "a=b"}, {"Last", ""}},
       nullptr},
      {"a line without '='", "A=1\nloud\n", {}, "line 2 has no '='"},
      {"no name", "=5\n", {}, "line 1 has no name or one that is too long"},
      {"a name too long", std::string(256, 'n') + "=1\n", {}, "line 1 has no name"},
      {"a value too long",
       "A=" + std::string(1024, 'v'),
       {},
       "line 1 has a value that is too long"},
      {"a carriage return inside a value", "A=1\r2\n", {}, "line 1 has a value"},
      {"a name twice", "A=1\nA=2\n", {}, "line 2 repeats A"},
      {"a zero byte", std::string("A=1\0\n", 5), {}, "holds a zero byte"},
      {"too many values", tooMany, {}, "holds more than 256 values"},
      {"too large", std::string(64 * 1024 + 1, '\n'), {}, "is larger than 65536 bytes"},
  };
  for (const Case& c : cases) {
    const Moss::ParsedSettings parsed = Moss::ParseSettingsFile(c.bytes);
    EXPECT_EQ(parsed.mOk, c.problem == nullptr) << c.name;
    EXPECT_EQ(parsed.mValues, c.values) << c.name;
    if (c.problem) {
      // Searching backwards from position 0 can match nowhere but at the start, which makes this a
      // prefix test.
      EXPECT_EQ(parsed.mProblem.rfind(c.problem, 0), 0u) << c.name << ": " << parsed.mProblem;
    } else {
      // Compares values rather than bytes, because carriage returns and blank lines of the input
      // are not kept as values.
      EXPECT_EQ(Moss::ParseSettingsFile(Moss::FormatSettingsFile(parsed.mValues)).mValues, c.values)
          << c.name;
    }
  }
}

TEST_F(SettingsTest, StartUpTakesWhatTheFileHolds) {
  // The initial values are what the application has when nothing is stored, so a case names just
  // the fields that its file changes.
  struct Fields {
    double music = 0.85, sfx = 0.85;
    int muteDepth = 0;
    bool windowed = false;
    int bits = 16, x = -1, y = -1;
    bool cursors = false, vsync = false;
  };
  struct Case {
    const char* name;
    std::optional<std::string> file;
    Fields want;
    size_t logLines;
  };
  // Volumes are clamped to 0..100 and then divided: 250 becomes 1.0 and -5 becomes 0.0. Any mute
  // above zero counts as one, so 7 gives depth 1. Positions far out of range are ignored and stay
  // at -1, while -40 is accepted. Numbers must be plain decimal integers: "0x0", "12.5", an empty
  // value and " 1" with its leading space all leave the default in place without a log line.
  const Case cases[] = {
      {"no file: the defaults", std::nullopt, {}, 0},
      {"every value",
       "MusicVolume=40\nSfxVolume=29\nMuted=1\nScreenMode=0\nFullscreenBits=32\nPreferredX=120\n"
       "PreferredY=-40\nCustomCursors=1\nWaitForVSync=1\nInProgress=1\n",
       {0.4, 0.29, 1, true, 32, 120, -40, true, true},
       0},
      {"depth 24 reads as 16, any screen mode but 0 is full screen",
       "FullscreenBits=24\nScreenMode=7\n",
       {},
       0},
      {"out of range: clamped or left alone",
       "MusicVolume=250\nSfxVolume=-5\nMuted=7\nPreferredX=2147483647\nPreferredY=-100000\n",
       {.music = 1.0, .sfx = 0.0, .muteDepth = 1},
       0},
      {"a negative mute is none", "Muted=-2\n", {}, 0},
      {"values that are not numbers keep the defaults quietly",
       "MusicVolume=loud\nMuted=\nScreenMode=0x0\nPreferredX=12.5\nWaitForVSync= 1\n",
       {},
       0},
      {"a damaged file: the defaults and one line", "MusicVolume=40\nloud\n", {}, 1},
  };
  for (const Case& c : cases) {
    // Gives the case a clean folder and an empty log; without it the file of the case before would
    // be loaded by "no file" style cases.
    SetUp();
    if (c.file) Store(*c.file);
    SettingsApp app;
    // Loading succeeds even for a missing or damaged file, since the defaults are a valid start.
    // It fails for an application without a key, as a later test shows.
    EXPECT_TRUE(app.LoadSettings()) << c.name;
    EXPECT_TRUE(app.Lifecycle().SettingsLoaded()) << c.name;
    EXPECT_DOUBLE_EQ(app.Sound().MusicVolume(), c.want.music) << c.name;
    EXPECT_DOUBLE_EQ(app.Sound().SfxVolume(), c.want.sfx) << c.name;
    EXPECT_EQ(app.Sound().MuteDepth(), c.want.muteDepth) << c.name;
    EXPECT_EQ(app.Window().WindowedWanted(), c.want.windowed) << c.name;
    EXPECT_EQ(app.Window().FullscreenBits(), c.want.bits) << c.name;
    EXPECT_EQ(app.Placement().PreferredX(), c.want.x) << c.name;
    EXPECT_EQ(app.Placement().PreferredY(), c.want.y) << c.name;
    EXPECT_EQ(app.Cursors().ImageCursors(), c.want.cursors) << c.name;
    EXPECT_EQ(app.Frame().WaitForVSync(), c.want.vsync) << c.name;
    EXPECT_EQ(logLines.size(), c.logLines) << c.name;
    TearDown();
  }
}

// The order matters: the damaged file is moved away first, and then start-up writes its InProgress
// mark into a new file. The good MusicVolume=40 line is not rescued, so the volume is the default
// 0.85 and is saved as 85.
TEST_F(SettingsTest, ADamagedFileIsKeptAsideBeforeFreshValuesAreWritten) {
  const std::string damaged = "MusicVolume=40\nloud\n";
  Store(damaged);
  SettingsApp app;
  app.LoadSettings();
  EXPECT_DOUBLE_EQ(app.Sound().MusicVolume(), 0.85);
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("line 2 has no '='; kept as settings.txt.bad.1, starting from the "
                             "defaults"),
            std::string::npos)
      << logLines[0];
  EXPECT_EQ(FileText(BadSettingsFile()), damaged);
  // Start-up writes nothing but its mark; the other values follow with the save.
  EXPECT_EQ(FileText(SettingsFile()), "InProgress=1\n");
  app.SaveSettings();
  EXPECT_EQ(StoredValue("MusicVolume"), "85");
}

// A file that is there but cannot be read is not damaged: it stays exactly as it is, the run goes
// on from the defaults without writing it, and the log says why. A link is never followed.
TEST_F(SettingsTest, AFileThatCannotBeReadIsLeftAsItIs) {
  // Lies inside the config folder, so the clean-up between cases removes it along with the
  // settings.
  const fs::path target = ConfigFolder() / "elsewhere.txt";
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture and get both paths as arguments.
    void (*plant)(const fs::path& file, const fs::path& target);
    const char* why;
  };
  const Case cases[] = {
      {"no permission",
       [](const fs::path& file, const fs::path&) {
         WriteWhole(file, "MusicVolume=40\n");
         // Makes the application's open fail with "Permission denied" without touching the real
         // permissions of the file, which stays an ordinary one.
         Moss::InjectFileFault(Moss::FileStep::kOpenToRead, "settings.txt", EACCES);
       },
       "Permission denied"},
      {"a folder", [](const fs::path& file, const fs::path&) { fs::create_directories(file); },
       "cannot read"},
      {"a link",
       [](const fs::path& file, const fs::path& target) {
         WriteWhole(target, "MusicVolume=40\n");
         fs::create_symlink(target, file);
       },
       "symbolic link"},
      {"a dangling link",
       [](const fs::path& file, const fs::path& target) { fs::create_symlink(target, file); },
       "symbolic link"},
  };
  for (const Case& c : cases) {
    SetUp();
    // Links are created without their parent folders, so the folder has to be there before
    // planting.
    fs::create_directories(SettingsFile().parent_path());
    c.plant(SettingsFile(), target);
    // Looks at the entry itself and not at what a link points to. A link replaced by a regular
    // file would therefore show up in the comparison below.
    const fs::file_type type = fs::symlink_status(SettingsFile()).type();
    // Empty in the cases that never write the target. For the dangling link the later comparison
    // then proves that nothing was created through it.
    const std::optional<std::string> before = FileText(target);
    SettingsApp app;
    app.LoadSettings();
    // The injected fault is meant for the load; the save runs without one.
    Moss::ClearFileFaults();
    app.SaveSettings();
    EXPECT_DOUBLE_EQ(app.Sound().MusicVolume(), 0.85) << c.name;
    EXPECT_EQ(fs::symlink_status(SettingsFile()).type(), type) << c.name;
    EXPECT_EQ(FileText(target), before) << c.name;
    EXPECT_FALSE(fs::exists(BadSettingsFile())) << c.name;
    // The first line gives the reason and the second what was done about it. An assertion that
    // stops the test here still gets its clean-up, because the framework runs TearDown itself.
    ASSERT_GE(logLines.size(), 2u) << c.name;
    EXPECT_NE(logLines[0].find(c.why), std::string::npos) << c.name << ": " << logLines[0];
    EXPECT_NE(logLines[1].find("left as it is"), std::string::npos) << c.name;
    TearDown();
  }
}

TEST_F(SettingsTest, AFileThatCannotBeKeptAsideIsNeverOverwritten) {
  Store("loud\n");
  // Moving the damaged file aside is a rename, so this makes the rescue fail and leaves the
  // damaged text as the sole copy. Writing fresh values over it would lose it, so both the load
  // and the save must leave it alone.
  Moss::InjectFileFault(Moss::FileStep::kRename, "settings.txt", EACCES);
  SettingsApp app;
  app.LoadSettings();
  app.SaveSettings();
  Moss::ClearFileFaults();
  EXPECT_EQ(FileText(SettingsFile()), "loud\n");
  ASSERT_EQ(logLines.size(), 3u);
  EXPECT_NE(logLines[0].find("cannot move"), std::string::npos) << logLines[0];
  // The log must not claim a copy that was never made.
  EXPECT_EQ(logLines[1].find("kept as"), std::string::npos) << logLines[1];
  EXPECT_NE(logLines[2].find("will not be overwritten this run"), std::string::npos);
}

// However many values of other names a file holds, the game's own are always written.
TEST_F(SettingsTest, ValuesOfOtherNamesNeverCrowdOutTheGamesOwn) {
  std::string foreign;
  // Fills the file with as many foreign values as are allowed, Other0 to Other255.
  for (size_t i = 0; i < Moss::kSettingsMaxValues; ++i) {
    foreign += "Other" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  }
  // That makes 257 lines, yet the file is accepted: the limit counts names that are not the
  // game's, so MusicVolume comes on top.
  Store(foreign + "MusicVolume=40\n");
  SettingsApp app;
  app.LoadSettings();
  EXPECT_DOUBLE_EQ(app.Sound().MusicVolume(), 0.4);
  app.ApplySoundVolume(0.3);
  app.SaveSettings();
  EXPECT_EQ(StoredValue("SfxVolume"), "30");
  // The last value in the order of saving, so finding it shows that the game's values did not run
  // out of room on the way.
  EXPECT_EQ(StoredValue("FullscreenBits"), "16");
  // The last foreign value, still there after the save has added the game's own.
  EXPECT_EQ(StoredValue("Other255"), "255");
  EXPECT_TRUE(logLines.empty()) << logLines.front();
  // The file so written reads back whole, and one more value of another name is refused.
  EXPECT_TRUE(Moss::ParseSettingsFile(*FileText(SettingsFile())).mOk);
  // Writer and parser must agree on the limit. If the writer took one value more, the next start
  // would reject the whole file as damaged.
  EXPECT_FALSE(app.StoredSettings().WriteRegistryValue("OneTooMany", "1"));
  EXPECT_FALSE(Moss::ParseSettingsFile(foreign + "OneTooMany=1\n").mOk);
}

// The exact text matters because it shows the order too. A value that changes goes to the end:
// from "Is3D=1, InProgress=0, MusicVolume=85" the start makes "Is3D=1, MusicVolume=85,
// InProgress=1". The save then puts InProgress=0 after CustomCursors, its place in the order of
// saving.
TEST_F(SettingsTest, ShutDownWritesEveryValueInOrderAndInProgressMarksTheRun) {
  struct Case {
    const char* name;
    bool screensaver;
    std::optional<std::string> before;
    std::string afterStart;
    std::string afterSave;
  };
  const std::string saved =
      "MusicVolume=85\nSfxVolume=85\nMuted=0\nScreenMode=1\nPreferredX=-1\nPreferredY=-1\n"
      "CustomCursors=0\nInProgress=0\nWaitForVSync=0\nFullscreenBits=16\n";
  // In the screensaver case InProgress keeps both its value and its place at the front, so it is
  // cut out of the expected list of saved values. The 13 is the length of "InProgress=0" with its
  // line end.
  const Case cases[] = {
      {"first start", false, std::nullopt, "InProgress=1\n", saved},
      {"a value of someone else's survives, the rest in order", false,
       "Is3D=1\nInProgress=0\nMusicVolume=85\n", "Is3D=1\nMusicVolume=85\nInProgress=1\n",
       "Is3D=1\n" + saved},
      {"screensaver: InProgress left alone", true, "InProgress=1\n", "InProgress=1\n",
       "InProgress=1\n" + std::string(saved).replace(saved.find("InProgress=0\n"), 13, "")},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.before) Store(*c.before);
    SettingsApp app;
    // Has to come before loading, because loading is what would write the mark.
    app.Lifecycle().SetScreensaverMode(c.screensaver);
    app.LoadSettings();
    EXPECT_EQ(FileText(SettingsFile()), c.afterStart) << c.name;
    app.SaveSettings();
    EXPECT_EQ(FileText(SettingsFile()), c.afterSave) << c.name;
    app.SaveSettings();  // shut-down saves twice; the second finds nothing new
    EXPECT_EQ(FileText(SettingsFile()), c.afterSave) << c.name;
    EXPECT_TRUE(logLines.empty()) << c.name;
    TearDown();
  }
}

TEST_F(SettingsTest, VolumesAndTheMuteAsStored) {
  struct Case {
    const char* name;
    std::optional<int> stored;    // "MusicVolume" before the start
    std::optional<double> setTo;  // the volume the run leaves
    double read;                  // the volume after the start
    int saved;
  };
  // In double arithmetic 0.29 times 100 is 28.999999999999996, and dropping the fraction leaves
  // 28. The products for 0.4 and 1.0 come out whole, so those volumes return unchanged.
  const Case cases[] = {
      {"40 reads as 0.4 and is saved as 40", 40, std::nullopt, 0.4, 40},
      {"cut, not rounded: 0.29 is saved as 28", std::nullopt, 0.29, 0.85, 28},
      {"so a stored 29 comes back as 28", 29, std::nullopt, 0.29, 28},
      {"full volume", 100, std::nullopt, 1.0, 100},
      {"silence", 0, std::nullopt, 0.0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.stored) Store("MusicVolume=" + std::to_string(*c.stored) + "\n");
    SettingsApp app;
    app.LoadSettings();
    EXPECT_DOUBLE_EQ(app.Sound().MusicVolume(), c.read) << c.name;
    // Without a volume to set, the value just read is saved again, which is how a stored 29 turns
    // into 28.
    if (c.setTo) app.ApplyMusicVolume(*c.setTo);
    app.SaveSettings();
    EXPECT_EQ(StoredValue("MusicVolume"), std::to_string(c.saved)) << c.name;
    TearDown();
  }

  struct Mute {
    // The automatic mutes are part of the depth, not added to it. The saved value is 1 when depth
    // is greater than automatic: two mutes of which one is automatic leave one by the player.
    int depth, automatic;
    const char* saved;
  };
  // The base mutes by itself while the window is away; only the player's mute is kept.
  for (const Mute& m : {Mute{0, 0, "0"}, Mute{1, 0, "1"}, Mute{1, 1, "0"}, Mute{2, 1, "1"}}) {
    SetUp();
    SettingsApp app;
    // The automatic mutes come first; the remaining calls pass false and count as the player's.
    for (int i = 0; i < m.depth; ++i) app.Mute(i < m.automatic);
    app.SaveSettings();
    EXPECT_EQ(StoredValue("Muted"), m.saved)
        << m.depth << " mutes, " << m.automatic << " automatic";
    TearDown();
  }
}

TEST_F(SettingsTest, TypedValuesSubKeysAndWhatCannotBeStored) {
  Moss::Settings settings;
  settings.UseKey("ZANTIK/Brindlemoss/");  // either slash, a trailing one dropped
  EXPECT_EQ(settings.File(), SettingsFile());
  // The sub-key is simply part of the name on the line; no folder or second file is made for it.
  EXPECT_TRUE(settings.StoreRegistryText("Test3D\\RuntimeError", "no scene"));
  EXPECT_TRUE(settings.WriteRegistryInt("PreferredX", -40));
  // Each write reaches the file at once, without a separate save, and new names are added at the
  // end.
  EXPECT_EQ(FileText(SettingsFile()), "Test3D\\RuntimeError=no scene\nPreferredX=-40\n");

  std::string text;
  int number = 7;
  bool flag = false;
  // Names are matched in full, so the part behind the backslash is not found by itself.
  EXPECT_FALSE(settings.LoadRegistryText("RuntimeError", &text)) << "that one is in the sub-key";
  EXPECT_TRUE(settings.LoadRegistryText("Test3D\\RuntimeError", &text));
  EXPECT_EQ(text, "no scene");
  EXPECT_FALSE(settings.ReadRegistryInt("Test3D\\RuntimeError", &number));
  EXPECT_EQ(number, 7) << "a failed read leaves the value alone";
  EXPECT_TRUE(settings.ReadRegistryInt("PreferredX", &number));
  EXPECT_EQ(number, -40);
  // A number other than zero reads as true, here -40.
  EXPECT_TRUE(settings.ReadRegistryBool("PreferredX", &flag));
  EXPECT_TRUE(flag);

  // A name with '=' would be split in the wrong place when read back, and a line end would make
  // two lines of it, so such names are refused before anything is written.
  for (const char* name : {"", "A=B", "Line\nBreak"}) {
    EXPECT_FALSE(settings.WriteRegistryInt(name, 1)) << name;
  }
  EXPECT_FALSE(settings.StoreRegistryText("Text", "two\nlines"));
  // The same length at which the parser rejects a value, so a stored text can always be read
  // again.
  EXPECT_FALSE(settings.StoreRegistryText("Text", std::string(1024, 't')));
  settings.EraseRegistryValue("Test3D\\RuntimeError");
  // Also shows that the refused writes above left no trace in the file.
  EXPECT_EQ(FileText(SettingsFile()), "PreferredX=-40\n");

  // Without a key there is no file to use: reads and writes report failure, and the existing
  // settings stay untouched.
  Moss::Settings nowhere;
  nowhere.UseKey("");
  EXPECT_FALSE(nowhere.WriteRegistryInt("A", 1));
  EXPECT_FALSE(nowhere.ReadRegistryInt("PreferredX", &number));
  SettingsApp keyless;
  // Replaces the identity given by the constructor, key included.
  keyless.SetIdentity({});
  EXPECT_FALSE(keyless.LoadSettings());
  keyless.SaveSettings();
  EXPECT_EQ(FileText(SettingsFile()), "PreferredX=-40\n");
}

// A recorder sees every read and write in order; a player answers them and the file is untouched.
class ScriptedTap : public Moss::SettingsTap {
 public:
  // What is returned here is what the application takes as the stored value. While playing,
  // everything except MusicVolume is answered as not stored, which leads to the defaults.
  std::optional<std::string> Read(const std::string& name,
                                  std::optional<std::string> stored) override {
    seen.push_back("read " + name);
    if (playing) return name == "MusicVolume" ? std::optional<std::string>("70") : std::nullopt;
    return stored;
  }
  // The real write happens when the callback is run. While playing it is not run but reported as
  // successful, so the application goes on as if it had been stored.
  bool Write(const std::string& name, const std::function<bool()>& write) override {
    seen.push_back("write " + name);
    return playing ? true : write();
  }
  bool playing = false;
  std::vector<std::string> seen;
};

TEST_F(SettingsTest, ARecorderSeesTheReadsInOrderAndAPlayerAnswersThem) {
  // InProgress is read and then marked after all the other reads. A recording depends on this
  // order, so adding or moving a read at start-up changes the list.
  const std::vector<std::string> startUp = {
      "read MusicVolume",    "read SfxVolume",  "read Muted",      "read ScreenMode",
      "read FullscreenBits", "read PreferredX", "read PreferredY", "read CustomCursors",
      "read WaitForVSync",   "read InProgress", "write InProgress"};
  for (const bool playing : {false, true}) {
    SetUp();
    ScriptedTap tap;
    tap.playing = playing;
    SettingsApp app;
    app.StoredSettings().UseTap(&tap);
    app.LoadSettings();
    EXPECT_EQ(tap.seen, startUp) << playing;
    EXPECT_DOUBLE_EQ(app.Sound().MusicVolume(), playing ? 0.7 : 0.85);
    // The recording run creates the file with its mark; the playing run must not create one.
    EXPECT_EQ(FileText(SettingsFile()).has_value(), !playing);
    // The tap is a local object that the settings merely point to, so it is taken out before the
    // application is destroyed.
    app.StoredSettings().UseTap(nullptr);
    TearDown();
  }
}

// The keep-or-switch-off question at exit, with the answer in the settings file and read back by
// the next start.
TEST_F(SettingsTest, TheFullEffectsAnswerIsKeptForTheNextStart) {
  struct Case {
    const char* name;
    bool recommended;
    bool answerYes;
    std::optional<std::string> stored;
  };
  // The third case answers no and still expects "1", which proves that the question was not asked.
  // After switching off, the value is absent rather than 0, so the next start has no earlier
  // choice to follow.
  const Case cases[] = {
      {"not recommended, kept", false, true, "1"},
      {"not recommended, switched off: the next start decides again", false, false, std::nullopt},
      {"recommended: kept without a question", true, false, "1"},
  };
  for (const Case& c : cases) {
    SetUp();
    SteppedClock clock;
    {
      CountingApp app(clock);
      app.SetIdentity({.RegistryKey = kKey});
      app.answerYes = c.answerYes;
      // A reservation in the test result stands for "not recommended".
      app.Modes().SetCapability({.Reservation = !c.recommended});
      app.display->Open({});
      app.Window().Set3DAcceleration(true, false);
      app.LoadSettings();
      // The destructor's order, called here so the test's answer is the one given.
      app.BeginShutdown();
      app.Modes().ConfirmAcceleration();
    }
    EXPECT_EQ(StoredValue("Is3D"), c.stored) << c.name;
    // Holds in all three cases, whatever the answer was.
    EXPECT_EQ(StoredValue("InProgress"), "0") << c.name << ": saved before the question";
    CountingApp next(clock);
    next.SetIdentity({.RegistryKey = kKey});
    bool on = false;
    EXPECT_EQ(next.ReadRegistryBool("Is3D", &on), c.stored.has_value()) << c.name;
    // A failed read leaves the variable at false, so both checks can use the same condition.
    EXPECT_EQ(on, c.stored.has_value()) << c.name;
    TearDown();
  }
}

// The whole game: a run leaves every value in the file, and what it changed is there at the next
// start.
class SettingsRunTest : public LoadingFolderTest {
 protected:
  // The folder is emptied before the base fixture prepares its part, and again after the base has
  // finished with it.
  void SetUp() override {
    fs::remove_all(ConfigFolder());
    LoadingFolderTest::SetUp();
  }
  void TearDown() override {
    LoadingFolderTest::TearDown();
    fs::remove_all(ConfigFolder());
  }
};

TEST_F(SettingsRunTest, ARunLeavesEveryValueAndTheNextStartTakesThem) {
  SteppedClock clock;
  {
    RunGame game(clock);
    std::optional<std::string> duringRun;
    // Set before booting, and acts on the fifth update alone, so the changes are made exactly
    // once.
    game.afterLoading = [&](int update) {
      if (update != 5) return;
      // Taken before the changes, to show that up to this point of the run the file holds just the
      // mark.
      duringRun = FileText(SettingsFile());
      game.ApplyMusicVolume(0.55);
      game.ApplySoundVolume(0.3);
      game.ChangeDisplayMode(true, false, false);  // a window, without full effects
    };
    game.Boot();
    game.Run();
    ASSERT_TRUE(game.Loading().LoadingHandedOver());
    EXPECT_EQ(duringRun, "InProgress=1\n");
  }
  // The volumes 0.55 and 0.3 are saved as 55 and 30, the window as ScreenMode=0, and the choice
  // against full effects adds Is3D=0 at the end. CustomCursors and WaitForVSync are 1 here because
  // the whole game differs from the bare application base in these.
  EXPECT_EQ(FileText(SettingsFile()),
            "MusicVolume=55\nSfxVolume=30\nMuted=0\nScreenMode=0\nPreferredX=-1\nPreferredY=-1\n"
            "CustomCursors=1\nInProgress=0\nWaitForVSync=1\nFullscreenBits=16\nIs3D=0\n");

  RunGame game(clock);
  game.Boot();
  EXPECT_DOUBLE_EQ(game.Sound().MusicVolume(), 0.55);
  EXPECT_DOUBLE_EQ(game.Sound().SfxVolume(), 0.3);
  EXPECT_TRUE(game.Window().WindowedNow());
  EXPECT_FALSE(game.IsAccelerated3D());
  // Booting has already loaded the settings and set the mark again; the run that follows clears it
  // when it ends.
  EXPECT_EQ(StoredValue("InProgress"), "1");
  game.Run();
  EXPECT_EQ(StoredValue("InProgress"), "0");
}

}  // namespace
}  // namespace MossTest

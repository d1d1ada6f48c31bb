#include "app/frame/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/GameApp.h"
#include "app/frame/GameFolder.h"
#include "app/frame/Settings.h"
#include "tests/TestPaths.h"

namespace MossTest {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : mName(name) {
    // The old value is copied before the change, because setenv may invalidate the pointer from
    // getenv. An unset variable leaves mOld empty, which differs from one set to "".
    if (const char* old = std::getenv(name)) mOld = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (mOld) {
      setenv(mName, mOld->c_str(), 1);
    } else {
      unsetenv(mName);
    }
  }

 private:
  const char* mName;
  std::optional<std::string> mOld;
};

TEST(DataFolder, ChosenFromTheXdgDataHomeOrTheHomeFolderAndCreated) {
  const fs::path scratch = ScratchDir() / "datafolder";
  const std::string home = (scratch / "home").string();
  const std::string xdg = (scratch / "xdg").string();
  fs::create_directories(scratch / "home");
  std::ofstream(scratch / "plainfile") << "x";
  const std::string underFile = (scratch / "plainfile" / "share").string();
  struct Case {
    const char* name;
    const char* xdgValue;
    const char* homeValue;
    std::string expected;  // empty: none, nothing is kept
  };
  const Case cases[] = {
      {"xdg", xdg.c_str(), home.c_str(), xdg + "/ZANTIK/Brindlemoss/"},
      {"xdg unset", nullptr, home.c_str(), home + "/.local/share/ZANTIK/Brindlemoss/"},
      {"xdg empty", "", home.c_str(), home + "/.local/share/ZANTIK/Brindlemoss/"},
      {"xdg relative", "relative/share", home.c_str(), home + "/.local/share/ZANTIK/Brindlemoss/"},
      {"no home", nullptr, nullptr, ""},
      {"empty home", nullptr, "", ""},
      // A relative home would name another folder once start-up changes the current one.
      {"relative home", nullptr, "relative-home", ""},
      {"cannot be created", underFile.c_str(), home.c_str(), ""},
  };
  for (const Case& c : cases) {
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
    ScopedEnv homeEnv("HOME", c.homeValue);
    const Moss::DataFolderChoice choice = Moss::FindDataFolder();
    EXPECT_EQ(choice.Path, c.expected) << c.name;
    EXPECT_EQ(choice.UnderUserProfile, !c.expected.empty()) << c.name;
    if (!c.expected.empty()) {
      EXPECT_TRUE(fs::is_directory(c.expected)) << c.name;
    }
  }
  EXPECT_FALSE(fs::exists("relative"));
  EXPECT_FALSE(fs::exists("relative-home"));
}

// Without a home the game keeps nothing anywhere (never in the program's or the current folder,
// which may be shared), says so, and tells the player once the menu is up.
TEST(DataFolder, WithoutAHomeNothingIsKeptAndThePlayerIsTold) {
  for (const char* home : {static_cast<const char*>(nullptr), "", "relative-home"}) {
    ScopedEnv xdgData("XDG_DATA_HOME", nullptr);
    ScopedEnv xdgConfig("XDG_CONFIG_HOME", nullptr);
    ScopedEnv homeEnv("HOME", home);
    Moss::GameApp game;
    const std::string name = home ? home : "unset";
    EXPECT_TRUE(game.DataFolder().empty()) << name;
    EXPECT_TRUE(game.LogPath().empty()) << name;
    EXPECT_TRUE(game.DiagnosticsFolder().empty()) << name << ": no crash report in the program's";
    EXPECT_TRUE(Moss::Settings::FolderFor("ZANTIK\\Brindlemoss").empty()) << name;
    EXPECT_FALSE(game.Lifecycle().SingleInstance()) << name << ": no lock file in a shared folder";
    EXPECT_EQ(game.Players().Notices().Take(), Moss::SaveNotice::NoFolder) << name;
    EXPECT_FALSE(game.Players().WriteSaveFile()) << name;
  }
  EXPECT_FALSE(fs::exists("saved.bin"));
  EXPECT_FALSE(fs::exists("relative-home"));
}

// Installed, the game never falls back to the current folder, which start-up makes its own
// read-only tree: without a data folder it keeps its files in a private folder of the run.
TEST(DataFolder, AnInstalledGameWithoutAHomeKeepsItsFilesInAPrivateFolder) {
  const fs::path scratch = ScratchDir() / "installed-datafolder";
  fs::create_directories(scratch / "tmp");
  std::ofstream(scratch / "plainfile") << "x";
  ScopedEnv xdgEnv("XDG_DATA_HOME", nullptr);
  ScopedEnv homeEnv("HOME", nullptr);
  {
    ScopedEnv tmpEnv("TMPDIR", (scratch / "tmp").c_str());
    const Moss::DataFolderChoice choice = Moss::FindDataFolder(true);
    ASSERT_EQ(choice.Path.rfind((scratch / "tmp" / "brindlemoss-").string(), 0), 0u) << choice.Path;
    EXPECT_EQ(choice.Path.back(), '/');
    EXPECT_TRUE(choice.UnderUserProfile);
    EXPECT_TRUE(choice.Temporary) << "the player is told the next run will not find it";
    struct stat info {};
    ASSERT_EQ(stat(choice.Path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "readable by this user alone";
  }
  {
    // Not even a temporary folder: none, never the folder the game was started from, which may
    // be one others share.
    ScopedEnv tmpEnv("TMPDIR", (scratch / "plainfile").c_str());
    const Moss::DataFolderChoice choice = Moss::FindDataFolder(true);
    EXPECT_EQ(choice.Path, "");
    EXPECT_FALSE(choice.UnderUserProfile);
  }
}

TEST(GameFolder, TheDataBesideTheProgramOrInstalledBesideItsFolder) {
  const fs::path scratch = ScratchDir() / "gamefolder";
  const fs::path build = scratch / "build", usrGames = scratch / "usr" / "games";
  const fs::path installed = scratch / "usr" / "share" / "games" / "brindlemoss";
  const fs::path both = scratch / "both" / "games", neither = scratch / "neither";
  for (const fs::path& folder :
       {build / "data", usrGames, installed / "data", both / "data",
        scratch / "both" / "share" / "games" / "brindlemoss" / "data", neither}) {
    fs::create_directories(folder);
  }
  // A plain file named data is no data folder.
  fs::create_directories(scratch / "plain" / "games");
  std::ofstream(scratch / "plain" / "games" / "data") << "x";
  const fs::path relative = "../share/games/brindlemoss";
  struct Case {
    const char* name;
    fs::path program;
    fs::path expected;
    bool installed;
  };
  const Case cases[] = {
      {"build folder", build, build, false},
      {"installed", usrGames, installed, true},
      {"data beside the program wins", both, both, false},
      {"no data anywhere", neither, neither, false},
      {"a file named data", scratch / "plain" / "games", scratch / "plain" / "games", false},
      {"program folder unknown", {}, {}, false},
  };
  for (const Case& c : cases) {
    const Moss::GameFolderChoice choice = Moss::FindGameFolder(c.program, relative);
    EXPECT_EQ(choice.Path, c.expected) << c.name;
    EXPECT_EQ(choice.Installed, c.installed) << c.name;
  }
  // The test program runs from the build folder, so it is not installed.
  EXPECT_FALSE(Moss::ThisGameFolder().Installed);
}

TEST(DataFolder, ScreensaverMessagesGoBesideTheCrashReportNeverIntoTheGameFolder) {
  Moss::GameApp app;
  ASSERT_FALSE(app.DataFolder().empty());
  EXPECT_EQ(app.ScrErrorPath(), fs::path(app.DataFolder()) / "ScrError.txt");
}

}  // namespace
}  // namespace MossTest

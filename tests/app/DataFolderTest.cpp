#include "app/frame/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/GameApp.h"
#include "app/frame/Settings.h"
#include "tests/TestPaths.h"

namespace MossTest {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : mName(name) {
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
    EXPECT_TRUE(game.DataFolder.empty()) << name;
    EXPECT_TRUE(game.LogPath().empty()) << name;
    EXPECT_TRUE(game.DiagnosticsFolder().empty()) << name << ": no crash report in the program's";
    EXPECT_TRUE(Moss::Settings::FolderFor("ZANTIK\\Brindlemoss").empty()) << name;
    EXPECT_FALSE(game.SingleInstance) << name << ": no lock file in a shared folder";
    EXPECT_EQ(game.Players.Notices().Take(), Moss::SaveNotice::NoFolder) << name;
    EXPECT_FALSE(game.Players.WriteSaveFile()) << name;
  }
  EXPECT_FALSE(fs::exists("saved.bin"));
  EXPECT_FALSE(fs::exists("relative-home"));
}

}  // namespace
}  // namespace MossTest

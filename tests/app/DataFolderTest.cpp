/*
 * Checks which folder FindDataFolder picks from XDG_DATA_HOME and HOME, and that a picked folder
 * exists on disk afterwards. A table pairs values of the two variables with the path expected.
 * Each row sets both variables through guard objects that live for one pass of the loop, so the
 * environment is restored before the next row.
 */
#include "app/frame/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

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
  // A plain file in the place of a parent folder makes creating plainfile/share fail.
  std::ofstream(scratch / "plainfile") << "x";
  const std::string underFile = (scratch / "plainfile" / "share").string();
  struct Case {
    const char* name;
    const char* xdgValue;
    const char* homeValue;
    std::string expected;  // empty: the current folder
  };
  const Case cases[] = {
      {"xdg", xdg.c_str(), home.c_str(), xdg + "/ZANTIK/Brindlemoss/"},
      {"xdg unset", nullptr, home.c_str(), home + "/.local/share/ZANTIK/Brindlemoss/"},
      {"xdg empty", "", home.c_str(), home + "/.local/share/ZANTIK/Brindlemoss/"},
      {"xdg relative", "relative/share", home.c_str(), home + "/.local/share/ZANTIK/Brindlemoss/"},
      {"no home", nullptr, nullptr, ""},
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
  // The relative value must be passed over without creating anything under the current folder.
  EXPECT_FALSE(fs::exists("relative"));
}

}  // namespace
}  // namespace MossTest

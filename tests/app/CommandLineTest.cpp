/*
 * Checks how the application's command line turns into name and value pairs, and what the demo
 * options, an unknown name and -crash then do. The splitting tests use OptionLog, which overrides
 * the hook that applies an option, so nothing but the pairs is seen. The CommandOptionsTest cases
 * leave that hook alone and read its effects from Demo(), the files on disk, and the messages and
 * exit codes that CountingApp records. They share one scratch folder, made the process's current
 * folder while a test runs, so what one table row leaves there must be cleared before the next.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/TestPaths.h"
#include "tests/app/AppTestSupport.h"

namespace MossTest {
namespace {

class OptionLog : public CountingApp {
 public:
  using CountingApp::CountingApp;
  void ApplyCommandOption(const std::string& name, const std::string& value) override {
    // The bar is added even when the value is empty, so "-play|" shows that an option came without
    // one.
    options.push_back(name + "|" + value);
  }
  std::vector<std::string> options;
};

TEST(CommandLine, ParametersSplitAtBlanksWithQuotesGroupingAValue) {
  struct Case {
    const char* text;
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"-play -demofile=\"my run.dmo\"", {"-play|", "-demofile|my run.dmo"}},
      {"-recnum=3", {"-recnum|3"}},
      {"-a  -b", {"-a|", "-b|"}},
      {"\"-x\" -y", {"-x|", "-y|"}},
      {"-screensaver", {"-screensaver|"}},
      {" ", {}},
      // An equals sign is never kept, inside quotes or out.
      {"-demofile=a=b.dmo", {"-demofile|ab.dmo"}},
      {"-demofile=\"x=y z\"", {"-demofile|xy z"}},
      // A blank after a closing quote ends nothing more: no empty parameter.
      {"-demofile=\"a b\" -play", {"-demofile|a b", "-play|"}},
      // Kept on purpose: the in-quotes flag survives a parameter's end, so an unclosed quote
      // swallows the rest of the line into one value.
      {"-demofile=\"a -play", {"-demofile|a -play"}},
      {"-playnum=2", {"-playnum|2"}},
  };
  for (const Case& c : cases) {
    SteppedClock clock;
    OptionLog app(clock);
    app.SplitCommandLine(c.text);
    EXPECT_EQ(app.options, c.options) << c.text;
  }
}

TEST(CommandLine, ArgumentsFromTheShellKeepTheirBlanks) {
  SteppedClock clock;
  OptionLog app(clock);
  // Writable arrays, because argv is an array of char* and a string literal does not convert to
  // that.
  char program[] = "brindlemoss", play[] = "-play", file[] = "-demofile=my run.dmo";
  char* argv[] = {program, play, file};
  app.SetCommandLine(3, argv);
  app.ParseCommandLine();
  EXPECT_TRUE(app.Lifecycle().CommandLineParsed());
  // The program's own name is not among the options. "my run.dmo" stays whole without quotes,
  // since the shell has already separated the arguments; a blank does not split them again.
  EXPECT_EQ(app.options, (std::vector<std::string>{"-play|", "-demofile|my run.dmo"}));
}

// The options run in a folder of their own, where numbered demo files are looked for.
class CommandOptionsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = ScratchDir() / "options";
    std::filesystem::create_directories(folder);
    // Taken before the change below. The current folder belongs to the whole process, so without
    // going back a later test in it would start in this folder.
    before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
  }
  void TearDown() override { std::filesystem::current_path(before); }
  void Empty() {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::filesystem::remove(entry.path());
    }
  }
  // The unnamed stream closes at the end of the statement, so the file is on disk before the next
  // step looks for it.
  void Touch(const std::string& name) { std::ofstream(folder / name) << "x"; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder / name); }
  std::string InFolder(const std::string& name) const { return (folder / name).string(); }

  std::filesystem::path folder, before;
};

TEST_F(CommandOptionsTest, EachOptionSetsItsModeAndFile) {
  struct Case {
    const char* line;
    std::vector<const char*> present;
    bool recording, playback;
    const char* file;
    std::vector<const char*> deleted;
  };
  // Options apply from left to right, so -play after -record leaves playback alone, and -recnum=3
  // still deletes mossapp3.dmo although -demofile then replaces the name. Numbers compare as
  // numbers: with 3 and 9 present the next is 10. Playback counts back from the highest, so of 4,
  // 5 and 6, -playnum=2 picks 5.
  const Case cases[] = {
      {"-play", {}, false, true, "mossapp.dmo", {}},
      {"-record", {}, true, false, "mossapp.dmo", {}},
      {"-record -play", {}, false, true, "mossapp.dmo", {}},
      {"-demofile=run.dmo -record", {}, true, false, "run.dmo", {}},
      {"-demofile=a=b.dmo -play", {}, false, true, "ab.dmo", {}},
      // Rotation: at least N numbered files present, the oldest goes; the new one comes after the
      // highest.
      {"-recnum=2",
       {"mossapp3.dmo", "mossapp9.dmo"},
       true,
       false,
       "mossapp10.dmo",
       {"mossapp3.dmo"}},
      {"-recnum=3", {"mossapp3.dmo", "mossapp9.dmo"}, true, false, "mossapp10.dmo", {}},
      {"-recnum", {"mossapp1.dmo"}, true, false, "mossapp2.dmo", {}},
      {"-recnum=0", {}, true, false, "mossapp1.dmo", {}},
      {"-recnum=3 -demofile=x.dmo",
       {"mossapp3.dmo", "mossapp4.dmo", "mossapp5.dmo"},
       true,
       false,
       "x.dmo",
       {"mossapp3.dmo"}},
      {"-playnum=2",
       {"mossapp4.dmo", "mossapp5.dmo", "mossapp6.dmo"},
       false,
       true,
       "mossapp5.dmo",
       {}},
      {"-playnum=1", {"mossapp4.dmo", "mossapp6.dmo"}, false, true, "mossapp6.dmo", {}},
      {"-playnum=-3", {"mossapp4.dmo"}, false, true, "mossapp4.dmo", {}},
      {"-playnum", {}, false, true, "mossapp0.dmo", {}},
      // Names that are not prefix + number + ".dmo" do not count.
      {"-recnum=1",
       {"mossappx.dmo", "mossapp7.txt", "other3.dmo"},
       true,
       false,
       "mossapp1.dmo",
       {}},
  };
  for (const Case& c : cases) {
    // Leftovers would change the numbering: mossapp9.dmo from an earlier row would make plain
    // -recnum answer mossapp10.dmo where mossapp2.dmo is expected.
    Empty();
    for (const char* name : c.present) Touch(name);
    SteppedClock clock;
    CountingApp app(clock);
    app.SetCommandLine(c.line);
    app.ParseCommandLine();
    EXPECT_TRUE(app.exitCodes.empty()) << c.line;
    EXPECT_EQ(app.Demo().Recording(), c.recording) << c.line;
    EXPECT_EQ(app.Demo().Playback(), c.playback) << c.line;
    // The options give bare names, but the path is expected in full, with the current folder in
    // front.
    EXPECT_EQ(app.Demo().FilePath(), InFolder(c.file)) << c.line;
    for (const char* name : c.present) {
      const bool deleted = std::find_if(c.deleted.begin(), c.deleted.end(), [&](const char* d) {
                             // Compared as a string, since == on two const char* would compare
                             // addresses.
                             return std::string(d) == name;
                           }) != c.deleted.end();
      EXPECT_EQ(Exists(name), !deleted) << c.line << ": " << name;
    }
  }
}

TEST_F(CommandOptionsTest, AnythingElseIsTheFatalBoxWithTheNameAlone) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Names are matched with their case and their leading dash, and a value is left out of the
  // message. The last row shows that -play takes a value without complaint and only the word after
  // it is refused.
  const Case cases[] = {
      {"-PLAY", "FATAL ERROR: Invalid Command Line Param: -PLAY"},
      {"-bogus=7", "FATAL ERROR: Invalid Command Line Param: -bogus"},
      {"-play=\"x y\" record", "FATAL ERROR: Invalid Command Line Param: record"},
  };
  for (const Case& c : cases) {
    SteppedClock clock;
    CountingApp app(clock);
    app.SplitCommandLine(c.line);
    ASSERT_EQ(app.messages.size(), 1u) << c.line;
    // CountingApp joins caption and text with a colon, so "FATAL ERROR" is the box's caption.
    EXPECT_EQ(app.messages[0], c.message);
    EXPECT_EQ(app.exitCodes, std::vector<int>{1}) << c.line;
  }
}

TEST_F(CommandOptionsTest, CrashWritesTheReportWithTheHeaderAndEnds) {
  SteppedClock clock;
  CountingApp app(clock);
  app.SetIdentity({.ProductName = "Brindlemoss", .ProductVersion = "1.02"});
  // The stepped clock starts at one second, so it now reads 3724 s; the report's 01:02:03 is the
  // 3723 s since the application began, not the clock's reading.
  clock.AdvanceMicros(3'723'000'000);  // an hour, two minutes and three seconds after start
  app.SplitCommandLine("-crash -play");
  EXPECT_EQ(app.exitCodes, std::vector<int>{1});
  EXPECT_FALSE(app.Demo().Playback()) << "nothing after -crash is applied";
  std::ifstream in(folder / "crash.txt");
  // The extra brackets round the first iterator keep this from being parsed as a function
  // declaration.
  const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. The prefix stops before the thread id, which differs between runs.
  EXPECT_EQ(report.rfind("Product: Brindlemoss\r\nVersion: 1.02\r\nTime Loaded: 01:02:03\r\n"
                         "Fullscreen: No\r\nPrimary ThreadId: ",
                         0),
            0u)
      << report;
  EXPECT_NE(report.find("Reason: "), std::string::npos);
  EXPECT_NE(report.find("Backtrace:"), std::string::npos);
}

}  // namespace
}  // namespace MossTest

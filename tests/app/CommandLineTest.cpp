#include <gtest/gtest.h>

#include "tests/app/AppTestSupport.h"

namespace MossTest {
namespace {

class OptionLog : public CountingApp {
 public:
  using CountingApp::CountingApp;
  void ApplyCommandOption(const std::string& name, const std::string& value) override {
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
  char program[] = "brindlemoss", play[] = "-play", file[] = "-demofile=my run.dmo";
  char* argv[] = {program, play, file};
  app.SetCommandLine(3, argv);
  app.ParseCommandLine();
  EXPECT_TRUE(app.CommandLineParsed);
  EXPECT_EQ(app.options, (std::vector<std::string>{"-play|", "-demofile|my run.dmo"}));
}

}  // namespace
}  // namespace MossTest

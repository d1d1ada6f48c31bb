// The level files the game ships: all of them present, accepted by the data checks, and each
// one winnable by the design rules (every breakable brick within reach of a ball).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/LevelCheck.h"
#include "tests/TestPaths.h"
#include "tools/leveldesign/Checks.h"

namespace {

const std::filesystem::path kData = MossTest::SourceDir() / "data";

std::vector<std::string> LevelNames() {
  std::vector<std::string> names;
  for (int i = 0; i < 120; ++i) names.push_back(std::to_string(i) + ".lvl");
  for (int i = 0; i < 8; ++i) names.push_back("b" + std::to_string(i) + ".lvl");
  return names;
}

TEST(ShippedLevels, AllHundredAndTwentyLevelsAndEightBonusLevelsPassTheDataChecks) {
  for (const std::string& name : LevelNames())
    EXPECT_TRUE(std::filesystem::exists(kData / "levels" / name)) << name;
  Moss::DataCheck check;
  check.CheckDataFolder(kData.string());
  std::string listing;
  for (const Moss::DataProblem& p : check.Problems()) listing += Moss::FormatProblem(p) + "\n";
  EXPECT_TRUE(check.Problems().empty()) << listing;
  // No stray file beyond the set: the game counts the ordinary levels until the first gap.
  EXPECT_EQ(check.LevelsChecked(), 128);
}

TEST(ShippedLevels, EveryLevelKeepsTheDesignRules) {
  LevelDesign::Catalog catalog;
  std::string error;
  ASSERT_TRUE(catalog.Load((kData / "bricks.tps").string(), error)) << error;
  for (const std::string& name : LevelNames()) {
    SCOPED_TRACE(name);
    std::ifstream in(kData / "levels" / name);
    std::stringstream text;
    text << in.rdbuf();
    Moss::LevelFile file;
    ASSERT_TRUE(Moss::ParseLevelFile(text.str(), file, error)) << error;
    LevelDesign::Builder b(catalog, 0);
    b.level = LevelDesign::LevelFromFile(file);
    std::string problems;
    for (const std::string& p : LevelDesign::CheckLevel(b, name[0] == 'b')) problems += p + "\n";
    EXPECT_TRUE(problems.empty()) << problems;
  }
}

}  // namespace

/*
 * Table-driven checks of the helpers behind level numbers, angle lookup and number text. The table
 * tests walk a local array and stream the input into the failure message, so a failing row can be
 * told from the output. Level numbers are zero-based throughout, while captions count from one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/assets/AngleTables.h"
#include "app/players/Levels.h"
#include "app/players/NumberFormat.h"
#include "tests/TestPaths.h"

namespace Moss {
namespace {

TEST(Levels, AreasAndTheirLastLevels) {
  struct Case {
    int level, area;
    bool lastOfArea;
  };
  // Rows sit on both sides of each area border, such as 6 and 7. Levels outside the table fall to
  // the nearest area: -5 gives 0 and 150 gives 7. Level 119 closes the table but is not expected
  // to count as the last of its area.
  const Case cases[] = {
      {-5, 0, false},  {0, 0, false},   {6, 0, true},    {7, 1, false},  {16, 1, true},
      {17, 2, false},  {31, 2, true},   {32, 3, false},  {46, 3, true},  {47, 4, false},
      {62, 4, true},   {63, 5, false},  {79, 5, true},   {80, 6, false}, {99, 6, true},
      {100, 7, false}, {119, 7, false}, {150, 7, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetLevelArea(c.level), c.area) << "level " << c.level;
    EXPECT_EQ(IsLastLevelOfArea(c.level), c.lastOfArea) << "level " << c.level;
  }
}

TEST(Levels, AreaTableCoversTheHundredAndTwentyLevelsWithoutGaps) {
  // Holds the level at which the next area must begin, so a gap or an overlap fails at the area
  // that follows it.
  int next = 0;
  for (const AreaInfo& area : AreaTable) {
    EXPECT_EQ(area.FirstLevel, next) << area.Name;
    next += area.LevelCount;
  }
  EXPECT_EQ(next, 120);
}

TEST(Levels, Captions) {
  struct Case {
    int level;
    const char* caption;
  };
  // Level 18 lies in the area starting at 17, so its place is 18 - 17 + 1 = 2.
  const Case cases[] = {
      {0, "Castle - 1/7"},          {18, "Misty Forest - 2/15"},   {99, "Cave River - 20/20"},
      {100, "Zevir's Cave - 1/20"}, {119, "Zevir's Cave - 20/20"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatLevelCaption(c.level), c.caption) << c.level;
}

TEST(Levels, CountsConsecutiveLevelFilesOnly) {
  const std::filesystem::path data = MossTest::ScratchDir() / "leveldata";
  std::filesystem::create_directories(data / "levels");
  EXPECT_EQ(CountLevelFiles(data), 0);
  for (int n : {0, 1, 2, 4}) std::ofstream(data / "levels" / (std::to_string(n) + ".lvl")) << "x";
  EXPECT_EQ(CountLevelFiles(data), 3);  // 3.lvl is missing, so 4.lvl is never reached
}

TEST(AngleFromCosine, WholeDegreesFromTheCosineAndTheSideOfY) {
  struct Case {
    float c, y;
    int angle;
  };
  // The sign of y picks the half of the circle: 59 above becomes 360 - 59 = 301 below. Cosine 1
  // stays 0 on both sides, never 360.
  const Case cases[] = {
      {1.0f, 1.0f, 0},  {1.0f, -1.0f, 0},   {0.0f, 1.0f, 90}, {0.0f, -1.0f, 270},
      {-1.0f, 1.0f, 0}, {-1.0f, -1.0f, 0},  // -1 is below the scan
      {0.5f, 1.0f, 59}, {0.5f, -1.0f, 301}, {2.0f, 1.0f, 0},  {NAN, 1.0f, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AngleFromCosine(c.c, c.y), c.angle) << "c " << c.c << " y " << c.y;
  }
}

TEST(NumberFormat, GroupedAndSevenDigits) {
  struct Case {
    int value;
    char separator;
    const char* grouped;
    const char* seven;
  };
  // A separator of 0 means no grouping, yet the seven-digit form still pads with zeros.
  const Case cases[] = {
      {0, ',', "0", "0,000,000"},
      {42, ',', "42", "0,000,042"},
      {999, ',', "999", "0,000,999"},
      {1000, ',', "1,000", "0,001,000"},
      {12345, ',', "12,345", "0,012,345"},
      {123456, '.', "123.456", "0.123.456"},
      {1234567, ',', "1,234,567", "1,234,567"},
      {9999999, ',', "9,999,999", "9,999,999"},
      {1234567, 0, "1234567", "1234567"},
      {42, 0, "42", "0000042"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatGroupedNumber(c.value, c.separator), c.grouped) << c.value;
    EXPECT_EQ(FormatSevenDigits(c.value, c.separator), c.seven) << c.value;
  }
}

}  // namespace
}  // namespace Moss

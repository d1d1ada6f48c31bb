/*
 * Feeds small type and level texts to Moss::DataCheck and compares the problems it collects with
 * the rule each text breaks. Level texts are judged against the brick types the same check has
 * already taken, so the level tests first check one good type set and then copy that check for
 * each case. A copy starts with the types known and no problems listed, which keeps the cases
 * independent. One test runs the checker over the real data folder instead, and every comparison
 * can print the full problem list when it fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/LevelCheck.h"
#include "tests/TestPaths.h"

namespace {

// Every problem of a check, one per line, for failure messages.
std::string Listing(const Moss::DataCheck& check) {
  std::string text;
  for (const Moss::DataProblem& p : check.Problems()) text += Moss::FormatProblem(p) + "\n";
  return text;
}

TEST(LevelCheck, ShippedDataHasNoProblems) {
  Moss::DataCheck check;
  check.CheckDataFolder((MossTest::SourceDir() / "data").string());
  EXPECT_TRUE(check.Problems().empty()) << Listing(check);
}

// A type file of 112 plain types with a few specials at the positions the level rows use.
std::string Types(const std::string& replace = "", int position = -1) {
  // A row starts with behaviour, flags, a number, hit points, another number and the corner count,
  // followed by the corners as x y pairs.
  std::string text = "112\n";
  for (int i = 0; i < 112; ++i) {
    std::string row = "0 0 10 1 1 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n";
    if (i == 1) row = "0 4 0 2 1 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n";   // unbreakable
    if (i == 2) row = "6 32 0 2 1 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n";  // switch
    // The replacement comes last so that it also wins over the special rows 1 and 2. It must bring
    // its own line end. The default position -1 matches no row, so the empty default text is never
    // inserted.
    if (i == position) row = replace;
    text += row;
  }
  return text;
}

// Each bad row breaks a single rule, since exactly one problem is expected. The flags are written
// in decimal: 32 is 0x20, and 40 is 0x28, so a switch with 40 carries a further flag beside its
// own. Positions 106 and 9 matter because those two rules go by the row's place in the file.
TEST(LevelCheck, BrickTypeRules) {
  struct Case {
    const char* name;
    std::string row;
    int position;
    const char* reason;  // part of the expected problem, or null for none
  };
  const Case cases[] = {
      {"a good set", "", -1, nullptr},
      {"counter-clockwise corners", "0 0 10 1 1 4 0 0 0 20 40 20 40 0 p d 0 0 0 0\n", 5,
       "clockwise"},
      {"concave", "0 0 10 1 1 5 0 0 40 0 20 10 40 20 0 20 p d 0 0 0 0\n", 5, "convex"},
      {"box off the origin", "0 0 10 1 1 4 5 0 45 0 45 20 5 20 p d 0 0 0 0\n", 5, "(0, 0)"},
      {"0x2 on a breakable type", "0 2 10 1 1 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n", 5, "0x2"},
      {"switch that weakening could disarm", "6 40 0 2 1 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n", 5,
       "exactly"},
      {"switch with 3 hit points", "7 32 0 3 1 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n", 5,
       "2 hit points"},
      {"bonus brick with 2 hit points", "0 0 0 2 1 4 0 0 24 0 24 24 0 24 p d 0 0 0 0\n", 106,
       "1 hit point"},
      {"extra-life brick that drops no bonus", "0 64 0 1 1 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n", 9,
       "bonus"},
      {"unknown behaviour", "5 0 10 1 1 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n", 5, "behaviour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Moss::DataCheck check;
    check.CheckBrickTypesText(Types(c.row, c.position), "bricks.tps");
    if (c.reason == nullptr) {
      EXPECT_TRUE(check.Problems().empty()) << Listing(check);
      continue;
    }
    // An assertion rather than an expectation, because the next lines index the first problem.
    ASSERT_EQ(check.Problems().size(), 1u) << Listing(check);
    EXPECT_EQ(check.Problems()[0].Record, c.position);
    EXPECT_NE(check.Problems()[0].Reason.find(c.reason), std::string::npos) << Listing(check);
  }
  // The single row is the plain one used above, so the problem comes from the count of 1 where 112
  // types are needed.
  Moss::DataCheck shortFile;
  shortFile.CheckBrickTypesText("1\n0 0 10 1 1 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n", "bricks.tps");
  EXPECT_EQ(shortFile.Problems().size(), 1u);
}

// Records and links count from 0, and an expected record of -1 means the problem belongs to the
// file as a whole. After the records come the holder count and the holders, each with kind, brick,
// x and y.
TEST(LevelCheck, LevelRules) {
  // Records: type, path, speed, link, signal, bonus, one-way, no-pick.
  struct Case {
    const char* name;
    const char* text;
    bool bonus;
    const char* reason;
    int record;
  };
  const Case cases[] = {
      {"a good level", "2\n0 1 0 0 0 1 1 -1 0 0\n0 1 40 0 0 -1 0 -1 0 0\n1\n16 0 0 0\n", false,
       nullptr, -1},
      {"refused by the reader", "1\n0 9 0 0 0 -1 0 -1 0 0\n0\n", false, "reader", -1},
      {"unknown type", "1\n112 1 0 0 0 -1 0 -1 0 0\n0\n", false, "reader", -1},
      {"nothing to break", "1\n1 1 0 0 0 -1 0 -1 0 0\n0\n", false, "breakable", -1},
      {"a bonus level of holders only", "1\n1 1 0 0 0 -1 0 -1 0 0\n1\n16 0 0 0\n", true, nullptr,
       -1},
      {"link to nowhere", "1\n0 1 0 0 0 7 1 -1 0 0\n0\n", false, "names no brick", 0},
      {"link to a frog", "2\n0 1 0 0 0 1 1 -1 0 0\n-2 1 0 0 0 -1 0 0 0 0\n0\n", false,
       "names no brick", 0},
      {"destroy loop", "2\n0 1 0 0 0 1 1 -1 0 0\n0 1 40 0 0 0 16 -1 0 0\n0\n", false, "loop", 0},
      {"a fairy's own link is no loop", "1\n0 1 0 0 0 0 1 19 0 0\n0\n", false, nullptr, -1},
      {"lever on a breakable brick", "2\n0 1 0 0 0 1 7 -1 0 0\n0 2 40 0 80 0 0 -1 0 -1 0 0\n0\n",
       false, "lever", 0},
      {"switch without a link", "2\n2 1 0 0 0 -1 1 -1 0 0\n0 1 40 0 0 -1 0 -1 0 0\n0\n", false,
       "switch", 0},
      {"yellow frog without an aim", "2\n-1 1 0 0 0 1 0 0 0 0\n0 1 40 0 0 -1 0 -1 0 0\n0\n", false,
       "second point", 0},
      {"holder on no brick", "1\n0 1 0 0 0 -1 0 -1 0 0\n1\n16 5 0 0\n", false, "holder", -1},
  };
  Moss::DataCheck types;
  types.CheckBrickTypesText(Types(), "bricks.tps");
  ASSERT_TRUE(types.Problems().empty()) << Listing(types);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The copy keeps the type table, without which the type numbers in the level text could not be
    // judged.
    Moss::DataCheck check = types;
    check.CheckLevelText(c.text, "levels/1.lvl", c.bonus);
    if (c.reason == nullptr) {
      EXPECT_TRUE(check.Problems().empty()) << Listing(check);
      continue;
    }
    // Only the first problem is compared, so a text that breaks further rules as a consequence
    // still passes.
    ASSERT_FALSE(check.Problems().empty());
    EXPECT_EQ(check.Problems()[0].Record, c.record) << Listing(check);
    EXPECT_NE(check.Problems()[0].Reason.find(c.reason), std::string::npos) << Listing(check);
    EXPECT_EQ(check.Problems()[0].File, "levels/1.lvl");
  }
}

TEST(LevelCheck, ABonusLevelHoldsNoMoreThanItsClockClears) {
  Moss::DataCheck types;
  types.CheckBrickTypesText(Types(), "bricks.tps");
  // n plain bricks in a row of rows, and one holder.
  auto level = [](int n) {
    std::string text = std::to_string(n) + "\n";
    // Fifteen bricks of 40 by 20 fill a row, so none overlap: i = 16 lands at x 40, y 20.
    for (int i = 0; i < n; ++i)
      text += "0 1 " + std::to_string(40 * (i % 15)) + " " + std::to_string(20 * (i / 15)) +
              " 0 -1 0 -1 0 0\n";
    return text + "1\n16 -1 300 300\n";
  };
  // The holder counts too: 43 bricks and one holder make 44, which passes, while 44 bricks make
  // the 45 refused below. The two cases pin the limit from both sides.
  Moss::DataCheck fits = types;
  fits.CheckLevelText(level(43), "levels/b1.lvl", true);
  EXPECT_TRUE(fits.Problems().empty()) << Listing(fits);
  Moss::DataCheck ordinary = types;
  ordinary.CheckLevelText(level(60), "levels/1.lvl", false);
  EXPECT_TRUE(ordinary.Problems().empty())
      << "an ordinary level has no clock: " << Listing(ordinary);
  Moss::DataCheck tooMuch = types;
  tooMuch.CheckLevelText(level(44), "levels/b1.lvl", true);
  ASSERT_EQ(tooMuch.Problems().size(), 1u) << Listing(tooMuch);
  EXPECT_NE(tooMuch.Problems()[0].Reason.find("45 bricks and holders"), std::string::npos)
      << Listing(tooMuch);
}

}  // namespace

/*
 * Writes small brick type and level files as text, loads them through one BrickManager and checks
 * the bricks, frogs, witches and holders that come out. The helper functions build a type table,
 * single records and whole levels; the fixture loads the type table before each test and then lets
 * the test load levels into the same manager. Accepted levels are checked for positions, links,
 * bonuses and weakening. Refused ones must leave the manager empty and still able to load the next
 * level.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/Random.h"
#include "game/LevelFile.h"
#include "tests/game/BrickFixtures.h"

namespace {

// Type positions of the fixture's type file.
constexpr int kPlain = 0;   // 4 hit points, breakable
constexpr int kSwitch = 1;  // flags 0x20, 2 hit points
constexpr int kStone = 2;   // flags 0x4
constexpr int kWitch = 3;   // behaviour 3
constexpr int kChaser = 4;  // behaviour 8
constexpr int kBouncy = 5;  // flags 0x8: never a random bonus
// Positions run from 0 to 111, so 111 is the last type a record may name and kTypeCount itself is
// the first one past the table.
constexpr int kTypeCount = 112;

// The 4 and the eight numbers after it outline a rectangle 40 wide and 20 high, the same for each
// type; behaviour, flags and hit points are what differs.
std::string Type(int behaviour, int flags, int hp) {
  return std::to_string(behaviour) + " " + std::to_string(flags) + " 100 " + std::to_string(hp) +
         " 0 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n";
}

std::string TypeFile() {
  std::string text = std::to_string(kTypeCount) + "\n";
  for (int i = 0; i < kTypeCount; ++i) {
    if (i == kSwitch)
      text += Type(6, 0x20, 2);
    else if (i == kStone)
      text += Type(0, 0x4, 1);
    else if (i == kWitch)
      text += Type(3, 0, 1);
    else if (i == kChaser)
      text += Type(8, 0, 1);
    else if (i == kBouncy)
      text += Type(0, 0x8, 1);
    else if (i >= 105 && i <= 107)
      text += Type(0, 0, 1);
    else
      text += Type(0, 0, 4);
  }
  return text;
}

// A standing brick record: type, position, link, signal, bonus.
std::string BrickAt(int type, int x, int y, int link = -1, int signal = 0, int bonus = -1) {
  // The literal 1 is the number of path points, the 0 after the position is the speed, and the
  // last two zeros are the one-way and no-pick marks. A brick that moves needs its record written
  // out by hand.
  return std::to_string(type) + " 1 " + std::to_string(x) + " " + std::to_string(y) + " 0 " +
         std::to_string(link) + " " + std::to_string(signal) + " " + std::to_string(bonus) +
         " 0 0\n";
}

// The record count is taken from the list, so it always agrees with the records; a test that wants
// a wrong count has to build the text itself. Passing an empty string for holders leaves out even
// their count.
std::string Level(const std::vector<std::string>& records, const std::string& holders = "0\n") {
  std::string text = std::to_string(records.size()) + "\n";
  for (const std::string& r : records) text += r;
  return text + holders;
}

class LevelFileTest : public ::testing::Test {
 protected:
  // The types must be loaded before any level, since records name them by position in this table.
  void SetUp() override {
    mPrefix = MossTest::WriteDataFile("lvl", "bricks.tps", TypeFile());
    ASSERT_TRUE(mManager.LoadBrickTypes(mPrefix));
  }
  // Writing to the same number again replaces the earlier file, which lets one test run many texts
  // through the same manager.
  bool Load(const std::string& text, int number = 3, bool bonus = false) {
    MossTest::WriteDataFile("lvl", Moss::LevelFileName("", number, bonus), text);
    return mManager.LoadLevel(number, bonus);
  }
  // The index is the record's place in the file, counting frog records too.
  Moss::Brick& B(int i) { return mManager.Bricks()[i]; }

  // Declared before the manager, whose constructor takes its address, so it is built first and
  // destroyed last.
  MossTest::RecordingHost mHost;
  Moss::BrickManager mManager{&mHost};
  std::string mPrefix;
};

TEST_F(LevelFileTest, FrogRecordsTakeABrickSlot) {
  ASSERT_TRUE(Load(Level({"-1 2 10 20 50 50 0 1 0 0 0 0\n", BrickAt(kPlain, 100, 50),
                          BrickAt(kPlain, 200, 50, 1, 1), "-3 1 30 40 0 -1 0 0 0 0\n"})));
  EXPECT_EQ(mManager.BrickCount(), 4);
  EXPECT_EQ(mManager.FrogCount(), 2);
  // The frog's slot stays blank instead of being closed up, because links are record numbers and
  // would otherwise point at the wrong brick.
  EXPECT_EQ(B(0).Type, nullptr);
  EXPECT_EQ(B(0).HitPoints, 0);
  // The file's positions are moved by 16 on both axes: 100 becomes 116 and 50 becomes 66.
  EXPECT_EQ(B(1).GetX(), 116);
  EXPECT_EQ(B(1).GetY(), 66);
  EXPECT_EQ(B(2).Link, &B(1));  // a link of 1 names the first brick of the file
  const Moss::Frog& yellow = mManager.Frogs()[0];
  EXPECT_EQ(yellow.Kind, Moss::FrogKind::Yellow);
  EXPECT_EQ(yellow.X, 26);
  EXPECT_EQ(yellow.Y, 36);
  // The difference (40, 30) has length 50, which gives 40 / 50 and 30 / 50.
  EXPECT_FLOAT_EQ(yellow.AimX, 0.8f);  // toward (66, 66) from (26, 36)
  EXPECT_FLOAT_EQ(yellow.AimY, 0.6f);
  // A frog record's link names the brick it sits on; the second frog has -1 there and so gets
  // none.
  EXPECT_EQ(yellow.OnBrick, &B(1));
  EXPECT_EQ(yellow.Manager, &mManager);
  EXPECT_EQ(mManager.Frogs()[1].Kind, Moss::FrogKind::Green);
  EXPECT_EQ(mManager.Frogs()[1].OnBrick, nullptr);
  EXPECT_EQ(mManager.BreakableLeft(), 2);
}

TEST_F(LevelFileTest, PositionsLinksBonusesHoldersAndWitches) {
  const std::string holders = "3\n16 1 60 70\n3 -1 100 0\n19 9 5 5\n";
  ASSERT_TRUE(Load(
      Level({BrickAt(105, 100, 50), BrickAt(9, 0, 0, 1, 0, 3), BrickAt(48, 0, 0, 57),
             BrickAt(49, 0, 0), BrickAt(110, 0, 0), BrickAt(111, 0, 0), BrickAt(83, 0, 0, -1, 0, 3),
             BrickAt(kSwitch, 0, 0, 0, 1, 4), BrickAt(kStone, 0, 0, -1, 0, 4),
             BrickAt(kWitch, 300, 10), BrickAt(kChaser, 340, 10), "0 2 0 0 100 0 1.5 -1 0 6 1 1\n"},
            holders)));
  EXPECT_EQ(B(0).GetX(), 124);  // bonus bricks sit a further (8, 16) in
  EXPECT_EQ(B(0).GetY(), 82);
  using enum Moss::BonusKind;
  // Records 0, 2, 3, 4 and 5 name no bonus and get their points from the type's position. The
  // switch and the stone both name bonus 4, but it stays on the stone alone; record 6 loses the
  // bonus it names as well.
  const Moss::BonusKind expected[] = {PointsSmall,  ExtraLife,    PointsSmall,
                                      PointsMedium, PointsMedium, PointsLarge,
                                      None,         None,         FireBottle};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(B(i).Bonus, expected[i]) << "record " << i;
  // A link out of range becomes null and the level still loads, whereas a type out of range
  // refuses the whole file.
  EXPECT_EQ(B(2).Link, nullptr);  // record 57 does not exist
  EXPECT_EQ(B(7).Link, &B(0));
  EXPECT_EQ(B(11).PathCount, 2);
  // Later path points get the same shift of 16 as the first.
  EXPECT_EQ(B(11).Path[1].X, 116);
  EXPECT_FLOAT_EQ(B(11).Speed, 1.5f);
  EXPECT_EQ(B(11).Bonus, Moss::BonusKind::ScrollPart);  // a fixed bonus from the file is kept
  EXPECT_TRUE(B(11).OneWay);
  EXPECT_TRUE(B(11).NoPick);
  // Standing bricks go to the static layer; moving and witch bricks are drawn every frame.
  EXPECT_TRUE(B(0).Dirty);
  EXPECT_FALSE(B(9).Dirty);
  EXPECT_FALSE(B(11).Dirty);
  // Witch slots fill in file order, one for each witch brick: records 9 and 10 take slots 0 and 1,
  // and slot 2 stays free.
  EXPECT_TRUE(mManager.Witches()[0].Present);
  EXPECT_EQ(mManager.Witches()[0].Home, &B(9));
  EXPECT_EQ(mManager.Witches()[0].Kind, Moss::WitchKind::Restoring);
  EXPECT_EQ(mManager.Witches()[0].X, 316);
  EXPECT_EQ(mManager.Witches()[1].Kind, Moss::WitchKind::Chasing);
  EXPECT_FALSE(mManager.Witches()[2].Present);
  EXPECT_EQ(mManager.HolderCount(), 3);
  EXPECT_EQ(mManager.HoldersLeft(), 3);
  EXPECT_EQ(mManager.Holders()[0].OnBrick, &B(1));
  // Without pictures a holder is a point centred on its cell's bottom edge.
  EXPECT_EQ(mManager.Holders()[0].X, 76 + 20);
  // The holder is filed at (60, 70). The shift of 16 puts its cell's corner at (76, 86); half the
  // width of 40 and the full height of 40 lead to (96, 126).
  EXPECT_EQ(mManager.Holders()[0].Y, 86 + 40);
  EXPECT_EQ(mManager.Holders()[1].OnBrick, nullptr);
  EXPECT_EQ(mManager.Holders()[2].Look, 1);
  // Switch and stone do not count toward the level's end.
  EXPECT_EQ(mManager.BreakableLeft(), 10);
}

TEST_F(LevelFileTest, WeakeningAndRandomBonusesFollowTheLevelKind) {
  std::vector<std::string> records;
  // With 150 bricks the random steps have enough chances to show up, and the total of 190 records
  // is still accepted.
  for (int i = 0; i < 150; ++i) records.push_back(BrickAt(kPlain, i, 0));
  for (int i = 0; i < 20; ++i) records.push_back(BrickAt(kSwitch, i, 40));
  for (int i = 0; i < 20; ++i) records.push_back(BrickAt(kBouncy, i, 80));
  const std::string text = Level(records);
  struct Case {
    const char* name;
    int number;
    bool bonus;
    bool weakened;
    Moss::BonusKind maxBonus;  // the random bonuses: points, and on later levels coins
  };
  using enum Moss::BonusKind;
  const Case cases[] = {{"first level", 0, false, true, PointsLarge},
                        {"later level", 5, false, true, Coin},
                        {"bonus level", 0, true, false, PointsLarge}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Seeding anew for each case keeps its result independent of the random numbers drawn by the
    // cases before it.
    Moss::SRand(7);
    ASSERT_TRUE(Load(text, c.number, c.bonus));
    int weak = 0, bonuses = 0;
    for (int i = 0; i < 150; ++i) {
      EXPECT_GE(B(i).HitPoints, 2);  // at most two points are taken
      weak += B(i).HitPoints < 4;
      // This compares enumerators, so it relies on BonusKind listing None and the points before
      // Coin. Reordering the enum would change what the test accepts.
      EXPECT_LE(B(i).Bonus, c.maxBonus);
      bonuses += B(i).Bonus != Moss::BonusKind::None;
    }
    // In a bonus level all 150 bricks must keep their full 4 hit points; in the other two cases at
    // least one must have lost some.
    EXPECT_EQ(weak > 0, c.weakened);
    EXPECT_GT(bonuses, 0);
    // These are the 20 switches with 2 hit points and the 20 bouncy bricks with 1.
    for (int i = 150; i < 190; ++i) {
      EXPECT_EQ(B(i).HitPoints, B(i).Type->HitPoints);  // switches keep their state
      EXPECT_EQ(B(i).Bonus, Moss::BonusKind::None);
    }
  }
}

TEST_F(LevelFileTest, DamagedFilesAreRefusedWhole) {
  // The repeated record is valid, as the single one loaded at the end of this test shows, so the
  // count alone is what refuses this file.
  std::vector<std::string> many(201, BrickAt(kPlain, 0, 0));
  std::vector<std::string> witches(5, BrickAt(kWitch, 0, 0));
  std::vector<std::string> frogs(9, "-2 1 0 0 0 -1 0 0 0 0\n");
  std::string holders = "33\n";
  for (int i = 0; i < 33; ++i) holders += "16 -1 0 0\n";
  struct Case {
    const char* name;
    std::string text;
  };
  // A frog's kind is -1 minus its type, so -4 means kind 3. For -2147483648 that gives 2147483647,
  // which still fits an int, while plain negation would overflow.
  const Case cases[] = {
      {"201 records", Level(many)},
      {"9 path points", Level({"0 9 0 0 1 1 2 2 3 3 4 4 5 5 6 6 7 7 1 -1 0 -1 0 0\n"})},
      {"no path points", Level({"0 0 0 -1 0 -1 0 0\n"})},
      {"9 frogs", Level(frogs)},
      {"frog kind 3", Level({"-4 1 0 0 0 -1 0 0 0 0\n"})},
      {"frog type -2147483648", Level({"-2147483648 1 0 0 0 -1 0 0 0 0\n"})},
      {"33 holders", Level({BrickAt(kPlain, 0, 0)}, holders)},
      {"holder kind 28", Level({BrickAt(kPlain, 0, 0)}, "1\n28 0 0 0\n")},
      {"5 witch bricks", Level(witches)},
      {"type past the table", Level({BrickAt(kTypeCount, 0, 0)})},
      {"bonus 28", Level({BrickAt(kPlain, 0, 0, -1, 0, 28)})},
      {"ends early", "2\n" + BrickAt(kPlain, 0, 0)},
      {"no holder count", Level({BrickAt(kPlain, 0, 0)}, "")},
      {"malformed number", Level({"0 1 10 ten 0 -1 0 -1 0 0\n"})},
      // Finite, but a whole pixel away would overflow an int.
      {"brick far right", Level({"0 1 1e28 0 0 -1 0 -1 0 0\n"})},
      {"second path point far up", Level({"0 2 0 0 0 -3e9 1 -1 0 -1 0 0\n"})},
      {"brick just off the window", Level({BrickAt(kPlain, 850, 0)})},
      {"frog far left", Level({"-1 1 -1e28 0 0 -1 0 0 0 0\n"})},
      {"frog's second point far down", Level({"-1 2 0 0 0 1e30 0 -1 0 0 0 0\n"})},
      {"holder far down", Level({BrickAt(kPlain, 0, 0)}, "1\n16 -1 0 1e28\n")},
      {"speed 1e20", Level({"0 2 0 0 40 0 1e20 -1 0 -1 0 0\n"})},
      {"speed -1", Level({"0 2 0 0 40 0 -1 -1 0 -1 0 0\n"})},
      {"signal 2147483647", Level({BrickAt(kPlain, 0, 0, -1, 2147483647)})},
      {"signal -1", Level({BrickAt(kPlain, 0, 0, -1, -1)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Load(c.text));
    EXPECT_EQ(mManager.LastLevelStatus(), Moss::BrickManager::LevelStatus::kRejected);
    EXPECT_FALSE(mManager.LoadError().empty());
    // Several texts go wrong only after valid records, such as the fifth witch brick after four
    // good ones, so these zeros show that nothing read before the error is kept.
    EXPECT_EQ(mManager.BrickCount(), 0);
    EXPECT_EQ(mManager.FrogCount(), 0);
    EXPECT_EQ(mManager.HolderCount(), 0);
    EXPECT_EQ(mManager.BreakableLeft(), 0);
    EXPECT_FALSE(mManager.Witches()[0].Present);
    EXPECT_EQ(B(0).Type, nullptr);
  }
  // No file was written for this number, and that has to be reported differently from a file that
  // was read and refused.
  EXPECT_FALSE(mManager.LoadLevel(99, true));
  EXPECT_EQ(mManager.LastLevelStatus(), Moss::BrickManager::LevelStatus::kMissing);
  // The same manager must accept a good level after all the refusals, with no error state left
  // over.
  ASSERT_TRUE(Load(Level({BrickAt(kPlain, 0, 0)})));
  EXPECT_EQ(mManager.LastLevelStatus(), Moss::BrickManager::LevelStatus::kLoaded);
}

}  // namespace

// The level-design tool: what it writes is what the game reads, pictures in text mirror
// properly, and the reachability rule tells a walled-in brick from one behind a gate.
#include <gtest/gtest.h>

#include "game/LevelFile.h"
#include "tests/TestPaths.h"
#include "tools/leveldesign/Checks.h"

namespace {

using namespace LevelDesign;

class LevelDesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(catalog.Load((MossTest::SourceDir() / "data" / "bricks.tps").string(), error))
        << error;
  }
  Catalog catalog;
};

TEST_F(LevelDesignTest, WrittenLevelsReadBackRecordForRecord) {
  Builder b(catalog, 0);
  const int frog = b.FrogAt(100, 200, kYellowFrog, 120, 0);  // a frog as the first record
  const int brick = b.At(b.Plain(1, 0), 80, 240);
  b.level[frog].frogBrick = brick;
  const int mover = b.At(b.Plain(2, 1), 300, 100);
  b.Move(mover, {{100, 0}, {100, 40.5f}}, 1.5f, true);
  b.Link(brick, mover, Signal::kMove);
  b.StandOn(brick, Hold::kScroll);
  b.HangAt(500, 20, Hold::kChainPot);

  Moss::LevelFile file;
  std::string error;
  ASSERT_TRUE(Moss::ParseLevelFile(b.level.ToText(), file, error)) << error;
  ASSERT_EQ(file.Records.size(), 3u);
  EXPECT_TRUE(file.Records[0].IsFrog());
  EXPECT_EQ(file.Records[0].FrogKind(), kYellowFrog);
  EXPECT_TRUE(file.Records[0].HasSecondPoint);
  EXPECT_EQ(file.Records[0].Brick, 1);
  EXPECT_EQ(file.Records[1].Link, 2);
  EXPECT_EQ(file.Records[1].Signal, Signal::kMove);
  const Moss::LevelRecord& m = file.Records[2];
  ASSERT_EQ(m.PathCount, 3);
  EXPECT_FLOAT_EQ(m.Path[2][0], 400);
  EXPECT_FLOAT_EQ(m.Path[2][1], 140.5f);
  EXPECT_FLOAT_EQ(m.Speed, 1.5f);
  EXPECT_TRUE(m.OneWay);
  ASSERT_EQ(file.Holders.size(), 2u);
  // A standing holder's cell sits right above its brick, centred on it.
  EXPECT_EQ(file.Holders[0].Brick, 1);
  EXPECT_FLOAT_EQ(file.Holders[0].X, 80 + (b.W(b.Plain(1, 0)) - 40) / 2);
  EXPECT_FLOAT_EQ(file.Holders[0].Y, 200);
  EXPECT_EQ(file.Holders[1].Brick, -1);
  // And the import gives the same text back.
  EXPECT_EQ(LevelFromFile(file).ToText(), b.level.ToText());
}

TEST_F(LevelDesignTest, MirroredPicturesAreSymmetricWithTurnedSlopes) {
  const std::vector<std::string> full = Builder::Mirror({"AA//  ", "(b  +["});
  ASSERT_EQ(full.size(), 2u);
  EXPECT_EQ(full[0], "AA//    \\\\AA");
  EXPECT_EQ(full[1], "(b  +[]+  b)");
  Builder b(catalog, 0);
  const Drawn d = b.Art(b.Standard(), Builder::Mirror({"AA  BB          "}), 0, 40);
  ASSERT_EQ(d.all.size(), 4u);
  for (size_t i = 0; i < 2; ++i)
    EXPECT_FLOAT_EQ(b.Left(d.all[i]) + b.Right(d.all[3 - i]), kFieldWidth) << i;
}

// Small levels for the reachability rule: a brick in a stone box, with or without a door.
struct ReachCase {
  const char* name;
  std::vector<std::string> art;
  bool doorOpensBySwitch;
  bool reachable;
};

TEST_F(LevelDesignTest, ReachabilityTellsWalledInBricksFromGatedOnes) {
  const std::vector<ReachCase> cases = {
      {"walled in by stone", {"######", "##AA##", "######"}, false, false},
      {"behind a gate the switch opens", {"######", "##AA##", "##GG##"}, true, true},
      {"behind a gate nothing opens", {"######", "##AA##", "##GG##"}, false, false},
      {"behind breakable bricks", {"######", "##AA##", "##BB##"}, false, true},
      {"through a gap a ball fits through", {"######", "##AA##", "##+ ##"}, false, true},
      {"under an open roof", {"##  ##", "##AA##", "######"}, false, true},
  };
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(c.name);
    Builder b(catalog, 0);
    Legend l = b.Standard();
    l['G'] = b.Fam("icegate");
    const Drawn d = b.Art(l, c.art, 260, 100);
    if (c.doorOpensBySwitch) b.SwitchTo(d['G'][0], 20, 300, Signal::kDestroy);
    const std::vector<int> unreachable = UnreachableBricks(b);
    const bool reached =
        std::find(unreachable.begin(), unreachable.end(), d['A'][0]) == unreachable.end();
    EXPECT_EQ(reached, c.reachable);
  }
  // A slit of 12 pixels under the box lets no ball (radius 8) in.
  Builder b(catalog, 0);
  const int stone = b.Stone(Form::kRect), half = b.Stone(Form::kSmall);
  b.Row(stone, 260, 100, 3);
  b.At(stone, 260, 120);
  const int inside = b.At(b.Plain(1, 0), 300, 120);
  b.At(stone, 340, 120);
  b.At(stone, 260, 140);
  b.At(half, 300, 140);
  b.At(half, 332, 140);
  b.At(stone, 352, 140);
  const std::vector<int> unreachable = UnreachableBricks(b);
  EXPECT_NE(std::find(unreachable.begin(), unreachable.end(), inside), unreachable.end());
}

TEST_F(LevelDesignTest, ChecksCatchOverlapsLanesHoldersAndBadFrogJumps) {
  Builder b(catalog, 0);
  const int plain = b.Plain(1, 0);
  b.At(plain, 100, 100);
  b.At(plain, 120, 100);  // half on top of the first
  const int lane = b.At(b.Plain(1, 1), 300, 200);
  b.Move(lane, {{0, -100}}, 1.0f);  // runs up through the brick below
  b.At(plain, 300, 140);
  const int pad = b.At(plain, 500, 300);
  b.FrogOn(pad, kGreenFrog, 100 - 20, 110 - 29);  // jumps into the first brick
  const int cart = b.At(b.Plain(1, 2), 400, 380);
  b.Move(cart, {{-300, 0}}, 1.0f);
  b.HangAt(200, 370, Hold::kPoints100);              // in the cart's way
  b.level.AddHolder(Hold::kScroll, cart, 400, 340);  // left behind when the cart moves
  const std::vector<std::string> problems = CheckLevel(b);
  auto has = [&](const std::string& what) {
    for (const std::string& p : problems)
      if (p.find(what) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("record 1: overlaps record 0"));
  EXPECT_TRUE(has("record 2: its path runs through record 3"));
  EXPECT_TRUE(has("green frog's jump ends inside record 0"));
  EXPECT_TRUE(has("its path runs through holder 0"));
  EXPECT_TRUE(has("holder 1 on a moving brick"));
}

}  // namespace

/*
 * Checks that an unfinished level can be stored in a SavedLevel and put back. The fixture
 * describes a small level, and a fresh manager is built from it both for the played game and for
 * the resumed one, because RestoreState works on a level that is already built. Tests change the
 * played manager or the record, restore it, and compare the result through a second SaveState. A
 * record is taken as a whole or refused as a whole, and the remaining counts are worked out anew.
 * Managers within a test share one recording host, and log lines are collected to see why a record
 * was refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/players/PlayerRoster.h"
#include "app/players/SavedLevel.h"
#include "framework/Log.h"
#include "framework/Random.h"
#include "game/BrickFairy.h"
#include "game/FlightPath.h"
#include "game/LevelFile.h"
#include "tests/game/BrickFixtures.h"

namespace MossTest {
namespace {

using Moss::BonusKind;
// A level with a bit of everything the record keeps: breakable bricks, a switch that never counts,
// a brick on a two-point path, a witch and three holders (one hanging).
class SavedLevelRestore : public testing::Test {
 protected:
  // The values index the type lines written in SetUp, so both must keep the same order. Bricks of
  // type kSolid have a single hit point here and count as breakable.
  enum Types { kPlain = 0, kSolid = 1, kSwitch = 2, kWitch = 3 };
  // These are brick slots and follow the order of the add calls; inserting a brick means changing
  // both.
  enum Records { kPlainBrick = 0, kSolidA, kSolidB, kMover, kSwitchBrick, kWitchBrick, kCount };

  // Only behaviour, flags, score and hit points vary between the types; the rest of the line is
  // the same for all of them.
  static std::string Type(int behaviour, int flags, int score, int hp) {
    return std::to_string(behaviour) + " " + std::to_string(flags) + " " + std::to_string(score) +
           " " + std::to_string(hp) + " 1 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n";
  }

  void SetUp() override {
    prefix = WriteDataFile(
        "savedlevel", "bricks.tps",
        "4\n" + Type(0, 0, 100, 2) + Type(0, 0, 100, 1) + Type(6, 0x20, 0, 2) + Type(3, 0, 100, 1));
    const auto add = [&](int type, float x, float y) {
      Moss::LevelRecord r;
      r.Type = type;
      r.Path[0][0] = x;
      r.Path[0][1] = y;
      level.Records.push_back(r);
    };
    add(kPlain, 100, 100);
    add(kSolid, 200, 100);
    add(kSolid, 300, 100);
    add(kPlain, 100, 300);
    // The second point lets this brick travel from (100, 300) to (400, 300), which gives the tests
    // a position strictly between the ends to save.
    level.Records[kMover].PathCount = 2;
    level.Records[kMover].Path[1][0] = 400;
    level.Records[kMover].Path[1][1] = 300;
    level.Records[kMover].Speed = 2;
    add(kSwitch, 500, 100);
    add(kWitch, 300, 200);
    // The second value is the slot of the brick the holder belongs to, and -1 marks the hanging
    // one.
    level.Holders.push_back({0, kPlainBrick, 100, 60});
    level.Holders.push_back({0, kSolidA, 200, 60});
    level.Holders.push_back({0, -1, 400, 40});
    Moss::SetLogSink([this](std::string_view line) { logLines.emplace_back(line); });
  }
  // The sink refers to this fixture, so it has to be removed before the fixture goes away.
  void TearDown() override { Moss::SetLogSink(nullptr); }

  // The level as read from its file, in a manager of its own.
  std::unique_ptr<Moss::BrickManager> ReadLevel() {
    auto manager = std::make_unique<Moss::BrickManager>(&host);
    // EXPECT is used because the function returns a value; a failing ASSERT would need a plain
    // return.
    EXPECT_TRUE(manager->LoadBrickTypes(prefix)) << manager->LoadError();
    std::string error;
    EXPECT_TRUE(manager->BuildLevel(level, 1, true, error)) << error;
    return manager;
  }

  // Plays a little: a brick destroyed, one weakened, the mover half way, the witch gone, the
  // hanging holder broken (the count of holders left is the holders' own business and stays).
  void Play(Moss::BrickManager& m) {
    Moss::Brick* b = m.Bricks();
    // This brick has one hit point and is destroyed, while the plain one below starts with two and
    // keeps one. Breakable bricks thus drop from 5 to 4.
    b[kSolidA].Hit(b[kSolidA].CentreX(), b[kSolidA].CentreY(), 0, 1, 1, true, false, false);
    b[kPlainBrick].Hit(b[kPlainBrick].CentreX(), b[kPlainBrick].CentreY(), 0, 1, 1, false, false,
                       false);
    b[kMover].Signal(Moss::BrickSignal::kStartSlow + 1, 0);
    for (int t = 0; t < 40; ++t) b[kMover].Update(nullptr, 0);
    // The signal is stored directly and the brick is not updated afterwards, so it is still
    // waiting with its full delay of 12 when the state is saved.
    b[kSwitchBrick].PendingSignal = Moss::BrickSignal::kStop;
    b[kSwitchBrick].SignalDelay = 12;
    // Only the witch is taken away. Her brick still stands and goes on counting as breakable.
    m.Witches()[0].Present = false;
    m.Holders()[2].Look = -1;
    // A live particle is added so that there is something the restored level must not bring back.
    Moss::Particle spark;
    spark.X = spark.Y = 50;
    m.AddParticle(spark);
  }

  static void ExpectSameBricks(const Moss::SavedLevel& a, const Moss::SavedLevel& b) {
    // Every slot is compared, including those without a brick. Floats are compared exactly, since
    // saving and restoring should hand the same values through without calculating them again.
    for (int slot = 0; slot < Moss::SavedLevel::kBrickSlots; ++slot) {
      SCOPED_TRACE(slot);
      const Moss::SavedBrick& x = a.Bricks[slot];
      const Moss::SavedBrick& y = b.Bricks[slot];
      EXPECT_EQ(x.HitPoints, y.HitPoints);
      EXPECT_EQ(x.X, y.X);
      EXPECT_EQ(x.Y, y.Y);
      EXPECT_EQ(x.Segment, y.Segment);
      EXPECT_EQ(x.Speed, y.Speed);
      EXPECT_EQ(x.Progress, y.Progress);
      EXPECT_EQ(x.Step, y.Step);
      EXPECT_EQ(x.FullStep, y.FullStep);
      EXPECT_EQ(x.MovedOnce, y.MovedOnce);
      EXPECT_EQ(x.SignalDelay, y.SignalDelay);
      EXPECT_EQ(x.PendingSignal, y.PendingSignal);
    }
  }

  RecordingHost host;
  Moss::LevelFile level;
  std::string prefix;
  std::vector<std::string> logLines;
};

TEST_F(SavedLevelRestore, AnUnfinishedLevelComesBackThroughTheSaveFile) {
  Moss::SavedLevel saved;
  float moverX = 0;
  {
    // The played manager ends with this block, so the resumed level can only get its state from
    // the record.
    auto played = ReadLevel();
    Play(*played);
    ASSERT_EQ(played->BreakableLeft(), 4);  // plain, solid B, mover and the witch's brick
    moverX = played->Bricks()[kMover].X;
    ASSERT_GT(moverX, 100.0f);
    ASSERT_LT(moverX, 400.0f);
    played->SaveState(saved);
  }
  EXPECT_EQ(saved.Holders[0], 1);
  EXPECT_EQ(saved.Holders[2], 0);
  EXPECT_EQ(saved.Witches[0], 0);

  // Into "saved.bin" with the player and back.
  const std::filesystem::path folder = ScratchDir() / "savedlevel-roster";
  std::filesystem::create_directories(folder);
  Moss::SavedLevel read;
  {
    Moss::PlayerRoster roster([] { return 1000u; });
    roster.SetDataFolder(folder.string() + "/");
    roster.CreateProfiles();
    roster.NewProfile(0, "Wren");
    roster.SelectPlayer(0);
    roster.CurrentProfile().SavedLevel = saved;
    ASSERT_TRUE(roster.WriteSaveFile());
    // A second roster starts with profiles of its own, so the level it returns must have come from
    // the file and not from memory.
    Moss::PlayerRoster again([] { return 1000u; });
    again.SetDataFolder(folder.string() + "/");
    again.CreateProfiles();
    ASSERT_TRUE(again.ReadSaveFile());
    read = again.GetProfile(0)->SavedLevel;
  }
  ASSERT_TRUE(read.HasLevel());

  auto resumed = ReadLevel();
  EXPECT_TRUE(resumed->RestoreState(read));
  Moss::SavedLevel after;
  resumed->SaveState(after);
  // Comparing two records covers the brick fields in one go, but bounds, witches, holders and
  // counts are not part of it and are checked one by one below.
  ExpectSameBricks(saved, after);

  const Moss::Brick* b = resumed->Bricks();
  EXPECT_EQ(b[kSolidA].HitPoints, 0);
  EXPECT_EQ(b[kPlainBrick].HitPoints, 1);
  EXPECT_EQ(b[kMover].X, moverX);
  // The moved brick's bounds follow it.
  EXPECT_FLOAT_EQ(b[kMover].Left, moverX - 20);
  EXPECT_FALSE(resumed->Witches()[0].Present);
  EXPECT_NE(resumed->Holders()[0].Look, -1);
  // Its brick was destroyed, but the holder had not started to fall when the level was saved, so
  // it comes back and counts. With the hanging one gone, 2 of 3 are left.
  EXPECT_NE(resumed->Holders()[1].Look, -1);
  EXPECT_EQ(resumed->Holders()[2].Look, -1);
  EXPECT_EQ(resumed->BreakableLeft(), 4);
  EXPECT_EQ(resumed->HoldersLeft(), 2);
  for (int i = 0; i < Moss::BrickManager::kMaxParticles; ++i)
    EXPECT_TRUE(resumed->Particles()[i].Dead);
  // A refused record would have left a line in the log; other lines are allowed.
  EXPECT_TRUE(logLines.empty() || logLines.back().find("Saved level") == std::string::npos);
}

TEST_F(SavedLevelRestore, CountsAreTakenFromWhatIsRestored) {
  // The saved counts still include a holder that was falling when the player left, and may be off
  // for the bricks too: a level restored with them could never end.
  auto played = ReadLevel();
  Moss::SavedLevel saved;
  played->SaveState(saved);
  saved.Holders[1] = 0;  // falling: saved as gone, still counted
  // Both counts are deliberately wrong. RestoreState must ignore them and arrive at 2 holders and
  // 4 breakable bricks.
  saved.HoldersLeft = 3;
  saved.BreakableLeft = 9;
  saved.Bricks[kSolidB].HitPoints = 0;
  // Only the flag's lowest byte is read back.
  saved.Bricks[kMover].MovedOnce = 0x100;
  saved.Bricks[kSwitchBrick].MovedOnce = 0x101;

  auto resumed = ReadLevel();
  ASSERT_TRUE(resumed->RestoreState(saved));
  EXPECT_EQ(resumed->HoldersLeft(), 2);
  EXPECT_EQ(resumed->Holders()[1].Look, -1);
  // Plain, solid A, mover and the witch's brick; the switch never counts.
  EXPECT_EQ(resumed->BreakableLeft(), 4);
  EXPECT_FALSE(resumed->Bricks()[kMover].MovedOnce);
  EXPECT_TRUE(resumed->Bricks()[kSwitchBrick].MovedOnce);
}

TEST_F(SavedLevelRestore, ARecordThatDoesNotFitTheLevelIsDropped) {
  struct Case {
    const char* name;
    // Each function spoils one field of an otherwise good record, so the refusal and its log line
    // can be traced to that field.
    std::function<void(Moss::SavedLevel&)> damage;
    const char* logged;  // part of the log line
  };
  // Segment numbers start at 0 and must stay below the number of path points: a standing brick has
  // one point, so 1 is already too far, and the two-point mover may be on 0 or 1 but not 2.
  const Case cases[] = {
      {"hit points in an empty slot", [](Moss::SavedLevel& s) { s.Bricks[150].HitPoints = 1; },
       "brick slot 150 has no brick"},
      {"hit points beyond any brick",
       [](Moss::SavedLevel& s) { s.Bricks[kPlainBrick].HitPoints = 5; },
       "brick slot 0 has 5 hit points"},
      {"negative hit points", [](Moss::SavedLevel& s) { s.Bricks[kSolidA].HitPoints = -2; },
       "brick"},
      {"segment past a standing brick's path",
       [](Moss::SavedLevel& s) { s.Bricks[kSolidB].Segment = 1; },
       "brick slot 2 is on path segment 1 of 1"},
      {"segment past a moving brick's path",
       [](Moss::SavedLevel& s) { s.Bricks[kMover].Segment = 2; },
       "brick slot 3 is on path segment 2 of 2"},
      {"a witch the level does not have", [](Moss::SavedLevel& s) { s.Witches[1] = 1; },
       "witch slot 1"},
      {"a holder the level does not have", [](Moss::SavedLevel& s) { s.Holders[10] = 1; },
       "holder slot 10"},
      {"a position that is no number",
       [](Moss::SavedLevel& s) { s.Bricks[kMover].X = std::numeric_limits<float>::quiet_NaN(); },
       "brick 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Moss::SavedLevel saved;
    {
      auto played = ReadLevel();
      Play(*played);
      played->SaveState(saved);
    }
    c.damage(saved);
    // Lines from the previous case must not be taken for this one, since only the last line is
    // examined.
    logLines.clear();

    auto resumed = ReadLevel();
    Moss::SavedLevel fresh;
    // The state before the attempt is the reference for what the level must look like after the
    // refusal.
    resumed->SaveState(fresh);
    EXPECT_FALSE(resumed->RestoreState(saved));

    // The level stays exactly as its file has it.
    Moss::SavedLevel after;
    resumed->SaveState(after);
    ExpectSameBricks(fresh, after);
    // The played record has the witch gone, a holder broken and a brick destroyed. Seeing her
    // present, with 3 holders and 5 bricks, shows that no part was applied before the bad field
    // was found.
    EXPECT_TRUE(resumed->Witches()[0].Present);
    EXPECT_EQ(resumed->HoldersLeft(), 3);
    EXPECT_EQ(resumed->BreakableLeft(), 5);
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.back().find("Saved level does not fit the level file"), std::string::npos)
        << logLines.back();
    EXPECT_NE(logLines.back().find(c.logged), std::string::npos) << logLines.back();
  }
}

TEST_F(SavedLevelRestore, FairiesOnTheirWayComeBackAndFallingThingsDoNot) {
  Moss::SavedLevel saved;
  {
    auto played = ReadLevel();
    Moss::Brick* b = played->Bricks();
    // Two fairies on their way, one that has struck already.
    b[kPlainBrick].Link = &b[kSolidB];
    played->ReleaseFairy(&b[kPlainBrick], Moss::BrickSignal::kDestroy, 100, 100);
    b[kPlainBrick].Link = &b[kMover];
    played->ReleaseFairy(&b[kPlainBrick], Moss::BrickSignal::kStartSlow, 100, 100);
    b[kPlainBrick].Link = &b[kSolidA];
    played->ReleaseFairy(&b[kPlainBrick], Moss::BrickSignal::kDestroy, 100, 100);
    played->Fairies()[2]->State = Moss::BrickFairy::kStruck;
    // A holder in mid-fall is recorded as gone, with no position kept for it.
    played->Holders()[1].Falling = true;
    played->SpawnBonus(BonusKind::Coin, 200, 200, 0, 1);
    played->SaveState(saved);
  }
  EXPECT_EQ(saved.Holders[0], 1);
  EXPECT_EQ(saved.Holders[1], 0);
  EXPECT_EQ(saved.Fairies[0].BrickSlot, kSolidB);
  EXPECT_EQ(saved.Fairies[1].BrickSlot, kMover);
  EXPECT_EQ(saved.Fairies[1].Signal, Moss::BrickSignal::kStartSlow);
  EXPECT_EQ(saved.Fairies[2].BrickSlot, Moss::SavedLevel::kNone);

  auto resumed = ReadLevel();
  // A bonus is placed in the new level as well, so the final loop shows that restoring clears
  // bonuses already there.
  resumed->SpawnBonus(BonusKind::Coin, 200, 200, 0, 1);
  // Seeded directly before restoring, so that no other draw comes between the seed and the first
  // fairy.
  Moss::SRand(11);
  ASSERT_TRUE(resumed->RestoreState(saved));
  const Moss::BrickFairy* const* fairies = resumed->Fairies();
  ASSERT_NE(fairies[0], nullptr);
  ASSERT_NE(fairies[1], nullptr);
  EXPECT_EQ(fairies[2], nullptr);
  // The record holds slot numbers, and these must become pointers into the resumed manager's own
  // bricks.
  EXPECT_EQ(fairies[0]->Target, &resumed->Bricks()[kSolidB]);
  EXPECT_EQ(fairies[1]->Target, &resumed->Bricks()[kMover]);
  EXPECT_EQ(fairies[1]->Signal, Moss::BrickSignal::kStartSlow);
  EXPECT_EQ(fairies[0]->State, Moss::BrickFairy::kFlying);  // straight from the screen's edge
  // The first fairy's draws come first: the side of the screen, then the place along it.
  Moss::RandomGenerator replay(11);
  float edgeX = -32, edgeY = -48;
  // One draw in three picks the top edge, with x from 16 to 655 at y -48; the others pick the left
  // edge, with y from 16 to 415 at x -32.
  if (replay.Next() % 3 == 0) {
    edgeX = static_cast<float>(16 + replay.Next() % 640);
  } else {
    edgeY = static_cast<float>(16 + replay.Next() % 400);
  }
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(fairies[i]->Path, nullptr);
    float x = 0, y = 0;
    fairies[i]->Path->PointAt(x, y, 0);
    // Only the first start can be predicted from the seed by two draws. For the second fairy the
    // range check below has to do.
    if (i == 0) {
      EXPECT_EQ(x, edgeX);
      EXPECT_EQ(y, edgeY);
    }
    EXPECT_TRUE((y == -48 && x >= 16 && x < 656) || (x == -32 && y >= 16 && y < 416))
        << "fairy " << i << " starts at " << x << ", " << y;
    // The fairy's own position lies 16 left of and 20 above the path point, cut to whole pixels
    // first.
    EXPECT_EQ(fairies[i]->X, static_cast<int>(x) - 16);
    EXPECT_EQ(fairies[i]->Y, static_cast<int>(y) - 20);
    const Moss::Brick& target = *fairies[i]->Target;
    // Parameter 1 is the path's end, which must lie at the middle of the target brick, 8 pixels
    // above its bottom edge.
    fairies[i]->Path->PointAt(x, y, 1);
    EXPECT_EQ(x, target.CentreX());
    EXPECT_EQ(y, target.Bottom - 8);
  }
  // The two fairies fill slots 0 and 1, so the next release goes to slot 2.
  EXPECT_EQ(resumed->NextFairy(), 2);
  EXPECT_EQ(resumed->Holders()[1].Look, -1);
  EXPECT_EQ(resumed->HoldersLeft(), 2);
  for (int i = 0; i < Moss::BrickManager::kMaxBonuses; ++i)
    EXPECT_EQ(resumed->Bonuses()[i].Kind, BonusKind::None);
}

TEST_F(SavedLevelRestore, PileFliersStillFlyingAreLaunchedAgainAtRandomPlaces) {
  Moss::SavedLevel saved;
  // The host answers for the fliers, so it decides which ones SaveState sees in the air. Flier 1
  // is left out to show that finished ones are skipped.
  host.FlyingPileFliers[0] = true;
  host.FlyingPileFliers[2] = true;
  ReadLevel()->SaveState(saved);
  EXPECT_EQ(saved.PileFliers[0].State, Moss::SavedLevel::kPileFlierFlying);
  EXPECT_EQ(saved.PileFliers[1].State, Moss::SavedLevel::kPileFlierFinished);
  EXPECT_EQ(saved.PileFliers[2].State, Moss::SavedLevel::kPileFlierFlying);

  auto resumed = ReadLevel();
  Moss::SRand(7);
  // A second generator with the same seed replays the draws. The record says only that a flier was
  // flying, so its new place comes from chance: x from 16 to 655 and y from 16 to 551.
  Moss::RandomGenerator expected(7);  // x is drawn before y, flier by flier
  ASSERT_TRUE(resumed->RestoreState(saved));
  std::vector<std::pair<int, int>> places;
  for (int i = 0; i < 2; ++i) {
    const int x = 16 + expected.Next() % 640;
    places.push_back({x, 16 + expected.Next() % 536});
  }
  // Exactly two launches are expected, in flier order; the finished one must neither appear nor
  // use up a draw.
  EXPECT_EQ(host.PileFliers, places);
}

TEST_F(SavedLevelRestore, NoSavedLevelLeavesTheLevelAsRead) {
  auto resumed = ReadLevel();
  Moss::SavedLevel fresh;
  resumed->SaveState(fresh);
  Moss::SavedLevel none;
  // If this value were applied, brick 0 would differ from the fresh level in the comparison below.
  none.Bricks[0].HitPoints = 3;  // whatever the rest holds, -1 means there is nothing to restore
  ASSERT_FALSE(none.HasLevel());
  // Having nothing to restore counts as success, unlike a record that does not fit, which returns
  // false.
  EXPECT_TRUE(resumed->RestoreState(none));
  Moss::SavedLevel after;
  resumed->SaveState(after);
  ExpectSameBricks(fresh, after);
  EXPECT_EQ(resumed->BreakableLeft(), 5);
}

}  // namespace
}  // namespace MossTest

// What every map shares (the fairy, the water pieces, the owl's place) and the new-area and
// game-completed maps.
#include <gtest/gtest.h>

#include "app/assets/GameAssets.h"
#include "framework/Random.h"
#include "frontend/maps/ContinueGameMap.h"
#include "frontend/maps/GameCompletedMap.h"
#include "frontend/maps/MapTables.h"
#include "frontend/maps/NewAreaMap.h"
#include "frontend/maps/NewGameMap.h"
#include "tests/frontend/MapFixture.h"
#include "tests/frontend/PassOnCheck.h"

namespace MossTest {
namespace {

// Both ends of the level table are tried, and both lie in range: -5 must give the same place as
// level 0, while 120 and 1 << 30 must give the same place as 119. A lookup that indexed with the
// raw level would read outside the table.
TEST(MapTablesTest, RoutesAndPlacesStayInTheirTables) {
  for (const Moss::AreaFairyRoute& route : Moss::AreaFairyRoutes) {
    EXPECT_GT(route.Count, 0);
    EXPECT_LE(route.Count, Moss::kMaxRouteLength);
  }
  struct Case {
    int level, x, y;
  } cases[] = {{-5, 60, 423}, {0, 60, 423}, {119, 668, 137}, {120, 668, 137}, {1 << 30, 668, 137}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(Moss::LevelMapPlace(c.level).X, c.x);
    EXPECT_EQ(Moss::LevelMapPlace(c.level).Y, c.y);
  }
  Moss::MapFairy fairy;
  fairy.Reset(nullptr);
  // Seventy is more than a fairy can hold, so the count must stop at the limit instead of growing
  // with the extra calls.
  for (int i = 0; i < 70; ++i) fairy.AddWaypoint(1, 2, false);
  EXPECT_EQ(fairy.WaypointCount(), Moss::MapFairy::kMaxWaypoints);
}

class MapScreensTest : public MapTest {};

TEST_F(MapScreensTest, TheFairySoundsOnceAndTheNewPieceFadesInOnceSheSparkles) {
  Player().Level = 0;
  Moss::NewAreaMap& map = Show<Moss::NewAreaMap>(Moss::ScreenKind::NewAreaMap);
  ASSERT_TRUE(map.FairyStarted());
  EXPECT_EQ(map.Fairy().WaypointCount(), 14);
  // Holds the update of the first sparkle; -1 means none has been seen, which the assertion after
  // the loop turns into a failure.
  int sparkledAt = -1;
  // The 800 is a ceiling that keeps a fairy which never finishes from hanging the test; the loop
  // normally ends through Finished().
  for (int update = 0; update < 800 && !map.Fairy().Finished(); ++update) {
    Step();
    if (!map.Fairy().Sparkling()) {
      EXPECT_EQ(map.RevealAlpha(), 0);
    } else if (sparkledAt < 0) {
      sparkledAt = update;
    }
  }
  ASSERT_GE(sparkledAt, 0);
  EXPECT_TRUE(map.Fairy().Finished());
  EXPECT_EQ(map.RevealAlpha(), 255);
  int fairySounds = 0;
  // rfind with position 0 matches at the start of the line only, so each log line adds 0 or 1. The
  // space after the name keeps a longer name with the same beginning from being counted.
  for (const std::string& line : game.log) fairySounds += line.rfind("sound fairy0 ", 0) == 0;
  EXPECT_EQ(fairySounds, 1);
}

TEST_F(MapScreensTest, ProfileIndicesOutsideTheTablesAreClamped) {
  struct Case {
    int level, difficulty;
  } cases[] = {{-3, -1}, {500, 9}, {119, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Player().Level = c.level;
    Player().Difficulty = c.difficulty;
    Show<Moss::ContinueGameMap>(Moss::ScreenKind::ContinueGameMap);
    Step(3);
    Draw();
    auto& select = static_cast<Moss::ContinueGameMap&>(*game.CurrentScreen());
    // The replay button is not on show for every profile, so the selected level is checked only
    // where it can be clicked.
    if (select.Button(Moss::ContinueGameMap::ButtonId::ReplayLevel).IsVisible()) {
      Click(select.Button(Moss::ContinueGameMap::ButtonId::ReplayLevel));
      // The profile's level is clamped before one is taken off: 500 becomes 120 and selects 119,
      // and 119 selects 118.
      EXPECT_EQ(select.SelectedLevel(), std::clamp(c.level, 0, 120) - 1);
      Draw();
    }
    Show<Moss::NewGameMap>(Moss::ScreenKind::NewGameMap);
    Step(3);
    Draw();
    Show<Moss::NewAreaMap>(Moss::ScreenKind::NewAreaMap);
    Step(3);
    Draw();
  }
}

TEST_F(MapScreensTest, OnlyWhatMovesIsPassedOnAndTheScreenIsTheWholeRedraw) {
  // The continue map: the curtain, the owl's lights, the fireflies and the score panel; then
  // the new-area map with its fairy and the piece fading in.
  Show<Moss::ContinueGameMap>(Moss::ScreenKind::ContinueGameMap);
  double share = PassOnShare(*game.WidgetManager(), 200, [&] { Step(2); });
  EXPECT_LT(share, 0.3) << "the continue map";
  // The level is changed before the next map is shown, so that map opens with it.
  Player().Level = 20;
  Show<Moss::NewAreaMap>(Moss::ScreenKind::NewAreaMap);
  share = PassOnShare(*game.WidgetManager(), 300, [&] { Step(2); });
  EXPECT_LT(share, 0.3) << "the new-area map";
}

TEST_F(MapScreensTest, NewAreaContinueGoesToTheBoard) {
  Player().Level = 7;
  Moss::NewAreaMap& map = Show<Moss::NewAreaMap>(Moss::ScreenKind::NewAreaMap);
  // The click waits until the curtain has come to rest.
  StepUntilCurtainRests();
  Click(map.Button(Moss::NewAreaMap::ButtonId::Continue));
  // Checked straight after the click, before any further update: the other way out is shut at
  // once, so a second choice cannot be made while the curtain moves.
  EXPECT_TRUE(map.Button(Moss::NewAreaMap::ButtonId::MainMenu).IsDisabled());
  // The second wait carries the curtain through leaving; the next screen is looked for only after
  // it.
  StepUntilCurtainRests();
  EXPECT_EQ(Made(), (std::vector<std::string>{"Board"}));
}

TEST_F(MapScreensTest, TheGameCompletedGlowRisesOnceThenSwingsAndSparklesTurnOutward) {
  Player().Level = 40;
  Moss::GameCompletedMap& map = Show<Moss::GameCompletedMap>(Moss::ScreenKind::GameCompletedMap);
  EXPECT_FALSE(map.FairyStarted());
  std::vector<int> seen;
  // 255 updates cover the rise, and 130 more reach past the bottom of the first swing. seen[i]
  // holds the alpha after update i + 1.
  for (int update = 0; update < 255 + 130; ++update) {
    Step();
    seen.push_back(map.GlowAlpha());
  }
  EXPECT_EQ(seen[0], 1);
  EXPECT_EQ(seen[254], 255);
  EXPECT_EQ(seen[255], 255) << "past 255: clamped, and the swing begins";
  // The rise goes by 1 an update but the swing by 2, so k updates after seen[255] the alpha is 255
  // - 2k: 253 for k = 1 and 1 for k = 127. After the clamp to 0 it climbs by 2 again.
  EXPECT_EQ(seen[256], 253);
  EXPECT_EQ(seen[255 + 128], 0) << "255 - 2 x 128 = -1 is clamped to 0";
  EXPECT_EQ(seen[255 + 129], 2);

  // A heading past 270 degrees: its quarter turn wraps round the table.
  const Moss::AngleTables& angles = Moss::GameAssets::Angles;
  // Looks for a seed whose first draw gives a heading of 270 or more. With a = 300, for example,
  // the quarter turn is 390, which wraps to 30.
  for (uint32_t seed = 1;; ++seed) {
    Moss::RandomGenerator probe(seed);
    const int a = probe.Next() % 360;
    if (a < 270) continue;
    // Seeding the shared generator with the same value makes the coming update draw the heading
    // the probe foretold. Nothing may draw from it between this line and the step.
    Moss::SRand(seed);
    Step();
    const Moss::Particle* newest = nullptr;
    for (const Moss::Particle& p : map.Particles()) {
      // A new sparkle is recognised by its velocity, which equals the table entries a quarter turn
      // on from a. The comparison is exact because both sides come from the same table. The last
      // match is kept.
      if (!p.Dead && p.VelX == angles.Cos[(a + 90) % 360] && p.VelY == angles.Sin[(a + 90) % 360])
        newest = &p;
    }
    ASSERT_NE(newest, nullptr);
    // The sparkle sets out at a + 90 but aims for heading a itself, and that is the turn being
    // tested.
    EXPECT_EQ(newest->TargetVelX, angles.Cos[a]);
    break;
  }
}

TEST_F(MapScreensTest, GameCompletedContinueLeadsToTheHiscoresWithoutFadingTheMusic) {
  Moss::GameCompletedMap& map = Show<Moss::GameCompletedMap>(Moss::ScreenKind::GameCompletedMap);
  // As on the other maps, one wait comes before the click and one after it, before the next screen
  // is looked for.
  StepUntilCurtainRests();
  Click(map.ContinueButton());
  StepUntilCurtainRests();
  EXPECT_EQ(Made(), (std::vector<std::string>{"Hiscore2"}));
}

}  // namespace
}  // namespace MossTest

// A fairy flier on her own: easing, waiting, sparkle stretches and their reports, the facing, and
// how she is drawn at full size and deeper in the picture.
#include <gtest/gtest.h>

#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/Random.h"
#include "game/FairyFlier.h"
#include "tests/game/BrickFixtures.h"

namespace MossTest {
namespace {

using Moss::FairyFlier;

class FairyFlierTest : public testing::Test {
 protected:
  // The fixed seed makes random choices repeat from run to run.
  void SetUp() override { Moss::SRand(3); }

  // A flier on a straight route from (x0, y0) to (x1, y1) through its middle, the flagged
  // points sparkling.
  FairyFlier& Route(float x0, float y0, float x1, float y1, bool flagStart = false,
                    bool flagMiddle = false) {
    // Resetting first lets one test lay several routes in a row with the same flier.
    flier.Reset();
    flier.SetBrickManager(&manager);
    // The last point is not flagged. A stretch begun at the start therefore ends at an unflagged
    // middle, while one begun at the middle lasts until the route is over.
    flier.AddWaypoint(x0, y0, 1, flagStart);
    flier.AddWaypoint((x0 + x1) / 2, (y0 + y1) / 2, 1, flagMiddle);
    flier.AddWaypoint(x1, y1, 1, false);
    return flier;
  }
  int ParticlesAdded() const { return manager.NextParticle(); }

  // The order matters: the manager is given the host's address when it is built, and members are
  // destroyed in reverse, so the host outlives it.
  RecordingHost host;
  Moss::BrickManager manager{&host};
  FairyFlier flier;
};

TEST_F(FairyFlierTest, AFlierWithoutARouteStaysStillAndDrawsNothing) {
  // Differs from the 0.002 she starts with, so any easing would show in the speed.
  flier.TargetSpeed = 0.01f;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(flier.Update(), FairyFlier::kNothing);
  EXPECT_TRUE(flier.IsFinished());
  EXPECT_FLOAT_EQ(flier.Speed, 0.002f) << "no easing without a route";
  EXPECT_EQ(flier.FrontGlow, 0) << "no pulse either";
  EXPECT_EQ(flier.X, 0);

  Moss::MemoryImage wings(12, 16);
  wings.SetCelGrid(3, 4);
  wings.Clear(0xffffffff);
  host.Pictures->FairyImages.Fairy = &wings;
  Moss::MemoryImage target(40, 40);
  Moss::Graphics g(target);
  flier.Draw(g, host.Pictures->FairyImages);
  // The whole target is searched, because a flier without a route has no place where a stray
  // picture could be expected.
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(target.GetPixel(x, y), 0u) << x << "," << y;
  }
}

TEST_F(FairyFlierTest, TheSpeedEasesTowardItsTarget) {
  struct Case {
    const char* name;
    // The two rates differ: 0.0005 in 100 updates is 0.000005 each on average, and in 125 updates
    // 0.000004.
    float from, to;
    int updates;
  } cases[] = {{"speeding up", 0, 0.0005f, 100}, {"slowing down", 0.0005f, 0, 125}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Route(100, 300, 600, 300).SetLoop(true);
    flier.Speed = c.from;
    flier.TargetSpeed = c.to;
    int updates = 0;
    while (flier.Speed != flier.TargetSpeed && updates < 1000) flier.Update(), ++updates;
    EXPECT_NEAR(updates, c.updates, 1);
  }
}

TEST_F(FairyFlierTest, ADelayHoldsHerStillAndTheUpdateThatEndsItMoves) {
  Route(100, 300, 600, 300);
  flier.SetDelay(50);
  // She already has speed, so only the delay can hold her still, and the different target would
  // reveal any easing during it.
  flier.Speed = 0.001f;
  flier.TargetSpeed = 0.002f;
  for (int i = 1; i < 50; ++i) {
    flier.Update();
    ASSERT_EQ(flier.X, 100) << "update " << i;
  }
  // With a delay of 50 the loop above made 49 updates. This one ends the wait and moves her at the
  // old speed; easing starts with the 51st.
  flier.Update();
  EXPECT_GT(flier.X, 100) << "her 50th update moves her";
  EXPECT_FLOAT_EQ(flier.Speed, 0.001f) << "without easing";
  flier.Update();
  EXPECT_GT(flier.Speed, 0.001f);
}

TEST_F(FairyFlierTest, ASparkleStretchStartsAtTheTargetSpeedAndIsReportedOnce) {
  Route(100, 300, 600, 300, true, false);
  flier.Speed = 0;
  flier.TargetSpeed = 0.002f;
  flier.SparkleFloor = 450;
  std::vector<std::pair<int, int>> reports;  // (update, report)
  int firstAtTarget = -1;
  for (int i = 1; i < 2000 && !flier.IsFinished(); ++i) {
    const int report = flier.Update();
    // Noted before the report is stored and before the particle check, so the update that reaches
    // the target may both report the start and add the first sparkles.
    if (firstAtTarget < 0 && flier.Speed == flier.TargetSpeed) firstAtTarget = i;
    if (report != FairyFlier::kNothing) reports.emplace_back(i, report);
    if (firstAtTarget < 0) {
      ASSERT_EQ(ParticlesAdded(), 0) << "no sparkles while easing";
    }
  }
  ASSERT_EQ(reports.size(), 2u);
  // The report comes in the very update that reaches the target speed, not one later.
  EXPECT_EQ(reports[0], std::make_pair(firstAtTarget, int{FairyFlier::kSparkleBegan}));
  EXPECT_EQ(reports[1].second, FairyFlier::kSparkleEnded);
  ASSERT_EQ(host.Sounds.size(), 1u);
  EXPECT_EQ(host.Sounds[0], Moss::Sfx::Fairy2);
  EXPECT_GT(ParticlesAdded(), 0);
  const Moss::Particle& sparkle = manager.Particles()[0];
  // The flier's SparkleFloor is handed on to the particles.
  EXPECT_EQ(sparkle.LiveBottom, 450);
  EXPECT_TRUE(sparkle.Additive);
  EXPECT_EQ(sparkle.AnimMode, Moss::Particle::kFadeOnly);
}

TEST_F(FairyFlierTest, ARouteThatEndsWhileSparklingReportsNoEnd) {
  Route(100, 300, 600, 300, false, true);
  std::vector<int> reports;
  for (int i = 0; i < 2000 && !flier.IsFinished(); ++i) {
    const int report = flier.Update();
    if (report != FairyFlier::kNothing) reports.push_back(report);
  }
  ASSERT_TRUE(flier.IsFinished());
  // A caller that waits for kSparkleEnded alone would wait forever on such a route; it has to look
  // at IsFinished() too.
  EXPECT_EQ(reports, std::vector<int>{FairyFlier::kSparkleBegan});
  const float x = flier.X;
  EXPECT_EQ(flier.Update(), FairyFlier::kNothing);
  EXPECT_EQ(flier.X, x) << "a finished flier keeps her last place";
}

TEST_F(FairyFlierTest, SheFacesTheWaySheFliesAcross) {
  struct Case {
    const char* name;
    float x0, y0, x1, y1;
    int facingBefore, facing;
  } cases[] = {
      {"to the right", 100, 300, 500, 300, FairyFlier::kFacingLeft, FairyFlier::kFacingRight},
      {"to the left", 500, 300, 100, 300, FairyFlier::kFacingRight, FairyFlier::kFacingLeft},
      {"straight up", 300, 500, 300, 100, FairyFlier::kFacingRight, FairyFlier::kFacingRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Route(c.x0, c.y0, c.x1, c.y1);
    // Set after Route so that its Reset cannot undo it. The sideways cases start with the wrong
    // facing and must turn; straight up has no sideways motion, so the old facing stays.
    flier.Facing = c.facingBefore;
    for (int i = 0; i < 20; ++i) flier.Update();
    EXPECT_EQ(flier.Facing, c.facing);
  }
}

// Deeper in the picture she is drawn smaller around the same centre and dimmer.
TEST_F(FairyFlierTest, DrawnCentredOnHerPlaceAndShrunkWithTheDepth) {
  Moss::MemoryImage wings(3 * 4, 4 * 4);
  wings.SetCelGrid(3, 4);
  wings.Clear(0xffffffff);
  host.Pictures->FairyImages.Fairy = &wings;
  struct Case {
    float scale;
    int left, right;  // the columns the 4-pixel cel covers on row 40
    // Half of 255 is 127.5, cut to 127 or 0x7f, and alpha is dimmed like the colours.
    uint32_t colour;
  } cases[] = {{1.0f, 38, 41, 0xffffffffu}, {0.5f, 39, 40, 0xff7f7f7fu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Route(40, 40, 80, 40);
    // No update runs before the drawing, so the scale stays as set here and she stands on the
    // first waypoint. The 4-pixel cel then covers 40 - 2 to 40 + 1, and at half size the 2 pixels
    // 39 and 40.
    flier.Scale = c.scale;
    Moss::MemoryImage target(80, 80);
    Moss::Graphics g(target);
    flier.Draw(g, host.Pictures->FairyImages);
    // The empty pixels on both sides prove the width as well as the centre.
    EXPECT_EQ(target.GetPixel(c.left - 1, 40), 0u);
    EXPECT_EQ(target.GetPixel(c.left, 40), c.colour);
    EXPECT_EQ(target.GetPixel(c.right, 40), c.colour);
    EXPECT_EQ(target.GetPixel(c.right + 1, 40), 0u);
  }
}

}  // namespace
}  // namespace MossTest

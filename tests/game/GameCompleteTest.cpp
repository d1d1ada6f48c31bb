// The game's last level: fairies freed there roam as pile fliers, and after "Game Complete!" the
// fliers stop, fly their routes, make the piles glow up and lead on to the game-completed map;
// also from a saved last level. And the fairies circling the end banners.
#include <algorithm>
#include <memory>

#include "game/BannerFairies.h"
#include "tests/app/ScreenStandIns.h"
#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using Moss::BoardState;
using Moss::FairyFlier;

class GameCompleteTest : public BoardTest {
 protected:
  // A board on the last of three levels, the player at play.
  void OpenLastLevel() {
    WriteLevel(2, {BrickAt(kPlain, 300, 100), BrickAt(kPlain, 400, 100)});
    Profile().Level = 2;
    auto factory = std::make_unique<StandInScreens>();
    screens = factory.get();
    app->UseScreenFactory(std::move(factory));
    MakeBoard();
    StartPlaying();
  }
  // A fairy freed from no brick, as a broken holder frees her.
  void FreeFairy(float x, float y) { board->World().ReleaseFairy(nullptr, 0, x, y); }
  FairyFlier& PileFlier(int i) { return board->GameComplete().PileFliers[i]; }
  // Steps until the state is reached; false when it never came.
  bool StepUntil(BoardState state, int most = 5000) {
    for (int i = 0; i < most && board->State() != state; ++i) Step();
    return board->State() == state;
  }
  // The last level ends, the banners stand, the player clicks.
  void FinishAndClick() {
    board->World().ForceLevelComplete();
    ASSERT_EQ(board->State(), BoardState::GameComplete);
    Click();
    ASSERT_EQ(board->State(), BoardState::PileFliersStopping);
  }

  StandInScreens* screens = nullptr;
};

TEST_F(GameCompleteTest, AFairyFreedWithoutALinkedBrickRoamsAsAPileFlier) {
  OpenLastLevel();
  Moss::SRand(1);  // rand(): 41, 18467, 6334, 26500 ...
  FreeFairy(200.7f, 300.2f);
  const FairyFlier& f = PileFlier(0);
  EXPECT_FALSE(f.IsFinished());
  EXPECT_TRUE(f.Loop);
  EXPECT_EQ(f.Speed, 0);
  EXPECT_FLOAT_EQ(f.TargetSpeed, 0.0005f);
  ASSERT_EQ(f.Count, 11);
  EXPECT_EQ(f.Waypoints[0].X, 200);
  EXPECT_EQ(f.Waypoints[0].Y, 300);
  // Each roaming point draws its x before its y.
  EXPECT_EQ(f.Waypoints[1].X, 16 + 41 % 640);
  EXPECT_EQ(f.Waypoints[1].Y, 16 + 18467 % 500);
  EXPECT_EQ(f.Waypoints[2].X, 16 + 6334 % 640);
  EXPECT_EQ(f.Waypoints[2].Y, 16 + 26500 % 500);
  for (int i = 0; i < f.Count; ++i) EXPECT_EQ(f.Waypoints[i].Scale, 1);

  // She roams for good, within the field.
  for (int i = 0; i < 3000; ++i) {
    Step();
    ASSERT_FALSE(PileFlier(0).IsFinished());
  }
  EXPECT_FLOAT_EQ(PileFlier(0).Speed, 0.0005f);
  for (int i = 0; i < Moss::BrickManager::kMaxFairies; ++i) {
    EXPECT_EQ(board->World().Fairies()[i], nullptr) << "no brick fairy was made";
  }
}

TEST_F(GameCompleteTest, AFourthPileFlierTakesOverTheFirst) {
  OpenLastLevel();
  const float places[4][2] = {{100, 100}, {200, 200}, {300, 300}, {400, 150}};
  for (const auto& p : places) FreeFairy(p[0], p[1]);
  EXPECT_EQ(PileFlier(0).Waypoints[0].X, 400);
  EXPECT_EQ(PileFlier(1).Waypoints[0].X, 200);
  EXPECT_EQ(PileFlier(2).Waypoints[0].X, 300);
  EXPECT_EQ(board->GameComplete().NextPileFlier, 1);
}

// The whole ending, state by state, to the screen change into the game-completed map.
TEST_F(GameCompleteTest, TheEndingRunsItsStatesInOrderToTheCompletedMap) {
  OpenLastLevel();
  PutBoardOnShow();
  for (float x : {150.0f, 300.0f, 450.0f}) FreeFairy(x, 200);
  Step(150);  // all three at their roaming pace
  FinishAndClick();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PileFlier(i).TargetSpeed, 0);

  std::vector<BoardState> states = {board->State()};
  std::vector<int> revealOrder;
  int stopping = 0;
  float stoppedX[3] = {}, stoppedY[3] = {};
  for (int i = 0; i < 20000 && !board->Ending().LeftBoard(); ++i) {
    if (board->State() == BoardState::PileFliersStopping) {
      for (int f = 0; f < 3; ++f) stoppedX[f] = PileFlier(f).X, stoppedY[f] = PileFlier(f).Y;
    }
    Step();
    if (board->State() == BoardState::PileFliersStopping) ++stopping;
    if (board->State() != states.back()) states.push_back(board->State());
    if (board->State() == BoardState::PileRevealed && stopping > 0) {
      // The final routes start where the fliers stopped, at full size, waiting 0, 50 and 100.
      const int delays[3] = {0, 50, 100};
      const float speeds[3] = {0.0006f, 0.0005f, 0.00045f};
      for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        EXPECT_FALSE(PileFlier(f).Loop);
        EXPECT_EQ(PileFlier(f).Waypoints[0].X, stoppedX[f]);
        EXPECT_EQ(PileFlier(f).Waypoints[0].Y, stoppedY[f]);
        EXPECT_EQ(PileFlier(f).Waypoints[0].Scale, 1);
        EXPECT_FLOAT_EQ(PileFlier(f).TargetSpeed, speeds[f]);
        EXPECT_EQ(PileFlier(f).Manager, &board->World());
        EXPECT_EQ(PileFlier(f).Delay, delays[f] > 0 ? delays[f] - 1 : 0);
      }
      stopping = -stopping;
    }
    for (int pile = 0; pile < 6; ++pile) {
      if (board->GameComplete().PileFadeSteps[pile] != 0 &&
          std::find(revealOrder.begin(), revealOrder.end(), pile) == revealOrder.end()) {
        revealOrder.push_back(pile);
      }
    }
  }
  const std::vector<BoardState> expected = {
      BoardState::PileFliersStopping, BoardState::PileRevealed, BoardState::LeavingForCompletedMap};
  EXPECT_EQ(states, expected);
  EXPECT_NEAR(-stopping, 125, 2) << "they slow from their roaming pace to a halt";
  ASSERT_EQ(revealOrder.size(), 6u);
  auto before = [&](int a, int b) {
    return std::find(revealOrder.begin(), revealOrder.end(), a) <
           std::find(revealOrder.begin(), revealOrder.end(), b);
  };
  EXPECT_TRUE(before(5, 2)) << "flier 0 reveals pile 5, then pile 2";
  EXPECT_TRUE(before(4, 0)) << "flier 1 reveals pile 4, then pile 0";
  EXPECT_TRUE(before(3, 1)) << "flier 2 reveals pile 3, then pile 1";
  EXPECT_EQ(PileFlier(0).SparkleFloor, 427);
  EXPECT_EQ(PileFlier(1).SparkleFloor, 478);
  EXPECT_EQ(PileFlier(2).SparkleFloor, 441);

  ASSERT_TRUE(board->Ending().LeftBoard());
  EXPECT_NE(app->ScreenOf(Moss::ScreenKind::GameCompletedMap), nullptr);
  EXPECT_NE(std::find(screens->log.begin(), screens->log.end(), "create GameCompletedMap"),
            screens->log.end());
}

// A flier never launched has no route and never eases to the halt; it must not hold the ending
// up, and it takes its final route from its reset place.
TEST_F(GameCompleteTest, FliersNeverLaunchedDoNotHoldTheEndingUp) {
  for (int launched : {0, 1, 2}) {
    SCOPED_TRACE(launched);
    TearDown();
    SetUp();
    OpenLastLevel();
    for (int i = 0; i < launched; ++i) FreeFairy(200, 200);
    Step(150);
    FinishAndClick();
    ASSERT_TRUE(StepUntil(BoardState::PileRevealed, 400));
    for (int f = launched; f < 3; ++f) {
      EXPECT_EQ(PileFlier(f).Waypoints[0].X, 0);
      EXPECT_EQ(PileFlier(f).Waypoints[0].Y, 0);
      EXPECT_FALSE(PileFlier(f).IsFinished());
    }
    EXPECT_TRUE(StepUntil(BoardState::LeavingForCompletedMap));
  }
}

// A revealed pile starts below zero: it shows 51 updates after the sparkle that revealed it,
// is full 255 updates later, and glitters only from alpha 32 on.
TEST_F(GameCompleteTest, ARevealedPileGlowsUpFromNothing) {
  OpenLastLevel();
  FreeFairy(200, 200);
  Step(150);
  FinishAndClick();
  ASSERT_TRUE(StepUntil(BoardState::PileRevealed, 400));
  Moss::GameCompleteSequence& ending = board->GameComplete();
  int update = 0;
  while (ending.PileFadeSteps[5] == 0 && update < 5000) Step(), ++update;
  ASSERT_EQ(ending.PileAlphas[5], -50) << "flier 0's first sparkle reveals pile 5";
  ASSERT_EQ(ending.PileFadeSteps[5], 1);
  int shown = -1, full = -1, firstGlitterAlpha = -1;
  for (int i = 1; i <= 400; ++i) {
    const int before = board->World().NextParticle();
    Step();
    const int after = board->World().NextParticle();
    const int alpha = ending.PileAlphas[5];
    if (shown < 0 && alpha > 0) shown = i;
    if (full < 0 && alpha == 255) full = i;
    // Only pile 5 glows yet: an additive particle from its reveal points is its glitter.
    for (int k = before; k != after; k = (k + 1) % Moss::BrickManager::kMaxParticles) {
      const Moss::Particle& p = board->World().Particles()[k];
      if (p.Additive && p.FadeStep >= 0.01f && firstGlitterAlpha < 0) firstGlitterAlpha = alpha;
    }
  }
  EXPECT_EQ(shown, 51);
  EXPECT_EQ(full, 51 + 254);
  EXPECT_EQ(firstGlitterAlpha, 32);
  EXPECT_EQ(ending.PileAlphas[5], 255) << "it stays at full strength";
}

// The debug key that plays a level again has no level to go back to once the game is complete:
// the ending goes on to the completed map from each of its states.
TEST_F(GameCompleteTest, TheReplayKeyDoesNotHoldUpTheEnding) {
  const BoardState states[] = {BoardState::GameComplete, BoardState::PileFliersStopping,
                               BoardState::PileRevealed};
  for (const BoardState state : states) {
    SCOPED_TRACE(static_cast<int>(state));
    TearDown();
    SetUp();
    OpenLastLevel();
    for (char c : std::string("zntk!")) board->OnKeyChar(c);
    if (state == BoardState::GameComplete) {
      board->World().ForceLevelComplete();
    } else {
      FinishAndClick();
    }
    ASSERT_TRUE(StepUntil(state, 2000)) << static_cast<int>(board->State());
    board->OnKeyChar('r');
    if (state == BoardState::GameComplete) Click();
    EXPECT_EQ(Profile().Level, 2);
    EXPECT_TRUE(StepUntil(BoardState::LeavingForCompletedMap, 20000));
  }
}

// A saved last level brings its flying pile fliers back somewhere on the field, and the ending
// plays from there to the completed map.
TEST_F(GameCompleteTest, ARestoredLastLevelFliesItsPileFliersOnToTheEnding) {
  OpenLastLevel();
  FreeFairy(150, 200);
  FreeFairy(450, 200);
  board->SaveProgress();
  const Moss::SavedLevel& saved = Profile().SavedLevel;
  ASSERT_TRUE(saved.HasLevel());
  EXPECT_EQ(saved.PileFliers[0].State, Moss::SavedLevel::kPileFlierFlying);
  EXPECT_EQ(saved.PileFliers[1].State, Moss::SavedLevel::kPileFlierFlying);
  EXPECT_EQ(saved.PileFliers[2].State, Moss::SavedLevel::kPileFlierFinished);
  DropBoard();

  MakeBoard();  // resumes the saved level
  PutBoardOnShow();
  for (int f = 0; f < 2; ++f) {
    SCOPED_TRACE(f);
    ASSERT_FALSE(PileFlier(f).IsFinished());
    EXPECT_TRUE(PileFlier(f).Loop);
    EXPECT_GE(PileFlier(f).Waypoints[0].X, 16);
    EXPECT_LT(PileFlier(f).Waypoints[0].X, 656);
    EXPECT_GE(PileFlier(f).Waypoints[0].Y, 16);
    EXPECT_LT(PileFlier(f).Waypoints[0].Y, 552);
  }
  EXPECT_TRUE(PileFlier(2).IsFinished());
  StartPlaying();
  Step(150);
  FinishAndClick();
  EXPECT_TRUE(StepUntil(BoardState::LeavingForCompletedMap, 20000));
  for (int i = 0; i < 1000 && !board->Ending().LeftBoard(); ++i) Step();
  EXPECT_NE(app->ScreenOf(Moss::ScreenKind::GameCompletedMap), nullptr);
}

// ---- The fairies around the end banners ----

TEST(BannerFairies, TheFirstComesAfter100UpdatesAndOneEvery300) {
  Moss::BannerFairies ring;
  ring.Restart();
  const Moss::BannerBox box{100, 200, 500, 300};
  std::vector<int> launches;
  for (int i = 1; i <= 100 + 300 * 16; ++i) {
    const int next = ring.NextBannerFairy;
    ring.Update(true, box, nullptr);
    if (ring.NextBannerFairy != next) launches.push_back(i);
  }
  ASSERT_EQ(launches.size(), 17u);
  EXPECT_EQ(launches[0], 100);
  EXPECT_EQ(launches[1], 400);
  EXPECT_EQ(launches[16], 100 + 300 * 16);
  EXPECT_EQ(ring.NextBannerFairy, 1) << "the 17th took the first fairy's place";
  // Without launching the countdown stands.
  const int countdown = ring.BannerFairyCountdown;
  ring.Update(false, box, nullptr);
  EXPECT_EQ(ring.BannerFairyCountdown, countdown);
}

// In from an edge, sparkling along two sides of the box, to the third corner and out: the side,
// the turn, then each edge point, in the order of the draws.
TEST(BannerFairies, ARouteAroundTheBannersFromASeededGenerator) {
  Moss::BannerFairies ring;
  ring.Restart();
  ring.BannerFairyCountdown = 1;
  Moss::SRand(1);  // rand(): 41, 18467, 6334, 26500, 19169, 15724 ...
  ring.Update(true, {100, 200, 500, 300}, nullptr);
  const FairyFlier& f = ring.BannerFliers[0];
  struct Point {
    float x, y;
    bool sparkle;
  } expected[] = {
      {-40, 26500 % 600, false},                             // 6334 % 3 = 1: from the left
      {500, 200, true},                                      // 41 % 4 = 1: the top right corner
      {100, 200, true},                                      // 18467 odd: against the clock
      {100, 300, false},         {800, 15724 % 600, false},  // 19169 % 3 = 2: out to the right
  };
  ASSERT_EQ(f.Count, 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f.Waypoints[i].X, expected[i].x);
    EXPECT_EQ(f.Waypoints[i].Y, expected[i].y);
    EXPECT_EQ(f.Waypoints[i].Scale, 1);
    EXPECT_EQ(f.SparkleFlags[i], expected[i].sparkle);
  }
}

}  // namespace
}  // namespace MossTest

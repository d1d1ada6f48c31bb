/*
 * Steps a curtain that wipes the 800 by 600 screen to black and back, and checks its timing, its
 * states, the code it hands back and the pixels it draws. A close moves the edge up from below the
 * screen and an open moves it down from the top; Update advances it and returns None until there
 * is a code to report. What a new StartFadeOut does depends on the state it meets: it may start at
 * once, wait for one update, or first let a running opening finish faster. The last test drives
 * the same curtain through the application.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/GameApp.h"
#include "app/screens/FadeTransition.h"
#include "framework/Graphics.h"
#include "framework/MemoryImage.h"

namespace MossTest {
namespace {

using Moss::FadeTransition;
using enum Moss::ScreenExitCode;

struct Report {
  int updates = 0;  // updates run until the first non-zero code (0: none within the limit)
  Moss::ScreenExitCode code = Moss::ScreenExitCode::None;
};

// Counts from 1, so the result is the number of Update calls made, including the one that returned
// the code. If the limit is reached it returns zero updates and None, which also happens to a fade
// started with None, since its report can't be told from silence.
Report RunUntilReport(FadeTransition& fade, int limit = 1000) {
  for (int i = 1; i <= limit; ++i) {
    const Moss::ScreenExitCode code = fade.Update();
    if (code != Moss::ScreenExitCode::None) return {i, code};
  }
  return {};
}

// The curtain's edge picture: a strip the test can tell apart from the black and the screen.
Moss::MemoryImage MakeEdge(int height) {
  Moss::MemoryImage edge(800, height);
  edge.Clear(0xffff0000);
  return edge;
}

TEST(FadeTransitionTest, TimingsToEachGoal) {
  struct Case {
    const char* name;
    int edgeHeight;
    bool closing;  // StartFadeOut from idle, else StartFadeIn
    int updates;   // until the code comes back
    Moss::FadeState after;
  };
  // Closing climbs 10 rows an update from 600 plus the edge height, and ends once the edge is at 0
  // or above it. With 32 rows, 63 updates leave it at 2 and the 64th at -8; with none, the 60th
  // lands on 0. Opening drops 8 rows an update from 0 and must pass the starting height: 79
  // updates reach exactly 632, so it takes an 80th, and without a picture 75 reach 600, so it
  // takes a 76th.
  const Case cases[] = {
      {"close, 32-pixel edge", 32, true, 64, Moss::kFadeCovered},
      {"open, 32-pixel edge", 32, false, 80, Moss::kFadeIdle},
      {"close, no edge picture", 0, true, 60, Moss::kFadeCovered},
      {"open, no edge picture", 0, false, 76, Moss::kFadeIdle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases without a picture still build one, a single row high, but never hand it over. The
    // curtain gets a bare pointer, so the picture is declared first and destroyed last.
    Moss::MemoryImage edge = MakeEdge(c.edgeHeight > 0 ? c.edgeHeight : 1);
    FadeTransition fade;
    if (c.edgeHeight > 0) fade.UseEdgeImage(&edge);
    if (c.closing) {
      fade.StartFadeOut(Replay);
    } else {
      // The opening needs a code other than None here, or RunUntilReport could not see it end.
      fade.StartFadeIn(Replay);
    }
    const Report report = RunUntilReport(fade);
    EXPECT_EQ(report.updates, c.updates);
    EXPECT_EQ(report.code, Replay);
    EXPECT_EQ(fade.State(), c.after);
  }
}

TEST(FadeTransitionTest, ClosingReportsOnceThenUncoversAndRepeats) {
  Moss::MemoryImage edge = MakeEdge(32);
  FadeTransition fade;
  fade.UseEdgeImage(&edge);
  fade.StartFadeOut(MainMenu);
  EXPECT_EQ(fade.State(), Moss::kFadeClosing);
  EXPECT_EQ(fade.Edge(), 632);
  ASSERT_EQ(RunUntilReport(fade).updates, 64);
  EXPECT_EQ(fade.Edge(), -8);

  // Covered: the screen was not replaced, so the edge runs down and state 8 reports every update.
  const Report uncovered = RunUntilReport(fade);
  EXPECT_EQ(uncovered.updates, 76);
  EXPECT_EQ(uncovered.code, MainMenu);
  EXPECT_EQ(fade.State(), Moss::kFadeCoveredReporting);
  // Unlike the first report, which came once on covering, this state hands the code back on each
  // update.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fade.Update(), MainMenu);
  EXPECT_EQ(fade.State(), Moss::kFadeCoveredReporting);

  // A new close from state 8 starts again from the bottom.
  fade.StartFadeOut(GameCompleted);
  EXPECT_EQ(fade.State(), Moss::kFadeClosing);
  EXPECT_EQ(fade.Edge(), 632);
}

TEST(FadeTransitionTest, CloseDuringOpeningRunsTheEdgeOffThenCloses) {
  Moss::MemoryImage edge = MakeEdge(32);
  FadeTransition fade;
  fade.UseEdgeImage(&edge);
  fade.StartFadeIn(None);
  // 37 updates of 8 rows bring the edge to 296, about halfway down, with no report on the way.
  for (int i = 0; i < 37; ++i) EXPECT_EQ(fade.Update(), None);
  ASSERT_EQ(fade.Edge(), 296);

  fade.StartFadeOut(NewArea);
  EXPECT_EQ(fade.State(), Moss::kFadeHurriedOpening);
  EXPECT_EQ(fade.Edge(), 296);  // goes on from where it is
  // The hurried edge moves 16 rows an update, twice the opening's pace. After 18 updates it is at
  // 296 + 288 = 584; the 19th would bring it to 600, the bottom of the screen, and that same
  // update already switches to closing and puts the edge back at 632.
  for (int i = 1; i <= 19; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fade.Update(), None);
    if (i < 19) {
      EXPECT_EQ(fade.State(), Moss::kFadeHurriedOpening);
      EXPECT_EQ(fade.Edge(), 296 + 16 * i);
    }
  }
  EXPECT_EQ(fade.State(), Moss::kFadeClosing);
  EXPECT_EQ(fade.Edge(), 632);
  const Report report = RunUntilReport(fade);
  EXPECT_EQ(report.updates, 64);
  EXPECT_EQ(report.code, NewArea);
}

TEST(FadeTransitionTest, CloseWhileCoveredRestartsAtTheNextUpdate) {
  FadeTransition fade;
  fade.StartFadeOut(MainMenu);
  ASSERT_EQ(RunUntilReport(fade).code, MainMenu);
  ASSERT_EQ(fade.State(), Moss::kFadeCovered);

  fade.StartFadeOut(GameCompleted);
  EXPECT_EQ(fade.State(), Moss::kFadeRestartFromCovered);
  // This update only performs the restart: it reports nothing and leaves the edge at its full
  // starting height of 600, so the close that follows still takes all of its 60 updates.
  EXPECT_EQ(fade.Update(), None);
  EXPECT_EQ(fade.State(), Moss::kFadeClosing);
  EXPECT_EQ(fade.Edge(), 600);
  const Report report = RunUntilReport(fade);
  EXPECT_EQ(report.updates, 60);
  EXPECT_EQ(report.code, GameCompleted);
}

TEST(FadeTransitionTest, OpeningRestartsFromTheTopAtAnyTime) {
  FadeTransition fade;
  fade.StartFadeOut(MainMenu);
  // Twenty updates stop the close partway, at row 400, so the opening below interrupts a moving
  // curtain and must drop its MainMenu code.
  for (int i = 0; i < 20; ++i) fade.Update();
  fade.StartFadeIn(None);
  EXPECT_EQ(fade.State(), Moss::kFadeOpening);
  EXPECT_EQ(fade.Edge(), 0);
  EXPECT_EQ(fade.Code(), None);
  EXPECT_EQ(fade.Update(), None);  // an opening curtain hands back 0: nothing to do
}

TEST(FadeTransitionTest, DrawsOnlyWhileClosingOpeningOrReporting) {
  constexpr uint32_t kScreen = 0xff00ff00;
  constexpr uint32_t kBlack = 0xff000000;
  constexpr uint32_t kEdge = 0xffff0000;
  Moss::MemoryImage edge = MakeEdge(32);

  struct Case {
    const char* name;
    std::function<void(FadeTransition&)> reach;
    Moss::FadeState state;
    bool draws;
  };
  const auto steps = [](FadeTransition& fade, int n) {
    for (int i = 0; i < n; ++i) fade.Update();
  };
  const Case cases[] = {
      {"idle", [](FadeTransition&) {}, Moss::kFadeIdle, false},
      {"closing",
       [&](FadeTransition& f) {
         f.StartFadeOut(MainMenu);
         steps(f, 10);
       },
       Moss::kFadeClosing, true},
      {"opening",
       [&](FadeTransition& f) {
         f.StartFadeIn(None);
         steps(f, 10);
       },
       Moss::kFadeOpening, true},
      {"covered",
       [&](FadeTransition& f) {
         f.StartFadeOut(MainMenu);
         // The close takes 64 updates, so 70 go a few past the cover but stay well short of the 76
         // more that lead to the reporting state.
         steps(f, 70);
       },
       Moss::kFadeCovered, false},
      {"covered, closing again",
       [&](FadeTransition& f) {
         f.StartFadeOut(MainMenu);
         steps(f, 70);
         f.StartFadeOut(MainMenu);
       },
       Moss::kFadeRestartFromCovered, false},
      {"hurried opening",
       [&](FadeTransition& f) {
         f.StartFadeIn(None);
         steps(f, 10);
         f.StartFadeOut(MainMenu);
       },
       Moss::kFadeHurriedOpening, false},
      {"reporting",
       [&](FadeTransition& f) {
         f.StartFadeOut(MainMenu);
         // Reporting starts after 64 + 76 = 140 updates, so 200 are well inside it.
         steps(f, 200);
       },
       Moss::kFadeCoveredReporting, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FadeTransition fade;
    fade.UseEdgeImage(&edge);
    c.reach(fade);
    ASSERT_EQ(fade.State(), c.state);

    Moss::MemoryImage screen(800, 600);
    screen.Clear(kScreen);
    Moss::Graphics g(screen);
    fade.Draw(g);
    if (!c.draws) {
      for (int y : {0, 299, 599}) EXPECT_EQ(screen.GetPixel(400, y), kScreen) << "y " << y;
      continue;
    }
    // After 10 closing updates the edge is at 632 - 100 = 532: black from row 532, the picture on
    // rows 500 to 531, the screen's own colour at 499. After 10 opening updates it is at 80, with
    // the picture on rows 48 to 79.
    const int e = fade.Edge();
    // Black from the edge to the bottom, the edge picture's bottom row just above it, the screen
    // untouched above the picture.
    if (e < 600) {
      EXPECT_EQ(screen.GetPixel(0, e), kBlack);
      EXPECT_EQ(screen.GetPixel(799, 599), kBlack);
    }
    EXPECT_EQ(screen.GetPixel(400, e - 1), kEdge);
    EXPECT_EQ(screen.GetPixel(400, e - 32), kEdge);
    // Near the top of the screen there may be no row left above the picture to look at.
    if (e - 33 >= 0) {
      EXPECT_EQ(screen.GetPixel(400, e - 33), kScreen);
    }
  }
}

TEST(FadeTransitionTest, WithoutEdgePictureOnlyTheBlackIsDrawn) {
  FadeTransition fade;
  fade.StartFadeOut(MainMenu);
  for (int i = 0; i < 10; ++i) fade.Update();
  // Ten updates of 10 rows from 600. With no picture, row 499 directly above the black keeps the
  // screen's colour.
  ASSERT_EQ(fade.Edge(), 500);
  Moss::MemoryImage screen(800, 600);
  screen.Clear(0xff00ff00);
  Moss::Graphics g(screen);
  fade.Draw(g);
  EXPECT_EQ(screen.GetPixel(400, 499), 0xff00ff00u);
  EXPECT_EQ(screen.GetPixel(400, 500), 0xff000000u);
}

}  // namespace
}  // namespace MossTest

namespace MossTest {
namespace {

using enum Moss::ScreenExitCode;

// The screens reach the curtain through the application, which hands it the loaded edge picture.
TEST(FadeTransitionTest, TheApplicationsCurtainUsesTheLoadedEdge) {
  Moss::GameApp game;
  game.UseFadeImage(std::make_unique<Moss::MemoryImage>(800, 32));
  game.StartFadeOut(Quit, false, 255);
  EXPECT_EQ(game.GetFadeState(), Moss::kFadeClosing);
  EXPECT_EQ(game.Fade().Edge(), 632);
  // Starts at 1 because the loop counts only the calls that returned None: 63 of those and the one
  // that reported make 64.
  int updates = 1;
  while (game.UpdateFade() == None && updates < 1000) ++updates;
  EXPECT_EQ(updates, 64);
  game.StartFadeIn(None, false, 255);
  EXPECT_EQ(game.GetFadeState(), Moss::kFadeOpening);
  EXPECT_EQ(game.Fade().Edge(), 0);
}

}  // namespace
}  // namespace MossTest

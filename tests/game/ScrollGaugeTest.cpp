// The scroll gauge: pieces burning into place as parts are collected and away above the parts
// held, and in a bonus level the clock that burns a pixel per 16 updates and runs out.
#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using enum Moss::BoardState;
using Moss::ScrollGauge;

class ScrollGaugeTest : public BoardTest {
 protected:
  int* Gauge() { return Profile().ScrollGauge; }
  void FillGauge() {
    for (int i = 0; i < ScrollGauge::kPieces; ++i) Gauge()[i] = ScrollGauge::kWidths[i];
  }
  void EmptyGauge() {
    for (int i = 0; i < ScrollGauge::kPieces; ++i) Gauge()[i] = ScrollGauge::kMinima[i];
  }
  // A bonus level holding its seven parts, every level file there.
  void OpenBonusLevel() {
    WriteLevel(0, {BrickAt(kPlain, 300, 100)}, true);
    Profile().BonusLevel = 1;
    Profile().ScrollParts = 7;
    FillGauge();
    MakeBoard();
  }
};

TEST_F(ScrollGaugeTest, ACollectedPartBurnsItsPieceIntoPlaceOnePieceAtATime) {
  MakeBoard();
  StartPlaying();
  Profile().ScrollParts = 2;
  const int before = board->World().NextParticle();
  Step(2);
  EXPECT_EQ(Gauge()[0], 1) << "a pixel every second update";
  EXPECT_EQ(board->World().NextParticle() - before, 2) << "with two flames at its end";
  Step(2 * 47);
  EXPECT_EQ(Gauge()[0], 48);
  EXPECT_EQ(Gauge()[1], 0) << "the next piece waits for the first";
  Step(2);
  EXPECT_EQ(Gauge()[1], 1);
  Step(2 * 100);
  EXPECT_EQ(Gauge()[1], 48);
  EXPECT_EQ(Gauge()[2], 0) << "no part, no growth";
}

TEST_F(ScrollGaugeTest, PiecesAboveThePartsHeldBurnBackOnePixelPerUpdateTopFirst) {
  MakeBoard();
  StartPlaying();
  Profile().ScrollParts = 3;
  FillGauge();
  Step(33);
  EXPECT_EQ(Gauge()[7], 0) << "the last piece goes first";
  EXPECT_EQ(Gauge()[6], 55);
  Step(55 + 79 + 77 + 80);
  EXPECT_EQ(Gauge()[3], 3);
  Step();
  EXPECT_EQ(Gauge()[3], 2);
  EXPECT_EQ(Gauge()[2], 46) << "the parts held keep their pieces";
  Step(100);
  EXPECT_EQ(Gauge()[3], 2) << "down to its minimum and no further";
}

TEST_F(ScrollGaugeTest, ABonusLevelsClockBurnsAPixelPer16UpdatesOnceTheLevelRuns) {
  OpenBonusLevel();
  ASSERT_TRUE(board->IsBonusLevel());
  Step(100);
  EXPECT_EQ(Gauge()[7], 33) << "the clock stands during the intro";
  StartPlaying();
  const int start = Gauge()[7];
  Step(16 * 10);
  EXPECT_EQ(start - Gauge()[7], 10);
  EXPECT_EQ(Gauge()[6], 55);

  // A piece that burns down takes a part with it, and the next piece burns.
  Gauge()[7] = 1;
  Step(16);
  EXPECT_EQ(Gauge()[7], 0);
  EXPECT_EQ(Profile().ScrollParts, 6);
  Step(16);
  EXPECT_EQ(Gauge()[6], 54);

  // The clock stands while the balls do after a pause.
  Click();  // the ball flies
  board->SetPaused(true);
  board->SetPaused(false);
  ASSERT_TRUE(board->Pause().ResumeFreezeRunning());
  Step(90);
  EXPECT_EQ(Gauge()[6], 54);
}

TEST_F(ScrollGaugeTest, TheClockWaitsForTheLevelsCaptionToFlyOut) {
  LendBannerFonts();
  OpenBonusLevel();
  StartPlaying();
  Step(400);
  ASSERT_EQ(board->Banners().Main()->State(), Moss::BannerState::Standing);
  EXPECT_EQ(Gauge()[7], 33);
  Click();
  Step(16 * 3);
  EXPECT_EQ(Gauge()[7], 30) << "it burns from the moment the caption leaves";
}

TEST_F(ScrollGaugeTest, WhenTheLastPieceIsGoneTheTimeIsUp) {
  OpenBonusLevel();
  StartPlaying();
  EmptyGauge();
  Profile().ScrollParts = 0;
  Gauge()[0] = ScrollGauge::kMinima[0] + 1;
  Step(16);
  EXPECT_EQ(board->State(), LevelComplete);
  ASSERT_NE(board->Banners().Main(), nullptr);
  EXPECT_EQ(board->Banners().Main()->Text(), "You are out of time!");
  EXPECT_EQ(Gauge()[0], ScrollGauge::kMinima[0]);
  EXPECT_EQ(Profile().BonusLevel, 1)
      << "the level after the one that earned it comes after the click";
}

}  // namespace
}  // namespace MossTest

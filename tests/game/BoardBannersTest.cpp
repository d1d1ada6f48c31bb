// The board's banners: the level's caption over "Zantik!", "  Life Lost!  ", the wait for the
// ending's banners to fly out, the bonus level's tip, and the box the banner fairies fly around.
#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using enum Moss::BoardState;
using Moss::BannerState;

// Steps a headless board and reads its two banner lines, Main and Sub, for their text, landing
// height, colours and flight state, then checks what else on the board waits for them. Tests write
// level files and set the profile first, then make the board, since the fixture's board starts
// from both. UntilStanding carries a test past the flight in, and a click or a level end then
// starts the next stage. The fonts are lent in SetUp because without them no letter flies and
// nothing would be held up.
class BoardBannersTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    LendBannerFonts();
  }
  // Evaluates the first letter's path at its end (parameter 1), so the landing height can be read
  // while the letter is still in flight.
  static float LandingY(const Moss::TextBanner& b) {
    float x = 0, y = 0;
    b.LetterAt(0).Path.PointAt(x, y, 1);
    return y;
  }
  // The cap of 600 updates turns a banner that never lands into a failure instead of an endless
  // loop.
  void UntilStanding() {
    for (int i = 0; i < 600 && !board->Banners().BothArrived(); ++i) Step();
    ASSERT_TRUE(board->Banners().BothArrived());
  }
};

TEST_F(BoardBannersTest, ALevelBeginsWithItsCaptionOverZantik) {
  struct Case {
    const char* name;
    bool clickedBefore, bonus;
    const char* caption;
    float y1, y2;
    Moss::Color puffs;
  } cases[] = {
      {"the first level of a run leaves room for the click hint", false, false, nullptr, 392, 432,
       Moss::Color(0, 128, 0)},
      {"after a click in this run", true, false, nullptr, 400, 440, Moss::Color(0, 128, 0)},
      {"a bonus level's puffs are gold", true, true, " Bonus Level! ", 400, 440,
       Moss::Color(255, 230, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh application for each case: the click noted in one run is remembered there and would
    // otherwise move the next case's lines.
    TearDown();
    SetUp();
    if (c.clickedBefore) app->NoteBoardClick();
    WriteLevel(0, {BrickAt(kPlain, 300, 100)}, true);
    Profile().BonusLevel = c.bonus ? 1 : 0;
    MakeBoard();
    board->EndLevelIntro();
    Step();
    ASSERT_EQ(board->State(), LevelBegun);
    const Moss::TextBanner* main = board->Banners().Main();
    const Moss::TextBanner* sub = board->Banners().Sub();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(sub, nullptr);
    // An ordinary level's caption comes from the player's record, padded with one space on either
    // side; only the bonus row names a fixed text.
    const std::string caption = c.caption ? c.caption : " " + app->Players().LevelCaption() + " ";
    EXPECT_EQ(main->Text(), caption);
    EXPECT_EQ(sub->Text(), "Zantik!");
    // With the click hint due, both lines stand 8 higher (392 and 432 instead of 400 and 440), and
    // they stay 40 apart in either case.
    EXPECT_FLOAT_EQ(LandingY(*main), c.y1);
    EXPECT_FLOAT_EQ(LandingY(*sub), c.y2);
    EXPECT_EQ(main->PuffColor(), c.puffs);
    EXPECT_EQ(sub->PuffColor(), c.puffs);
    EXPECT_EQ(board->Panel().ClickHintShown(), c.clickedBefore ? 0 : 1);
  }
}

TEST_F(BoardBannersTest, TheClickHintGrowsUnderTheStandingLineUntilTheFirstClick) {
  MakeBoard();
  StartPlaying();
  EXPECT_EQ(board->Panel().ClickHintAlpha(), 0);
  UntilStanding();
  Step(100);
  EXPECT_GE(board->Panel().ClickHintAlpha(), 90);
  Click();
  EXPECT_EQ(board->Banners().Main()->State(), BannerState::FlyingOut);
  EXPECT_EQ(board->Banners().Sub()->State(), BannerState::FlyingOut);
  // The hint loses 16 per update, so 20 updates can take off 320, more than a full alpha of 255.
  Step(20);
  EXPECT_EQ(board->Panel().ClickHintAlpha(), 0);
}

TEST_F(BoardBannersTest, ALostLifeFliesInItsOwnColoursAtOneAndAHalfTimesThePace) {
  MakeBoard();
  StartPlaying();
  UntilStanding();
  board->Ending().LoseLife();
  // Read after the life is lost, because the new line has taken the main place by then.
  const Moss::TextBanner* lost = board->Banners().Main();
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(lost->Text(), "  Life Lost!  ");
  EXPECT_EQ(lost->TextColor(), Moss::Color(255, 180, 100));
  EXPECT_EQ(lost->PuffColor(), Moss::Color(115, 0, 0));
  EXPECT_FLOAT_EQ(LandingY(*lost), 460);
  EXPECT_EQ(board->Banners().Sub()->Text(), "Zantik!") << "the line under it is left alone";
  EXPECT_FLOAT_EQ(board->Banners().Speed(), 1.5f);
  board->Banners().Update();
  // One update at the usual pace adds 0.005 to a letter's progress; at speed 1.5 it adds 0.0075.
  EXPECT_FLOAT_EQ(board->Banners().Main()->LetterAt(0).Progress, 1.5f * 0.005f);
  // Its middle letters come from below.
  float x = 0, y = 0;
  // Parameter 0 is the start of the path. y grows downwards, so 860 lies under the 600-high
  // screen, 400 below the landing height.
  lost->LetterAt(7).Path.PointAt(x, y, 0);
  EXPECT_NEAR(y, 460 + 400, 5);
}

TEST_F(BoardBannersTest, TheNextLevelWaitsUntilTheEndingsBannersHaveFlownOut) {
  WriteLevel(1, {BrickAt(kPlain, 300, 100)});
  MakeBoard();
  StartPlaying();
  board->World().ForceLevelComplete();
  ASSERT_EQ(board->State(), LevelComplete);
  // Both lines must stand before the click, so that the count below measures a whole flight out.
  UntilStanding();
  Click();
  EXPECT_EQ(board->Bats()[0].MainMode, Moss::BatModes::kSinking);
  int updates = 0;
  while (board->State() == LevelComplete && updates < 1000) {
    Step();
    ++updates;
  }
  EXPECT_EQ(board->State(), Intro);
  // The click line's last letter leaves 3.1 x 32 updates after its first, which flies 125.
  EXPECT_GT(updates, 200) << "the debris and the bat's sink are not cut off";
  // The click line has 33 characters, hence 32 gaps: 3.1 x 32 + 125 is about 224 updates, and the
  // bounds leave some room on both sides.
  EXPECT_LT(updates, 260);
  EXPECT_EQ(Profile().Level, 1);
}

TEST_F(BoardBannersTest, TheBonusLevelsTipComesOnceItsCaptionStandsAndNeverInAReplay) {
  WriteLevel(0, {BrickAt(kPlain, 300, 100)}, true);
  Profile().BonusLevel = 1;
  Profile().ScrollParts = 7;
  MakeBoard();
  StartPlaying();
  Click();
  EXPECT_EQ(board->Banners().Main()->State(), BannerState::FlyingIn)
      << "the click waits for the caption";
  EXPECT_EQ(board->Balls()[0].OnBat, 1);
  for (int i = 0; i < 600 && board->Banners().Main()->State() != BannerState::Standing; ++i) Step();
  EXPECT_EQ(board->Tips().Timer(4), 50);
  EXPECT_TRUE(board->GetHintShown(4)) << "taken: not scheduled again";
  EXPECT_FALSE(app->Players().GetHintShown(4)) << "the player's record waits for the tip's dialog";

  struct Case {
    bool replay;
    int timer;
  } cases[] = {{false, 50}, {true, 0}};
  for (const Case& c : cases) {
    // Replay mode goes off first because a replay takes no new tip; the clearing call below has to
    // run in normal play.
    app->Players().SetReplayMode(false, 0);
    board->ScheduleHelpTip(1, 0);  // no tip 1 waits
    app->Players().SetReplayMode(c.replay, 0);
    board->ScheduleHelpTip(1, 50);
    EXPECT_EQ(board->Tips().Timer(1), c.timer) << (c.replay ? "replay" : "play");
  }
}

TEST_F(BoardBannersTest, TheFairiesFlyAroundBothLinesOfAnAreasEnd) {
  app->Players().SetLevelCount(120);
  Profile().Level = 6;
  WriteLevel(6, {BrickAt(kPlain, 300, 100)});
  MakeBoard();
  StartPlaying();
  board->World().ForceLevelComplete();
  ASSERT_EQ(board->State(), AreaComplete);
  const Moss::BoardBanners::Box box = board->Banners().FairyBox();
  const Moss::TextBanner& main = *board->Banners().Main();
  const Moss::TextBanner& sub = *board->Banners().Sub();
  // The lower line sets the box's sides and bottom and the upper one its top, so the box spans
  // both.
  EXPECT_EQ(box.Left, sub.GetLeft());
  EXPECT_EQ(box.Right, sub.GetRight());
  EXPECT_FLOAT_EQ(box.Bottom, sub.GetBottom());
  EXPECT_FLOAT_EQ(box.Top, main.GetTop());
  EXPECT_LT(box.Top, 400 - 160) << "raised with the lines";
}

}  // namespace
}  // namespace MossTest

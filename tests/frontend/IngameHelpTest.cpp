// The help tips over a real board: the first coin opens its tip once, the tip is written into the
// player's record only once its dialog is up, and every tip draws, with its picture or without.
#include "framework/ButtonWidget.h"
#include "frontend/dialogs/IngameHelpDialog.h"
#include "game/BonusKind.h"
#include "tests/frontend/BoardOnShow.h"

namespace MossTest {
namespace {

using Moss::DialogId;
constexpr int kCoinTip = 0;

class IngameHelpTest : public BoardOnShowTest {
 protected:
  void SetUp() override {
    BoardOnShowTest::SetUp();
    ASSERT_TRUE(Moss::LoadIngameHelpImages(game, game.Assets()));
  }
  void SpawnCoin() { board->World().SpawnBonus(Moss::BonusKind::Coin, 300, 200, 0, 0); }
  void Step(int updates) {
    for (int i = 0; i < updates; ++i) {
      board->Tick();
      board->TickFraction(1.0f);
    }
  }
  Moss::Dialog* Tip() { return game.FindDialog(DialogId::IngameHelp); }
  bool ShownInRecord() { return game.Players().GetHintShown(kCoinTip); }
};

TEST_F(IngameHelpTest, TheFirstCoinOpensItsTipOnceAndCloseResumesPlay) {
  ShowBoard();
  SpawnCoin();
  EXPECT_EQ(board->Tips().Timer(kCoinTip), 50);
  Step(49);
  EXPECT_EQ(Tip(), nullptr);
  EXPECT_FALSE(ShownInRecord()) << "not yet: nothing is open";
  Step(1);
  Moss::Dialog* tip = Tip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->Bounds(), Moss::Rect(150, 203, 372, 193));
  EXPECT_EQ(Widgets().FocusWidget(), tip);
  EXPECT_EQ(board->Pause().PauseDepth(), 1);
  EXPECT_TRUE(ShownInRecord());
  // The tip's Close, bottom-centred and raised: 90 x 30 at 203 + 193 - 8 - 30 - 16.
  Moss::Widget* close = After(tip, 1);
  EXPECT_EQ(close->Bounds(), Moss::Rect(291, 342, 90, 30));
  EXPECT_EQ(static_cast<Moss::ButtonWidget*>(close)->Label(), "Close");

  game.log.clear();
  Click(*close);
  EXPECT_EQ(game.log, std::vector<std::string>{"sound button pan 0"});
  EXPECT_EQ(Tip(), nullptr);
  EXPECT_EQ(board->Pause().PauseDepth(), 0);
  EXPECT_EQ(Widgets().FocusWidget(), board);

  SpawnCoin();
  Step(60);
  EXPECT_EQ(Tip(), nullptr) << "shown once";
  ShowBoard();
  SpawnCoin();
  EXPECT_EQ(board->Tips().Timer(kCoinTip), 0) << "nor on the next board";
  game.RunDeferredDeletes();
}

TEST_F(IngameHelpTest, ATipWhoseDialogNeverOpenedComesAgainOnTheNextBoard) {
  // A board that leaves before the countdown ends, and one with no front end to open the tip.
  for (const bool opener : {true, false}) {
    SCOPED_TRACE(opener ? "left early" : "no opener");
    ShowBoard();
    if (!opener) board->Tips().SetOpener(nullptr);
    SpawnCoin();
    Step(opener ? 20 : 60);
    SpawnCoin();
    EXPECT_EQ(board->Tips().Timer(kCoinTip), opener ? 30 : 0)
        << "a second coin starts no second countdown";
    EXPECT_EQ(Tip(), nullptr);
    EXPECT_FALSE(ShownInRecord());

    ShowBoard();
    SpawnCoin();
    EXPECT_EQ(board->Tips().Timer(kCoinTip), 50);
    Step(50);
    EXPECT_NE(Tip(), nullptr);
    EXPECT_TRUE(ShownInRecord());
    Click(*After(Tip(), 1));
    game.Players().SetHintShown(kCoinTip, false);
    game.RunDeferredDeletes();
  }
}

TEST_F(IngameHelpTest, EveryTipDrawsAndOnlyTheFirstFiveHaveAPicture) {
  ShowScreen(Moss::ScreenKind::Board, "Board");
  // The picture's place, 20 and 49 into the frame: the tip's picture, or the bare frame.
  const auto pictureArea = [&] {
    const std::unique_ptr<Moss::MemoryImage> screen = Draw();
    uint64_t sum = 0;
    for (int y = 0; y < 88; ++y) {
      for (int x = 0; x < 330; ++x) sum = sum * 31 + screen->GetPixel(170 + x, 252 + y);
    }
    return sum;
  };
  uint64_t areas[10] = {};
  for (int tip = 0; tip < 10; ++tip) {
    SCOPED_TRACE(tip);
    auto* dialog = static_cast<Moss::IngameHelpDialog*>(Moss::IngameHelpDialog::Open(game, tip));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->TipPicture() != nullptr, tip < 5);
    areas[tip] = pictureArea();
    if (tip > 5) {
      EXPECT_EQ(areas[tip], areas[5]) << "the bare frame";
    }
    if (tip > 0 && tip < 5) {
      EXPECT_NE(areas[tip], areas[0]) << "a picture of its own";
    }
    if (tip == 5) {
      EXPECT_NE(areas[5], areas[0]);
    }
    Click(*After(dialog, 1));
    EXPECT_EQ(game.log.back(), "resume Board");
    game.RunDeferredDeletes();
  }
}

}  // namespace
}  // namespace MossTest

// The hiscore screen: where a new result stands and how it is drawn, the name entry two seconds
// in, clearing the table, leaving by each mode, and the game continued however the screen goes.
#include <algorithm>
#include <filesystem>

#include "app/players/Profile.h"
#include "framework/EditWidget.h"
#include "framework/Random.h"
#include "frontend/dialogs/HSEnterNameDialog.h"
#include "frontend/hiscore/Hiscore.h"
#include "tests/TestPaths.h"
#include "tests/frontend/DialogFixture.h"
#include "tests/frontend/PassOnCheck.h"

namespace MossTest {
namespace {

using Moss::Hiscore;
using Moss::HiscoreMode;
using Strings = std::vector<std::string>;
constexpr int kBackspace = 8, kReturn = 13;

class HiscoreScreenTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Prepare();
  }

  // A fresh table of round scores and the player "Ada" on Hard, saving into a folder of her own.
  void Prepare() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    folder = ScratchDir() / (std::string("Hiscore.") + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    game.Players().SetDataFolder(folder.string() + "/");
    game.Players().SetLevelCount(120);
    Moss::SRand(7);
    // Rows 0 .. 9 score 1000 .. 10000, all "Zantik".
    auto& rows = game.Players().Hiscores().Rows();
    for (int i = 0; i < 10; ++i) {
      Moss::CopyNameText(rows[i].Name, "Zantik");
      rows[i].Score = 1000 * (i + 1);
    }
    const int slot = game.Players().CreatePlayer("Ada");
    game.Players().SelectPlayer(slot);
    game.Players().SetDifficulty(2);
  }

  // The player has lost the game with this score; the screen is up as the board's road puts it.
  Hiscore* Show(HiscoreMode mode, int64_t score = 0) {
    Moss::Profile& player = game.Players().CurrentProfile();
    player.Score = score;
    player.Lives = 0;
    player.Level = 33;
    auto screen = std::make_unique<Hiscore>(game, mode);
    Hiscore* shown = screen.get();
    shown->Place(0, 0, 800, 600);
    game.AdoptScreen(Moss::ScreenKind::Hiscore, std::move(screen));
    Widgets().AttachChild(shown);
    Widgets().GiveFocus(shown);
    game.log.clear();
    return shown;
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) game.TickWidgets();
  }
  std::string RowName(int row) {
    return std::string(Moss::NameText(game.Players().GetHiscoreEntry(row)->Name));
  }

  // Whether anything but the background shows in the table's text columns around a baseline.
  static bool TextOnRow(const Moss::MemoryImage& picture, const Moss::MemoryImage& background,
                        int baseline) {
    for (int y = baseline - 14; y <= baseline + 2; ++y) {
      for (int x = 134; x < 654; ++x) {
        if (picture.GetPixel(x, y) != background.GetPixel(x, y)) return true;
      }
    }
    return false;
  }

  std::filesystem::path folder;
};

// The static table leaves the new row out and the screen writes it live over the table; every
// other row stays in the table image.
TEST_F(HiscoreScreenTest, TheNewRowIsLeftOutOfTheTableAndWrittenLive) {
  std::unique_ptr<Moss::DDImage> background(game.LoadPicture("data/hiscore"));
  ASSERT_NE(background, nullptr);
  struct Case {
    int64_t score;
    int row, baseline;
  } cases[] = {{1000, 0, 448}, {6000, 5, 288}, {99999, 9, 160}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Prepare();
    Hiscore* screen = Show(HiscoreMode::AfterGameOver, c.score);
    ASSERT_EQ(screen->NewRow(), c.row);
    EXPECT_EQ(RowName(c.row), "Ada");
    EXPECT_EQ(Hiscore::RowBaseline(c.row), c.baseline);
    EXPECT_FALSE(TextOnRow(*screen->TableImage(), *background, c.baseline));
    for (int other = 0; other < 10; ++other) {
      if (other == c.row) continue;
      EXPECT_TRUE(TextOnRow(*screen->TableImage(), *background, Hiscore::RowBaseline(other)))
          << other;
    }
    // Drawn live, in a colour that follows the pulse.
    Moss::MemoryImage first(800, 600), later(800, 600);
    Moss::Graphics g1(first), g2(later);
    screen->Render(g1);
    EXPECT_TRUE(TextOnRow(first, *background, c.baseline));
    Ticks(20);
    screen->Render(g2);
    bool changed = false;
    for (int x = 134; x < 654 && !changed; ++x) {
      for (int y = c.baseline - 14; y <= c.baseline + 2; ++y)
        changed |= first.GetPixel(x, y) != later.GetPixel(x, y);
    }
    EXPECT_TRUE(changed) << "the row pulses";
  }
}

TEST_F(HiscoreScreenTest, OnlyWhatMovesIsPassedOnAndTheScreenIsTheWholeRedraw) {
  // The curtain, the lamps and the pulsing new row until its name is asked for under the veil.
  Show(HiscoreMode::AfterGameOver, 99999);
  const double share = PassOnShare(Widgets(), 160, [&] { Ticks(2); });
  EXPECT_LT(share, 0.3);
}

TEST_F(HiscoreScreenTest, FromTheMenuNothingIsInsertedAndTheButtonsWorkAtOnce) {
  Hiscore* screen = Show(HiscoreMode::FromMainMenu, 99999);
  EXPECT_EQ(screen->NewRow(), -1);
  EXPECT_EQ(RowName(9), "Zantik");
  EXPECT_EQ(screen->LeaveButton().Label(), "Main Menu");
  EXPECT_FALSE(screen->LeaveButton().IsDisabled());
  EXPECT_FALSE(screen->ClearButton().IsDisabled());
  Ticks(300);
  EXPECT_EQ(game.DialogCount(), 0);
}

TEST_F(HiscoreScreenTest, AResultBelowTheTableOpensNoNameEntry) {
  Hiscore* screen = Show(HiscoreMode::AfterGameOver, 10);
  EXPECT_EQ(screen->NewRow(), -1);
  EXPECT_EQ(screen->LeaveButton().Label(), "Continue");
  EXPECT_FALSE(screen->LeaveButton().IsDisabled());
  Ticks(300);
  EXPECT_EQ(game.DialogCount(), 0);
}

// Two seconds in, the name entry opens over the dimmed screen with the player's name; the
// buttons stay off until it answers, and the name typed shows in the table at once.
TEST_F(HiscoreScreenTest, TheNameEntryOpensOnTheTwoHundredAndFirstUpdate) {
  Hiscore* screen = Show(HiscoreMode::AfterGameCompleted, 6000);
  EXPECT_TRUE(screen->LeaveButton().IsDisabled());
  EXPECT_TRUE(screen->ClearButton().IsDisabled());
  Ticks(200);
  EXPECT_EQ(game.FindDialog(Moss::DialogId::EnterName), nullptr);
  EXPECT_FALSE(screen->Dimmed());
  Ticks(1);
  auto* dialog = dynamic_cast<Moss::HSEnterNameDialog*>(game.FindDialog(Moss::DialogId::EnterName));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Bounds(), Moss::Rect(223, 179, 351, 274));
  EXPECT_EQ(dialog->DrawPriority(), 5);
  EXPECT_TRUE(screen->Dimmed());
  auto* field = dynamic_cast<Moss::EditWidget*>(After(dialog, 3));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->Text(), "Ada");
  EXPECT_EQ(field->PixelLimit(), 137);
  EXPECT_EQ(field->Width(), 169);
  Ticks(50);
  EXPECT_TRUE(screen->LeaveButton().IsDisabled()) << "still waiting for the name";

  EXPECT_EQ(Widgets().FocusWidget(), field);
  for (int i = 0; i < 3; ++i) Type(kBackspace);
  for (char c : std::string("Grace")) Type(c);
  Type(kReturn);
  Ticks(1);
  EXPECT_EQ(game.DialogCount(), 0);
  EXPECT_EQ(RowName(5), "Grace");
  EXPECT_FALSE(screen->Dimmed());
  EXPECT_FALSE(screen->LeaveButton().IsDisabled());
  EXPECT_FALSE(screen->ClearButton().IsDisabled());
  EXPECT_EQ(screen->NewRow(), 5) << "the row goes on pulsing with its name";
  EXPECT_EQ(Widgets().FocusWidget(), screen);
}

TEST_F(HiscoreScreenTest, AnEmptyNameOrCancelKeepsTheNameTheRowHas) {
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "Cancel" : "OK with an empty field");
    Prepare();
    Hiscore* screen = Show(HiscoreMode::AfterGameOver, 99999);
    Ticks(201);
    Moss::Dialog* dialog = game.FindDialog(Moss::DialogId::EnterName);
    ASSERT_NE(dialog, nullptr);
    Ticks(1);
    for (int i = 0; i < 3; ++i) Type(kBackspace);
    Click(*After(dialog, cancel ? 2 : 1));
    EXPECT_EQ(game.DialogCount(), 0);
    EXPECT_EQ(RowName(9), "Ada");
    EXPECT_FALSE(screen->LeaveButton().IsDisabled());
    game.RunDeferredDeletes();
  }
}

// Clear asks first; only a Yes restores the default table and takes the pulsing row away.
TEST_F(HiscoreScreenTest, ClearWithNoKeepsTheTableAndWithYesRestoresTheDefaults) {
  struct Case {
    bool yes;
    int newRow;
    std::string best;
  } cases[] = {{false, 9, "Ada"}, {true, -1, "Zantik"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yes ? "Yes" : "No");
    Prepare();
    Hiscore* screen = Show(HiscoreMode::AfterGameOver, 99999);
    Ticks(201);
    Click(*After(game.FindDialog(Moss::DialogId::EnterName), 1));
    game.RunDeferredDeletes();

    Click(screen->ClearButton());
    Moss::Dialog* question = game.FindDialog(Moss::DialogId::ClearHiscore);
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(screen->Dimmed());
    Click(*After(question, c.yes ? 1 : 2));
    EXPECT_FALSE(screen->Dimmed());
    EXPECT_EQ(screen->NewRow(), c.newRow);
    EXPECT_EQ(RowName(9), c.best);
    if (c.yes) {
      EXPECT_LT(game.Players().GetHiscoreEntry(9)->Score, 400000);
    }
    game.RunDeferredDeletes();
  }
}

TEST_F(HiscoreScreenTest, TheSparkRingOverwritesItsOldestAfterThirtyTwo) {
  Hiscore* screen = Show(HiscoreMode::FromMainMenu);
  Moss::HiscoreLamps& lamps = screen->Lamps();
  const int start = lamps.NextSpark();
  for (int i = 0; i < 33; ++i) {
    Moss::Particle p;
    p.X = static_cast<float>(i);
    lamps.AddParticle(p);
  }
  EXPECT_EQ(lamps.NextSpark(), (start + 33) % 32);
  EXPECT_EQ(lamps.Sparks()[start].X, 32.0f) << "the 33rd took the oldest slot";
}

// Leaving after a game over goes on to the continue map with the game continued and saved, the
// name in the table with it; quitting on the screen does the same, so the player never comes
// back with no lives.
TEST_F(HiscoreScreenTest, EveryRoadOutContinuesTheLostGame) {
  auto* factory = new StandInScreens;
  game.UseScreenFactory(std::unique_ptr<Moss::ScreenFactory>(factory));
  Hiscore* screen = Show(HiscoreMode::AfterGameOver, 99999);
  Ticks(201);
  Ticks(1);
  Type('!');
  Type(kReturn);
  Ticks(1);
  ASSERT_EQ(RowName(9), "Ada!");

  Click(screen->LeaveButton());
  EXPECT_TRUE(screen->LeaveButton().IsDisabled());
  EXPECT_TRUE(screen->ClearButton().IsDisabled());
  for (int i = 0; i < 200 && !game.ScreenOf(Moss::ScreenKind::ContinueGameMap); ++i)
    game.TickWidgets();
  EXPECT_NE(game.ScreenOf(Moss::ScreenKind::ContinueGameMap), nullptr);
  EXPECT_EQ(std::count(factory->log.begin(), factory->log.end(), "create ContinueGameMap"), 1);

  Moss::PlayerRoster reread;
  reread.SetDataFolder(folder.string() + "/");
  reread.SetLevelCount(120);
  ASSERT_TRUE(reread.ReadSaveFile());
  EXPECT_EQ(std::string(Moss::NameText(reread.GetHiscoreEntry(9)->Name)), "Ada!");
  EXPECT_EQ(reread.CurrentProfile().Lives, 2) << "lives by difficulty: Hard";
  EXPECT_EQ(reread.CurrentProfile().Score, 0);
  EXPECT_EQ(reread.CurrentProfile().Level, 33);
}

TEST_F(HiscoreScreenTest, QuittingOnTheScreenAfterAGameOverContinuesTheGame) {
  struct Case {
    HiscoreMode mode;
    int lives;
  } cases[] = {{HiscoreMode::AfterGameOver, 2}, {HiscoreMode::FromMainMenu, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Prepare();
    Hiscore* screen = Show(c.mode, 99999);
    screen->SaveProgress();
    screen->SaveProgress();
    EXPECT_EQ(game.Players().CurrentProfile().Lives, c.lives);
    EXPECT_EQ(game.Players().CurrentProfile().Level, 33);
  }
}

}  // namespace
}  // namespace MossTest

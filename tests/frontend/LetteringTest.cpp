// Every screen and dialog of the game, drawn by its own code from the pictures and fonts the build
// makes, with each text held against the face, band or panel it belongs to (tests/frontend/
// Lettering.h). The whole game runs on a stepped clock and a headless display and is taken
// through its screens and dialogs by clicks and keys, as a player would; the scenes it passes are
// written to build/contact/screens/ as contact sheets for a reviewer.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "app/assets/GameFonts.h"
#include "app/frame/DataFolder.h"
#include "app/players/PlayerRoster.h"
#include "framework/ButtonWidget.h"
#include "framework/Graphics.h"
#include "framework/ImageFont.h"
#include "framework/WidgetManager.h"
#include "frontend/dialogs/Confirmations.h"
#include "frontend/dialogs/DialogPieces.h"
#include "frontend/dialogs/PlaybackDialogs.h"
#include "frontend/hiscore/Hiscore.h"
#include "frontend/maps/MapDrawing.h"
#include "frontend/menu/MainMenu.h"
#include "game/Board.h"
#include "tests/TestPaths.h"
#include "tests/frontend/Lettering.h"
#include "tests/frontend/ReplayGame.h"

namespace MossTest {
namespace {

constexpr int kEscape = 27;
// Updates a scene is given to settle once the curtain rests, and the longest wait for the curtain.
constexpr int kSettle = 30, kCurtainWait = 600;

// The player the tour plays as: far enough into the game for every button of the continue map.
constexpr int kPlayerLevel = 5;
constexpr int64_t kPlayerScore = 51'100;

void StorePlayer() {
  Moss::PlayerRoster roster;
  roster.SetDataFolder(Moss::FindDataFolder().Path);
  roster.CreateProfiles();
  roster.SetLevelCount(120);
  roster.SelectPlayer(roster.CreatePlayer("Ada"));
  roster.SetLevel(kPlayerLevel);
  roster.CurrentProfile().Score = kPlayerScore;
  ASSERT_TRUE(roster.WriteSaveFile());
}

using Measure = TextBox::Measure;

// A box measured on the picture under the lettering around (x, y), no further than within.
TextBox FaceAround(std::string name, Moss::Rect catches, int x, int y, Moss::Rect within) {
  return {std::move(name), catches, Measure::Seed, x, y, within};
}
TextBox FixedBox(std::string name, Moss::Rect catches, Moss::Rect box) {
  return {std::move(name), catches, Measure::Fixed, 0, 0, box};
}

// The screens' own texts, where each must sit. The maps: the title on the plaque at the top, the
// panel (score, level and lives, the level choice, the difficulty labels) on the plaque at the
// bottom right, and each line of the story in the band of rows that the pen's reveal shows as that
// line's own: from 9 rows above its baseline (the band of the line before ends 10 above) to 10
// below it (the part already written ends 11 below).
constexpr Moss::Rect kMapArea{Moss::kMapAreaX, Moss::kMapAreaY, Moss::kMapAreaWidth,
                              Moss::kMapAreaHeight};
constexpr Moss::Rect kWholeScreen{0, 0, 800, 600};
const std::vector<TextBox> kMapBoxes = {
    FaceAround("the title plaque", {0, 0, 800, 70}, 215, 26, kWholeScreen),
    FaceAround("the panel plaque", {560, 340, 240, 170}, 700, 360, kWholeScreen),
    {"the line's band",
     {Moss::kMapAreaX, Moss::kMapAreaY, Moss::kMapAreaWidth, Moss::kMapAreaHeight},
     Measure::Band,
     0,
     0,
     {Moss::kMapAreaX, 0, Moss::kMapAreaWidth - 2, 0},
     9,
     11},
};
// The board: the panel's labels on its wood, each number in its own box (the lives' and the
// coins' boxes no further than their rows), the level's caption on the plaque of the top frame,
// the banners and the start hint on the play field.
constexpr Moss::Rect kPanel{656, 0, 144, 600};
const std::vector<TextBox> kBoardBoxes = {
    FaceAround("the panel", {660, 40, 140, 20}, 740, 40, kPanel),
    FaceAround("the score box", {660, 70, 140, 20}, 740, 76, kPanel),
    FaceAround("the panel", {660, 110, 140, 20}, 740, 40, kPanel),
    FaceAround("the hiscore box", {660, 140, 140, 20}, 740, 146, kPanel),
    FaceAround("the lives box", {720, 225, 40, 15}, 750, 220, {700, 208, 100, 34}),
    FaceAround("the coins box", {720, 253, 40, 15}, 750, 250, {700, 242, 100, 34}),
    FaceAround("the caption plaque", {228, 0, 216, 16}, 240, 10, {200, 0, 272, 40}),
    FixedBox("the play field", {16, 16, 640, 554}, {16, 16, 640, 554}),
};
// The main menu: the player line inside the area that answers the pointer.
const std::vector<TextBox> kMenuBoxes = {
    FixedBox("the player line's pointer area", {250, 200, 300, 70},
             {Moss::MainMenu::kHoverLeft, Moss::MainMenu::kHoverTop,
              Moss::MainMenu::kHoverRight - Moss::MainMenu::kHoverLeft,
              Moss::MainMenu::kHoverBottom - Moss::MainMenu::kHoverTop}),
};
// The hiscore screen: the title on its plaque, the column heads and the rows on the table.
const std::vector<TextBox> kHiscoreBoxes = {
    FaceAround("the title plaque", {150, 0, 500, 80}, 230, 40, kWholeScreen),
    FaceAround("the table", {100, 100, 600, 390}, 400, 300, kWholeScreen),
};
// The credits scroll through a window; the story's pen reveals a line from its left.
const std::vector<IntendedCut> kCreditsRoll = {{{150, 100, 500, 430}, false, true}};
const std::vector<IntendedCut> kPen = {{kMapArea, true, false}};

// One stop of the tour: what to do, how long to let it settle, and the scene to take then (none
// when the name is empty) with the boxes of the screen's own texts.
struct Stop {
  std::string Scene;
  std::function<void()> Act;
  int Settle = kSettle;
  std::vector<TextBox> Boxes;
  std::vector<IntendedCut> Cuts;
};

class Tour {
 public:
  explicit Tour(ReplayGame& game) : mGame(game) {}

  void Add(std::string scene, std::function<void()> act, int settle = kSettle,
           std::vector<TextBox> boxes = {}, std::vector<IntendedCut> cuts = {}) {
    mStops.push_back({std::move(scene), std::move(act), settle, std::move(boxes), std::move(cuts)});
  }
  bool Done() const { return mNext >= mStops.size() && mWait == 0; }
  const std::vector<Scene>& Scenes() const { return mScenes; }
  const std::vector<Misfit>& Misfits() const { return mMisfits; }
  const std::vector<std::string>& Trouble() const { return mTrouble; }

  // Once per update of the game's own loop.
  void OnUpdate() {
    if (!mGame.Loading().LoadingHandedOver()) {
      // The loading screen, in the update loading begins, with everything it shows loaded.
      if (!mLoaderTaken && mGame.ScreenOf(Moss::ScreenKind::Loader)) {
        while (!mGame.Loading().LoadingCompleted()) std::this_thread::yield();
        mLoaderTaken = true;
        TakeNow("loading screen", {FixedBox("the screen", kWholeScreen, kWholeScreen)});
      }
      return;
    }
    if (mFinished) return;
    if (mWait > 0) {
      --mWait;
      return;
    }
    if (mGame.GetFadeState() != Moss::kFadeIdle && mCurtain++ < kCurtainWait) return;
    mCurtain = 0;
    if (mNext > 0 && !mStops[mNext - 1].Scene.empty()) Take(mStops[mNext - 1]);
    if (mNext >= mStops.size()) {
      mFinished = true;
      mGame.OnWindowMessage({.Kind = Moss::AppMessageKind::Close});
      return;
    }
    const Stop& stop = mStops[mNext++];
    if (stop.Act) stop.Act();
    mWait = stop.Settle;
  }

  void TakeNow(std::string scene, std::vector<TextBox> boxes) {
    Take({std::move(scene), nullptr, 0, std::move(boxes), {}});
  }

  // ---- What a player does ----

  Moss::WidgetManager& Widgets() { return *mGame.WidgetManager(); }
  void ClickAt(int x, int y) {
    Widgets().DispatchMouseMove(x, y);
    Widgets().DispatchMouseDown(x, y, 1);
    Widgets().DispatchMouseUp(x, y, 1);
    // The pointer goes out of the way, so no button is drawn lit up.
    Widgets().DispatchMouseMove(799, 599);
  }
  void Click(const Moss::Widget& widget) {
    ClickAt(widget.X() + widget.Width() / 2, widget.Y() + widget.Height() / 2);
  }
  // The topmost shown and enabled button with the label.
  void ClickButton(const std::string& label) {
    const std::vector<Moss::Widget*>& children = Widgets().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      const auto* button = dynamic_cast<const Moss::ButtonWidget*>(*it);
      if (button && button->Label() == label && button->IsVisible() && !button->IsDisabled()) {
        Click(*button);
        return;
      }
    }
    mTrouble.push_back("no button \"" + label + "\" to click before " + NextScene());
  }
  void Type(const std::string& text) {
    for (char c : text) Widgets().DispatchKeyChar(static_cast<unsigned char>(c));
  }
  Moss::MainMenu* Menu() {
    return dynamic_cast<Moss::MainMenu*>(mGame.ScreenOf(Moss::ScreenKind::MainMenu));
  }
  Moss::Board* TheBoard() {
    return dynamic_cast<Moss::Board*>(mGame.ScreenOf(Moss::ScreenKind::Board));
  }
  void ClickMenu(Moss::MenuButton which) {
    if (Moss::MainMenu* menu = Menu()) {
      if (Moss::ButtonWidget* button = menu->Button(which)) return Click(*button);
    }
    mTrouble.push_back("no main menu button before " + NextScene());
  }

  std::string NextScene() const {
    for (size_t i = mNext; i < mStops.size(); ++i) {
      if (!mStops[i].Scene.empty()) return "\"" + mStops[i].Scene + "\"";
    }
    return "the end";
  }

 private:
  // Draws the scene twice, with its lettering and without, and holds its texts against their
  // boxes while its widgets stand.
  void Take(const Stop& stop) {
    Scene scene;
    scene.Name = stop.Scene;
    scene.Boxes = stop.Boxes;
    scene.Cuts = stop.Cuts;
    scene.Frame = Moss::MemoryImage(mGame.Window().Width(), mGame.Window().Height());
    scene.Bare = Moss::MemoryImage(mGame.Window().Width(), mGame.Window().Height());
    TextRecorder recorder;
    {
      Moss::Graphics g(scene.Frame);
      g.ObserveText(&recorder);
      Widgets().DrawAll(g);
      scene.Texts = recorder.Seen();
    }
    if (Moss::Widget* screen = mGame.CurrentScreen()) {
      recorder.WriteText(false);
      Moss::Graphics g(scene.Bare);
      g.ObserveText(&recorder);
      g.ClipToBox(0, 0, screen->Width(), screen->Height());
      screen->Render(g);
    }
    const std::vector<Misfit> found = CheckScene(scene, mGame.CurrentScreen());
    mMisfits.insert(mMisfits.end(), found.begin(), found.end());
    mScenes.push_back(std::move(scene));
  }

  ReplayGame& mGame;
  std::vector<Stop> mStops;
  size_t mNext = 0;
  int mWait = 0, mCurtain = 0;
  bool mFinished = false, mLoaderTaken = false;
  std::vector<Scene> mScenes;
  std::vector<Misfit> mMisfits;
  std::vector<std::string> mTrouble;
};

// The whole tour: the main menu and its dialogs, the hiscore screen, the maps with the story, the
// board with its menu, dialogs and help tips, the new-area and game-completed maps and the name
// entry of a new hiscore.
void PlanTour(Tour& t, ReplayGame& game) {
  using Moss::MenuButton;
  const std::vector<TextBox>& menu = kMenuBoxes;
  t.Add("main menu", nullptr, kSettle, menu);
  // The menu notices the pointer over the player line in its update, before the click.
  t.Add("", [&t] {
    if (Moss::MainMenu* shown = t.Menu()) {
      const Moss::Rect& line = shown->PlayerLineBox();
      t.Widgets().DispatchMouseMove(line.x + line.w / 2, line.y + line.h / 2);
    }
  });
  t.Add(
      "player dialog",
      [&t] {
        if (Moss::MainMenu* shown = t.Menu()) {
          const Moss::Rect& line = shown->PlayerLineBox();
          t.ClickAt(line.x + line.w / 2, line.y + line.h / 2);
        }
      },
      kSettle, menu);
  t.Add(
      "delete player question", [&t] { t.ClickButton("Delete"); }, kSettle, menu);
  t.Add("", [&t] { t.ClickButton("No"); });
  t.Add("", [&t] { t.ClickButton("Create"); });
  // A name with a letter beyond ASCII, as the save file's bytes hold it.
  t.Add(
      "new player dialog", [&t] { t.Type("J\xf6rg Brindle"); }, kSettle, menu);
  t.Add("", [&t] { t.ClickButton("Cancel"); });
  t.Add("", [&t] { t.ClickButton("Cancel"); });
  t.Add(
      "options dialog", [&t] { t.ClickMenu(MenuButton::Options); }, kSettle, menu);
  t.Add(
      "3-D warning", [&game] { Moss::OpenDialogOf<Moss::NotRecommended3DDialog>(game); }, kSettle,
      menu);
  t.Add("", [&t] { t.ClickButton("OK"); });
  t.Add(
      "window warning", [&game] { Moss::OpenDialogOf<Moss::NotPossibleWindowDialog>(game); },
      kSettle, menu);
  t.Add("", [&t] { t.ClickButton("OK"); });
  t.Add("", [&t] { t.ClickButton("Cancel"); });
  // The two a person watching a playback opens with J and L. The run stands still while one is
  // open, so each is drawn and closed in the update it opens.
  t.Add("", [&t, &game] {
    game.Demo().ShowJumpToTime();
    t.TakeNow("jump to time dialog", kMenuBoxes);
    t.ClickButton("Cancel");
  });
  t.Add("", [&t, &game] {
    game.Demo().ShowMarkerList();
    t.TakeNow("marker list dialog", kMenuBoxes);
    t.ClickButton("Close");
  });
  t.Add(
      "help page 1", [&t] { t.ClickMenu(MenuButton::Help); }, kSettle, menu);
  for (int page = 2; page <= 5; ++page) {
    t.Add(
        "help page " + std::to_string(page), [&t] { t.ClickButton("Next"); }, kSettle, menu);
  }
  t.Add("", [&t] { t.ClickButton("Close"); });
  t.Add(
      "credits", [&t] { t.ClickMenu(MenuButton::Credits); }, 400, menu, kCreditsRoll);
  t.Add("credits later", nullptr, 800, menu, kCreditsRoll);
  t.Add("", [&t] { t.ClickButton("Close"); });
  t.Add(
      "hiscore", [&t] { t.ClickMenu(MenuButton::Hiscore); }, kSettle, kHiscoreBoxes);
  t.Add(
      "clear hiscore question", [&t] { t.ClickButton("Clear"); }, kSettle, kHiscoreBoxes);
  t.Add("", [&t] { t.ClickButton("No"); });
  t.Add("", [&t] { t.ClickButton("Main Menu"); });
  t.Add(
      "continue map", [&t] { t.ClickMenu(MenuButton::Play); }, 120, kMapBoxes);
  t.Add(
      "continue map, choosing a level", [&t] { t.ClickButton("Replay Level"); }, 160, kMapBoxes);
  t.Add(
      "", [&t] { t.ClickButton("Back"); }, 160);
  t.Add(
      "new game question", [&t] { t.ClickButton("New Game"); }, kSettle, kMapBoxes);
  t.Add(
      "story, writing", [&t] { t.ClickButton("Yes"); }, 700, kMapBoxes, kPen);
  t.Add(
      "story, first page", [&t] { t.ClickButton("Continue"); }, kSettle, kMapBoxes);
  t.Add(
      "", [&t] { t.ClickButton("Continue"); }, 200);
  t.Add(
      "story, second page", [&t] { t.ClickButton("Continue"); }, kSettle, kMapBoxes);
  t.Add(
      "difficulty", [&t] { t.ClickButton("Continue"); }, 400, kMapBoxes);
  t.Add(
      "board, the level opening", [&t] { t.ClickButton("Start Game"); }, 150, kBoardBoxes);
  // Once the level's banners have flown in and settled, with the hint to start under them.
  t.Add("board", nullptr, 1050, kBoardBoxes);
  // Each dialog of the in-game menu goes back to the board when it closes.
  const auto menuThen = [&t](const char* button) {
    return [&t, button] {
      t.Widgets().DispatchKeyChar(kEscape);
      t.ClickButton(button);
    };
  };
  t.Add(
      "in-game menu", [&t] { t.Widgets().DispatchKeyChar(kEscape); }, kSettle, kBoardBoxes);
  t.Add("", [&t] { t.ClickButton("Resume Game"); });
  t.Add("in-game options", menuThen("Options"), kSettle, kBoardBoxes);
  t.Add("", [&t] { t.ClickButton("Cancel"); });
  t.Add("in-game help", menuThen("Help"), kSettle, kBoardBoxes);
  t.Add("", [&t] { t.ClickButton("Close"); });
  t.Add("in-game credits", menuThen("Credits"), 300, kBoardBoxes, kCreditsRoll);
  t.Add("", [&t] { t.ClickButton("Close"); });
  for (int tip = 0; tip < 10; ++tip) {
    t.Add(
        "help tip " + std::to_string(tip),
        [&t, tip] {
          if (Moss::Board* board = t.TheBoard()) {
            board->SetPaused(true);
            if (!board->Tips().HelpTipOpener() || !board->Tips().HelpTipOpener()(*board, tip))
              board->SetPaused(false);
          }
        },
        kSettle, kBoardBoxes);
    t.Add("", [&t] { t.ClickButton("Close"); });
  }
  t.Add(
      "new area map",
      [&game] {
        game.Players().SetLevel(15);
        game.BoardToNewAreaMap();
      },
      120, kMapBoxes);
  t.Add(
      "game completed map", [&game] { game.BoardToGameCompletedMap(); }, 120, kMapBoxes);
  // The name entry opens once the new row has stood for a while.
  t.Add(
      "",
      [&game] {
        game.Players().CurrentProfile().Score = 9'876'500;
        game.BoardToHiscore();
      },
      Moss::Hiscore::kNameEntryDelay + kSettle);
  t.Add(
      "hiscore name entry", [&t] { t.Type("\xc9mile"); }, kSettle, kHiscoreBoxes);
}

TEST(Lettering, EveryScreenAndDialogIsDrawnWithItsTextsInTheirBoxes) {
  StorePlayer();
  SteppedClock clock;
  clock.micros = int64_t{5000} * 1000;
  ReplayGame game(clock, 100);
  game.hashEvery = 1 << 30;
  Tour tour(game);
  PlanTour(tour, game);
  Moss::PlaybackDialog::Offer(game);
  game.script = [&tour](int) { tour.OnUpdate(); };
  game.Boot();
  game.Run();
  std::string boxes;
  for (const std::string& box : game.outcome.Boxes) boxes += "; " + box;
  ASSERT_TRUE(tour.Done()) << "the tour did not reach its end: it stood before " << tour.NextScene()
                           << " when the game ended with " << game.Lifecycle().ExitCode() << boxes;
  for (const std::string& trouble : tour.Trouble()) ADD_FAILURE() << trouble;

  const std::filesystem::path sheets = GameDir() / "contact" / "screens";
  EXPECT_TRUE(WriteContactSheets(tour.Scenes(), tour.Misfits(), game.Assets().Fonts.LabelFont,
                                 sheets.string()));
  for (const Misfit& misfit : tour.Misfits())
    ADD_FAILURE() << misfit.Describe() << " (see " << sheets.string() << ")";
}

}  // namespace
}  // namespace MossTest

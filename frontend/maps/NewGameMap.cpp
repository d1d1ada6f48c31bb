/*
 * Plays the opening of a new game as a chain of phases: each story page is written, shown and
 * faded out, then the coloured map and the difficulty choice fade in. Tick advances mPhase and
 * mPage, and Render draws from them. LoadStoryPage prints a whole page onto an offscreen copy at
 * once; the pen decides how much of it Render uncovers. mPage.FadeAlpha serves in turn for the
 * page picture, the page's fade-out and the coloured map, so each step must leave it where the
 * next one starts.
 */
#include "frontend/maps/NewGameMap.h"

#include <algorithm>
#include <string>

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "app/sound/SoundTable.h"
#include "framework/DDImage.h"
#include "framework/Graphics.h"
#include "framework/ImageFont.h"
#include "framework/MusicInterface.h"
#include "framework/Random.h"
#include "frontend/dialogs/DialogPieces.h"
#include "frontend/maps/MapDrawing.h"
#include "frontend/maps/MapTables.h"

namespace Moss {
namespace {

using Id = NewGameMap::ButtonId;
using Phase = NewGameMap::StoryPhase;

constexpr int kButtonY = 528;
constexpr int kLineX = 36;          // on the writing copy
constexpr int kFirstBaseline = 54;  // on the writing copy
constexpr int kLineStep = 21;
constexpr int kLineBand = 24;  // the height of the written strip of the current line
// The pen runs this far past a line's measured width before the line counts as done, so even an
// empty line takes five or six updates.
constexpr int kLineEndRoom = 8;
constexpr int kCopyRight = 732;
// Takes a page from 255 to 0 in 64 updates: 63 steps leave 3, and the next goes below zero and is
// clamped.
constexpr int kPageFadeStep = 4;
constexpr int kChoiceFadeStep = 2;
constexpr int kButtonFadeStep = 4;
constexpr Color kInk(255, 240, 186);
constexpr Color kBoxLabel(200, 180, 150);
constexpr const char* kTitle = "The Brindlemoss Legend";

struct BoxRow {
  NewGameMap::BoxId Which;
  const char* Label;
  int X, Y;
};
constexpr BoxRow kBoxRows[] = {
    {NewGameMap::BoxId::Easy, "Easy", 620, 366},
    {NewGameMap::BoxId::Normal, "Normal", 620, 408},
    {NewGameMap::BoxId::Hard, "Hard", 620, 450},
};

struct PagePicture {
  const char* Name;
  int X, Y;
};
constexpr PagePicture kPagePictures[NewGameMap::kPageCount] = {{"data/map_castle", 599, 364},
                                                               {"data/map_bat", 611, 369}};

// A part of the writing copy, kept inside it.
Rect CopyPart(int y, int width, int height) {
  // The top is clamped first, so the room left below it can't be negative; a y past the bottom
  // gives an empty part.
  const int top = std::clamp(y, 0, kMapAreaHeight);
  return Rect(0, top, std::clamp(width, 0, kMapAreaWidth),
              std::clamp(height, 0, kMapAreaHeight - top));
}

}  // namespace

NewGameMap::NewGameMap(GameApp& app) : Map(app, false) {
  mCastle = LoadScreenPicture(kPagePictures[0].Name);
  mBat = LoadScreenPicture(kPagePictures[1].Name);
  StartAreaFairy();
  LoadStoryPage();
  mPage.FadeAlpha = 0;

  const struct {
    Id Which;
    const char* Label;
    int X;
  } buttons[] = {{Id::MainMenu, "Main Menu", 32},
                 {Id::StartGame, "Start Game", 620},
                 {Id::Continue, "Continue", 620}};
  for (const auto& row : buttons) {
    ButtonWidget& button = AddControl(
        MakeTextButton(App, static_cast<int>(row.Which), row.Label, *this, ButtonPictures::Plain));
    button.Place(row.X, kButtonY, button.Width(), button.Height());
    // Button() indexes by id - 1 and dereferences without a check, so each id needs a row above.
    mButtons[static_cast<int>(row.Which) - 1] = &button;
  }
  // Start Game stands at the same place as Continue, so it stays hidden and disabled until
  // ShowChoice brings it in.
  Button(Id::StartGame).SetVisible(false);
  Button(Id::StartGame).SetDisabled(true);
  for (const BoxRow& row : kBoxRows) {
    Checkbox& box = AddControl(MakeCheckbox(App, static_cast<int>(row.Which), *this));
    box.Place(row.X, row.Y, box.Width(), box.Height());
    box.SetVisible(false);
    box.SetDisabled(true);
    mBoxes[static_cast<int>(row.Which) - 1] = &box;
  }
}

void NewGameMap::LoadStoryPage() {
  const ImageFont* font = App.Assets().Fonts.ButtonFont;
  mPage.Read("data/story" + std::to_string(mPage.PageNumber) + ".txt", font);
  DDImage* copy = WritingCopy();
  if (copy) {
    Graphics g(*copy);
    mPageTexts.Clear();
    g.ObserveText(&mPageTexts);
    // The map is painted over the copy first, which wipes the preceding page's writing before the
    // new lines go on.
    if (const Image* map = MapPicture())
      g.BlitPartAt(map, 0, 0, Rect(kMapAreaX, kMapAreaY, kMapAreaWidth, kMapAreaHeight));
    if (font) {
      g.UseFont(font);
      g.UsePenColor(kInk);
      for (int i = 0; i < mPage.LineCount(); ++i) {
        PrintAligned(g, mPage.Line(i), kLineX, kFirstBaseline + kLineStep * i, -1, kJustifyLeft);
      }
    }
  }
  mPage.RevealLine = 0;
  mPage.RevealX = 0;
}

void NewGameMap::OnAttached(WidgetManager* manager) {
  Map::OnAttached(manager);
  const int difficulty = std::clamp(App.Players().CurrentProfile().Difficulty, 0, 2);
  mBoxes[difficulty]->SetTicked(true, false);
  App.StartFadeIn(ScreenExitCode::None, App.IsAccelerated3D(), 255);
  if (!App.Sound().MusicPlayer() || !App.Sound().MusicPlayer()->IsTrackPlaying(kMapMusicTrack)) {
    App.PlayMusic(kMapMusicTrack, false, false);
  }
}

void NewGameMap::AddPenSpark() {
  const GameAssets& assets = App.Assets();
  Particle p;
  p.SetImage(Rand() % 2 == 0 ? assets.BoardImages.SmallFlame : assets.BonusImages.Flame);
  p.SetAnimMode(Particle::kPlayOnce);
  // Both offsets are drawn into locals, dy first, because C++ does not fix the order in which call
  // arguments are evaluated and the random run would depend on it.
  const int dy = Rand() % 10;
  const int dx = Rand() % 10;
  p.SetCentre(static_cast<float>(mPage.RevealX + 60 + dx),
              static_cast<float>(kLineStep * mPage.RevealLine + 125 + dy));
  Rand();  // Kept on purpose: one draw goes unused, so the sparks follow the same random run.
  p.SetFrameDelay(Rand() % 10 + 5);
  p.SetVelocity(0.5f, -1);
  p.SetTargetVelocity(0, -0.1f);
  AddParticle(p);
}

void NewGameMap::WriteStep() {
  mPage.FadeAlpha = std::min(mPage.FadeAlpha + 1, 255);
  mPage.RevealX += sPenStepsTwo ? 2 : 1;
  sPenStepsTwo = !sPenStepsTwo;
  if (Rand() % 2 == 0) AddPenSpark();
  const bool lineDone = mPage.RevealX >= mPage.LineWidth(mPage.RevealLine) + kLineEndRoom ||
                        mPage.RevealX + kLineX >= kCopyRight;
  // An empty page passes this test on the first update and goes straight to PageShown. LineWidth
  // gives 0 past the last line, so the width test above can't read outside the page.
  if (mPage.RevealLine >= mPage.LineCount() || lineDone) {
    mPage.RevealX = 0;
    ++mPage.RevealLine;
    if (mPage.RevealLine >= mPage.LineCount()) mPhase = Phase::PageShown;
  }
}

void NewGameMap::ShowChoice() {
  mPhase = Phase::ChoiceFadingIn;
  Button(Id::StartGame).SetVisible(true);
  Button(Id::StartGame).SetDisabled(false);
  Button(Id::StartGame).SetOpacity(0);
  Button(Id::StartGame).FadeTo(255, kChoiceFadeStep);
  for (Checkbox* box : mBoxes) {
    box->SetVisible(true);
    box->SetDisabled(false);
    box->SetOpacity(0);
    box->FadeTo(255, kChoiceFadeStep);
  }
  // Continue can't be used from here on, but Tick hides it only when the map has fully coloured;
  // its own fade to 0 began with the last click on it.
  Button(Id::Continue).SetDisabled(true);
}

void NewGameMap::FadeOutStep() {
  mPage.FadeAlpha -= kPageFadeStep;
  if (mPage.FadeAlpha > 0) return;
  // Zero is the start value for what follows, the next page's picture or the coloured map, as both
  // count FadeAlpha up by 1 per update.
  mPage.FadeAlpha = 0;
  ++mPage.PageNumber;
  if (mPage.PageNumber < kPageCount) {
    mPhase = Phase::Writing;
    LoadStoryPage();
  } else {
    ShowChoice();
  }
}

void NewGameMap::Tick() {
  Map::Tick();
  switch (mPhase) {
    case Phase::Writing: WriteStep(); break;
    case Phase::PageShown: break;
    case Phase::PageFadingOut: FadeOutStep(); break;
    case Phase::ChoiceFadingIn:
      StepLightCel();
      mPage.FadeAlpha = std::min(mPage.FadeAlpha + 1, 255);
      if (mPage.FadeAlpha >= 255) {
        mPhase = Phase::ChoiceShown;
        ColourIn();
        Button(Id::Continue).SetVisible(false);
      }
      break;
    case Phase::ChoiceShown: Animate(); break;
  }
  // Checked in each phase, because Main Menu can be clicked while the story still runs. After a
  // switch of screen the method returns at once, without asking for another repaint.
  const ScreenExitCode code = App.UpdateFade();
  if (code == ScreenExitCode::MainMenu) {
    Leave();
    App.NewGameMapToMainMenu();
    return;
  }
  if (code == ScreenExitCode::StartGame) {
    Leave();
    App.NewGameMapToBoard();
    return;
  }
  RequestRepaint();
}

void NewGameMap::DrawPagePicture(Graphics& g, int alpha) {
  if (mPage.PageNumber < 0 || mPage.PageNumber >= kPageCount) return;
  const Image* picture = mPage.PageNumber == 0 ? mCastle : mBat;
  if (!picture) return;
  UseOpacity(g, alpha);
  g.BlitAt(picture, kPagePictures[mPage.PageNumber].X, kPagePictures[mPage.PageNumber].Y);
  EndOpacity(g);
}

void NewGameMap::DrawBoxLabels(Graphics& g, int alpha) {
  const ImageFont* font = App.Assets().Fonts.ButtonFont;
  const Image* box = DialogAssetsOf(App).Look.Checkbox;
  if (!font) return;
  const int half = box ? box->Width() / 2 : 0;
  g.UseFont(font);
  g.UsePenColor(WithAlpha(kBoxLabel, alpha));
  for (const BoxRow& row : kBoxRows) g.PrintText(row.Label, row.X + half + 8, row.Y + 22);
  g.UsePenColor(Color::White());
}

void NewGameMap::DrawPagePart(Graphics& g, const Image& copy, int x, int y,
                              const Rect& part) const {
  g.BlitPartAt(&copy, x, y, part);
  mPageTexts.ShowDrawn(g, x, y, part);
}

void NewGameMap::Render(Graphics& g) {
  DDImage* copy = WritingCopy();
  const int line = mPage.RevealLine;
  switch (mPhase) {
    case Phase::Writing:
      DrawBackground(g, kTitle, 255);
      // Finished lines come as one block from the top of the copy: with two done it is 86 rows
      // high, just past the second baseline at 75.
      if (copy && line > 0)
        DrawPagePart(g, *copy, kMapAreaX, kMapAreaY,
                     CopyPart(0, kMapAreaWidth, kLineStep * line + 44));
      if (copy) {
        DrawPagePart(g, *copy, kMapAreaX, kLineStep * line + 116,
                     CopyPart(kLineStep * line + 42, mPage.RevealX + kLineX, kLineBand));
      }
      DrawPagePicture(g, mPage.FadeAlpha);
      break;
    case Phase::PageShown:
      DrawBackground(g, kTitle, 255);
      if (copy)
        DrawPagePart(g, *copy, kMapAreaX, kMapAreaY, CopyPart(0, kMapAreaWidth, kMapAreaHeight));
      DrawPagePicture(g, 255);
      break;
    case Phase::PageFadingOut:
      // Only the second page takes the title away with it; after the first, the title stays
      // because the next page is drawn with it too.
      DrawBackground(g, kTitle, mPage.PageNumber == 1 ? mPage.FadeAlpha : 255);
      if (copy) {
        UseOpacity(g, mPage.FadeAlpha);
        DrawPagePart(g, *copy, kMapAreaX, kMapAreaY, CopyPart(0, kMapAreaWidth, kMapAreaHeight));
        EndOpacity(g);
      }
      DrawPagePicture(g, mPage.FadeAlpha);
      break;
    case Phase::ChoiceFadingIn: {
      DrawBackground(g, "", mPage.FadeAlpha);
      if (const Image* colour = ColourPicture()) {
        UseOpacity(g, mPage.FadeAlpha);
        g.BlitAt(colour, kMapAreaX, kMapAreaY);
        EndOpacity(g);
      }
      DrawBoxLabels(g, mPage.FadeAlpha);
      const MapPlace owl = LevelMapPlace(App.Players().CurrentProfile().Level);
      DrawOwlAt(g, owl.X, owl.Y + kOwlDrop, mPage.FadeAlpha);
      break;
    }
    case Phase::ChoiceShown:
      DrawBackground(g, "", 255);
      DrawOwl(g, false);
      DrawBoxLabels(g, 255);
      // Returns instead of breaking, so the particle and overlay calls below are skipped in this
      // phase.
      return;
  }
  DrawParticles(g);
  QueueOverlay(kOverlayPriority);
}

void NewGameMap::OnButtonDown(int) { PlayButtonClick(App); }

void NewGameMap::OnButtonClicked(int id) {
  switch (static_cast<Id>(id)) {
    case Id::Continue:
      // A click during writing shows the rest of the page at once, and the next one starts the
      // fade. In later phases a click does nothing here.
      if (mPhase == Phase::Writing) {
        mPhase = Phase::PageShown;
      } else if (mPhase == Phase::PageShown) {
        mPhase = Phase::PageFadingOut;
        // Writing may have been cut short with the alpha still low, so the fade-out is given its
        // full start value.
        mPage.FadeAlpha = 255;
        if (mPage.PageNumber == kPageCount - 1) {
          Button(Id::Continue).SetDisabled(true);
          Button(Id::Continue).SetOpacity(255);
          Button(Id::Continue).FadeTo(0, kButtonFadeStep);
        }
      }
      break;
    case Id::MainMenu:
    case Id::StartGame:
      Button(Id::MainMenu).SetDisabled(true);
      Button(Id::StartGame).SetDisabled(true);
      for (Checkbox* box : mBoxes) box->SetDisabled(true);
      CloseWithMusicFade(static_cast<Id>(id) == Id::MainMenu ? ScreenExitCode::MainMenu
                                                             : ScreenExitCode::StartGame);
      if (static_cast<Id>(id) == Id::StartGame) HideCursorWhileLeaving();
      break;
  }
  RequestRepaint();
}

void NewGameMap::OnCheckboxToggled(int id, bool) {
  if (id < static_cast<int>(BoxId::Easy) || id > static_cast<int>(BoxId::Hard)) return;
  RequestRepaint();
  // The boxes act as a radio group: all are cleared and the clicked one is ticked again, so
  // clicking the ticked box leaves it ticked.
  for (Checkbox* box : mBoxes) box->SetTicked(false, false);
  // Compared before SetDifficulty stores the new value, so the sound plays only on a real change:
  // with Normal stored as 1, id 2 is silent.
  if (id != App.Players().CurrentProfile().Difficulty + 1) App.PlaySfx(Sfx::RadioOn, -1);
  mBoxes[id - 1]->SetTicked(true, false);
  App.Players().SetDifficulty(id - 1);
}

}  // namespace Moss

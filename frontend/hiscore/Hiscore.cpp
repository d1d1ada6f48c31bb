/*
 * Shows the hiscore table and, after a played game, puts the result into it and has its name asked
 * for. Rerender paints the fixed rows into one picture; Render copies that picture each frame and
 * draws the new row over it in a pulsing colour. Tick drives the delay before the name entry, the
 * pulse, the lamps and the curtain. The leave button only starts the curtain; once it reports
 * back, Leave picks the road by mMode. mLeft makes sure that the leaving work is done once, by
 * Leave or by SaveProgress.
 */
#include "frontend/hiscore/Hiscore.h"

#include <algorithm>
#include <climits>
#include <string>

#include "app/GameApp.h"
#include "app/players/NumberFormat.h"
#include "app/players/Profile.h"
#include "framework/Graphics.h"
#include "framework/ImageFont.h"
#include "framework/MusicInterface.h"
#include "framework/WidgetManager.h"
#include "frontend/dialogs/Confirmations.h"
#include "frontend/dialogs/DialogPieces.h"
#include "frontend/dialogs/HSEnterNameDialog.h"

namespace Moss {
namespace {

constexpr int kScreenWidth = 800, kScreenHeight = 600;
constexpr int kOverlayPriority = 4;
constexpr int kLeaveX = 572, kClearX = 80, kButtonY = 520;
constexpr int kOverlayX = 182;

// The table's columns and the rows' colours.
constexpr int kNameX = 134, kDifficultyX = 324, kLevelX = 454, kScoreRight = 654;
constexpr int kHeaderY = 116, kDifficultyHeaderX = 328;
constexpr Color kHeaderColor(180, 160, 140);
constexpr Color kBestRowColor(220, 210, 170);
// What each row loses per step below the best: row 0, nine steps down, comes to (220 - 45, 210 -
// 72, 170 - 90) = (175, 138, 80).
constexpr int kRowRedFall = 5, kRowGreenFall = 8, kRowBlueFall = 10;
// Rows count upwards from the worst, 0, to the best, 9; RowBaseline puts row 9 at 160 and row 0 at
// 448.
constexpr int kBestRow = 9;
constexpr const char* kDifficultyNames[] = {"Easy", "Normal", "Hard"};

// The title in the map font.
constexpr int kTitleX = 390, kTitleY = 32, kSubtitleX = 392, kSubtitleY = 64;

constexpr Color kVeilColor(0, 0, 0, 72);

// The music that fades as the screen leaves: the game-over music, or the jingle of the game's end.
constexpr int kGameOverTrack = 4;
constexpr int kJingleTrack = 3;
constexpr double kMusicFadeStep = 0.013;

// A number outside 0 and 1, even a negative one, reads as "Hard", so a stray value never indexes
// past the names.
const char* DifficultyName(int difficulty) {
  return difficulty == 0 || difficulty == 1 ? kDifficultyNames[difficulty] : kDifficultyNames[2];
}

// From (250, 240, 200) at pulse 0 to (160, 168, 155) at pulse 100.
Color PulseColor(int pulse) {
  // Multiplies before dividing, as the integer quotient pulse / 100 would be 0 right up to pulse
  // 100. Pulse 50 gives (205, 204, 178).
  return Color(250 - 90 * pulse / 100, 240 - 72 * pulse / 100, 200 - 45 * pulse / 100);
}

Color RowColor(int row) {
  const int below = kBestRow - row;
  return Color(kBestRowColor.r - kRowRedFall * below, kBestRowColor.g - kRowGreenFall * below,
               kBestRowColor.b - kRowBlueFall * below);
}

}  // namespace

// The result is inserted while the members are initialised, so the first Rerender already sees the
// new table. mNameSettled is worked out from mNewRow, which must therefore stay declared before
// it.
Hiscore::Hiscore(GameApp& app, HiscoreMode mode)
    : mApp(app),
      mMode(mode),
      mNewRow(mode == HiscoreMode::FromMainMenu ? -1 : app.Players().InsertHiscore()),
      mNameSettled(mNewRow < 0),
      mOverlay(app.LoadPicture("data/mapoverlay")),
      mBackground(app.LoadPicture("data/hiscore")),
      mTable(std::make_unique<DDImage>(kScreenWidth, kScreenHeight)),
      mLamps(app),
      mLeaveButton(MakeTextButton(app, kLeave,
                                  mode == HiscoreMode::FromMainMenu ? "Main Menu" : "Continue",
                                  *this, ButtonPictures::Plain)),
      mClearButton(MakeTextButton(app, kClear, "Clear", *this, ButtonPictures::Plain)) {
  mTable->FixAlphaKind(false, false);
  mTable->SetLivesOnSurface(true);
  if (!app.IsAccelerated3D()) mTable->BuildSurface();
  mLeaveButton->Place(kLeaveX, kButtonY, mLeaveButton->Width(), mLeaveButton->Height());
  mClearButton->Place(kClearX, kButtonY, mClearButton->Width(), mClearButton->Height());
  // With a new row both buttons stay dead until EnableButtons, so the player can neither leave nor
  // clear the table before the name is answered.
  SetButtonsDisabled(!mNameSettled);
  Rerender();
}

Hiscore::~Hiscore() = default;

void Hiscore::SetButtonsDisabled(bool disabled) {
  mLeaveButton->SetDisabled(disabled);
  mClearButton->SetDisabled(disabled);
}

// ---- The table ----

void Hiscore::DrawRow(Graphics& g, int row, const Color& color) const {
  const HiscoreEntry* entry = mApp.Players().GetHiscoreEntry(row);
  // A row without an entry is left blank.
  if (!entry) return;
  const int y = RowBaseline(row);
  g.UsePenColor(color);
  PrintAligned(g, NameText(entry->Name), kNameX, y, -1, kJustifyLeft);
  PrintAligned(g, DifficultyName(entry->Difficulty), kDifficultyX, y, -1, kJustifyCentre);
  PrintAligned(g, std::to_string(entry->Level), kLevelX, y, -1, kJustifyCentre);
  // The file could hold any number; the table shows what fits the panel's digits.
  const int score = static_cast<int>(std::clamp<int64_t>(entry->Score, 0, INT_MAX));
  PrintAligned(g, FormatGroupedNumber(score, ','), kScoreRight, y, -1, kJustifyRight);
}

void Hiscore::Rerender() {
  Graphics g(*mTable);
  // Emptied first, or the texts of the previous painting would still be reported beside the new
  // ones.
  mTableTexts.Clear();
  g.ObserveText(&mTableTexts);
  g.UsePenColor(Color(0, 0, 0));
  g.PaintBox(0, 0, kScreenWidth, kScreenHeight);
  g.UsePenColor(Color::White());
  if (mBackground) g.BlitAt(mBackground.get(), 0, 0);

  const GameFonts& fonts = mApp.Assets().Fonts;
  g.UseFont(fonts.ButtonFont);
  g.UsePenColor(kHeaderColor);
  g.PrintMarkedUpText("Player", kNameX, kHeaderY);
  PrintAligned(g, "Difficulty", kDifficultyHeaderX, kHeaderY, -1, kJustifyCentre);
  PrintAligned(g, "Level", kLevelX, kHeaderY, -1, kJustifyCentre);
  PrintAligned(g, "Score", kScoreRight, kHeaderY, -1, kJustifyRight);
  for (int row = kBestRow; row >= 0; --row) {
    // The new row is left out because its colour changes all the time; Render draws it, and a copy
    // in the picture would show beneath the pulse.
    if (row != mNewRow) DrawRow(g, row, RowColor(row));
  }

  g.UseFont(fonts.MapFont);
  g.UsePenColor(Color::White());
  PrintAligned(g, "Brindlemoss", kTitleX, kTitleY, -1, kJustifyCentre);
  PrintAligned(g, "Hiscore", kSubtitleX, kSubtitleY, -1, kJustifyCentre);
  if (mOverlay) g.BlitAt(mOverlay.get(), kOverlayX, 0);
  RequestRepaint();
}

// ---- The widget ----

void Hiscore::OnAttached(WidgetManager* manager) {
  manager->AttachChild(mLeaveButton.get());
  manager->AttachChild(mClearButton.get());
  mApp.StartFadeIn(ScreenExitCode::None, mApp.IsAccelerated3D(), 255);
}

void Hiscore::OnDetached(WidgetManager* manager) {
  manager->DetachChild(mLeaveButton.get());
  manager->DetachChild(mClearButton.get());
}

void Hiscore::Tick() {
  // The counter is compared before it is raised, so ticks 1 to 200 only count and tick 201 opens
  // the name entry. Setting mNameSettled stops the counting, so it opens once.
  if (!mNameSettled && mNameCounter++ == kNameEntryDelay) {
    mNameSettled = true;
    Dim();
    OpenHiscoreNameDialog(mApp, mNewRow);
  }

  // Swings between 0 and 100 in steps of 2. Overshooting is pulled back and turns the step round:
  // 100 becomes 102, is set to 100 again, and the next tick gives 98.
  mPulse += mPulseStep;
  if (mPulse > 100) {
    mPulse = 100;
    mPulseStep = -kPulseStep;
  } else if (mPulse < 0) {
    mPulse = 0;
    mPulseStep = kPulseStep;
  }

  mLamps.Update();

  // UpdateFade stands first in the condition so that the curtain moves on every tick, even when
  // mLeft is already set.
  if (mApp.UpdateFade() == ScreenExitCode::MainMenu && !mLeft) {
    Leave();
    return;
  }
  RequestRepaint();
}

void Hiscore::Leave() {
  mLeft = true;
  if (WidgetManager* manager = Manager()) manager->DetachChild(this);
  // Deleted later, not here: this runs inside the screen's own Tick, and mMode and mApp are still
  // read below.
  mApp.DeleteWidgetLater(this);
  switch (mMode) {
    case HiscoreMode::FromMainMenu: mApp.HiscoreToMainMenu(false); break;
    case HiscoreMode::AfterGameOver: mApp.HiscoreToContinueMap(); break;
    case HiscoreMode::AfterGameCompleted: mApp.HiscoreToMainMenu(true); break;
  }
}

void Hiscore::Render(Graphics& g) {
  mTableCopy.Draw(g, *mTable, 0, 0);
  mTableTexts.ShowDrawn(g, 0, 0, Rect(0, 0, mTable->Width(), mTable->Height()));
  // Drawn after the table copy, which would otherwise paint over it. After a clear mNewRow is -1
  // and nothing pulses.
  if (mNewRow >= 0) {
    g.UseFont(mApp.Assets().Fonts.ButtonFont);
    DrawRow(g, mNewRow, PulseColor(mPulse));
    g.UsePenColor(Color::White());
  }
  mLamps.Draw(g);
  QueueOverlay(kOverlayPriority);
}

void Hiscore::RenderOverlay(Graphics& g, int) {
  if (mDimmed) {
    g.UsePenColor(kVeilColor);
    g.PaintBox(0, 0, kScreenWidth, kScreenHeight);
    g.UsePenColor(Color::White());
  }
  // The curtain comes after the veil, so it covers a dimmed screen too.
  mApp.DrawFade(g);
}

// ---- Buttons and answers ----

void Hiscore::OnButtonDown(int) { PlayButtonClick(mApp); }

void Hiscore::OnButtonClicked(int id) {
  if (id == kLeave) {
    SetButtonsDisabled(true);
    // The same code serves all three modes: it only tells Tick that the curtain has closed, and
    // Leave chooses where to go.
    mApp.StartFadeOut(ScreenExitCode::MainMenu, mApp.IsAccelerated3D(), 255);
    MusicInterface* music = mApp.Sound().MusicPlayer();
    // Without a music player the screen still leaves, as the curtain has already been started.
    if (!music) return;
    if (mMode == HiscoreMode::AfterGameOver)
      music->FadeOutTrack(kGameOverTrack, true, kMusicFadeStep);
    if (mMode == HiscoreMode::AfterGameCompleted)
      music->FadeOutTrack(kJingleTrack, true, kMusicFadeStep);
  } else if (id == kClear) {
    Dim();
    OpenDialogOf<ClearHiscoreDialog>(mApp);
  }
}

void Hiscore::EnableButtons() { SetButtonsDisabled(false); }

void Hiscore::AfterClear(bool cleared) {
  // Only a cleared table loses the new row: after a No it still pulses where it was.
  if (!cleared) return;
  mApp.Players().ResetHiscores();
  // Must come before Rerender, which would otherwise leave a gap at the old row while Render
  // pulsed a default entry there.
  mNewRow = -1;
  Rerender();
}

void Hiscore::SaveProgress() {
  // Quitting here keeps what leaving would: a lost game continued, a finished one started
  // afresh, so neither can come back into the table.
  if (mLeft || mMode == HiscoreMode::FromMainMenu) return;
  // Keeps a Tick that still follows from going through Leave, and a second call from doing the
  // work twice.
  mLeft = true;
  if (mMode == HiscoreMode::AfterGameOver) {
    mApp.Players().ContinueAfterGameOver();
  } else {
    // Reset before writing, so that the file receives the fresh record and not the finished game.
    mApp.Players().ResetCurrentProfile(false);
    mApp.Players().WriteSaveFile();
  }
}

}  // namespace Moss

/*
 * Lets the user select, create and delete players. The player dialog keeps a pending slot that
 * becomes the current player only on Select, while creating and deleting change the roster without
 * waiting for it. The name and delete dialogs open on top and report their answers to GameApp;
 * AfterCreatePlayer and AfterDeletePlayer then bring the pending slot and the boxes up to date.
 * The darkening veil is handed over as well: the player dialog stops drawing its own when it opens
 * one of them.
 */
#include "frontend/dialogs/PlayerDialogs.h"

#include <string>

#include "app/GameApp.h"
#include "app/assets/DialogImages.h"
#include "framework/ButtonWidget.h"
#include "framework/EditWidget.h"
#include "framework/Graphics.h"

namespace Moss {
namespace {

// The player dialog: Create and Delete on the right, the boxes down the left, overlapping by 7.
constexpr int kCreateY = 88, kDeleteY = 148;
constexpr int kFirstBoxY = 88;
constexpr int kBoxOverlap = 7;
constexpr int kNameDx = 44, kNameDy = 20;
constexpr Color kSelectedNameColor(255, 240, 230);
constexpr Color kNameColor(200, 180, 150);
constexpr DialogText kPlayerText{"Player", TitleForm::Centred, {}};

constexpr BodyLine kNewPlayerLines[] = {{"Please enter Your name", 88}};
constexpr DialogText kFirstPlayerText{"New Player", TitleForm::Centred, kNewPlayerLines};
constexpr DialogText kCreateText{"Create", TitleForm::Centred, kNewPlayerLines};
constexpr Rect kNameDialogPlace{223, 179, 351, 274};

constexpr BodyLine kDeleteLines[] = {
    {"Would You really like to", 117},
    {"delete this player?", 137},
};
constexpr DialogText kDeleteText{"Delete", TitleForm::Centred, kDeleteLines};

}  // namespace

// ---- The player dialog ----

MMPlayerDialog::MMPlayerDialog(GameApp& app)
    : GameDialog(app, DialogAssetsOf(app).Look.BigDialog, DialogId::Player),
      mSelect(AddTextButton(kSelect, "Select")),
      mCancel(AddTextButton(kCancel, "Cancel")),
      mCreate(AddTextButton(kCreate, "Create")),
      mDelete(AddTextButton(kDelete, "Delete")) {
  for (size_t slot = 0; slot < mBoxes.size(); ++slot) {
    mBoxes[slot] = &AddControl(MakeCheckbox(app, static_cast<int>(slot), *this));
  }
  const int current = app.Players().CurrentPlayer();
  // The pending choice starts at the current player, or at kNoSlot when that slot has no name, so
  // no box is ticked.
  mSelectedSlot = SlotHasName(current) ? current : kNoSlot;
  RefreshSlots();
}

// A slot counts as empty both when it has no profile and when its profile has an empty name.
bool MMPlayerDialog::SlotHasName(int slot) const {
  const Profile* profile = App().Players().GetProfile(slot);
  return profile && profile->Name[0] != '\0';
}

void MMPlayerDialog::Place(int x, int y, int width, int height) {
  GameDialog::Place(x, y, width, height);
  PlaceButton(mSelect, ButtonSpot::BottomLeft);
  PlaceButton(mCancel, ButtonSpot::BottomRight);
  const int right = x + width - InsetRight();
  mCreate.Place(right - mCreate.Width(), y + kCreateY, mCreate.Width(), mCreate.Height());
  mDelete.Place(right - mDelete.Width(), y + kDeleteY, mDelete.Width(), mDelete.Height());
  int boxY = y + kFirstBoxY;
  for (Checkbox* box : mBoxes) {
    box->Place(x + InsetLeft(), boxY, box->Width(), box->Height());
    // Each box starts 7 pixels before the previous one ends; boxes 40 high would stand 33 apart.
    boxY += box->Height() - kBoxOverlap;
  }
}

void MMPlayerDialog::Render(Graphics& g) {
  // Off while a dialog opened from here draws its own veil, since two would darken the screen
  // twice.
  if (mVeilOn) DrawVeil(g);
  Dialog::Render(g);
  DrawText(g, kPlayerText);
  g.UseFont(Assets().TextFont);
  for (size_t slot = 0; slot < mBoxes.size(); ++slot) {
    const Profile* profile = App().Players().GetProfile(static_cast<int>(slot));
    if (!profile || profile->Name[0] == '\0') continue;
    const bool selected = static_cast<int>(slot) == mSelectedSlot;
    g.UsePenColor(selected ? kSelectedNameColor : kNameColor);
    const Checkbox& box = *mBoxes[slot];
    // Boxes are placed in the manager's coordinates but drawing is relative to the dialog, so its
    // origin is subtracted.
    PrintAligned(g, NameText(profile->Name), box.X() - X() + kNameDx, box.Y() - Y() + kNameDy, -1,
                 kJustifyLeft);
  }
  g.UsePenColor(Color::White());
}

void MMPlayerDialog::OnButtonClicked(int id) {
  switch (id) {
    case kSelect:
      // Without a named slot, Select changes nothing and closes just as Cancel does.
      if (mSelectedSlot != kNoSlot && SlotHasName(mSelectedSlot)) {
        App().Players().SelectPlayer(mSelectedSlot);
      }
      [[fallthrough]];
    case kCancel:
      // Reported only if this call really closed the dialog, so a repeated click is not answered
      // twice.
      if (Close()) App().PlayerDialogDone();
      break;
    case kCreate:
      mVeilOn = false;
      OpenDialog(App(), std::make_unique<MMNewPlayerDialog>(App(), false),
                 MMNewPlayerDialog::Opening(false));
      break;
    case kDelete:
      // AfterDeletePlayer uses the pending slot without checking it, so the question may open only
      // for a slot that holds a player.
      if (mSelectedSlot == kNoSlot || !SlotHasName(mSelectedSlot)) break;
      mVeilOn = false;
      OpenDialogOf<DeletePlayerDialog>(App());
      break;
    default: break;
  }
}

void MMPlayerDialog::OnCheckboxToggled(int slot, bool) {
  RequestRepaint();
  if (slot < 0 || slot >= static_cast<int>(mBoxes.size())) return;
  Checkbox& box = *mBoxes[static_cast<size_t>(slot)];
  if (!SlotHasName(slot)) {
    // An empty slot cannot be chosen: the click is taken back.
    box.SetTicked(false, false);
    return;
  }
  // The boxes act as one radio group. The clicked box has already toggled itself, so clicking the
  // selected one would leave it unticked; clearing all and ticking it again keeps one choice. The
  // false keeps the listener out, or these calls would come back into this method.
  for (Checkbox* other : mBoxes) other->SetTicked(false, false);
  box.SetTicked(true, false);
  if (slot != mSelectedSlot) App().PlaySfx(Sfx::RadioOn, -1);
  mSelectedSlot = slot;
}

void MMPlayerDialog::AfterCreatePlayer(int slot) {
  mVeilOn = true;
  // The slot must be kNoSlot or a valid box index, as RefreshSlots uses it unchecked.
  mSelectedSlot = slot;
  RefreshSlots();
}

void MMPlayerDialog::AfterDeletePlayer() {
  PlayerRoster& players = App().Players();
  // Runs before the pending slot is replaced below, because that slot still names the player to
  // delete.
  players.DeleteProfile(mSelectedSlot);
  // The current player's index follows its player (to slot 0 when it was the one deleted); that
  // slot is empty when nobody is left.
  mSelectedSlot = SlotHasName(players.CurrentPlayer()) ? 0 : kNoSlot;
  mVeilOn = true;
  RefreshSlots();
}

void MMPlayerDialog::RefreshSlots() {
  for (Checkbox* box : mBoxes) box->SetTicked(false, false);
  // Everything is unticked first, so kNoSlot leaves all boxes empty.
  if (mSelectedSlot != kNoSlot) mBoxes[static_cast<size_t>(mSelectedSlot)]->SetTicked(true, false);
  RequestRepaint();
}

// ---- The new player's name ----

MMNewPlayerDialog::MMNewPlayerDialog(GameApp& app, bool firstPlayer)
    : NameDialog(app, DialogId::NewPlayer, kPixelLimit), mFirstPlayer(firstPlayer) {
  // Both forms ask the same question and differ only in the title.
  SetText(firstPlayer ? kFirstPlayerText : kCreateText);
}

DialogOpening MMNewPlayerDialog::Opening(bool firstPlayer) {
  // Over the menu itself, or over the player dialog.
  return {kNameDialogPlace, firstPlayer ? kOverScreenPriority : kOverDialogPriority, true};
}

void MMNewPlayerDialog::Tick() {
  GameDialog::Tick();
  GiveFieldFocusOnce();
  // Enter was typed inside the field's key handler; the dialog may only go away out here.
  if (TakeEnterTyped()) Accept();
}

void MMNewPlayerDialog::Render(Graphics& g) {
  DrawVeil(g);
  GameDialog::Render(g);
  DrawNameField(g);
}

void MMNewPlayerDialog::OnButtonClicked(int id) {
  if (id == kOk) {
    Accept();
  } else if (id == kCancel) {
    // Cancel gives the same answer as a name that created no player.
    if (Close()) Answer(MMPlayerDialog::kNoSlot);
  }
}

void MMNewPlayerDialog::Accept() {
  // Enter and OK both lead here; once the dialog has closed, a second call must not create another
  // player.
  if (!IsOpen()) return;
  // A reference into the field, so the player is created before Close. An empty name is not
  // refused: the dialog closes and answers kNoSlot.
  const std::string& name = NameField().Text();
  // With all eight slots named nothing is made, and the answer is no slot.
  const int slot = name.empty() ? MMPlayerDialog::kNoSlot : App().Players().CreatePlayer(name);
  if (Close()) Answer(slot);
}

// The first player and later ones are reported separately, since only the later case has the
// player dialog underneath.
void MMNewPlayerDialog::Answer(int slot) {
  if (mFirstPlayer) {
    App().FirstPlayerDone(slot);
  } else {
    App().NewPlayerDone(slot);
  }
}

// ---- Deleting a player ----

DeletePlayerDialog::DeletePlayerDialog(GameApp& app) : QuestionDialog(app, DialogId::DeletePlayer) {
  SetText(kDeleteText);
}

void DeletePlayerDialog::Render(Graphics& g) {
  // Drawn before the dialog itself, so it darkens what lies behind and not the question.
  DrawVeil(g);
  GameDialog::Render(g);
}

// Only the answer is passed on; the profile is removed in MMPlayerDialog::AfterDeletePlayer, so
// the player still exists while the question is open.
void DeletePlayerDialog::Answered(bool yes) { App().DeletePlayerDone(yes); }

}  // namespace Moss

#pragma once
// The three dialogs the main menu manages the eight players with: the player dialog (select,
// create, delete), the name entry for a new player, and the question before a player is deleted.
#include <array>

#include "framework/Checkbox.h"
#include "frontend/dialogs/NameDialog.h"
#include "frontend/dialogs/QuestionDialog.h"

namespace Moss {

// The eight player slots as tick boxes with the names beside them; Select makes the ticked one
// the current player. Create and Delete open their dialogs over it; it stays open under them with
// its veil off and has it back when they close.
class MMPlayerDialog : public GameDialog, public CheckboxListener {
 public:
  static constexpr DialogOpening kOpening{{200, 54, 400, 492}, kOverScreenPriority, true};
  static constexpr int kSelect = 0, kCancel = 1, kCreate = 2, kDelete = 3;
  static constexpr int kNoSlot = -1;

  explicit MMPlayerDialog(GameApp& app);

  void Place(int x, int y, int width, int height) override;
  void Render(Graphics& g) override;
  void OnButtonClicked(int id) override;
  void OnCheckboxToggled(int slot, bool ticked) override;

  // The new-player dialog opened from here has closed; slot -1 when nothing was created.
  void AfterCreatePlayer(int slot);
  // The delete question was answered Yes.
  void AfterDeletePlayer();
  // A dialog opened from here has closed: the dim veil is back.
  void RestoreVeil() { mVeilOn = true; }

  int SelectedSlot() const { return mSelectedSlot; }
  bool VeilOn() const { return mVeilOn; }
  const Checkbox& SlotBox(int slot) const { return *mBoxes[static_cast<size_t>(slot)]; }

 private:
  // Unticks every box without telling anyone and ticks the selected one.
  void RefreshSlots();
  bool SlotHasName(int slot) const;

  ButtonWidget& mSelect;
  ButtonWidget& mCancel;
  ButtonWidget& mCreate;
  ButtonWidget& mDelete;
  std::array<Checkbox*, 8> mBoxes{};
  int mSelectedSlot = kNoSlot;
  bool mVeilOn = true;
};

// Asks for a new player's name. Opened from the player dialog's Create, or as the first-player
// dialog by the menu's Play while the current player has no name, when a name starts the game.
class MMNewPlayerDialog : public NameDialog {
 public:
  static constexpr int kPixelLimit = 116;

  MMNewPlayerDialog(GameApp& app, bool firstPlayer);
  static DialogOpening Opening(bool firstPlayer);

  void Tick() override;
  void Render(Graphics& g) override;
  void OnButtonClicked(int id) override;

  bool FirstPlayer() const { return mFirstPlayer; }

 private:
  // OK or Enter: a name makes a player in the first free slot; an empty one acts as Cancel.
  void Accept();
  void Answer(int slot);

  bool mFirstPlayer;
};

// "Would You really like to delete this player?"
class DeletePlayerDialog : public QuestionDialog {
 public:
  static constexpr DialogOpening kOpening{{223, 179, 351, 274}, kOverDialogPriority, true};

  explicit DeletePlayerDialog(GameApp& app);

  void Render(Graphics& g) override;

 protected:
  void Answered(bool yes) override;
};

}  // namespace Moss

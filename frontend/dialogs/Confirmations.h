#pragma once
// The two questions of the continue map and the hiscore screen, the two warnings of the options
// dialog and the board's warning about a level it cannot read; each opens with
// OpenDialogOf<...>(app). None draws the dim veil: the map and
// the hiscore screen dim themselves, and the warnings stand over the options dialog, which keeps
// the focus.
#include "frontend/dialogs/QuestionDialog.h"
#include "frontend/dialogs/WarningDialog.h"

namespace Moss {

// "Your progress will be lost." Asked before the continue map starts a new game.
class NewGameDialog : public QuestionDialog {
 public:
  static constexpr DialogOpening kOpening{{223, 179, 351, 274}, kOverScreenPriority, true};

  explicit NewGameDialog(GameApp& app);

  // Kept on purpose: this question's buttons sound from the far left, every other one's centred.
  void OnButtonDown(int id) override;

 protected:
  void Answered(bool yes) override;
};

// "All entries will be lost." Asked before the hiscore screen clears its table.
class ClearHiscoreDialog : public QuestionDialog {
 public:
  static constexpr DialogOpening kOpening{{223, 179, 351, 274}, kOverScreenPriority, true};

  explicit ClearHiscoreDialog(GameApp& app);

 protected:
  void Answered(bool yes) override;
};

// Ticking "3D Acceleration" where the display does not recommend it.
class NotRecommended3DDialog : public WarningDialog {
 public:
  static constexpr DialogOpening kOpening{{169, 179, 351, 274}, kOverDialogPriority, false};

  explicit NotRecommended3DDialog(GameApp& app);
};

// Unticking "Full Screen" where a window cannot be had.
class NotPossibleWindowDialog : public WarningDialog {
 public:
  static constexpr DialogOpening kOpening{{169, 179, 351, 274}, kOverDialogPriority, false};

  explicit NotPossibleWindowDialog(GameApp& app);
};

// A level whose file is missing or damaged: over the paused board, which leaves once it is
// answered.
class UnreadableLevelDialog : public WarningDialog {
 public:
  static constexpr DialogOpening kOpening{{161, 163, 351, 274}, kOverBoardPriority, true};

  explicit UnreadableLevelDialog(GameApp& app);

  void OnButtonClicked(int id) override;
};

}  // namespace Moss

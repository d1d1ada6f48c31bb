/*
 * Holds the wording of five small dialogs and what happens once they are answered. The texts are
 * constants that the constructors hand to the question and warning bases, which do the rest. The
 * two questions pass yes or no on to the application, and the level warning resumes the board.
 */
#include "frontend/dialogs/Confirmations.h"

#include "app/GameApp.h"

namespace Moss {
namespace {

// An explicit 0 is needed, since leaving the argument out gives -1, which plays the sound centred.
constexpr int kFarLeftX = 0;

// The text below keeps only a span over this array, so the array must have static storage.
// Baselines are 23 pixels apart here and in the other texts.
constexpr BodyLine kNewGameLines[] = {
    {"Your progress will be lost.", 101},
    {"Would You really like to", 124},
    {"start a new game?", 147},
};
constexpr DialogText kNewGameText{"New Game", TitleForm::InBand, kNewGameLines};

constexpr BodyLine kClearHiscoreLines[] = {
    {"All entries will be lost.", 101},
    {"Would You really like to", 124},
    {"clear the hiscores?", 147},
};
constexpr DialogText kClearHiscoreText{"Clear", TitleForm::Centred, kClearHiscoreLines};

constexpr BodyLine kNotRecommended3DLines[] = {
    {"Your video card may not", 117},
    {"fully support this feature!", 140},
};
constexpr DialogText kNotRecommended3DText{"Warning", TitleForm::InBand, kNotRecommended3DLines};

constexpr BodyLine kNotPossibleWindowLines[] = {
    {"Window mode is not available", 117},
    {"with your desktop settings!", 140},
};
constexpr DialogText kNotPossibleWindowText{"Warning", TitleForm::InBand, kNotPossibleWindowLines};

constexpr BodyLine kUnreadableLevelLines[] = {
    {"This level's file is missing", 117},
    {"or damaged: it cannot be played!", 140},
};
constexpr DialogText kUnreadableLevelText{"Warning", TitleForm::InBand, kUnreadableLevelLines};

}  // namespace

NewGameDialog::NewGameDialog(GameApp& app) : QuestionDialog(app, DialogId::NewGame) {
  SetText(kNewGameText);
}

void NewGameDialog::OnButtonDown(int) { PlayButtonClick(App(), kFarLeftX); }

void NewGameDialog::Answered(bool yes) { App().NewGameDialogDone(yes); }

ClearHiscoreDialog::ClearHiscoreDialog(GameApp& app) : QuestionDialog(app, DialogId::ClearHiscore) {
  SetText(kClearHiscoreText);
}

void ClearHiscoreDialog::Answered(bool yes) { App().ClearHiscoreDone(yes); }

// All three warnings register under the same number, so opening one closes another that is still
// up.
NotRecommended3DDialog::NotRecommended3DDialog(GameApp& app)
    : WarningDialog(app, DialogId::Warning, kNotRecommended3DText) {}

NotPossibleWindowDialog::NotPossibleWindowDialog(GameApp& app)
    : WarningDialog(app, DialogId::Warning, kNotPossibleWindowText) {}

UnreadableLevelDialog::UnreadableLevelDialog(GameApp& app)
    : WarningDialog(app, DialogId::Warning, kUnreadableLevelText) {}

void UnreadableLevelDialog::OnButtonClicked(int) {
  // Close gives false when the dialog was already closed, so a second click cannot resume the
  // board twice for one pause.
  if (Close()) App().ResumeBoard();
}

}  // namespace Moss

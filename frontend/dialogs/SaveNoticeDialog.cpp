/*
 * Holds the wording of the save notices and opens them as warnings, one at a time.
 * OpenWaitingSaveNotice takes a waiting notice when nothing stands in its way and hands a new
 * dialog over to OpenDialog; the dialog's constructor fetches its words through TextOf, which
 * searches the table by notice.
 */
#include "frontend/dialogs/SaveNoticeDialog.h"

#include <array>
#include <memory>
#include <optional>

#include "app/GameApp.h"

namespace Moss {
namespace {

// Three body lines at the baselines of the game's other three-line dialogs.
struct NoticeText {
  SaveNotice Notice;
  BodyLine Lines[3];
};

// Rows are found by their Notice, not by their position, so their order is free except for the
// last one: TextOf falls back on it for a notice that has no row.
constexpr NoticeText kNoticeTexts[] = {
    {SaveNotice::SetAside,
     {{"Your saved games were damaged", 101},
      {"and have been put aside.", 124},
      {"The game starts afresh.", 147}}},
    {SaveNotice::Unusable,
     {{"Your saved games are damaged", 101},
      {"and could not be put aside.", 124},
      {"Nothing will be saved!", 147}}},
    {SaveNotice::Unreadable,
     {{"Your saved games cannot", 101},
      {"be read. They are left as", 124},
      {"they are; nothing is saved!", 147}}},
    {SaveNotice::NoRoom,
     {{"The disk is full.", 101}, {"Your progress could", 124}, {"not be saved!", 147}}},
    {SaveNotice::ReadOnly,
     {{"The game's folder may not", 101},
      {"be written. Your progress", 124},
      {"could not be saved!", 147}}},
    {SaveNotice::NotSaved,
     {{"Your progress could", 101}, {"not be saved!", 124}, {"The log file tells why.", 147}}},
    {SaveNotice::TemporaryFolder,
     {{"There is no home folder.", 101},
      {"Your progress is kept in a", 124},
      {"temporary folder only!", 147}}},
    {SaveNotice::NoFolder,
     {{"There is no folder for", 101},
      {"your saved games. Your", 124},
      {"progress will not be saved!", 147}}},
};

}  // namespace

const DialogText& SaveNoticeDialog::TextOf(SaveNotice notice) {
  // Built on the first call and kept for the rest of the run, so the reference handed out stays
  // valid however long a dialog lives.
  static const auto texts = [] {
    std::array<DialogText, std::size(kNoticeTexts)> made{};
    for (size_t i = 0; i < made.size(); ++i) {
      made[i] = {"Warning", TitleForm::InBand, kNoticeTexts[i].Lines};
    }
    return made;
  }();
  for (size_t i = 0; i < texts.size(); ++i) {
    if (kNoticeTexts[i].Notice == notice) return texts[i];
  }
  return texts.back();
}

SaveNoticeDialog::SaveNoticeDialog(GameApp& app, SaveNotice notice)
    : WarningDialog(app, DialogId::Warning, TextOf(notice)), mNotice(notice) {}

bool OpenWaitingSaveNotice(GameApp& app) {
  // Tested before Take, so a notice that cannot be shown now stays waiting for a later call.
  if (app.DialogCount() > 0 || app.Demo().Recording() || app.Demo().Playback()) return false;
  const std::optional<SaveNotice> notice = app.Players().Notices().Take();
  if (!notice) return false;
  OpenDialog(app, std::make_unique<SaveNoticeDialog>(app, *notice), SaveNoticeDialog::kOpening);
  return true;
}

}  // namespace Moss

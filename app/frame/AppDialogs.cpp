// The game's dialogs by number, the system message boxes and the fatal-error box.
#include <cstdio>
#include <ctime>

#include "app/frame/AppClock.h"
#include "app/frame/MossAppBase.h"
#include "framework/AtomicFile.h"
#include "framework/MessageBox.h"
#include "framework/WidgetManager.h"

namespace Moss {
namespace {

// Keeps the dialogs by number and shows the system boxes. mDialogs owns each dialog while the
// widget manager is handed a plain pointer, so a dialog is detached there before it is deleted.
// Button events come back from a dialog with its number and leave as one combined button number.
// Boxes run between BeforeModal and AfterModal, and in screensaver mode their text goes to a file
// instead. A fatal error from another thread is parked until the main thread collects it.
constexpr int kYesButtonOffset = 2000;
constexpr int kNoButtonOffset = 3000;

// Folds dialog and button into one number: dialog 5 reports 2005 for yes and 3005 for no. The two
// ranges stay apart while dialog numbers lie between 0 and 999. Other buttons give -1, which the
// callers drop.
int ButtonReport(int dialogId, int buttonId) {
  if (buttonId == Dialog::kYesButton) return dialogId + kYesButtonOffset;
  if (buttonId == Dialog::kNoButton) return dialogId + kNoButtonOffset;
  return -1;
}

}  // namespace

Dialog* MossAppBase::RegisterDialog(DialogId id, std::unique_ptr<Dialog> dialog) {
  if (!dialog) return nullptr;
  // Comes after the null check, so a null dialog leaves the one already under this number open.
  CloseDialog(id);
  // A width of zero marks a dialog not yet placed. In an 800 by 600 window it becomes 400 wide at
  // x 200, y 120.
  if (dialog->Width() == 0) {
    const int width = mWindow.Width() / 2;
    dialog->Place((mWindow.Width() - width) / 2, mWindow.Height() / 5, width,
                  dialog->HeightForWidth(width));
  }
  Dialog* registered = dialog.get();
  mDialogs.Add(id, std::move(dialog));
  if (mWidgetManager) mWidgetManager->AttachChild(registered);
  if (registered->BlocksOthers()) {
    if (mWidgetManager) mWidgetManager->PushModal(registered);
    OnModalDialogOpened();
  }
  return registered;
}

bool MossAppBase::CloseDialog(DialogId id) {
  // Out of the registry first: a second close of the same number during the detaching finds
  // nothing and returns false.
  std::unique_ptr<Dialog> dialog = mDialogs.Take(id);
  if (!dialog) return false;
  // Detaching runs the dialog's detach override, which takes its controls away with it.
  if (mWidgetManager) mWidgetManager->DetachChild(dialog.get());
  if (dialog->BlocksOthers()) {
    OnModalDialogClosed();
    if (mWidgetManager) mWidgetManager->PopModal(dialog.get());
  }
  // Often called from one of the dialog's own handlers: it must outlive them.
  DeleteWidgetLater(dialog.release());
  return true;
}

void MossAppBase::DismissDialog(Dialog* dialog) {
  if (!dialog) return;
  const auto id = static_cast<DialogId>(dialog->Id());
  // A dialog replaced under its number was closed with the replacing: its late dismiss must not
  // take the new one with it.
  if (mDialogs.Find(id) != dialog) return;
  CloseDialog(id);
}

Dialog* MossAppBase::FindDialog(DialogId id) const { return mDialogs.Find(id); }

int MossAppBase::DialogCount() const { return mDialogs.Count(); }

Dialog* MossAppBase::RegisterOwnDialog(std::unique_ptr<Dialog> dialog) {
  if (!dialog) return nullptr;
  const auto id = static_cast<DialogId>(dialog->Id());
  return RegisterDialog(id, std::move(dialog));
}

std::unique_ptr<Dialog> MossAppBase::BuildDialog(DialogId id, bool modal, const std::string& title,
                                                 const std::string& body, const std::string& footer,
                                                 int buttonMode) {
  return std::make_unique<Dialog>(nullptr, nullptr, static_cast<int>(id), modal, title, body,
                                  footer, buttonMode, this);
}

Dialog* MossAppBase::ShowDialog(DialogId id, bool modal, const std::string& title,
                                const std::string& body, const std::string& footer,
                                int buttonMode) {
  // The arguments below are evaluated before RegisterDialog runs, so without this close the new
  // dialog would be built while the old one is still registered.
  CloseDialog(id);
  return RegisterDialog(id, BuildDialog(id, modal, title, body, footer, buttonMode));
}

void MossAppBase::DeleteAllDialogs() {
  // Each dialog is destroyed at the end of its turn, not later as in CloseDialog, so this must not
  // run from a dialog's own handler. OnModalDialogClosed is not called here.
  while (std::unique_ptr<Dialog> dialog = mDialogs.TakeFirst()) {
    if (!mWidgetManager) continue;
    mWidgetManager->DetachChild(dialog.get());
    mWidgetManager->PopModal(dialog.get());
  }
}

void MossAppBase::OnDialogButtonDown(int dialogId, int buttonId) {
  const int report = ButtonReport(dialogId, buttonId);
  if (report >= 0) OnButtonDown(report);
}

void MossAppBase::OnDialogButtonClicked(int dialogId, int buttonId) {
  const int report = ButtonReport(dialogId, buttonId);
  if (report >= 0) OnButtonClicked(report);
}

// ---- System boxes ----

int MossAppBase::ShowMessageBox(const std::string& text, const std::string& caption, int type) {
  // Nobody is asked in screensaver mode: the caller gets IDOK whatever buttons the type would have
  // offered.
  if (mLifecycle.ScreensaverMode()) {
    AppendScrError(text);
    return IDOK;
  }
  BeforeModal();
  const int answer = AskMessageBox(text, caption, type);
  AfterModal();
  return answer;
}

void MossAppBase::ShowFatalError(const std::string& text) {
  if (!mLifecycle.OnMainThread()) {
    {
      std::lock_guard lock(mFatalMutex);
      // The first error is kept until it is collected; later ones are dropped, as they often only
      // follow from it.
      if (mPendingFatalError.empty()) mPendingFatalError = text;
    }
    // The order matters: text, then flag, then shut-down request. Whoever sees the flag finds the
    // text, and ProcessFrame looks for the box once more after it sees the request.
    mFatalPending.store(true, std::memory_order_release);
    mLifecycle.RequestShutdown();
    return;
  }
  ShowFatalBox(text);
}

void MossAppBase::ShowFatalBox(const std::string& text) {
  if (mLifecycle.ScreensaverMode()) {
    AppendScrError(text);
    return;
  }
  BeforeModal();
  // A box in the middle of shutting down would only hold the exit up.
  if (!mLifecycle.ShuttingDown()) AskMessageBox(text, "FATAL ERROR", MB_ICONERROR);
  AfterModal();
}

void MossAppBase::ShowPendingFatalError() {
  if (!mFatalPending.load(std::memory_order_acquire)) return;
  HandOverFailedLoading();
  // Claims the box. If the flag was cleared during the hand-over above, the error has been dealt
  // with and is not shown twice.
  if (!mFatalPending.exchange(false, std::memory_order_acq_rel)) return;
  std::string text;
  {
    std::lock_guard lock(mFatalMutex);
    text.swap(mPendingFatalError);
  }
  // An exit code that already tells of a failure is kept.
  if (mLifecycle.ExitCode() == 0) mLifecycle.SetExitCode(1);
  ShowFatalBox(text);
}

void MossAppBase::AppendScrError(const std::string& text) {
  const bool first = !mScrErrorStarted;
  // Set before the file is opened, so a first attempt counts even when the opening fails.
  mScrErrorStarted = true;
  std::FILE* file = OpenFileToWrite(mScrErrorPath, !first);
  if (!file) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char clock[16];
  std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
  std::fprintf(file, "%s %s %u\n", text.c_str(), clock, static_cast<unsigned>(Clock().Now()));
  std::fclose(file);
}

void MossAppBase::BeforeModal() {
  if (mWindow.WindowedNow() || !mWindow.Display()) return;
  mMessages.HoldInputBack(true);
}

void MossAppBase::AfterModal() {
  if (!mWindow.WindowedNow()) mMessages.HoldInputBack(false);
  // The time spent in the box is not owed to the game. Otherwise up to 200 ms, or 20 updates at
  // normal speed, would be run in a burst afterwards.
  mFrame.ResetFrameClock();
  // A key or button let go while the box was up may never have been reported here, so both are
  // released by hand.
  mMessages.ReleaseHeldKeys();
  if (WidgetsHeldButtons() != 0) ReleaseMouseCapture();
}

}  // namespace Moss

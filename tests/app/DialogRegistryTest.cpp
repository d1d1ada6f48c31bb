// The application's dialogs by number: registering, replacing, closing and dismissing them, the
// modal stack they keep, the framework dialog's buttons, the end of the run, and the system boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/MossAppBase.h"
#include "framework/ButtonWidget.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "framework/VirtualKeys.h"
#include "framework/WidgetManager.h"
#include "tests/TestPaths.h"
#include "tests/app/AppTestSupport.h"

namespace MossTest {
namespace {

using Moss::DialogId;

// A dialog with one button of its own beside it, as the game's dialogs have; it notes its button
// coming and going and its deletion.
class ProbeDialog : public Moss::Dialog {
 public:
  // The framework dialog is made without buttons of its own, so the probe's button is the only one
  // beside it. The place it is given here is what lets it keep its size when it is registered.
  ProbeDialog(char name, DialogId id, bool modal, std::vector<std::string>& log)
      : Dialog(nullptr, nullptr, static_cast<int>(id), modal, "", "", "", kNoButtons),
        name(name),
        log(log),
        button(0, this) {
    Place(100, 100, 300, 200);
  }
  // The test reads the probe's letter behind the seven characters of "delete ", so the wording
  // matters.
  ~ProbeDialog() override { log.push_back(std::string("delete ") + name); }
  // The base class goes first, so the dialog comes before its button among the manager's children.
  // The tables rely on that order when they expect "Aa".
  void OnAttached(Moss::WidgetManager* manager) override {
    Dialog::OnAttached(manager);
    manager->AttachChild(&button);
  }
  // The button is a child of the manager, not of the dialog, so it must be taken out here;
  // otherwise the manager would keep a pointer to it after the dialog is deleted.
  void OnDetached(Moss::WidgetManager* manager) override {
    Dialog::OnDetached(manager);
    manager->DetachChild(&button);
    log.push_back(std::string("detach ") + name);
  }

  char name;
  // A reference to the test's list. Dialogs still write to it while the application goes down, so
  // the list has to live longer.
  std::vector<std::string>& log;
  Moss::ButtonWidget button;
};

// Counts the modal hooks and keeps the button reports instead of acting on them. It also opens the
// deferred-delete pass to the tests, which run it by hand to see what was waiting.
class RegistryApp : public CountingApp {
 public:
  explicit RegistryApp(SteppedClock& clock) : CountingApp(clock) {}
  void OnModalDialogOpened() override { ++opened; }
  void OnModalDialogClosed() override { ++closed; }
  void OnButtonDown(int id) override { downs.push_back(id); }
  void OnButtonClicked(int id) override { clicks.push_back(id); }
  using MossAppBase::RunDeferredDeletes;

  int opened = 0, closed = 0;
  std::vector<int> downs, clicks;
};

enum class Op { Register, RegisterModeless, Close, Dismiss };
struct Step {
  Op op;
  DialogId id;  // Register, Close
  // The letter names the probe for Dismiss, because a replaced dialog can no longer be reached by
  // its number. Close leaves it at 0.
  char probe;   // Register, Dismiss
};

struct RegistryCase {
  const char* name;
  std::vector<Step> steps;
  std::string registered;  // "6A 7B": each registered number and its probe, ascending
  std::string attached;    // the widget manager's children, "Aa": probe A, then its button
  int modalDepth;
  char modalTop;        // the modal widget in force; '-' for none
  std::string deleted;  // what the next deferred-delete pass deletes
  int opened, closed;   // the modal hooks
};

// The constants are named after the value of their number, since the expected strings print it: a
// dialog under `kTwo` shows up as "2A".
constexpr DialogId kTwo = DialogId::NewGame;
constexpr DialogId kThree = DialogId::Help;
constexpr DialogId kSix = DialogId::IngameMenu;
constexpr DialogId kSeven = DialogId::Options;

// Each row runs its steps on a fresh application. Replacing counts as a close as well as an open:
// two dialogs under number 2 give opened 2, closed 1 and a modal depth that stays at 1. A closed
// dialog leaves the manager at once but is deleted only in the next deferred pass, which is why
// "A" then stands under `deleted`.
const RegistryCase kRegistryCases[] = {
    {"one dialog", {{Op::Register, kTwo, 'A'}}, "2A", "Aa", 1, 'A', "", 1, 0},
    {"a second under the same number replaces the first",
     {{Op::Register, kTwo, 'A'}, {Op::Register, kTwo, 'B'}},
     "2B",
     "Bb",
     1,
     'B',
     "A",
     2,
     1},
    {"dialogs under two numbers stack",
     {{Op::Register, kSix, 'A'}, {Op::Register, kSeven, 'B'}},
     "6A 7B",
     "AaBb",
     2,
     'B',
     "",
     2,
     0},
    {"closing the top gives modality back to the one below",
     {{Op::Register, kSix, 'A'}, {Op::Register, kSeven, 'B'}, {Op::Close, kSeven, 0}},
     "6A",
     "Aa",
     1,
     'A',
     "B",
     2,
     1},
    {"closing the lower of two keeps the upper modal",
     {{Op::Register, kSix, 'A'}, {Op::Register, kSeven, 'B'}, {Op::Close, kSix, 0}},
     "7B",
     "Bb",
     1,
     'B',
     "A",
     2,
     1},
    {"closing a free number changes nothing",
     {{Op::Register, kSix, 'A'}, {Op::Close, kTwo, 0}},
     "6A",
     "Aa",
     1,
     'A',
     "",
     1,
     0},
    {"a dialog dismisses itself",
     {{Op::Register, kTwo, 'A'}, {Op::Dismiss, kTwo, 'A'}},
     "",
     "",
     0,
     '-',
     "A",
     1,
     1},
    // Closing goes by the dialog, not only its number: the late dismiss of a replaced dialog
    // leaves the one the player is answering now.
    {"a stale dialog's dismiss leaves its replacement",
     {{Op::Register, kTwo, 'A'}, {Op::Register, kTwo, 'B'}, {Op::Dismiss, kTwo, 'A'}},
     "2B",
     "Bb",
     1,
     'B',
     "A",
     2,
     1},
    {"dismissing twice closes once",
     {{Op::Register, kTwo, 'A'}, {Op::Dismiss, kTwo, 'A'}, {Op::Dismiss, kTwo, 'A'}},
     "",
     "",
     0,
     '-',
     "A",
     1,
     1},
    {"a dialog that blocks nothing is not modal",
     {{Op::RegisterModeless, kThree, 'A'}},
     "3A",
     "Aa",
     0,
     '-',
     "",
     0,
     0},
};

TEST(DialogRegistryTest, RegisteringClosingAndDismissing) {
  for (const RegistryCase& c : kRegistryCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    SteppedClock clock;
    RegistryApp app(clock);
    // Plain pointers beside the application's ownership. They stay valid for closed dialogs too,
    // until the deferred deletes run at the end of the case.
    std::map<char, ProbeDialog*> probes;
    for (const Step& step : c.steps) {
      switch (step.op) {
        case Op::Register:
        case Op::RegisterModeless: {
          auto dialog =
              std::make_unique<ProbeDialog>(step.probe, step.id, step.op == Op::Register, log);
          // Noted before the move, which leaves `dialog` empty.
          probes[step.probe] = dialog.get();
          EXPECT_EQ(app.RegisterDialog(step.id, std::move(dialog)), probes[step.probe]);
          break;
        }
        case Op::Close: app.CloseDialog(step.id); break;
        // The dialog may already be closed or replaced at this point. It still exists because its
        // deletion is deferred, so the late call arrives with a valid pointer.
        case Op::Dismiss: app.DismissDialog(probes[step.probe]); break;
      }
    }

    std::string registered;
    int count = 0;
    // Goes through the numbers upward, which gives the ascending order the table expects.
    for (int number = 1; number <= 7; ++number) {
      auto* found = dynamic_cast<ProbeDialog*>(app.FindDialog(static_cast<DialogId>(number)));
      // A free number gives a null pointer, and the cast passes it on as null.
      if (!found) continue;
      registered += (registered.empty() ? "" : " ") + std::to_string(number) + found->name;
      ++count;
    }
    EXPECT_EQ(registered, c.registered);
    // The count also catches a dialog registered outside the numbers looked at above.
    EXPECT_EQ(app.DialogCount(), count);
    std::string attached;
    // This has to come before the deferred deletes, because it looks into every probe, closed ones
    // included. A capital stands for the dialog, the small letter for its button.
    for (Moss::Widget* child : app.WidgetManager()->Children()) {
      for (auto [name, probe] : probes) {
        if (child == probe) attached += name;
        if (child == &probe->button) attached += static_cast<char>(name - 'A' + 'a');
      }
    }
    EXPECT_EQ(attached, c.attached);
    EXPECT_EQ(app.WidgetManager()->ModalDepth(), c.modalDepth);
    Moss::Widget* top = app.WidgetManager()->ModalWidget();
    EXPECT_EQ(top, c.modalTop == '-' ? nullptr : probes[c.modalTop]);
    EXPECT_EQ(app.opened, c.opened);
    EXPECT_EQ(app.closed, c.closed);

    // Drops the detach lines written so far, so what follows comes from the delete pass alone and
    // the letter is always the eighth character.
    log.clear();
    app.RunDeferredDeletes();
    std::string deleted;
    for (const std::string& line : log) deleted += line.substr(7);
    EXPECT_EQ(deleted, c.deleted);
  }
}

TEST(DialogRegistryTest, ADialogWithoutASizeIsPlacedInTheMiddle) {
  SteppedClock clock;
  std::vector<std::string> log;  // outlives the application, whose dialogs write to it as they go
  RegistryApp app(clock);
  app.Window().SetSize(800, 600);
  Moss::Dialog* placed = app.ShowDialog(kTwo, true, "", "", "", Moss::Dialog::kYesNo);
  // Half of the window's 800 is the width of 400, and (800 - 400) / 2 = 200 centres it.
  EXPECT_EQ(placed->X(), 200);
  EXPECT_EQ(placed->Y(), 120);
  EXPECT_EQ(placed->Width(), 400);
  // The height follows from the width, as the dialog itself works it out.
  EXPECT_EQ(placed->Height(), placed->HeightForWidth(400));

  // The probe places itself when it is built, so registering must leave its position and width
  // alone.
  Moss::Dialog* sized =
      app.RegisterDialog(kSix, std::make_unique<ProbeDialog>('A', kSix, true, log));
  EXPECT_EQ(sized->X(), 100);
  EXPECT_EQ(sized->Width(), 300);
}

// The framework dialog's Yes and No reach the application's button side with the dialog's number
// plus 2000 and 3000; a press elsewhere on the dialog reports nothing.
TEST(DialogRegistryTest, FrameworkYesAndNoReachTheApplicationOffsetByTheirNumber) {
  struct Case {
    const char* name;
    bool yes;  // which button is clicked
    // Number 7 gives 2000 + 7 for Yes and 3000 + 7 for No.
    int report;
  } cases[] = {{"yes", true, 2007}, {"no", false, 3007}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SteppedClock clock;
    RegistryApp app(clock);
    Moss::Dialog* dialog = app.ShowDialog(kSeven, true, "", "", "", Moss::Dialog::kYesNo);
    // Attached after the dialog: Yes, then No.
    const std::vector<Moss::Widget*>& children = app.WidgetManager()->Children();
    // The indices used below depend on exactly these three children in this order, so the test
    // stops here if that changes.
    ASSERT_EQ(children.size(), 3u);
    ASSERT_EQ(children[0], dialog);
    Moss::Widget* button = children[c.yes ? 1 : 2];
    const int x = button->X() + button->Width() / 2, y = button->Y() + button->Height() / 2;
    // Moves onto the middle of the button first, as a real pointer would, then presses and
    // releases there.
    app.WidgetManager()->DispatchMouseMove(x, y);
    app.WidgetManager()->DispatchMouseDown(x, y, 1);
    app.WidgetManager()->DispatchMouseUp(x, y, 1);
    // Five pixels inside the dialog's corner there is no button. A report from this click would
    // make the lists below longer than one entry.
    app.WidgetManager()->DispatchMouseDown(dialog->X() + 5, dialog->Y() + 5, 1);
    app.WidgetManager()->DispatchMouseUp(dialog->X() + 5, dialog->Y() + 5, 1);
    EXPECT_EQ(app.downs, std::vector<int>{c.report});
    EXPECT_EQ(app.clicks, std::vector<int>{c.report});
  }
  SteppedClock clock;
  RegistryApp app(clock);
  // These calls skip the mouse and hand over button numbers directly: 0 and 1 are the dialog's own
  // business and must not turn into application reports.
  app.OnDialogButtonDown(7, 0);  // the game's own buttons are numbered from 0
  app.OnDialogButtonClicked(7, 1);
  EXPECT_TRUE(app.downs.empty());
  EXPECT_TRUE(app.clicks.empty());
}

TEST(DialogRegistryTest, DialogsStillOpenGoWithTheApplicationByAscendingNumber) {
  std::vector<std::string> log;
  {
    // The inner scope ends the application with its dialogs still open, while the log outside
    // survives to be read.
    SteppedClock clock;
    RegistryApp app(clock);
    // Registered out of order, so the sequence below cannot simply be the order of registration,
    // which would be C, A, B, nor its reverse.
    for (auto [name, id] :
         {std::pair{'C', kSeven}, {'A', DialogId::Credits}, {'B', DialogId::Player}}) {
      app.RegisterDialog(id, std::make_unique<ProbeDialog>(name, id, true, log));
    }
  }
  // Each dialog is detached and deleted before the next one is touched; nothing waits for a
  // deferred pass any more.
  EXPECT_EQ(log, (std::vector<std::string>{"detach A", "delete A", "detach B", "delete B",
                                           "detach C", "delete C"}));
}

// ---- System boxes ----

class BoxApp : public CountingApp {
 public:
  explicit BoxApp(SteppedClock& clock) : CountingApp(clock) {
    SetScrErrorPath(ScratchDir() / "ScrError.txt");
  }
  // Notes whether input is held back at the moment the box is up, which can no longer be seen once
  // the call has returned. The base class then records the box as usual.
  int AskMessageBox(const std::string& text, const std::string& caption, int type) override {
    deferDisabledInBox.push_back(Messages().InputHeldBack());
    return CountingApp::AskMessageBox(text, caption, type);
  }
  std::vector<bool> deferDisabledInBox;
};

// A file that cannot be opened gives an empty list, so a test sees a wrong line count instead of
// an error here.
std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DialogRegistryTest, InScreensaverModeBoxesGoToTheErrorFile) {
  SteppedClock clock;
  BoxApp app(clock);
  {
    std::ofstream old(app.ScrErrorPath());
    // This line must be gone afterwards: the first report of a run starts the file anew, and the
    // second is added to it.
    old << "from an earlier run\n";
  }
  app.Lifecycle().SetScreensaverMode(true);
  // Nobody can answer in this mode, so even a yes-or-no question comes back at once, with OK.
  EXPECT_EQ(app.ShowMessageBox("Is it you?", "Question", Moss::MB_YESNO), Moss::IDOK);
  app.ShowFatalError("Could not load fonts!");
  EXPECT_TRUE(app.messages.empty());
  const std::vector<std::string> lines = Lines(app.ScrErrorPath());
  ASSERT_EQ(lines.size(), 2u);
  // "text hh:mm:ss milliseconds"
  EXPECT_EQ(lines[0].rfind("Is it you? ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("Could not load fonts! ", 0), 0u) << lines[1];
  // What is left is the time, a space and the milliseconds. "hh:mm:ss " takes nine characters with
  // colons at 2 and 5, so the milliseconds begin at 9, and a length of ten means at least one
  // digit.
  const std::string tail = lines[1].substr(std::string("Could not load fonts! ").size());
  ASSERT_GE(tail.size(), 10u);
  EXPECT_EQ(tail[2], ':');
  EXPECT_EQ(tail[5], ':');
  // The stepped clock has not moved since the report was written, so the number must match
  // exactly.
  EXPECT_EQ(tail.substr(9), std::to_string(clock.Now()));
}

TEST(DialogRegistryTest, AFatalErrorDuringShutDownShowsNoBox) {
  SteppedClock clock;
  BoxApp app(clock);
  app.ShowFatalError("first");
  // The first error shows that boxes work in this application, so the missing second one is due to
  // the shutdown alone.
  app.BeginShutdown();
  app.ShowFatalError("second");
  EXPECT_EQ(app.messages, std::vector<std::string>{"FATAL ERROR: first"});
}

// Full screen holds the window's input back from the game while a box is up, windowed does not;
// afterwards nothing counts as held and the time in the box is not caught up.
TEST(DialogRegistryTest, ABoxHoldsTheGamesInputBackOnlyInFullScreen) {
  for (const bool windowed : {false, true}) {
    SCOPED_TRACE(windowed ? "windowed" : "full screen");
    SteppedClock clock;
    BoxApp app(clock);
    OpenInMode(app, windowed);
    // Control goes down and is never released in this test. Only the box can be the reason that it
    // no longer counts as held afterwards.
    app.OnWindowMessage({.Kind = Moss::AppMessageKind::KeyDown, .Key = Moss::VK_CONTROL});
    ASSERT_TRUE(app.Messages().CtrlDown());
    // The clock is started anew so that the 150 ms of sleep are exactly the time owed. With
    // something owed beforehand, the 0 at the end proves that the box cleared it.
    app.Frame().ResetFrameClock();
    clock.Sleep(150);
    app.Frame().AccrueOwedTime();
    ASSERT_EQ(app.Frame().OwedTime(), 150);
    app.ShowMessageBox("text", "caption", Moss::MB_OK);
    // A single entry also shows that one call asks exactly once.
    EXPECT_EQ(app.deferDisabledInBox, std::vector<bool>{!windowed});
    EXPECT_FALSE(app.Messages().InputHeldBack());
    EXPECT_FALSE(app.Messages().CtrlDown());
    EXPECT_EQ(app.Frame().OwedTime(), 0);
  }
}

}  // namespace
}  // namespace MossTest

// The questions and warnings through the registry: answered by a click with the press sound first,
// closed without leaving anything behind, a warning over a modal dialog, the same number opened
// twice, and the name dialogs' shared field and keys.
#include <functional>

#include "framework/ButtonWidget.h"
#include "framework/EditWidget.h"
#include "frontend/dialogs/Confirmations.h"
#include "frontend/dialogs/NameDialog.h"
#include "tests/frontend/DialogFixture.h"

namespace MossTest {
namespace {

using Moss::DialogId;
using Strings = std::vector<std::string>;
constexpr int kEscape = 27;

struct QuestionCase {
  const char* name;
  std::function<Moss::Dialog*(Moss::GameApp&)> open;
  Moss::ScreenKind screen;
  bool yes;
  Strings answer;  // what the press and the click do, in order
};

const QuestionCase kQuestions[] = {
    // The new-game question's buttons sound from the far left: pan 2 x 0 - 672.
    {"new game, yes",
     &Moss::OpenDialogOf<Moss::NewGameDialog>,
     Moss::ScreenKind::ContinueGameMap,
     true,
     {"sound button pan -672", "focus Screen", "new game yes Screen"}},
    {"new game, no",
     &Moss::OpenDialogOf<Moss::NewGameDialog>,
     Moss::ScreenKind::ContinueGameMap,
     false,
     {"sound button pan -672", "focus Screen", "new game no Screen"}},
    {"clear hiscore, yes",
     &Moss::OpenDialogOf<Moss::ClearHiscoreDialog>,
     Moss::ScreenKind::Hiscore,
     true,
     {"sound button pan 0", "focus Screen", "undim Screen", "cleared yes Screen"}},
    {"clear hiscore, no",
     &Moss::OpenDialogOf<Moss::ClearHiscoreDialog>,
     Moss::ScreenKind::Hiscore,
     false,
     {"sound button pan 0", "focus Screen", "undim Screen", "cleared no Screen"}},
};

TEST_F(DialogTest, AQuestionIsAnsweredByAClickAndLeavesNothingBehind) {
  for (const QuestionCase& c : kQuestions) {
    SCOPED_TRACE(c.name);
    Moss::Widget* screen = ShowScreen(c.screen, "Screen");
    Moss::Dialog* question = c.open(game);
    // The questions have no keys of their own: Escape leaves the question waiting.
    Type(kEscape);
    EXPECT_EQ(game.FindDialog(DialogId::NewGame), question);
    EXPECT_TRUE(game.log.empty());

    Moss::Widget* button = After(question, c.yes ? 1 : 2);
    ASSERT_NE(button, nullptr);
    game.log.clear();
    Click(*button);
    EXPECT_EQ(game.log, c.answer);
    EXPECT_EQ(game.DialogCount(), 0);
    EXPECT_EQ(Widgets().Children(), std::vector<Moss::Widget*>{screen})
        << "its buttons went with it";
    EXPECT_EQ(Widgets().ModalWidget(), nullptr);
    EXPECT_EQ(Widgets().FocusWidget(), screen);
    game.RunDeferredDeletes();
    EXPECT_EQ(game.Deletes().Waiting(), 0u);
  }
}

// The options dialog as far as a warning over it cares: modal, focused, closed by Escape.
class OptionsStandIn : public Moss::GameDialog {
 public:
  explicit OptionsStandIn(Moss::GameApp& app)
      : GameDialog(app, Moss::DialogAssetsOf(app).Look.Dialog, DialogId::Options) {}
  void OnKeyTyped(int character) override {
    if (character == kEscape) Close();
  }
};

TEST_F(DialogTest, AWarningOverTheOptionsKeepsItsEscapeAwayAndOnlyClosesItself) {
  const std::function<Moss::Dialog*(Moss::GameApp&)> warnings[] = {
      &Moss::OpenDialogOf<Moss::NotRecommended3DDialog>,
      &Moss::OpenDialogOf<Moss::NotPossibleWindowDialog>};
  for (const auto& openWarning : warnings) {
    ShowScreen(Moss::ScreenKind::MainMenu, "Screen");
    Moss::Dialog* options = Moss::OpenDialog(game, std::make_unique<OptionsStandIn>(game),
                                             {{223, 104, 354, 426}, 5, true});
    Moss::Dialog* warning = openWarning(game);
    EXPECT_EQ(Widgets().FocusWidget(), options) << "the warning leaves the focus with the options";
    EXPECT_EQ(Widgets().ModalWidget(), warning);
    EXPECT_EQ(Widgets().ModalDepth(), 2);

    Type(kEscape);
    EXPECT_EQ(game.FindDialog(DialogId::Options), options)
        << "Escape reached the dialog underneath";
    EXPECT_EQ(game.FindDialog(DialogId::Warning), warning);

    Click(*After(warning, 1));
    EXPECT_EQ(game.log, Strings{"sound button pan 0"});
    EXPECT_EQ(game.FindDialog(DialogId::Warning), nullptr);
    EXPECT_EQ(game.FindDialog(DialogId::Options), options) << "the options stay as they are";
    EXPECT_EQ(Widgets().ModalWidget(), options);
    EXPECT_EQ(Widgets().FocusWidget(), options);

    Type(kEscape);
    EXPECT_EQ(game.DialogCount(), 0) << "on top again, the options take their Escape";
    game.RunDeferredDeletes();
  }
}

// Opening a number in use closes the dialog there with its buttons; that dialog, now stale, can
// neither answer nor close the new one.
TEST_F(DialogTest, TheSameNumberOpenedTwiceClosesTheFirstCleanly) {
  Moss::Widget* screen = ShowScreen(Moss::ScreenKind::ContinueGameMap, "Screen");
  auto* first = dynamic_cast<Moss::NewGameDialog*>(Moss::OpenDialogOf<Moss::NewGameDialog>(game));
  ASSERT_NE(first, nullptr);
  Moss::Dialog* second = Moss::OpenDialogOf<Moss::NewGameDialog>(game);
  EXPECT_EQ(game.FindDialog(DialogId::NewGame), second);
  const std::vector<Moss::Widget*> expected = {screen, second, After(second, 1), After(second, 2)};
  EXPECT_EQ(Widgets().Children(), expected);
  EXPECT_EQ(Widgets().ModalDepth(), 1);

  first->OnButtonClicked(Moss::QuestionDialog::kYes);
  EXPECT_EQ(game.FindDialog(DialogId::NewGame), second);
  EXPECT_TRUE(game.log.empty()) << "a closed question hands on no answer";
  game.RunDeferredDeletes();
  EXPECT_EQ(Widgets().Children(), expected);
}

// A name dialog as the new-player and hiscore dialogs build theirs: the field is focused on the
// first update and Enter accepts at the next one.
class NameStandIn : public Moss::NameDialog {
 public:
  explicit NameStandIn(Moss::GameApp& app) : NameDialog(app, DialogId::NewPlayer, 116) {}
  void Tick() override {
    GiveFieldFocusOnce();
    if (TakeEnterTyped()) accepted = NameField().Text();
  }
  Moss::EditWidget& Field() { return NameField(); }
  std::string accepted;
};

TEST_F(DialogTest, ANameDialogFocusesItsFieldAndHearsEveryKey) {
  ShowScreen(Moss::ScreenKind::MainMenu, "Screen");
  auto owned = std::make_unique<NameStandIn>(game);
  NameStandIn* dialog = owned.get();
  Moss::OpenDialog(game, std::move(owned), {{223, 179, 351, 274}, 5, true});
  Moss::EditWidget& field = dialog->Field();
  // OK, Cancel, then the field, which stands over its picture 148 wide.
  EXPECT_EQ(After(dialog, 3), &field);
  EXPECT_EQ(After(dialog, 1)->Bounds(), Moss::Rect(263, 375, 120, 40));
  EXPECT_EQ(After(dialog, 2)->Bounds(), Moss::Rect(412, 375, 120, 40));
  EXPECT_EQ(field.Bounds(), Moss::Rect(273, 301, 148, 24));
  EXPECT_EQ(Widgets().FocusWidget(), dialog) << "the opener focuses the dialog";
  game.TickWidgets();
  EXPECT_EQ(Widgets().FocusWidget(), &field);

  for (char c : std::string("Ada")) Type(c);
  Type(13);
  EXPECT_EQ(game.log, Strings(4, "sound key pan 0")) << "every key, Enter too";
  EXPECT_EQ(dialog->accepted, "");
  game.TickWidgets();
  EXPECT_EQ(dialog->accepted, "Ada");
}

}  // namespace
}  // namespace MossTest

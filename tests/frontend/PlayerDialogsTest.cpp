// The player dialogs over the real menu: choosing a slot, selecting, deleting with the current
// player index left where it was, creating with Enter acted on in the next update, an empty name,
// and what the name field lets in.
#include <gtest/gtest.h>

#include <functional>

#include "framework/Checkbox.h"
#include "framework/EditWidget.h"
#include "framework/ImageFont.h"
#include "tests/frontend/MenuFixture.h"

namespace MossTest {
namespace {

using Moss::DialogId;
using Moss::MMPlayerDialog;
using Strings = std::vector<std::string>;
// The carriage return character code, sent through Type like any other typed character.
constexpr int kEnter = 13;

// Fixture with players in slots 0 to 2, so slot 3 is the first free one and the one the creating
// tests expect to be filled.
class PlayerDialogTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Name(0, "Ada");
    Name(1, "Bo");
    Name(2, "Cy");
  }
  // The player dialog over a fresh menu, with the current player given.
  MMPlayerDialog* Open(int current) {
    // The player is chosen before the dialog is opened, because the dialog takes its first
    // selection from the current player: Open(1) starts with slot 1 ticked, and an empty slot
    // starts with nothing ticked.
    game.Players().SelectPlayer(current);
    menu = ShowMenu();
    MMPlayerDialog* dialog = OpenPlayerDialog(*menu);
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  // Relies on the buttons following the dialog directly, in the order of their ids: id 0 is one
  // place after it, id 1 two places. A widget put between them would shift every lookup.
  Moss::Widget& ButtonOf(MMPlayerDialog& dialog, int id) { return *After(&dialog, 1 + id); }
  void ClickBox(MMPlayerDialog& dialog, int slot) { Click(dialog.SlotBox(slot)); }
  // Gathers the ticked slots in ascending order instead of stopping at the first, so comparing
  // with a list of one slot also catches a second box left ticked.
  std::vector<int> Ticked(const MMPlayerDialog& dialog) {
    std::vector<int> ticked;
    for (int slot = 0; slot < 8; ++slot) {
      if (dialog.SlotBox(slot).IsTicked()) ticked.push_back(slot);
    }
    return ticked;
  }
  // The name dialog opened with Create, its field focused by its first update.
  Moss::Dialog* OpenCreate(MMPlayerDialog& dialog) {
    Click(ButtonOf(dialog, MMPlayerDialog::kCreate));
    Moss::Dialog* create = game.FindDialog(DialogId::NewPlayer);
    EXPECT_NE(create, nullptr);
    Widgets().TickAll();
    // What opening the dialog logged is dropped, so that a test can compare the whole log with the
    // sounds of its own typing.
    game.log.clear();
    return create;
  }
  // The cast is unchecked: the field must stay the third widget after the name dialog, behind the
  // OK button at place 1.
  Moss::EditWidget& FieldOf(Moss::Dialog* nameDialog) {
    return *static_cast<Moss::EditWidget*>(After(nameDialog, 3));
  }
  void TypeText(const std::string& text) {
    // The cast keeps Latin-1 bytes positive where char is signed: \xf6 is passed as 246, not as
    // -10.
    for (char c : text) Type(static_cast<unsigned char>(c));
  }

  // Null until a test sets it through Open or ShowMenu. It is kept here so that the menu can still
  // be looked at after the dialog has closed.
  Moss::MainMenu* menu = nullptr;
};

// Each box starts seven pixels above the bottom of the one before, measured from the real height:
// a height of 40 would put slot 1 at 142 + 40 - 7 = 175.
TEST_F(PlayerDialogTest, TheBoxesOverlapBySevenDownTheLeft) {
  MMPlayerDialog& dialog = *Open(0);
  EXPECT_EQ(dialog.SlotBox(0).X(), 240);
  EXPECT_EQ(dialog.SlotBox(0).Y(), 142);
  for (int slot = 1; slot < 8; ++slot) {
    const Moss::Checkbox& above = dialog.SlotBox(slot - 1);
    EXPECT_EQ(dialog.SlotBox(slot).X(), 240);
    EXPECT_EQ(dialog.SlotBox(slot).Y(), above.Y() + above.Height() - 7) << slot;
  }
}

// One click and the state it must leave. The log is emptied before each click, so an empty sounds
// list demands silence.
struct BoxClick {
  int slot;
  int selected;  // afterwards
  Strings sounds;
};

TEST_F(PlayerDialogTest, OnlyANamedSlotCanBeChosenAndOnlyANewChoiceSounds) {
  MMPlayerDialog& dialog = *Open(1);
  EXPECT_EQ(dialog.SelectedSlot(), 1);
  EXPECT_EQ(Ticked(dialog), std::vector<int>{1});
  // The clicks run in order on one dialog, each starting from the selection the last one left: the
  // click on empty slot 5 must leave slot 2 chosen, and slot 0 is then a new choice.
  const BoxClick clicks[] = {
      {2, 2, {"sound radioon pan 0"}},
      {2, 2, {}},  // the selected box stays ticked, silently
      {5, 2, {}},  // an empty slot is unticked again
      {0, 0, {"sound radioon pan 0"}},
  };
  for (const BoxClick& c : clicks) {
    SCOPED_TRACE(c.slot);
    game.log.clear();
    ClickBox(dialog, c.slot);
    EXPECT_EQ(game.log, c.sounds);
    EXPECT_EQ(dialog.SelectedSlot(), c.selected);
    EXPECT_EQ(Ticked(dialog), std::vector<int>{c.selected});
  }
  EXPECT_EQ(game.Players().CurrentPlayer(), 1) << "only Select changes the player";

  // Select is what carries the chosen slot over to the roster: the current player goes from 1 to
  // 0, the dialog goes, and the menu is released and forgets it.
  Click(ButtonOf(dialog, MMPlayerDialog::kSelect));
  EXPECT_EQ(game.Players().CurrentPlayer(), 0);
  EXPECT_EQ(game.FindDialog(DialogId::Player), nullptr);
  EXPECT_FALSE(menu->IsFrozen());
  EXPECT_EQ(menu->PlayerDialog(), nullptr);
}

TEST_F(PlayerDialogTest, SelectWithNothingChosenOnlyCloses) {
  game.Players().SelectPlayer(5);  // an empty slot: nothing is chosen
  menu = ShowMenu();
  MMPlayerDialog& dialog = *OpenPlayerDialog(*menu);
  EXPECT_EQ(dialog.SelectedSlot(), MMPlayerDialog::kNoSlot);
  EXPECT_TRUE(Ticked(dialog).empty());
  Click(ButtonOf(dialog, MMPlayerDialog::kDelete));
  EXPECT_EQ(game.FindDialog(DialogId::DeletePlayer), nullptr) << "nothing to delete";
  // With no slot chosen the current index must stay 5; kNoSlot must not reach the roster as a
  // player.
  Click(ButtonOf(dialog, MMPlayerDialog::kSelect));
  EXPECT_EQ(game.Players().CurrentPlayer(), 5);
  EXPECT_EQ(game.FindDialog(DialogId::Player), nullptr);
}

struct DeleteCase {
  const char* name;
  Strings before;  // slots 0..3
  int current;
  int deleted;
  Strings after;
  int currentAfter;   // the current player's index follows its player; a deleted one gives 0
  int selectedAfter;  // 0, or none when the current player's slot is now empty
};
// In "an earlier player" Ada is deleted from slot 0 while Cy in slot 2 is current. Bo and Cy move
// up one, so the current index becomes 1, yet the dialog selects slot 0: the selection does not
// follow the current player.
const DeleteCase kDeletes[] = {
    {"a later player", {"Ada", "Bo", "Cy", ""}, 0, 1, {"Ada", "Cy", "", ""}, 0, 0},
    {"an earlier player", {"Ada", "Bo", "Cy", ""}, 2, 0, {"Bo", "Cy", "", ""}, 1, 0},
    {"the current player", {"Ada", "Bo", "Cy", ""}, 1, 1, {"Ada", "Cy", "", ""}, 0, 0},
    {"the only player", {"Ada", "", "", ""}, 0, 0, {"", "", "", ""}, 0, MMPlayerDialog::kNoSlot},
};

TEST_F(PlayerDialogTest, DeletingMovesTheLaterPlayersUpAndTheCurrentIndexFollows) {
  for (const DeleteCase& c : kDeletes) {
    SCOPED_TRACE(c.name);
    // All four names are written again for each case, since the deletion before has moved them.
    for (int slot = 0; slot < 4; ++slot) Name(slot, c.before[static_cast<size_t>(slot)].c_str());
    MMPlayerDialog& dialog = *Open(c.current);
    // The dialog opens with the current player selected, so a click is needed only when another
    // one is to be deleted, as in the first two cases.
    if (dialog.SelectedSlot() != c.deleted) ClickBox(dialog, c.deleted);
    Click(ButtonOf(dialog, MMPlayerDialog::kDelete));
    Moss::Dialog* question = game.FindDialog(DialogId::DeletePlayer);
    ASSERT_NE(question, nullptr);
    // Priority 4 and the veil belong to whichever dialog is in front: the question takes both
    // here, and the player dialog must have them back, with the focus, once it is answered.
    EXPECT_EQ(question->DrawPriority(), 4);
    EXPECT_FALSE(dialog.VeilOn()) << "the question draws the veil now";

    Click(*After(question, 1));  // Yes
    EXPECT_EQ((Strings{NameOf(0), NameOf(1), NameOf(2), NameOf(3)}), c.after);
    EXPECT_EQ(game.Players().CurrentPlayer(), c.currentAfter);
    EXPECT_EQ(dialog.SelectedSlot(), c.selectedAfter);
    EXPECT_TRUE(dialog.VeilOn());
    EXPECT_EQ(dialog.DrawPriority(), 4);
    EXPECT_EQ(Widgets().FocusWidget(), &dialog);
    // Comes last in the case because the checks above still use the dialog; what was queued for
    // deletion is then gone before the next case opens its own.
    game.RunDeferredDeletes();
  }
}

TEST_F(PlayerDialogTest, NoToTheDeleteQuestionKeepsThePlayerAndBringsTheVeilBack) {
  MMPlayerDialog& dialog = *Open(1);
  Click(ButtonOf(dialog, MMPlayerDialog::kDelete));
  Click(*After(game.FindDialog(DialogId::DeletePlayer), 2));  // No
  EXPECT_EQ(NameOf(1), "Bo");
  EXPECT_EQ(dialog.SelectedSlot(), 1);
  EXPECT_TRUE(dialog.VeilOn());
  EXPECT_EQ(Widgets().FocusWidget(), &dialog);
}

struct CreateCase {
  const char* name;
  std::string typed;
  bool byEnter;
  int slot;  // made and selected, or none
};
// Slot 3 is expected because the fixture names 0 to 2. The empty names expect no selection at all,
// although the dialog was opened with slot 0 selected.
const CreateCase kCreates[] = {
    {"a name and Enter", "Wren", true, 3},
    {"a name and OK", "Wren", false, 3},
    {"a Latin-1 name, as the window hands it over", "J\xf6rg Fran\xe7ois", true, 3},
    {"an empty name and Enter", "", true, MMPlayerDialog::kNoSlot},
    {"an empty name and OK", "", false, MMPlayerDialog::kNoSlot},
};

TEST_F(PlayerDialogTest, CreateMakesANamedPlayerAndAnEmptyNameActsAsCancel) {
  for (const CreateCase& c : kCreates) {
    SCOPED_TRACE(c.name);
    // Frees the slot that the previous case may have filled.
    Name(3, "");
    MMPlayerDialog& dialog = *Open(0);
    Moss::Dialog* create = OpenCreate(dialog);
    EXPECT_EQ(create->DrawPriority(), 4);
    EXPECT_FALSE(dialog.VeilOn());
    TypeText(c.typed);
    if (c.byEnter) {
      Type(kEnter);
      // Enter was typed inside the field's own handler: the dialog waits for its next update.
      EXPECT_EQ(game.FindDialog(DialogId::NewPlayer), create);
      // Enter alone must not have stored the name yet; the tick that follows does it.
      EXPECT_EQ(NameOf(3), "");
      Widgets().TickAll();
    } else {
      // The OK button acts within the click itself, so this way needs no tick.
      Click(*After(create, 1));
    }
    EXPECT_EQ(game.FindDialog(DialogId::NewPlayer), nullptr);
    EXPECT_EQ(NameOf(3), c.slot == 3 ? c.typed : "");
    EXPECT_EQ(dialog.SelectedSlot(), c.slot);
    EXPECT_EQ(Ticked(dialog), c.slot == 3 ? std::vector<int>{3} : std::vector<int>{});
    EXPECT_TRUE(dialog.VeilOn());
    EXPECT_EQ(Widgets().FocusWidget(), &dialog);
    EXPECT_EQ(game.Players().CurrentPlayer(), 0) << "creating does not select";
    game.RunDeferredDeletes();
  }
}

// With all eight slots taken, OK must neither overwrite a name nor leave a slot selected.
TEST_F(PlayerDialogTest, CreateWithEverySlotNamedMakesNobody) {
  for (int slot = 0; slot < 8; ++slot) Name(slot, ("P" + std::to_string(slot)).c_str());
  MMPlayerDialog& dialog = *Open(0);
  Moss::Dialog* create = OpenCreate(dialog);
  TypeText("Wren");
  Click(*After(create, 1));
  EXPECT_EQ(dialog.SelectedSlot(), MMPlayerDialog::kNoSlot);
  for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(NameOf(slot), "P" + std::to_string(slot));
}

TEST_F(PlayerDialogTest, EveryCharacterTypedSoundsAndTheFieldKeepsToItsPixels) {
  MMPlayerDialog& dialog = *Open(0);
  Moss::Dialog* create = OpenCreate(dialog);
  Moss::EditWidget& field = FieldOf(create);
  TypeText("W\x01\tW");
  // Four bytes were typed and four sounds are expected, though only the two W's enter the field.
  EXPECT_EQ(game.log, Strings(4, "sound key pan 0")) << "refused characters sound too";
  EXPECT_EQ(field.Text(), "WW") << "control characters are refused";
  TypeText(std::string(40, 'W'));
  // 2 + 40 characters were offered, so a length below 42 proves that some were refused for lack of
  // room. The text is held to 116 pixels, narrower than the 148 of the field itself.
  EXPECT_LT(field.Text().size(), 42u);
  EXPECT_LE(game.Assets().Fonts.ButtonFont->MeasureText(field.Text()), 116);
  EXPECT_EQ(field.Width(), 148);
}

// The field is given a font of three glyphs ("A", "B", "?"), shrunk so that more than a stored
// name fits into its pixels.
TEST_F(PlayerDialogTest, TheFieldRefusesGlyphlessBytesAndStopsAtSixtyThreeCharacters) {
  Moss::ImageFont tiny((SourceDir() / "tests" / "data" / "fonts" / "Tiny.txt").string());
  ASSERT_TRUE(tiny.IsLoaded());
  // At this size the pixel limit is not reached first, which leaves the limit on the number of
  // characters to be seen.
  tiny.SetZoom(0.05f);
  // Puts the real button font back even when an assertion leaves the test early. Being declared
  // after tiny, it is destroyed before it, so the shared slot never points to a destroyed font.
  struct Lent {
    Moss::ImageFont*& slot;
    Moss::ImageFont* own;
    ~Lent() { slot = own; }
  } lent{game.Assets().Fonts.ButtonFont, game.Assets().Fonts.ButtonFont};
  lent.slot = &tiny;
  MMPlayerDialog& dialog = *Open(0);
  Moss::Dialog* create = OpenCreate(dialog);
  Moss::EditWidget& field = FieldOf(create);
  TypeText("ACB\xe9");
  // C and \xe9 have no glyph in this font and are dropped, not replaced by the "?" glyph.
  EXPECT_EQ(field.Text(), "AB");
  TypeText(std::string(80, 'A'));
  // 2 + 80 characters were offered and 63 are kept; the stored name below must have the same
  // length, so nothing is cut on the way to the roster.
  EXPECT_EQ(field.Text().size(), 63u);
  Type(kEnter);
  Widgets().TickAll();
  EXPECT_EQ(NameOf(3).size(), 63u);
}

}  // namespace
}  // namespace MossTest

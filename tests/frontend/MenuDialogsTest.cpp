// The main menu's Help and Credits: each freezes the menu under its dialog, and Close gives the
// menu back, moving again and with the focus.
#include "framework/ButtonWidget.h"
#include "tests/frontend/MenuFixture.h"

namespace MossTest {
namespace {

using Moss::DialogId;
using Moss::MenuButton;

TEST_F(MenuTest, HelpAndCreditsOpenOverTheFrozenMenuAndGiveItBack) {
  struct Case {
    MenuButton button;
    DialogId id;
    Moss::Rect place;
  } cases[] = {{MenuButton::Help, DialogId::Help, {134, 30, 532, 540}},
               {MenuButton::Credits, DialogId::Credits, {223, 104, 354, 426}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    Moss::MainMenu* menu = ShowMenu();
    Click(*menu->Button(c.button));
    Moss::Dialog* dialog = game.FindDialog(c.id);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Bounds(), c.place);
    EXPECT_EQ(dialog->DrawPriority(), 5);
    EXPECT_TRUE(menu->IsFrozen());
    Draw();

    // Close is the last button either dialog adds.
    Moss::Widget* close = nullptr;
    for (Moss::Widget* w = After(dialog, 1); w; w = After(w, 1)) close = w;
    ASSERT_NE(dynamic_cast<Moss::ButtonWidget*>(close), nullptr);
    EXPECT_EQ(dynamic_cast<Moss::ButtonWidget*>(close)->Label(), "Close");
    Click(*close);
    EXPECT_EQ(game.DialogCount(), 0);
    EXPECT_FALSE(menu->IsFrozen());
    EXPECT_EQ(Widgets().FocusWidget(), menu);
    game.RunDeferredDeletes();
  }
}

}  // namespace
}  // namespace MossTest

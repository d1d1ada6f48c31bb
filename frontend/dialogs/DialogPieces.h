#pragma once
// The pieces of the game's dialog look that dialogs and screens share: the text buttons, where
// buttons stand on a dialog, the dim veil, the press sound, the title and body-line texts, and
// opening a dialog. GameDialog builds on them; the menu, map and hiscore screens use the buttons,
// the veil and the press sound directly.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "app/frame/DialogId.h"
#include "framework/Rect.h"

namespace Moss {

class ButtonListener;
class ButtonWidget;
class Checkbox;
class CheckboxListener;
class Dialog;
class Font;
class GameApp;
class Graphics;
class Image;
class Widget;
struct DialogLook;

// The look's pictures and the two fonts dialogs write with, as the dialogs reach them.
struct DialogAssets {
  const DialogLook& Look;
  const Font* TitleFont;  // DialogHeadFont
  const Font* TextFont;   // ButtonFont: button labels, body lines, name fields
};
DialogAssets DialogAssetsOf(GameApp& app);

// The three button pictures: "data/small_button" (every dialog button unless told otherwise),
// "data/button" (the in-game menu's lower three, the map and hiscore screens), "data/big_button"
// (the in-game menu's first two). Each has its pressed picture.
enum class ButtonPictures { Small, Plain, Big };

// A text button in the standard look: the picture's size, the label in ButtonFont centred and
// moved by (-7, -8), light brown, yellow under the pointer, greyed while held. The caller places it
// and attaches it (GameDialog does both for its controls).
std::unique_ptr<ButtonWidget> MakeTextButton(GameApp& app, int id, std::string label,
                                             ButtonListener& listener,
                                             ButtonPictures pictures = ButtonPictures::Small);

// A check box in the look: "data/checkbox" holds both cels side by side, unticked on the left,
// ticked on the right; the box is one cel in size. The caller places and attaches it.
std::unique_ptr<Checkbox> MakeCheckbox(GameApp& app, int id, CheckboxListener& listener);

// Where a button stands on a dialog, in screen coordinates from the dialog's rectangle and its
// content insets; raised puts it 16 pixels higher (credits, help, in-game help).
enum class ButtonSpot { BottomLeft, BottomRight, BottomCentre };
void PlaceButton(Widget& button, const Dialog& dialog, ButtonSpot spot, bool raised = false);

// The dim veil over the whole 800 x 600 screen, drawn from a widget standing at (x, y); the clip
// is opened to the whole screen for it and the pen is left opaque white.
void DrawVeil(Graphics& g, int x, int y);

// The press sound of every dialog and menu button: the button sound, centred unless an x is given.
void PlayButtonClick(GameApp& app, int x = -1);

// A dialog that both the main menu and the in-game menu open has closed: the one it came from
// goes on (the main menu unfrozen, or the board one pause level less).
void ResumeAfterDialog(GameApp& app, bool fromMainMenu);

// A dialog's title and its centred body lines, drawn by GameDialog::DrawText.
enum class TitleForm {
  Centred,  // centred on x = w/2 - 8
  InBand,   // centred within the 336 pixels from x 2
};
struct BodyLine {
  std::string_view Text;
  int Baseline;
};
struct DialogText {
  std::string_view Title;
  TitleForm Form;
  std::span<const BodyLine> Lines;
};

// Where and how a dialog opens: its rectangle, its draw priority and whether it takes the focus.
inline constexpr int kOverScreenPriority = 5;  // over the menu, map and hiscore screens' overlays
inline constexpr int kOverDialogPriority = 4;  // over another dialog
inline constexpr int kOverBoardPriority = 1;   // over the board or the in-game menu
struct DialogOpening {
  Rect Place;
  int Priority;
  bool Focus;
};

// Opens a dialog: placed, given its priority, registered under its own number (closing any
// dialog there) and focused unless it leaves the focus where it is. Returns the open dialog.
Dialog* OpenDialog(GameApp& app, std::unique_ptr<Dialog> dialog, const DialogOpening& opening);
// The same for a dialog made from the application alone that keeps its opening as kOpening.
template <class SomeDialog>
Dialog* OpenDialogOf(GameApp& app) {
  return OpenDialog(app, std::make_unique<SomeDialog>(app), SomeDialog::kOpening);
}

}  // namespace Moss

#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/Dialog.h"
#include "frontend/dialogs/DialogPieces.h"

namespace Moss {

class GameApp;

// The base of the game's dialogs. It does the set-up every dialog shares: the framework dialog
// with the dialog's frame, "data/button" as its (unused) button picture, its number, modal, no
// texts of its own and no framework buttons; the content insets; its own copy of DialogHeadFont for
// the title and ButtonFont for the rest; a white title.
//
// A dialog built on it:
//  - makes its controls in its constructor with AddTextButton / AddControl: the dialog owns them,
//    they are its listener's, and they are attached after it (so above it) in the order added and
//    detached with it, so a closed dialog leaves nothing behind on the screen;
//  - positions them in its Place override (call GameDialog::Place first) with PlaceButton, in
//    screen coordinates: dragging the dialog re-runs Place, so they follow;
//  - draws in Render: DrawVeil where it has one, Dialog::Render (the frame), then DrawText or its
//    own pictures, relative to itself; with SetText and no Render of its own it draws the frame
//    and that text;
//  - hands on its answer after Close() succeeded; a press of any of its buttons plays the press
//    sound unless it overrides OnButtonDown;
//  - takes keys in OnKeyTyped, which hears only the dialog on top: while a dialog opened over it
//    (a warning, which leaves the focus below) is up, its Escape reaches nobody.
class GameDialog : public Dialog {
 public:
  struct Insets {
    int Left, Top, Right, Bottom;
  };
  // The insets of the 351 x 274 dialogs and of most others.
  static constexpr Insets kSmallInsets{40, 14, 42, 38};

  GameDialog(GameApp& app, const Image* frame, DialogId id, Insets insets = kSmallInsets);
  ~GameDialog() override;

  void OnAttached(WidgetManager* manager) override;
  void OnDetached(WidgetManager* manager) override;
  void Render(Graphics& g) override;
  void OnButtonDown(int id) override;
  void OnKeyChar(int character) final;

  DialogId Number() const { return static_cast<DialogId>(Id()); }
  // Registered under its number now (from its opening until it is closed or replaced).
  bool IsOpen() const;
  // The modal widget in force: nothing has been opened over it.
  bool IsOnTop() const;

 protected:
  GameApp& App() const { return mApp; }
  const DialogAssets& Assets() const { return mAssets; }

  template <class Control>
  Control& AddControl(std::unique_ptr<Control> control) {
    Control& added = *control;
    mControls.push_back(std::move(control));
    return added;
  }
  ButtonWidget& AddTextButton(int id, std::string label,
                              ButtonPictures pictures = ButtonPictures::Small);
  void PlaceButton(Widget& button, ButtonSpot spot, bool raised = false) const {
    ::Moss::PlaceButton(button, *this, spot, raised);
  }

  // The text Render draws when the dialog has no Render of its own.
  void SetText(const DialogText& text) { mText = text; }
  void DrawText(Graphics& g, const DialogText& text) const;
  void DrawTitle(Graphics& g, std::string_view title, TitleForm form) const;
  void DrawBodyLines(Graphics& g, std::span<const BodyLine> lines) const;
  // One text in the body lines' font and colour, left-aligned from x at the baseline.
  void DrawBodyText(Graphics& g, std::string_view text, int x, int baseline) const;
  void DrawVeil(Graphics& g) const { ::Moss::DrawVeil(g, X(), Y()); }

  // Takes the dialog off the screen; it is deleted once the current event is done. False when it
  // was no longer open: then its answer must not be handed on again.
  bool Close();
  // A typed character while this dialog is on top.
  virtual void OnKeyTyped(int /*character*/) {}

 private:
  GameApp& mApp;
  DialogAssets mAssets;
  DialogText mText{};
  std::vector<std::unique_ptr<Widget>> mControls;
};

}  // namespace Moss

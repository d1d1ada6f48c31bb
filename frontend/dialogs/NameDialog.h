#pragma once
#include "framework/EditWidget.h"
#include "frontend/dialogs/GameDialog.h"

namespace Moss {

// A dialog that asks for a name in the small frame: OK (id 0) bottom-left, Cancel (id 1)
// bottom-right and the name field (id 1) over the "data/textfield" picture. The field takes the
// focus when the dialog is attached; since the opener then focuses the dialog, the dialog's Tick
// hands it back once with GiveFieldFocusOnce. Every typed character plays the key sound, and a
// carriage return is noted for the next update (TakeEnterTyped), where the dialog accepts the name
// as OK does. The field takes at most the 63 characters a stored name keeps, and refuses control
// characters and characters ButtonFont has no glyph for, so "saved.bin" never holds a name that
// cannot be shown. A name dialog only needs its Tick, its Render (DrawNameField) and its answers.
class NameDialog : public GameDialog, public EditListener {
 public:
  static constexpr int kOk = 0;
  static constexpr int kCancel = 1;
  static constexpr int kNameField = 1;

  // The field keeps only as much of a name as fits into pixelLimit pixels of ButtonFont.
  NameDialog(GameApp& app, DialogId id, int pixelLimit);

  void OnAttached(WidgetManager* manager) override;
  void Place(int x, int y, int width, int height) override;
  void OnEditKeyTyped(int id, int character) override;
  bool AllowChar(int id, int character) override;

 protected:
  EditWidget& NameField() const { return mField; }
  // The first call gives the name field the keyboard focus; later calls do nothing.
  void GiveFieldFocusOnce();
  // Whether a carriage return was typed since the last call.
  bool TakeEnterTyped();
  // The picture the field stands on, relative to the dialog.
  void DrawNameField(Graphics& g) const;

 private:
  ButtonWidget& mOk;
  ButtonWidget& mCancel;
  EditWidget& mField;
  bool mFocusGiven = false;
  bool mEnterTyped = false;
};

}  // namespace Moss

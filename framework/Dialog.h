#pragma once
#include <memory>
#include <string>

#include "framework/ButtonWidget.h"
#include "framework/Widget.h"

namespace Moss {

class Font;
class Image;

class DialogListener {
 public:
  virtual ~DialogListener() = default;
  virtual void OnDialogButtonDown(int /*dialogId*/, int /*buttonId*/) {}
  virtual void OnDialogButtonClicked(int /*dialogId*/, int /*buttonId*/) {}
};

// A text button of a dialog: its picture is cut into three equal columns, the outer ones drawn as
// they are and the middle one repeated to the button's width; without a picture, a plain box.
class DialogButton : public ButtonWidget {
 public:
  DialogButton(const Image* picture, int id, ButtonListener* listener);
  void Render(Graphics& g) override;

 private:
  const Image* mPicture;
};

// A framed box of text with optional Yes / No (or OK / Cancel, or one footer) buttons, which it
// places along its bottom and attaches beside itself. The player can drag it with the mouse; it
// stays at most 8 pixels beyond the screen's edges, and each move re-runs Place, so controls that
// a derived dialog places from its rectangle follow.
class Dialog : public Widget, public ButtonListener {
 public:
  enum ButtonMode { kNoButtons = 0, kYesNo = 1, kOkCancel = 2, kFooterButton = 3 };
  static constexpr int kYesButton = 1000;  // Yes or OK, and the footer button
  static constexpr int kNoButton = 1001;   // No or Cancel
  // Palette entries.
  static constexpr int kTitleColor = 0;
  static constexpr int kTextColor = 1;
  static constexpr int kDragMargin = 8;

  Dialog(const Image* frame, const Image* buttonImage, int id, bool modal, std::string header,
         std::string body, std::string footer, int buttonMode, DialogListener* listener = nullptr);
  ~Dialog() override;

  int Id() const { return mId; }
  const Image* FrameImage() const { return mFrame; }
  void SetDialogListener(DialogListener* listener) { mListener = listener; }
  bool BlocksOthers() const { return mModal; }

  void SetContentInsets(int left, int top, int right, int bottom);
  int InsetLeft() const { return mInsetLeft; }
  int InsetTop() const { return mInsetTop; }
  int InsetRight() const { return mInsetRight; }
  int InsetBottom() const { return mInsetBottom; }

  // The dialog keeps a copy of each font it is given.
  void UseTitleFont(const Font* font);
  void UseBodyFont(const Font* font);
  void UseButtonFont(const Font* font);
  const Font* TitleFont() const { return mTitleFont.get(); }
  const Font* BodyFont() const { return mBodyFont.get(); }
  const Font* ButtonFont() const { return mButtonFont.get(); }

  // The height the dialog needs for its texts and buttons at this width.
  virtual int HeightForWidth(int width) const;
  // Runs the application's pump until a button of the dialog is clicked, the dialog is detached or
  // the program ends; returns the button's id, or -1 without an answer.
  int AwaitAnswer();
  int Answer() const { return mAnswer; }
  bool IsDragging() const { return mDragging; }

  void Place(int x, int y, int width, int height) override;
  void OnAttached(WidgetManager* manager) override;
  void OnDetached(WidgetManager* manager) override;
  void Render(Graphics& g) override;
  void OnMouseDown(int x, int y, int clicks) override;
  void OnMouseDrag(int x, int y) override;
  void OnMouseUp(int x, int y, int clicks) override;
  void OnMouseCaptureLost() override { mDragging = false; }

  // The framework's own buttons report here; a derived dialog with buttons of its own overrides.
  void OnButtonDown(int id) override;
  void OnButtonClicked(int id) override;

 protected:
  // The frame picture over the whole rectangle: a 3 x 3 grid of equal thirds, the corners as they
  // are, the edges and the middle repeated to fill.
  void DrawFrame(Graphics& g) const;

 private:
  void MakeButtons(const Image* buttonImage, int buttonMode);
  int ButtonHeight() const;

  int mId;
  bool mModal;
  DialogListener* mListener;
  const Image* mFrame;
  const Image* mButtonImage;
  std::string mHeader;
  std::string mBody;
  std::string mFooter;
  std::unique_ptr<Font> mTitleFont;
  std::unique_ptr<Font> mBodyFont;
  std::unique_ptr<Font> mButtonFont;
  std::unique_ptr<DialogButton> mYes;
  std::unique_ptr<DialogButton> mNo;
  int mInsetLeft = 24;
  int mInsetTop = 16;
  int mInsetRight = 24;
  int mInsetBottom = 16;
  int mAnswer = -1;
  bool mDragging = false;
  int mGrabX = 0;
  int mGrabY = 0;
};

}  // namespace Moss

#pragma once
#include <string>

#include "framework/OpacityFade.h"
#include "framework/Widget.h"

namespace Moss {

class Font;
class Image;

class ButtonListener {
 public:
  virtual ~ButtonListener() = default;
  // The button was pressed (left button down on it).
  virtual void OnButtonDown(int /*id*/) {}
  // The button was released over itself after a press.
  virtual void OnButtonClicked(int /*id*/) {}
};

// A push button: pictures for normal, pointer-over and pressed, and/or a text label. The label is
// centred in the button, moved by the label offset, and one pixel right and down while the button
// is held with the pointer over it. Listener calls come last in each handler, so the listener may
// delete the button.
class ButtonWidget : public Widget {
 public:
  // Palette entries of the label.
  static constexpr int kLabelColor = 0;
  static constexpr int kLabelOverColor = 1;
  static constexpr int kLabelPressedColor = 2;

  ButtonWidget(int id, ButtonListener* listener);

  int Id() const { return mId; }
  void SetListener(ButtonListener* listener) { mListener = listener; }

  // A missing over picture falls back to the normal one, a missing pressed one to the over one.
  void SetImages(const Image* normal, const Image* over, const Image* pressed);
  const Image* NormalImage() const { return mNormal; }
  void SetLabel(std::string label);
  const std::string& Label() const { return mLabel; }
  void SetLabelFont(const Font* font);
  void SetLabelOffset(int dx, int dy);
  int LabelDx() const { return mLabelDx; }
  int LabelDy() const { return mLabelDy; }

  // Opacity 0 .. 255. FadeTo moves it toward the target by step each update; a button that reaches
  // 0 hides itself (showing it again is the owner's call).
  void SetOpacity(int opacity);
  int Opacity() const { return mFade.Opacity(); }
  void FadeTo(int target, int step);
  int TargetOpacity() const { return mFade.Target(); }

  // Held down with the pointer over it: drawn pressed.
  bool IsPressedLook() const { return mPressed && IsMouseOver(); }

  void Tick() override;
  void Render(Graphics& g) override;
  // A button draws only inside its box.
  bool ChangedParts(std::vector<Rect>& parts) override {
    parts.push_back(Bounds());
    return true;
  }
  void OnMouseDown(int x, int y, int clicks) override;
  void OnMouseUp(int x, int y, int clicks) override;
  void OnMouseEnter() override { RequestRepaint(); }
  void OnMouseLeave() override { RequestRepaint(); }
  void OnMouseCaptureLost() override;

 protected:
  // The picture for the current look; null when the button has none.
  const Image* CurrentImage() const;
  void DrawLabel(Graphics& g) const;

 private:
  int mId;
  ButtonListener* mListener;
  const Image* mNormal = nullptr;
  const Image* mOver = nullptr;
  const Image* mPressedImage = nullptr;
  std::string mLabel;
  const Font* mFont = nullptr;
  int mLabelDx = 0;
  int mLabelDy = 0;
  OpacityFade mFade;
  bool mPressed = false;
};

}  // namespace Moss

#pragma once
#include <string>

#include "framework/Widget.h"

namespace Moss {

class Font;

class EditListener {
 public:
  virtual ~EditListener() = default;
  // Every typed character, before the field acts on it (also ones it will not insert).
  virtual void OnEditKeyTyped(int /*id*/, int /*character*/) {}
  // Accept tests: a refused key or character does nothing in the field.
  virtual bool AllowKey(int /*id*/, int /*key*/) { return true; }
  virtual bool AllowChar(int /*id*/, int /*character*/) { return true; }
};

// A one-line text field: caret, selection (Shift with the arrows, Home and End, or a drag), and
// clipboard copy, cut and paste with Ctrl+C, Ctrl+X and Ctrl+V (Ctrl+A selects all). After every
// key or character the text loses characters from its end while it is wider than the pixel limit.
class EditWidget : public Widget {
 public:
  static constexpr int kBackgroundColor = 0;
  static constexpr int kOutlineColor = 1;
  static constexpr int kTextColor = 2;
  static constexpr int kSelectionColor = 3;
  static constexpr int kSelectedTextColor = 4;
  static constexpr int kNoLimit = -1;

  EditWidget(int id, EditListener* listener);

  int Id() const { return mId; }
  void SetFont(const Font* font);
  // Replaces the text (cut to the character limit); the caret goes to its end.
  void SetText(std::string text);
  const std::string& Text() const { return mText; }
  void SetPixelLimit(int pixels) { mPixelLimit = pixels; }
  int PixelLimit() const { return mPixelLimit; }
  void SetCharLimit(int characters) { mCharLimit = characters; }
  int CharLimit() const { return mCharLimit; }

  int Caret() const { return mCaret; }
  bool HasSelection() const { return mAnchor != mCaret; }
  std::string SelectedText() const;
  void SelectAll();

  void Tick() override;
  void Render(Graphics& g) override;
  void OnKeyChar(int character) override;
  void OnKeyDown(int key) override;
  void OnMouseDown(int x, int y, int clicks) override;
  void OnMouseDrag(int x, int y) override;
  void OnFocusGained() override;
  void OnFocusLost() override;

 private:
  static constexpr int kPadding = 2;

  int SelectionStart() const { return std::min(mAnchor, mCaret); }
  int SelectionEnd() const { return std::max(mAnchor, mCaret); }
  void DeleteSelection();
  void Insert(const std::string& text);
  void MoveCaret(int to, bool extend);
  void ApplyPixelLimit();
  void Changed();
  int TextWidth(int characters) const;
  int IndexAt(int x) const;
  bool ModifierHeld(int key) const;

  int mId;
  EditListener* mListener;
  const Font* mFont = nullptr;
  std::string mText;
  int mPixelLimit = kNoLimit;
  int mCharLimit = kNoLimit;
  int mCaret = 0;
  int mAnchor = 0;
  int mScroll = 0;
  int mBlink = 0;
};

}  // namespace Moss

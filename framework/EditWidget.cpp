/*
 * Runs a one-line text field: keys, mouse and clipboard edit a string of one-byte characters, and
 * Render draws it. The caret and the anchor are indices into that string; the selection is the
 * span between them, and there is none when they are equal. Text goes in through Insert and out
 * through DeleteSelection, and the key handlers finish with Changed, which applies the pixel limit
 * and asks for a repaint. Render settles the horizontal scroll, which IndexAt needs to turn a
 * mouse position into an index.
 */
#include "framework/EditWidget.h"

#include <algorithm>

#include "framework/Font.h"
#include "framework/Graphics.h"
#include "framework/VirtualKeys.h"
#include "framework/WidgetManager.h"

namespace Moss {
namespace {

constexpr int kBlinkPeriod = 100;  // updates for one on-off cycle of the caret

// Leaves out the control codes: 0 to 31, 127, and 128 to 159.
bool Insertable(int c) { return (c >= 32 && c < 127) || (c >= 160 && c <= 255); }

}  // namespace

EditWidget::EditWidget(int id, EditListener* listener) : mId(id), mListener(listener) {
  SetWantsFocus(true);
  SetCursorKind(3);  // the text beam
  SetColor(kBackgroundColor, Color(255, 255, 255));
  SetColor(kOutlineColor, Color(0, 0, 0));
  SetColor(kTextColor, Color(0, 0, 0));
  SetColor(kSelectionColor, Color(128, 160, 255));
  SetColor(kSelectedTextColor, Color(0, 0, 0));
}

void EditWidget::SetFont(const Font* font) {
  mFont = font;
  RequestRepaint();
}

void EditWidget::SetText(std::string text) {
  // A negative limit means no limit; longer text loses its end.
  if (mCharLimit >= 0 && static_cast<int>(text.size()) > mCharLimit)
    text.resize(static_cast<size_t>(mCharLimit));
  mText = std::move(text);
  mCaret = mAnchor = static_cast<int>(mText.size());
  RequestRepaint();
}

std::string EditWidget::SelectedText() const {
  return mText.substr(static_cast<size_t>(SelectionStart()),
                      static_cast<size_t>(SelectionEnd() - SelectionStart()));
}

void EditWidget::SelectAll() {
  mAnchor = 0;
  mCaret = static_cast<int>(mText.size());
  RequestRepaint();
}

int EditWidget::TextWidth(int characters) const {
  if (!mFont) return 0;
  return mFont->MeasureText(std::string_view(mText).substr(0, static_cast<size_t>(characters)));
}

int EditWidget::IndexAt(int x) const {
  // Undoes the offset Render draws with, which starts the text at kPadding - mScroll.
  const int textX = x - kPadding + mScroll;
  int previous = 0;
  for (int i = 1; i <= static_cast<int>(mText.size()); ++i) {
    const int width = TextWidth(i);
    // The nearer edge of a character wins: for one reaching from 10 to 20, a press at 14 lands
    // before it and one at 15 after it.
    if (textX < (previous + width) / 2) return i - 1;
    previous = width;
  }
  return static_cast<int>(mText.size());
}

bool EditWidget::ModifierHeld(int key) const { return Manager() && Manager()->IsKeyDown(key); }

void EditWidget::DeleteSelection() {
  if (!HasSelection()) return;
  const int start = SelectionStart();
  mText.erase(static_cast<size_t>(start), static_cast<size_t>(SelectionEnd() - start));
  mCaret = mAnchor = start;
}

void EditWidget::Insert(const std::string& text) {
  // Goes first, so that the room the selection took counts as free below and the caret stands
  // where the new text belongs.
  DeleteSelection();
  std::string accepted;
  for (char ch : text) {
    // Where char is signed, codes from 160 up would be negative without this cast and Insertable
    // would refuse them.
    const int c = static_cast<unsigned char>(ch);
    if (!Insertable(c) || (mListener && !mListener->AllowChar(mId, c))) continue;
    // Counts what was accepted so far, as mText grows only after the loop: with a limit of 10 and
    // 8 characters present, pasting "abcd" adds "ab".
    if (mCharLimit >= 0 && static_cast<int>(mText.size() + accepted.size()) >= mCharLimit) break;
    accepted.push_back(ch);
  }
  mText.insert(static_cast<size_t>(mCaret), accepted);
  mCaret = mAnchor = mCaret + static_cast<int>(accepted.size());
}

void EditWidget::MoveCaret(int to, bool extend) {
  // The clamp lets callers pass mCaret - 1 or mCaret + 1 without looking at the ends.
  mCaret = std::clamp(to, 0, static_cast<int>(mText.size()));
  if (!extend) mAnchor = mCaret;
  mBlink = 0;
  RequestRepaint();
}

void EditWidget::ApplyPixelLimit() {
  if (mPixelLimit < 0 || !mFont) return;
  while (!mText.empty() && mFont->MeasureText(mText) > mPixelLimit) mText.pop_back();
  const int size = static_cast<int>(mText.size());
  // The text may now end before either index, and both must stay within it.
  mCaret = std::min(mCaret, size);
  mAnchor = std::min(mAnchor, size);
}

void EditWidget::Changed() {
  ApplyPixelLimit();
  mBlink = 0;
  RequestRepaint();
}

void EditWidget::OnKeyChar(int character) {
  // The listener hears first; it must not delete the field from here.
  if (mListener) mListener->OnEditKeyTyped(mId, character);
  // Insert asks AllowChar again for a character that gets through, so the listener may be asked
  // twice for one key.
  if (mListener && !mListener->AllowChar(mId, character)) return;
  if (character == 8) {
    // Backspace without a selection selects the character before the caret, so one deletion serves
    // both cases. Delete does the same with the character after it.
    if (!HasSelection() && mCaret > 0) mAnchor = mCaret - 1;
    DeleteSelection();
  } else if (Insertable(character)) {
    Insert(std::string(1, static_cast<char>(character)));
  }
  Changed();
}

void EditWidget::OnKeyDown(int key) {
  if (mListener && !mListener->AllowKey(mId, key)) return;
  const bool shift = ModifierHeld(VK_SHIFT);
  const bool ctrl = ModifierHeld(VK_CONTROL);
  const int size = static_cast<int>(mText.size());
  switch (key) {
    // Without Shift, a selection collapses to its near end instead of moving a step: with anchor 2
    // and caret 5, Left goes to 2 and Right stays at 5.
    case VK_LEFT: MoveCaret(!shift && HasSelection() ? SelectionStart() : mCaret - 1, shift); break;
    case VK_RIGHT: MoveCaret(!shift && HasSelection() ? SelectionEnd() : mCaret + 1, shift); break;
    case VK_HOME: MoveCaret(0, shift); break;
    case VK_END: MoveCaret(size, shift); break;
    case VK_DELETE:
      if (!HasSelection() && mCaret < size) mAnchor = mCaret + 1;
      DeleteSelection();
      break;
    case 'A':
      if (ctrl) SelectAll();
      break;
    case 'C':
    case 'X':
      if (ctrl && HasSelection() && Manager()) {
        Manager()->PutClipboardText(SelectedText());
        // Only after the copy, which reads the selection.
        if (key == 'X') DeleteSelection();
      }
      break;
    case 'V':
      if (ctrl && Manager()) Insert(Manager()->ReadClipboardText());
      break;
    // Other keys skip Changed, so they neither restart the blink nor repaint.
    default: return;
  }
  Changed();
}

void EditWidget::OnMouseDown(int x, int, int clicks) {
  if (clicks == 2) {
    SelectAll();
    return;
  }
  if (clicks != 1) return;
  MoveCaret(IndexAt(x), ModifierHeld(VK_SHIFT));
}

// Extending leaves the anchor where the press put it.
void EditWidget::OnMouseDrag(int x, int) { MoveCaret(IndexAt(x), true); }

void EditWidget::OnFocusGained() {
  mBlink = 0;
  RequestRepaint();
}

void EditWidget::OnFocusLost() { RequestRepaint(); }

void EditWidget::Tick() {
  if (!HasFocus()) return;
  mBlink = (mBlink + 1) % kBlinkPeriod;
  // Repaints only on the two updates of a cycle at which the caret appears or vanishes.
  if (mBlink == 0 || mBlink == kBlinkPeriod / 2) RequestRepaint();
}

void EditWidget::Render(Graphics& g) {
  g.UsePenColor(GetColor(kBackgroundColor));
  g.PaintBox(0, 0, Width(), Height());
  g.UsePenColor(GetColor(kOutlineColor));
  g.OutlineBox(0, 0, Width(), Height());
  if (!mFont) return;

  // Keep the caret in view when the text is wider than the field.
  const int inner = Width() - 2 * kPadding;
  const int caretX = TextWidth(mCaret);
  // Scrolls just far enough: with inner 100 and the caret at 130, the scroll becomes 30; if the
  // caret then goes to 20, it becomes 20.
  if (caretX - mScroll > inner) mScroll = caretX - inner;
  if (caretX < mScroll) mScroll = caretX;
  mScroll = std::max(0, mScroll);

  // Inside the outline, not the padding: a letter that reaches left of its pen (a serif J)
  // keeps its tail in the field's first column.
  g.ClipToBox(1, 1, Width() - 2, Height() - 2);
  g.UseFont(mFont);
  const int baseline = (Height() - mFont->Height()) / 2 + mFont->Ascent();
  const int top = (Height() - mFont->Height()) / 2;
  const int x0 = kPadding - mScroll;
  g.UsePenColor(GetColor(kTextColor));
  g.PrintText(mText, x0, baseline);
  if (HasSelection()) {
    const int sx = x0 + TextWidth(SelectionStart());
    const int ex = x0 + TextWidth(SelectionEnd());
    g.UsePenColor(GetColor(kSelectionColor));
    // Covers the plain text drawn above, so the selected part is printed again on top in its own
    // colour.
    g.PaintBox(sx, top, ex - sx, mFont->Height());
    g.UsePenColor(GetColor(kSelectedTextColor));
    g.PrintText(SelectedText(), sx, baseline);
  }
  if (HasFocus() && mBlink < kBlinkPeriod / 2) {
    g.UsePenColor(GetColor(kTextColor));
    g.PaintBox(x0 + caretX, top, 1, mFont->Height());
  }
  g.UsePenColor(Color::White());
}

}  // namespace Moss

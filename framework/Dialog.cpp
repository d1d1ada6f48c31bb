/*
 * Lays out, draws and runs a message box with a title, wrapped body, footer and up to two buttons.
 * The constructor creates the buttons, and placing the dialog places them along with it. Measuring
 * and drawing wrap the body through the same helper, so both depend on the same fonts and insets.
 * Clicks arrive at the dialog's own button callbacks, which store the answer that the waiting loop
 * watches and pass it to the listener with the dialog's id.
 */
#include "framework/Dialog.h"

#include <algorithm>
#include <vector>

#include "framework/Font.h"
#include "framework/Graphics.h"
#include "framework/Image.h"
#include "framework/WidgetManager.h"

namespace Moss {
namespace {

// Measuring, drawing and button placement share this spacing, so a change moves them together.
constexpr int kGap = 8;

// Repeats a part of a picture over a destination rectangle, the last copies cut to fit.
void TilePart(Graphics& g, const Image* image, const Rect& source, const Rect& dest) {
  // A source of zero width or height would never advance the loops below.
  if (source.IsEmpty() || dest.IsEmpty()) return;
  for (int y = 0; y < dest.h; y += source.h) {
    for (int x = 0; x < dest.w; x += source.w) {
      const Rect part(source.x, source.y, std::min(source.w, dest.w - x),
                      std::min(source.h, dest.h - y));
      g.BlitPartAt(image, dest.x + x, dest.y + y, part);
    }
  }
}

// Cuts the picture into columns x rows equal parts (1 or 3 each) and fills width x height with it:
// the outer parts as they are, the inner ones repeated.
void DrawGrid(Graphics& g, const Image* image, int width, int height, int rows) {
  const int fw = image->Width();
  const int fh = image->Height();
  const int cw = fw / 3;
  // With one row the outer rows get height 0 and TilePart skips them, so the middle row covers the
  // full height.
  const int ch = rows == 3 ? fh / 3 : 0;
  const int sourceX[3] = {0, cw, fw - cw};
  // The middle part takes what the division leaves over: a width of 32 splits into 10, 12 and 10.
  const int sourceW[3] = {cw, fw - 2 * cw, cw};
  const int destX[3] = {0, cw, width - cw};
  const int destW[3] = {cw, width - 2 * cw, cw};
  const int sourceY[3] = {0, ch, fh - ch};
  const int sourceH[3] = {ch, fh - 2 * ch, ch};
  const int destY[3] = {0, ch, height - ch};
  const int destH[3] = {ch, height - 2 * ch, ch};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      TilePart(g, image, Rect(sourceX[c], sourceY[r], sourceW[c], sourceH[r]),
               Rect(destX[c], destY[r], destW[c], destH[r]));
    }
  }
}

std::vector<std::string> WrapText(const std::string& text, const Font* font, int width) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  // The <= gives text ending in a newline a last empty line; "a\n" yields "a" and "". Blank lines
  // in between are kept too.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string line;
    std::string word;
    auto flushWord = [&] {
      if (word.empty()) return;
      const std::string joined = line.empty() ? word : line + " " + word;
      // A word that is alone on its line is never measured, so one wider than the width overflows
      // rather than being split. Without a font, only newlines break lines.
      if (!line.empty() && font && font->MeasureText(joined) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = joined;
      }
      word.clear();
    };
    for (size_t i = start; i < end; ++i) {
      if (text[i] == ' ') {
        flushWord();
      } else {
        word.push_back(text[i]);
      }
    }
    flushWord();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

DialogButton::DialogButton(const Image* picture, int id, ButtonListener* listener)
    : ButtonWidget(id, listener), mPicture(picture) {
  SetColor(kLabelColor, Color(230, 230, 230));
  SetColor(kLabelOverColor, Color(255, 255, 255));
  SetColor(kLabelPressedColor, Color(200, 200, 200));
}

void DialogButton::Render(Graphics& g) {
  if (mPicture && mPicture->Width() >= 3) {
    DrawGrid(g, mPicture, Width(), Height(), 1);
  } else {
    g.UsePenColor(IsPressedLook() ? Color(40, 40, 40) : Color(70, 70, 70));
    g.PaintBox(0, 0, Width(), Height());
    g.UsePenColor(Color(160, 160, 160));
    g.OutlineBox(0, 0, Width(), Height());
  }
  DrawLabel(g);
  g.UsePenColor(Color::White());
}

Dialog::Dialog(const Image* frame, const Image* buttonImage, int id, bool modal, std::string header,
               std::string body, std::string footer, int buttonMode, DialogListener* listener)
    : mId(id),
      mModal(modal),
      mListener(listener),
      mFrame(frame),
      mButtonImage(buttonImage),
      mHeader(std::move(header)),
      mBody(std::move(body)),
      mFooter(std::move(footer)) {
  SetDrawPriority(1);
  SetColor(kTitleColor, Color::White());
  SetColor(kTextColor, Color(220, 220, 220));
  // Runs after the members are set, because the footer may become a button's label.
  MakeButtons(buttonImage, buttonMode);
}

Dialog::~Dialog() = default;

void Dialog::MakeButtons(const Image* buttonImage, int buttonMode) {
  switch (buttonMode) {
    // Both pairs report the same ids, so OK answers as kYesButton and Cancel as kNoButton.
    case kYesNo:
    case kOkCancel:
      mYes = std::make_unique<DialogButton>(buttonImage, kYesButton, this);
      mNo = std::make_unique<DialogButton>(buttonImage, kNoButton, this);
      mYes->SetLabel(buttonMode == kYesNo ? "Yes" : "OK");
      mNo->SetLabel(buttonMode == kYesNo ? "No" : "Cancel");
      break;
    case kFooterButton:
      mYes = std::make_unique<DialogButton>(buttonImage, kYesButton, this);
      mYes->SetLabel(mFooter);
      break;
    default: break;
  }
}

void Dialog::SetContentInsets(int left, int top, int right, int bottom) {
  mInsetLeft = left;
  mInsetTop = top;
  mInsetRight = right;
  mInsetBottom = bottom;
  // No re-placing here: a derived dialog sets its insets before its own controls exist, and its
  // Place override would reach for them. The next Place uses the new insets.
}

void Dialog::UseTitleFont(const Font* font) {
  mTitleFont = font ? font->Duplicate() : nullptr;
  RequestRepaint();
}

void Dialog::UseBodyFont(const Font* font) {
  mBodyFont = font ? font->Duplicate() : nullptr;
  RequestRepaint();
}

void Dialog::UseButtonFont(const Font* font) {
  // Replacing the font releases the previous one, so both buttons are handed the new pointer
  // straight away.
  mButtonFont = font ? font->Duplicate() : nullptr;
  if (mYes) mYes->SetLabelFont(mButtonFont.get());
  if (mNo) mNo->SetLabelFont(mButtonFont.get());
}

int Dialog::ButtonHeight() const {
  if (mButtonImage) return mButtonImage->Height();
  if (mButtonFont) return mButtonFont->Height() + 12;
  return 24;
}

// Adds up the same blocks that Render draws, so the two must change together. With insets of 20
// above and below, a title font 18 high, three body lines spaced 15 and a button 24 high, the
// result is 40 + 26 + 45 + 32 = 143.
int Dialog::HeightForWidth(int width) const {
  const int content = width - mInsetLeft - mInsetRight;
  int height = mInsetTop + mInsetBottom;
  if (!mHeader.empty() && mTitleFont) height += mTitleFont->Height() + kGap;
  if (mBodyFont) {
    height += static_cast<int>(WrapText(mBody, mBodyFont.get(), content).size()) *
              mBodyFont->LineSpacing();
    if (!mFooter.empty() && !mNo && !mYes) height += kGap + mBodyFont->LineSpacing();
  }
  if (mYes) height += kGap + ButtonHeight();
  return height;
}

// Buttons are placed in the dialog's own coordinate space, hence the added x and y, while Render
// draws from 0, 0. At width 300 with side insets of 20, content is 260 and each of two buttons is
// 126 wide, at x + 20 and x + 154, which leaves the gap of 8.
void Dialog::Place(int x, int y, int width, int height) {
  Widget::Place(x, y, width, height);
  const int bh = ButtonHeight();
  const int by = y + height - mInsetBottom - bh;
  const int content = width - mInsetLeft - mInsetRight;
  if (mYes && mNo) {
    const int bw = (content - kGap) / 2;
    mYes->Place(x + mInsetLeft, by, bw, bh);
    mNo->Place(x + width - mInsetRight - bw, by, bw, bh);
  } else if (mYes) {
    const int bw = content / 2;
    mYes->Place(x + (width - bw) / 2, by, bw, bh);
  }
}

void Dialog::OnAttached(WidgetManager* manager) {
  // The manager receives plain pointers while the dialog keeps ownership, so OnDetached takes the
  // same buttons out again.
  if (mYes) manager->AttachChild(mYes.get());
  if (mNo) manager->AttachChild(mNo.get());
}

void Dialog::OnDetached(WidgetManager* manager) {
  if (mYes) manager->DetachChild(mYes.get());
  if (mNo) manager->DetachChild(mNo.get());
}

void Dialog::DrawFrame(Graphics& g) const {
  // All nine parts need at least one pixel each way; a smaller or absent frame gives way to a
  // plain box.
  if (mFrame && mFrame->Width() >= 3 && mFrame->Height() >= 3) {
    DrawGrid(g, mFrame, Width(), Height(), 3);
    return;
  }
  g.UsePenColor(Color(30, 30, 40, 230));
  g.PaintBox(0, 0, Width(), Height());
  g.UsePenColor(Color(200, 200, 200));
  g.OutlineBox(0, 0, Width(), Height());
  g.UsePenColor(Color::White());
}

void Dialog::Render(Graphics& g) {
  DrawFrame(g);
  // Tracks the top of the next line; adding the font's ascent gives the height at which the text
  // is printed.
  int y = mInsetTop;
  const int content = Width() - mInsetLeft - mInsetRight;
  if (!mHeader.empty() && mTitleFont) {
    g.UseFont(mTitleFont.get());
    g.UsePenColor(GetColor(kTitleColor));
    PrintAligned(g, mHeader, mInsetLeft, y + mTitleFont->Ascent(), content, 0);
    y += mTitleFont->Height() + kGap;
  }
  if (mBodyFont) {
    g.UseFont(mBodyFont.get());
    g.UsePenColor(GetColor(kTextColor));
    for (const std::string& line : WrapText(mBody, mBodyFont.get(), content)) {
      PrintAligned(g, line, mInsetLeft, y + mBodyFont->Ascent(), content, 0);
      y += mBodyFont->LineSpacing();
    }
    if (!mFooter.empty() && !mYes) {
      // Anchored to the bottom inset, independent of the body's length: height 200, inset 20, font
      // height 16 and ascent 12 give 176.
      const int footerY = Height() - mInsetBottom - mBodyFont->Height() + mBodyFont->Ascent();
      PrintAligned(g, mFooter, mInsetLeft, footerY, content, 0);
    }
  }
  g.UsePenColor(Color::White());
}

void Dialog::OnMouseDown(int x, int y, int clicks) {
  if (clicks != 1) return;
  mDragging = true;
  mGrabX = x;
  mGrabY = y;
}

void Dialog::OnMouseDrag(int x, int y) {
  if (!mDragging) return;
  const int screenW = Manager() ? Manager()->Width() : 800;
  const int screenH = Manager() ? Manager()->Height() : 600;
  const int minX = -kDragMargin;
  // A dialog larger than the screen could push the upper limit below the lower one, which
  // std::clamp does not allow.
  const int maxX = std::max(minX, screenW - Width() + kDragMargin);
  const int minY = -kDragMargin;
  const int maxY = std::max(minY, screenH - Height() + kDragMargin);
  // The pointer position is relative to the dialog. Grabbed at 30 and now at 45, a dialog at 100
  // moves to 115, where the pointer reads 30 again.
  const int newX = std::clamp(X() + x - mGrabX, minX, maxX);
  const int newY = std::clamp(Y() + y - mGrabY, minY, maxY);
  // Going through Place carries the buttons along with the dialog.
  if (newX != X() || newY != Y()) Place(newX, newY, Width(), Height());
}

void Dialog::OnMouseUp(int, int, int clicks) {
  if (clicks == 1) mDragging = false;
}

void Dialog::OnButtonDown(int id) {
  if (mListener) mListener->OnDialogButtonDown(mId, id);
}

void Dialog::OnButtonClicked(int id) {
  // Stored before the listener is called, so no member is written after the listener returns.
  mAnswer = id;
  if (mListener) mListener->OnDialogButtonClicked(mId, id);
}

// Pumps the manager in a nested loop until a button sets a non-negative id. It returns -1 if the
// dialog has no manager or PumpOnce reports false first. Manager() is asked again each round
// because pumping may detach the dialog, which must stay alive until this returns.
int Dialog::AwaitAnswer() {
  mAnswer = -1;
  while (mAnswer < 0 && Manager() && Manager()->PumpOnce()) {
  }
  return mAnswer;
}

}  // namespace Moss

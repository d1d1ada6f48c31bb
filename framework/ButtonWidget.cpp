/*
 * Runs a button's press, look and fade from the handlers its owner calls. A press is remembered
 * from mouse down until mouse up or loss of capture, and together with the pointer's position it
 * selects both picture and label colour. Setters that change the look also request a repaint.
 */
#include "framework/ButtonWidget.h"

#include "framework/Font.h"
#include "framework/Graphics.h"
#include "framework/Image.h"

namespace Moss {
namespace {

bool IsLeft(int clicks) { return clicks == 1 || clicks == 2; }

}  // namespace

ButtonWidget::ButtonWidget(int id, ButtonListener* listener) : mId(id), mListener(listener) {
  SetCursorKind(1);  // the pointing hand
}

void ButtonWidget::SetImages(const Image* normal, const Image* over, const Image* pressed) {
  mNormal = normal;
  mOver = over;
  mPressedImage = pressed;
  RequestRepaint();
}

void ButtonWidget::SetLabel(std::string label) {
  mLabel = std::move(label);
  RequestRepaint();
}

void ButtonWidget::SetLabelFont(const Font* font) {
  mFont = font;
  RequestRepaint();
}

void ButtonWidget::SetLabelOffset(int dx, int dy) {
  mLabelDx = dx;
  mLabelDy = dy;
  RequestRepaint();
}

void ButtonWidget::SetOpacity(int opacity) {
  mFade.Set(opacity);
  RequestRepaint();
}

void ButtonWidget::FadeTo(int target, int step) { mFade.FadeTo(target, step); }

void ButtonWidget::Tick() {
  if (!mFade.Step()) return;
  RequestRepaint();
  // Hiding follows only a fade step that lands on 0; SetOpacity(0) alone leaves the visible flag
  // as it was.
  if (mFade.Opacity() == 0) SetVisible(false);
}

const Image* ButtonWidget::CurrentImage() const {
  const Image* over = mOver ? mOver : mNormal;
  // Dragging off a held button shows the normal picture, and dragging back shows the pressed one
  // again, because mPressed survives the pointer leaving.
  if (IsPressedLook()) return mPressedImage ? mPressedImage : over;
  if (IsMouseOver() && !IsDisabled()) return over;
  return mNormal;
}

void ButtonWidget::DrawLabel(Graphics& g) const {
  if (mLabel.empty() || !mFont) return;
  const bool pressed = IsPressedLook();
  Color color = GetColor(pressed                          ? kLabelPressedColor
                         : IsMouseOver() && !IsDisabled() ? kLabelOverColor
                                                          : kLabelColor);
  // The colour's own alpha is scaled by the fade: 200 at opacity 128 gives 100.
  color.a = static_cast<uint8_t>(color.a * mFade.Opacity() / 255);
  g.UsePenColor(color);
  g.UseFont(mFont);
  const int shift = pressed ? 1 : 0;
  const int x = (Width() - mFont->MeasureText(mLabel)) / 2 + mLabelDx + shift;
  // Adding the ascent moves from the top of the centred line to its baseline.
  const int y = (Height() - mFont->Height()) / 2 + mFont->Ascent() + mLabelDy + shift;
  g.PrintText(mLabel, x, y);
}

void ButtonWidget::Render(Graphics& g) {
  if (const Image* image = CurrentImage()) {
    if (mFade.Opacity() < 255) {
      g.TintImagesWithPen(true);
      g.UsePenColor(Color(255, 255, 255, mFade.Opacity()));
    }
    g.BlitAt(image, 0, 0);
    g.TintImagesWithPen(false);
  }
  DrawLabel(g);
  // DrawLabel may leave the pen in the label's colour, so it is put back to white for whatever
  // draws next.
  g.UsePenColor(Color::White());
}

void ButtonWidget::OnMouseDown(int, int, int clicks) {
  if (!IsLeft(clicks) || IsDisabled()) return;
  mPressed = true;
  RequestRepaint();
  if (mListener) mListener->OnButtonDown(mId);
}

void ButtonWidget::OnMouseUp(int x, int y, int clicks) {
  if (!IsLeft(clicks) || !mPressed) return;
  // Cleared before the click is judged, so a release outside, or on a button disabled or hidden
  // meanwhile, still ends the press.
  mPressed = false;
  RequestRepaint();
  const bool click = HitTest(x, y) && !IsDisabled() && IsVisible();
  if (click && mListener) mListener->OnButtonClicked(mId);
}

void ButtonWidget::OnMouseCaptureLost() {
  mPressed = false;
  RequestRepaint();
}

}  // namespace Moss

/*
 * A press stores where on the thumb it was taken, and drags and the mouse-up pass through
 * MoveThumbTo with that offset. The value is kept as a fraction, so the thumb's pixel position is
 * derived from it when needed.
 */
#include "framework/Slider.h"

#include <algorithm>

#include "framework/Graphics.h"
#include "framework/Image.h"

namespace Moss {

Slider::Slider(const Image* track, const Image* thumb, int id, SliderListener* listener)
    : mId(id), mListener(listener), mTrack(track), mThumb(thumb) {
  SetCursorKind(1);
}

void Slider::SetValue(double value) {
  mValue = std::clamp(value, 0.0, 1.0);
  RequestRepaint();
}

int Slider::ThumbWidth() const { return mThumb ? mThumb->Width() : 0; }

// Rounds to the nearest pixel: width 100, thumb 21 and value 0.5 give 39.5 + 0.5 = 40.
int Slider::ThumbX() const {
  const int travel = std::max(0, Width() - ThumbWidth());
  return static_cast<int>(mValue * travel + 0.5);
}

void Slider::Render(Graphics& g) {
  if (mTrack) g.BlitAt(mTrack, 0, (Height() - mTrack->Height()) / 2);
  if (mThumb) g.BlitAt(mThumb, ThumbX(), (Height() - mThumb->Height()) / 2);
}

void Slider::MoveThumbTo(int left) {
  const int travel = Width() - ThumbWidth();
  // With no room to travel the value is 0, which also avoids dividing by zero.
  const double value = travel > 0 ? std::clamp(static_cast<double>(left) / travel, 0.0, 1.0) : 0.0;
  if (value == mValue) return;
  mValue = value;
  RequestRepaint();
  if (mListener) mListener->OnSliderMoved(mId, mValue);
}

void Slider::OnMouseDown(int x, int, int clicks) {
  if ((clicks != 1 && clicks != 2) || mGrabbed) return;
  const int thumbX = ThumbX();
  const bool onThumb = x >= thumbX && x < thumbX + ThumbWidth();
  mGrabOffset = onThumb ? x - thumbX : ThumbWidth() / 2;
  mGrabbed = true;
  RequestRepaint();
  // Sent before any jump, so the listener hears of the grab before the first move.
  if (mListener) mListener->OnSliderGrabbed(mId);
  if (!onThumb) MoveThumbTo(x - mGrabOffset);
}

void Slider::OnMouseDrag(int x, int) {
  if (mGrabbed) MoveThumbTo(x - mGrabOffset);
}

void Slider::Release() {
  if (!mGrabbed) return;
  // Cleared before the callback, so a capture loss after the mouse-up reports no second release.
  mGrabbed = false;
  RequestRepaint();
  if (mListener) mListener->OnSliderReleased(mId);
}

void Slider::OnMouseUp(int x, int, int clicks) {
  if (clicks != 1 && clicks != 2) return;
  if (mGrabbed) MoveThumbTo(x - mGrabOffset);
  Release();
}

void Slider::OnMouseCaptureLost() { Release(); }

}  // namespace Moss

/*
 * Draws one of two pictures by the ticked state and flips that state on mouse down, without
 * waiting for the release. Clicks and callers' changes both go through SetTicked, which stores the
 * state before telling the listener.
 */
#include "framework/Checkbox.h"

#include "framework/Graphics.h"
#include "framework/Image.h"

namespace Moss {

Checkbox::Checkbox(const Image* unticked, const Image* ticked, int id, CheckboxListener* listener)
    : mId(id), mListener(listener), mUnticked(unticked), mTickedImage(ticked) {
  SetCursorKind(1);
}

void Checkbox::SetImages(const Image* unticked, const Image* ticked) {
  mUnticked = unticked;
  mTickedImage = ticked;
  RequestRepaint();
}

void Checkbox::SetCels(const Rect& unticked, const Rect& ticked) {
  mUntickedCel = unticked;
  mTickedCel = ticked;
  RequestRepaint();
}

void Checkbox::SetTicked(bool ticked, bool notify) {
  mTicked = ticked;
  RequestRepaint();
  // An owner can pass notify as false to set the box without its own handler being called.
  if (notify && mListener) mListener->OnCheckboxToggled(mId, ticked);
}

void Checkbox::SetOpacity(int opacity) {
  mFade.Set(opacity);
  RequestRepaint();
}

void Checkbox::Tick() {
  if (!mFade.Step()) return;
  RequestRepaint();
  if (mFade.Opacity() == 0) SetVisible(false);
}

void Checkbox::Render(Graphics& g) {
  const Image* image = mTicked ? mTickedImage : mUnticked;
  if (!image) return;
  const bool faded = mFade.Opacity() < 255;
  if (faded) {
    g.TintImagesWithPen(true);
    g.UsePenColor(Color(255, 255, 255, mFade.Opacity()));
  }
  const Rect& cel = mTicked ? mTickedCel : mUntickedCel;
  // The cel follows the state just as the picture does, so one shared image can serve both.
  if (cel.IsEmpty()) {
    g.BlitAt(image, 0, 0);
  } else {
    g.BlitPartAt(image, 0, 0, cel);
  }
  // The tint and pen are restored only if they were changed above.
  if (faded) {
    g.TintImagesWithPen(false);
    g.UsePenColor(Color::White());
  }
}

void Checkbox::OnMouseDown(int, int, int clicks) {
  // A count of 2 is accepted too, so the second press of a quick pair toggles the box back.
  if (clicks != 1 && clicks != 2) return;
  SetTicked(!mTicked, true);
}

}  // namespace Moss

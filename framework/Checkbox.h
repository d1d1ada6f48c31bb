#pragma once
#include "framework/OpacityFade.h"
#include "framework/Rect.h"
#include "framework/Widget.h"

namespace Moss {

class Image;

class CheckboxListener {
 public:
  virtual ~CheckboxListener() = default;
  virtual void OnCheckboxToggled(int /*id*/, bool /*ticked*/) {}
};

// A tick box. It draws the cel of its picture for its state: the unticked and ticked pictures may
// be one image with two cel rectangles (an empty cel means the whole picture). A left click toggles
// it and tells the listener. Like a button it has an opacity that fades toward a target, and a box
// that fades to 0 hides itself.
class Checkbox : public Widget {
 public:
  Checkbox(const Image* unticked, const Image* ticked, int id, CheckboxListener* listener);

  int Id() const { return mId; }
  void SetImages(const Image* unticked, const Image* ticked);
  void SetCels(const Rect& unticked, const Rect& ticked);
  const Rect& UntickedCel() const { return mUntickedCel; }
  const Rect& TickedCel() const { return mTickedCel; }

  // With notify the listener hears of the new state, even when it did not change.
  void SetTicked(bool ticked, bool notify);
  bool IsTicked() const { return mTicked; }

  // Opacity 0 .. 255; FadeTo moves it toward the target by step each update.
  void SetOpacity(int opacity);
  int Opacity() const { return mFade.Opacity(); }
  void FadeTo(int target, int step) { mFade.FadeTo(target, step); }

  void Tick() override;
  void Render(Graphics& g) override;
  void OnMouseDown(int x, int y, int clicks) override;

 private:
  int mId;
  CheckboxListener* mListener;
  const Image* mUnticked;
  const Image* mTickedImage;
  Rect mUntickedCel;
  Rect mTickedCel;
  bool mTicked = false;
  OpacityFade mFade;
};

}  // namespace Moss

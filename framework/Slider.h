#pragma once
#include "framework/Widget.h"

namespace Moss {

class Image;

class SliderListener {
 public:
  virtual ~SliderListener() = default;
  virtual void OnSliderMoved(int /*id*/, double /*value*/) {}
  virtual void OnSliderGrabbed(int /*id*/) {}
  virtual void OnSliderReleased(int /*id*/) {}
};

// A horizontal slider: a track picture with a thumb picture riding on it, for a value 0 .. 1. The
// thumb's left edge runs from 0 to width - thumb width. Pressing the thumb grabs it where it was
// taken; pressing the track jumps the thumb's middle to the pointer and grabs it there.
class Slider : public Widget {
 public:
  Slider(const Image* track, const Image* thumb, int id, SliderListener* listener);

  int Id() const { return mId; }
  // Sets the value without telling the listener; clamped to 0 .. 1.
  void SetValue(double value);
  double Value() const { return mValue; }
  bool IsGrabbed() const { return mGrabbed; }
  // The thumb's left edge for the current value.
  int ThumbX() const;

  void Render(Graphics& g) override;
  void OnMouseDown(int x, int y, int clicks) override;
  void OnMouseDrag(int x, int y) override;
  void OnMouseUp(int x, int y, int clicks) override;
  void OnMouseCaptureLost() override;

 private:
  int ThumbWidth() const;
  void MoveThumbTo(int left);
  void Release();

  int mId;
  SliderListener* mListener;
  const Image* mTrack;
  const Image* mThumb;
  double mValue = 0.0;
  bool mGrabbed = false;
  int mGrabOffset = 0;
};

}  // namespace Moss

/*
 * Runs the display's life cycle in memory. A frame is accepted only while the display is open and
 * not lost, and a lost display recovers only through Open. Minimise and Restore change the state
 * at once and queue an event, while queued pointer events change the position only when they are
 * polled.
 */
#include "framework/HeadlessDisplay.h"

#include <algorithm>

namespace Moss {

std::unique_ptr<Display> CreateHeadlessDisplay() { return std::make_unique<HeadlessDisplay>(); }

DisplayResult HeadlessDisplay::Open(const DisplayOptions& options) {
  // Refused sizes leave the earlier options and open state as they were; only the error text
  // changes.
  if (options.width <= 0 || options.height <= 0) {
    mError = "frame size must be positive";
    return DisplayResult::Fail;
  }
  mOptions = options;
  mOpen = true;
  mVisible = true;
  mLost = false;
  mError.clear();
  PrepareScreenImage(options.width, options.height);
  // A frame kept from before a re-open is the same size, so it can still be shown again.
  if (mFrame.size() != static_cast<size_t>(options.width) * options.height) mFrame.clear();
  return DisplayResult::Ok;
}

void HeadlessDisplay::Close() {
  mOpen = false;
  mVisible = false;
}

bool HeadlessDisplay::Present(const uint32_t* pixels, int pitch) {
  if (!mOpen || mLost || pixels == nullptr || pitch < mOptions.width) return false;
  // The simulated loss fires once, but mLost then makes later calls fail too. The last good frame
  // stays in mFrame.
  if (mFailNextPresent) {
    mFailNextPresent = false;
    mLost = true;
    mError = "the display was lost";
    return false;
  }
  const int w = mOptions.width;
  const int h = mOptions.height;
  mFrame.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // The pitch counts pixels, not bytes, and padding is dropped: with width 4 and pitch 6, row 1
    // is read from offset 6 and stored at offset 4.
    std::copy_n(pixels + static_cast<size_t>(y) * pitch, w,
                mFrame.begin() + static_cast<size_t>(y) * w);
  }
  ++mPresents;
  return true;
}

bool HeadlessDisplay::PresentLast() {
  if (!mOpen || mLost || mFrame.empty()) return false;
  ++mPresents;
  return true;
}

void HeadlessDisplay::SetIcon(const uint32_t* pixels, int width, int /*height*/) {
  mIconWidth = pixels ? width : 0;
}

void HeadlessDisplay::SetPosition(int x, int y) {
  mOptions.x = x;
  mOptions.y = y;
}

void HeadlessDisplay::GetPosition(int& x, int& y) const {
  x = mOptions.x;
  y = mOptions.y;
}

void HeadlessDisplay::Minimise() {
  // Repeated calls queue nothing, so each change of state gives one event, placed behind those
  // already waiting.
  if (mMinimised) return;
  mMinimised = true;
  InputEvent e;
  e.kind = InputEventKind::Minimised;
  mEvents.push_back(e);
}

void HeadlessDisplay::Restore() {
  if (!mMinimised) return;
  mMinimised = false;
  InputEvent e;
  e.kind = InputEventKind::Restored;
  mEvents.push_back(e);
}

bool HeadlessDisplay::PollEvent(InputEvent& event) {
  if (mEvents.empty()) return false;
  event = mEvents.front();
  mEvents.pop_front();
  // Updating here keeps GetMousePosition in step with the events the caller has already received.
  if (event.kind == InputEventKind::MouseMove || event.kind == InputEventKind::MouseDown ||
      event.kind == InputEventKind::MouseUp) {
    mMouseX = event.x;
    mMouseY = event.y;
  }
  return true;
}

bool HeadlessDisplay::GetMousePosition(int& x, int& y) const {
  x = mMouseX;
  y = mMouseY;
  // The coordinates are written even when the result is false, which means outside the frame: at
  // width 640, x = 639 is inside and 640 is not.
  return mMouseX >= 0 && mMouseY >= 0 && mMouseX < mOptions.width && mMouseY < mOptions.height;
}

void HeadlessDisplay::WarpMouse(int x, int y) {
  mMouseX = x;
  mMouseY = y;
}

void HeadlessDisplay::UseSystemCursor(SystemCursor cursor) {
  mSystemCursor = cursor;
  mPictureCursor = false;
}

bool HeadlessDisplay::UsePictureCursor(const uint32_t* pixels, int width, int height, int, int) {
  // A refused picture leaves the current cursor in place.
  if (pixels == nullptr || width <= 0 || height <= 0) return false;
  mPictureCursor = true;
  return true;
}

}  // namespace Moss

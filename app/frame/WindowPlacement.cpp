// Where the game's window goes on the desktop, and its icon.
#include "app/frame/WindowPlacement.h"

#include <algorithm>

#include "app/frame/MossAppBase.h"

namespace Moss {

WindowPlace PlaceWindow(const DesktopArea& area, int width, int height, int preferredX,
                        int preferredY) {
  const int left = area.x, top = area.y, right = area.x + area.width, bottom = area.y + area.height;
  int x, y;
  if (preferredX == -1) {
    // Centred across, a little above the middle.
    x = left + (right - left - width) / 2;
    y = top + static_cast<int>((bottom - top - height) * 0.382);
  } else {
    x = std::max(preferredX, left + 4);
    y = std::max(preferredY, top + 4);
    if (x + width >= right - 4) x = right - 4 - width;
    if (y + height >= bottom - 4) y = bottom - 4 - height;
  }
  // On a desktop smaller than the window the caption stays on it, where the window can be moved.
  return {std::max(x, left), std::max(y, top)};
}

bool WindowFitsScreen(int width, int height, int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return true;
  return width < screenWidth && height < screenHeight;
}

bool WindowPlacement::WindowFitsDesktop() {
  if (mApp.Window().Display()) {
    const DesktopArea screen = mApp.Window().Display()->DesktopSize();
    mDesktopWidth = screen.width;
    mDesktopHeight = screen.height;
  }
  // A playback keeps the recorded mode whatever this screen is.
  return mApp.Demo().Playback() || WindowFitsScreen(mApp.Window().Width(), mApp.Window().Height(),
                                                    mDesktopWidth, mDesktopHeight);
}

void WindowPlacement::ShowWindowIcon() {
  if (!mWindowIconRead) {
    mWindowIconRead = true;
    if (!mApp.Identity().IconPicture.empty())
      mWindowIcon = ImageLib::ReadPicture(mApp.Identity().IconPicture);
  }
  if (mWindowIcon)
    mApp.Window().Display()->SetIcon(mWindowIcon->pixels.data(), mWindowIcon->width,
                                     mWindowIcon->height);
}

// A new window is framed by the window manager after it is shown: until then neither its outer
// size is known nor whether the frame or the drawing area went where it was asked. Once the frame
// is known (here, or at the window's first move), the window goes where its real outer size
// places it.
void WindowPlacement::SettlePlacement() {
  if (!mPlacementPending || !mApp.Window().Display() || !mApp.Window().WindowedNow()) return;
  const Moss::Display::FrameBorders frame = mApp.Window().Display()->WindowFrame();
  if (frame == Moss::Display::FrameBorders{}) return;
  mPlacementPending = false;
  int x = 0, y = 0, atX = 0, atY = 0;
  PlaceDrawingArea(frame, x, y);
  mApp.Window().Display()->GetPosition(atX, atY);
  if (x != atX || y != atY) mApp.Window().Display()->SetPosition(x, y);
}

void WindowPlacement::PlaceDrawingArea(const Moss::Display::FrameBorders& frame, int& x,
                                       int& y) const {
  const WindowPlace outer = PlaceWindow(
      mApp.Window().Display()->UsableDesktop(), mApp.Window().Width() + frame.left + frame.right,
      mApp.Window().Height() + frame.top + frame.bottom, mPreferredX, mPreferredY);
  x = outer.x + frame.left;
  y = outer.y + frame.top;
}

}  // namespace Moss

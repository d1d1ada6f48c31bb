#pragma once
#include <memory>

#include "framework/Display.h"
#include "framework/PictureFile.h"

namespace Moss {

class MossAppBase;

// Where a window of width x height (its outer size, frame included) goes on the desktop area: the
// preferred top-left kept 4 pixels inside it, or centred across and 38.2 % down when there is none
// (-1). On a desktop smaller than the window its top-left is the desktop's.
struct WindowPlace {
  int x;
  int y;
};
WindowPlace PlaceWindow(const DesktopArea& area, int width, int height, int preferredX,
                        int preferredY);
// Whether a window of width x height fits on a screen of screenWidth x screenHeight: it must be
// smaller both ways. A screen of unknown size (0) sets no limit.
bool WindowFitsScreen(int width, int height, int screenWidth, int screenHeight);

// Where the game's window goes and what it shows of the game: the top-left the player left it at
// (kept in the settings), the screen it must fit on, the placement once the window manager has
// framed a new window, and the window's icon.
class WindowPlacement {
 public:
  explicit WindowPlacement(MossAppBase& app) : mApp(app) {}
  WindowPlacement(const WindowPlacement&) = delete;
  WindowPlacement& operator=(const WindowPlacement&) = delete;

  // The window's outer top-left the player left it at; -1 for none (the window is centred).
  int PreferredX() const { return mPreferredX; }
  int PreferredY() const { return mPreferredY; }
  void SetPreferredCorner(int x, int y) {
    mPreferredX = x;
    mPreferredY = y;
  }
  // Reads the screen's size: whether a window of the game fits on it (a playback's always does).
  bool WindowFitsDesktop();
  int DesktopWidth() const { return mDesktopWidth; }
  int DesktopHeight() const { return mDesktopHeight; }

  // Where the window's drawing area goes for the frame the window manager puts around it.
  void PlaceDrawingArea(const Moss::Display::FrameBorders& frame, int& x, int& y) const;
  // A window just opened (pending: windowed, so it is placed once framed).
  void Opened(bool pending) { mPlacementPending = pending; }
  // Once the new window's frame is known (at its opening, or at its first move), it goes where its
  // real outer size places it.
  void SettlePlacement();
  // Gives the window its icon, read from the game's icon picture once; none when it cannot be read.
  void ShowWindowIcon();

 private:
  MossAppBase& mApp;
  int mPreferredX = -1;
  int mPreferredY = -1;
  // Screen size the window must fit in, read from the display at start-up; 0 for no limit.
  int mDesktopWidth = 0;
  int mDesktopHeight = 0;
  bool mPlacementPending = false;  // the new window's frame is not known yet
  std::unique_ptr<Picture> mWindowIcon;
  bool mWindowIconRead = false;
};

}  // namespace Moss

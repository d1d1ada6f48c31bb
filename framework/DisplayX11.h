#pragma once

struct SDL_Window;

namespace Moss {

// What SDL does not tell of a window on X11. Both answer false where SDL runs on something else.
// The window's real size on the screen, which without a window manager is not what SDL believes.
bool RealWindowSize(SDL_Window* window, int& width, int& height);
// Without a window manager nobody carries out a full-screen request: moves and sizes the window
// over the rectangle itself. False (and nothing done) when a window manager is there.
bool CoverWithoutWindowManager(SDL_Window* window, int x, int y, int width, int height);
// The X server's screen-saver timeout in seconds (0: switched off). False without a window on X11.
bool ScreenSaverTimeoutOf(SDL_Window* window, int& seconds);

}  // namespace Moss

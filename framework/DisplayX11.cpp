// Kept apart from the display itself: Xlib's header defines names (None, Display, Success) that
// would clash with the framework's.
#include "framework/DisplayX11.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <type_traits>

namespace Moss {
namespace {

// The few Xlib calls needed, looked up in the library SDL has loaded already, so that nothing more
// is linked and other video drivers lose nothing.
struct XCalls {
  decltype(&::XGetGeometry) getGeometry = nullptr;
  decltype(&::XMoveResizeWindow) moveResize = nullptr;
  decltype(&::XRaiseWindow) raise = nullptr;
  decltype(&::XSync) sync = nullptr;
  decltype(&::XInternAtom) internAtom = nullptr;
  decltype(&::XGetWindowProperty) getProperty = nullptr;
  decltype(&::XFree) free = nullptr;
  decltype(&::XDefaultRootWindow) root = nullptr;
  decltype(&::XGetScreenSaver) getScreenSaver = nullptr;
  bool ok = false;

  static const XCalls& Get() {
    // Looked up once, on the first call, and kept for the rest of the run. The library handle is
    // never unloaded, because the stored pointers lead into it.
    static const XCalls calls = [] {
      XCalls c;
      void* lib = SDL_LoadObject("libX11.so.6");
      // Leaves ok false, so XWindowOf fails and nothing here goes on to call a null pointer.
      if (!lib) return c;
      auto find = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(lib, name));
        return fn != nullptr;
      };
      // The chain stops at the first name that is missing, so ok is true only when every pointer
      // above is filled in.
      c.ok = find(c.getGeometry, "XGetGeometry") && find(c.moveResize, "XMoveResizeWindow") &&
             find(c.raise, "XRaiseWindow") && find(c.sync, "XSync") &&
             find(c.internAtom, "XInternAtom") && find(c.getProperty, "XGetWindowProperty") &&
             find(c.free, "XFree") && find(c.root, "XDefaultRootWindow") &&
             find(c.getScreenSaver, "XGetScreenSaver");
      return c;
    }();
    return calls;
  }
};

bool XWindowOf(SDL_Window* window, ::Display*& display, ::Window& xwindow) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the layout the caller was built with, and refuses to fill in
  // the struct without it.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  // Testing ok here is what lets callers use XCalls::Get() with no test of their own once this
  // returned true.
  return display != nullptr && XCalls::Get().ok;
}

// A window manager announces itself on the root window.
bool HasWindowManager(::Display* display) {
  const XCalls& x = XCalls::Get();
  // True asks only for an atom that exists already: None means that no client has ever used the
  // name, so the property cannot be set either.
  const Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Reads at most one item, and only if it has the type XA_WINDOW; a property that is absent or of
  // another type comes back with count 0.
  const int status = x.getProperty(display, x.root(display), check, 0, 1, False, XA_WINDOW, &type,
                                   &format, &count, &after, &data);
  // Xlib allocates the buffer and may do so even when no item matched, so it is freed before the
  // result is judged.
  if (data) x.free(data);
  return status == Success && count == 1;
}

}  // namespace

bool RealWindowSize(SDL_Window* window, int& width, int& height) {
  ::Display* display = nullptr;
  ::Window xwindow = 0;
  if (!XWindowOf(window, display, xwindow)) return false;
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  // Zero means the call failed; width and height then keep the caller's values. The size excludes
  // the border, which is returned apart.
  if (!XCalls::Get().getGeometry(display, xwindow, &root, &x, &y, &w, &h, &border, &depth))
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool CoverWithoutWindowManager(SDL_Window* window, int x, int y, int width, int height) {
  ::Display* display = nullptr;
  ::Window xwindow = 0;
  // The order matters: HasWindowManager needs the display that XWindowOf fills in.
  if (!XWindowOf(window, display, xwindow) || HasWindowManager(display)) return false;
  const XCalls& calls = XCalls::Get();
  calls.moveResize(display, xwindow, x, y, static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
  calls.raise(display, xwindow);
  // Xlib only queues the two requests above. This sends them and waits until the server has
  // handled them; False keeps the waiting events in the queue for SDL to read.
  calls.sync(display, False);
  return true;
}

bool ScreenSaverTimeoutOf(SDL_Window* window, int& seconds) {
  seconds = 0;
  ::Display* display = nullptr;
  ::Window xwindow = 0;
  if (!XWindowOf(window, display, xwindow)) return false;
  int timeout = 0, interval = 0, blanking = 0, exposures = 0;
  // The call fills in four values, of which only the timeout is used.
  XCalls::Get().getScreenSaver(display, &timeout, &interval, &blanking, &exposures);
  seconds = timeout > 0 ? timeout : 0;
  return true;
}

}  // namespace Moss

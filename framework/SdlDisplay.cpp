// The display on an SDL window. It presents by the cheapest way the machine has: where drawing
// would go through a software renderer anyway (no GPU), straight from the window's own surface,
// passing on only the parts of the frame that changed; with a GPU, through one streaming texture
// fed with the changed parts, scaled by the GPU. Either way the frame is laid out for the window's
// real size (DisplayLayout), which is not always what SDL believes: without a window manager a
// full-screen window keeps its first size. The last frame's pixels are kept here so that a
// dropped texture or surface can be rebuilt without asking the game to draw again.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "framework/Display.h"
#include "framework/DisplayLayout.h"
#include "framework/DisplayX11.h"
#include "framework/FrameDiff.h"
#include "framework/FrameScaler.h"
#include "framework/Log.h"
#include "framework/SdlInput.h"
#include "framework/TextEncoding.h"

namespace Moss {
namespace {

// The frame clock copes with any real rate (a 144 Hz screen runs an update only once enough frames
// have added up), so report what the screen says; only a missing or absurd answer is replaced.
constexpr int kMinRefresh = 60;
constexpr int kMaxRefresh = 500;
// After the letterbox changes, the bars are cleared in this many presents (every buffer of a
// swap chain once), and then left alone.
constexpr int kBarClears = 3;

SDL_SystemCursor SdlCursorFor(SystemCursor cursor) {
  switch (cursor) {
    case SystemCursor::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case SystemCursor::No: return SDL_SYSTEM_CURSOR_NO;
    case SystemCursor::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case SystemCursor::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case SystemCursor::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case SystemCursor::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case SystemCursor::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case SystemCursor::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case SystemCursor::Hand: return SDL_SYSTEM_CURSOR_HAND;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

uint64_t PixelHash(const uint32_t* pixels, size_t count) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < count; ++i) h = (h ^ pixels[i]) * 1099511628211ull;
  return h;
}

// Software renderers behind an accelerated-looking GL: drawing through them costs more than
// putting the frame on the window ourselves.
bool IsSoftwareGl(const std::string& name) {
  for (const char* word :
       {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"}) {
    if (name.find(word) != std::string::npos) return true;
  }
  return false;
}

// A GPU shows itself as a render node of the kernel's direct rendering manager.
bool HasGpu() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
}

std::string GlRendererName() {
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString || !SDL_GL_GetCurrentContext()) return {};
  const unsigned char* name = getString(0x1F01);  // GL_RENDERER
  return name ? reinterpret_cast<const char*>(name) : std::string();
}

class SdlDisplay : public Display {
 public:
  using Display::SetIcon;
  using Display::UsePictureCursor;

  ~SdlDisplay() override {
    Close();
    DropPictureCursor();
    for (SDL_Cursor*& c : mSystemCursors) {
      if (c) SDL_FreeCursor(c);
      c = nullptr;
    }
    if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  DisplayResult Open(const DisplayOptions& options) override {
    if (options.width <= 0 || options.height <= 0) {
      mError = "frame size must be positive";
      return DisplayResult::Fail;
    }
    if (!mVideoStarted) {
      // The window surface must be the system's own, not one SDL builds on a renderer.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        mError = SDL_GetError();
        LogLine("display: video start failed: " + mError);
        return DisplayResult::CreateFail;
      }
      mVideoStarted = true;
      // The click that brings the window to the front counts as a click, as players expect.
      SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
      const char* driver = SDL_GetCurrentVideoDriver();
      mHeadless =
          driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
    }
    Close();
    mOptions = options;
    if (mFrame.size() != static_cast<size_t>(options.width) * options.height) mFrame.clear();

    const int x = options.x < 0 ? SDL_WINDOWPOS_CENTERED : options.x;
    const int y = options.y < 0 ? SDL_WINDOWPOS_CENTERED : options.y;
    const Uint32 flags = options.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    const std::string caption = Utf8FromLatin1(options.caption);
    mWindow = SDL_CreateWindow(caption.c_str(), x, y, options.width, options.height, flags);
    if (!mWindow) {
      mError = SDL_GetError();
      LogLine("display: window failed: " + mError);
      return options.windowed ? DisplayResult::CreateFail : DisplayResult::DisplayChangeFail;
    }
    if (!ChoosePresentPath()) {
      Close();
      return DisplayResult::SurfaceFail;
    }
    // After the renderer was tried: trying one may have made the window anew.
    if (!options.windowed) CoverScreenWithoutWindowManager();
    mRefreshRate = ReadRefreshRate();
    LogLine("display: " + std::to_string(mRefreshRate) + " Hz");
    PrepareScreenImage(options.width, options.height);
    SDL_StartTextInput();
    mError.clear();
    if (!mFrame.empty()) ShowWhole();
    return DisplayResult::Ok;
  }

  void Close() override {
    DropRenderer();
    mSurface = nullptr;
    if (mWindow) SDL_DestroyWindow(mWindow);
    mWindow = nullptr;
    mLayout = DisplayLayout();
    mFrameIdentity = 0;
  }

  bool IsOpen() const override {
    return mWindow != nullptr && (mTexture != nullptr || mSurfacePath);
  }
  bool IsWindowed() const override { return mOptions.windowed; }
  int FrameWidth() const override { return mOptions.width; }
  int FrameHeight() const override { return mOptions.height; }
  std::string ErrorText() const override { return mError; }

  bool Present(const uint32_t* pixels, int pitch) override {
    if (!IsOpen() || pixels == nullptr || pitch < mOptions.width) return false;
    const int w = mOptions.width;
    const int h = mOptions.height;
    mFrame.resize(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
      std::copy_n(pixels + static_cast<size_t>(row) * pitch, w,
                  mFrame.begin() + static_cast<size_t>(row) * w);
    }
    mFrameIdentity = 0;
    NoteFrame();
    return ShowWhole();
  }

  // The renderer's screen image: only what changed in it since the last present is copied.
  bool Present(const MemoryImage& frame) override {
    if (!IsOpen() || frame.Width() != mOptions.width || frame.Height() != mOptions.height ||
        !frame.Bits()) {
      return false;
    }
    const bool known = frame.Identity() == mFrameIdentity && !mFrame.empty();
    const int w = frame.Width();
    if (known) {
      // Of what was written, only the tiles whose pixels changed are passed on: a screen drawn
      // whole every frame changes only where something moved.
      TakeChangedTiles(frame, mFrameSerial, mFrame.data(), mChanged);
    } else {
      mChanged.assign(1, Rect(0, 0, frame.Width(), frame.Height()));
      mFrame.assign(frame.Bits(), frame.Bits() + static_cast<size_t>(w) * frame.Height());
    }
    // Asking once more starts the image's change tiles when this was the first time.
    if (!known) frame.ChangedSince(frame.ChangeSerial(), mScratchRects);
    mFrameIdentity = frame.Identity();
    mFrameSerial = frame.ChangeSerial();
    for (const Rect& r : mChanged) mStatsPixels += static_cast<uint64_t>(r.w) * r.h;
    NoteFrame();
    return Show(mChanged);
  }

  bool PresentLast() override { return IsOpen() && !mFrame.empty() && ShowWhole(); }

  // Questions about the desktop come before the first Open as well: video is then started for
  // the question alone, so that Open still finds it down and sets it up as it always does. The
  // question gets the index of the window's screen (the first one before there is a window).
  template <typename Question>
  void AskVideo(Question&& question) const {
    const bool startedHere = !mVideoStarted;
    if (startedHere && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    const int index = mWindow ? SDL_GetWindowDisplayIndex(mWindow) : 0;
    question(index < 0 ? 0 : index);
    if (startedHere) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  int RefreshRate() const override { return mRefreshRate; }

  void SetCaption(std::string_view caption) override {
    mOptions.caption = caption;
    if (mWindow) SDL_SetWindowTitle(mWindow, Utf8FromLatin1(caption).c_str());
  }

  void SetIcon(const uint32_t* pixels, int width, int height) override {
    if (!mWindow || !pixels || width <= 0 || height <= 0) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixels), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(mWindow, surface);
    SDL_FreeSurface(surface);
  }

  void SetPosition(int x, int y) override {
    mOptions.x = x;
    mOptions.y = y;
    if (mWindow) SDL_SetWindowPosition(mWindow, x, y);
  }

  void GetPosition(int& x, int& y) const override {
    x = mOptions.x;
    y = mOptions.y;
    if (mWindow) SDL_GetWindowPosition(mWindow, &x, &y);
  }

  DesktopArea UsableDesktop() const override {
    DesktopArea area{0, 0, mOptions.width, mOptions.height};
    AskVideo([&](int index) {
      SDL_Rect r{0, 0, 0, 0};
      if (SDL_GetDisplayUsableBounds(index, &r) == 0 && r.w > 0 && r.h > 0)
        area = {r.x, r.y, r.w, r.h};
    });
    return area;
  }

  DesktopArea DesktopSize() const override {
    DesktopArea screen;
    AskVideo([&](int index) {
      SDL_DisplayMode mode{};
      if (SDL_GetDesktopDisplayMode(index, &mode) == 0) screen = {0, 0, mode.w, mode.h};
    });
    return screen;
  }

  FrameBorders WindowFrame() const override {
    FrameBorders frame;
    if (!mWindow || !mOptions.windowed) return frame;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(mWindow, &top, &left, &bottom, &right) != 0) return frame;
    // A window manager that reports nonsense frames nothing.
    if (std::min({top, left, bottom, right}) < 0 || std::max({top, left, bottom, right}) > 256)
      return frame;
    return {left, top, right, bottom};
  }

  bool ScreenSaverTimeout(int& seconds) const override {
    return ScreenSaverTimeoutOf(mWindow, seconds);
  }

  void AllowScreenSaver(bool allow) override {
    if (!mVideoStarted) return;
    if (allow) {
      SDL_EnableScreenSaver();
    } else {
      SDL_DisableScreenSaver();
    }
  }

  void Show() override {
    if (mWindow) SDL_ShowWindow(mWindow);
  }
  void Hide() override {
    if (mWindow) SDL_HideWindow(mWindow);
  }
  void Minimise() override {
    if (mWindow) SDL_MinimizeWindow(mWindow);
  }
  void Restore() override {
    if (mWindow) SDL_RestoreWindow(mWindow);
  }
  void Raise() override {
    if (mWindow) SDL_RaiseWindow(mWindow);
  }
  bool IsMinimised() const override {
    return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_MINIMIZED) != 0;
  }

  bool PollEvent(InputEvent& event) override {
    SDL_Event sdl;
    while (mPending.empty() && mVideoStarted && SDL_PollEvent(&sdl)) {
      if (HandleDisplayEvent(sdl)) continue;
      mScratch.clear();
      TranslateSdlEvent(sdl, mScratch);
      for (InputEvent& e : mScratch) {
        if (e.kind == InputEventKind::MouseMove || e.kind == InputEventKind::MouseDown ||
            e.kind == InputEventKind::MouseUp) {
          WindowToFrame(e.x, e.y, e.x, e.y);
        }
      }
      mPending.insert(mPending.end(), mScratch.begin(), mScratch.end());
    }
    if (mPending.empty()) return false;
    event = mPending.front();
    mPending.pop_front();
    return true;
  }

  void SetMouseCapture(bool captured) override {
    // Capturing can fail while the window is not focused; the game carries on without it.
    if (mVideoStarted) SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE);
  }

  bool GetMousePosition(int& x, int& y) const override {
    x = y = 0;
    if (!mWindow) return false;
    // Over the window SDL's own pointer state is exact; elsewhere only the desktop position is
    // known, taken relative to the window.
    const bool over = SDL_GetMouseFocus() == mWindow;
    int wx = 0, wy = 0;
    if (over) {
      SDL_GetMouseState(&wx, &wy);
    } else {
      int gx = 0, gy = 0, left = 0, top = 0;
      SDL_GetGlobalMouseState(&gx, &gy);
      SDL_GetWindowPosition(mWindow, &left, &top);
      wx = gx - left;
      wy = gy - top;
    }
    return WindowToFrame(wx, wy, x, y) && over;
  }

  void SetRelativeMouse(bool on) override {
    if (!mWindow) return;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
  }

  void WarpMouse(int x, int y) override {
    if (!mWindow) return;
    int ox = x, oy = y;
    mLayout.ToOutput(x, y, ox, oy);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(mWindow, &ww, &wh);
    if (!mSurfacePath && mLayout.outputWidth > 0 && mLayout.outputHeight > 0 && ww > 0 && wh > 0) {
      ox = static_cast<int>(static_cast<int64_t>(ox) * ww / mLayout.outputWidth);
      oy = static_cast<int>(static_cast<int64_t>(oy) * wh / mLayout.outputHeight);
    }
    SDL_WarpMouseInWindow(mWindow, ox, oy);
  }

  void UseSystemCursor(SystemCursor cursor) override {
    if (!mVideoStarted) return;
    if (cursor == SystemCursor::None) {
      SDL_ShowCursor(SDL_DISABLE);
      return;
    }
    SDL_Cursor*& c = mSystemCursors[static_cast<size_t>(cursor)];
    if (!c) c = SDL_CreateSystemCursor(SdlCursorFor(cursor));
    if (c) SDL_SetCursor(c);
    SDL_ShowCursor(SDL_ENABLE);
    mPictureKey = 0;
  }

  bool UsePictureCursor(const uint32_t* pixels, int width, int height, int hotX,
                        int hotY) override {
    if (!mVideoStarted || !pixels || width <= 0 || height <= 0) return false;
    // The application asks again on every pointer message; make the cursor only when it changes.
    const uint64_t key = PixelHash(pixels, static_cast<size_t>(width) * height) ^
                         (static_cast<uint64_t>(width) << 48) ^
                         (static_cast<uint64_t>(height) << 32) ^
                         (static_cast<uint64_t>(hotX) << 16) ^ static_cast<uint64_t>(hotY);
    if (mPictureCursor && key == mPictureKey) {
      SDL_SetCursor(mPictureCursor);
      SDL_ShowCursor(SDL_ENABLE);
      return true;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixels), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, std::clamp(hotX, 0, width - 1),
                                               std::clamp(hotY, 0, height - 1));
    SDL_FreeSurface(surface);
    if (!cursor) return false;
    SDL_SetCursor(cursor);
    SDL_ShowCursor(SDL_ENABLE);
    DropPictureCursor();
    mPictureCursor = cursor;
    mPictureKey = key;
    return true;
  }

  void SetClipboardText(std::string_view text) override {
    if (mVideoStarted) SDL_SetClipboardText(Utf8FromLatin1(text).c_str());
  }

  std::string ClipboardText() const override {
    if (!mVideoStarted || !SDL_HasClipboardText()) return {};
    char* raw = SDL_GetClipboardText();
    if (!raw) return {};
    std::string text = Latin1FromUtf8(raw);
    SDL_free(raw);
    return text;
  }

 private:
  // ---- Choosing how to present ----

  bool ChoosePresentPath() {
    // For measuring one way against the other on the same machine.
    const char* forced = SDL_getenv("BRINDLEMOSS_PRESENT");
    const bool wantSurface = forced && std::strcmp(forced, "surface") == 0;
    const bool wantRenderer = forced && std::strcmp(forced, "renderer") == 0;
    std::string why = "no accelerated renderer";
    // Without a GPU any renderer draws in software; trying one would only load a GL driver and
    // its threads for nothing.
    const bool gpu = HasGpu();
    if (!gpu && !wantRenderer) why = "no GPU";
    if (!wantSurface && (gpu || wantRenderer)) {
      mRenderer =
          SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (mRenderer) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(mRenderer, &info);
        const std::string gl = GlRendererName();
        const std::string name =
            std::string(info.name ? info.name : "?") + (gl.empty() ? "" : ", " + gl);
        const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || IsSoftwareGl(gl);
        if ((!software || wantRenderer) && BuildTexture()) {
          LogLine("display: presenting through the renderer (" + name + ")" +
                  (wantRenderer ? ", as asked" : ""));
          return true;
        }
        why = "the renderer is software: " + name;
        DropRenderer();
      }
    }
    if (TakeSurface()) {
      mSurfacePath = true;
      LogLine("display: presenting straight from the window surface (" +
              (wantSurface ? std::string("as asked") : why) + ")");
      return true;
    }
    mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (mRenderer && BuildTexture()) {
      LogLine("display: presenting through SDL's software renderer (no window surface)");
      return true;
    }
    mError = SDL_GetError();
    LogLine("display: no way to present: " + mError);
    DropRenderer();
    return false;
  }

  bool BuildTexture() {
    mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 mOptions.width, mOptions.height);
    if (!mTexture) {
      mError = SDL_GetError();
      LogLine("display: frame texture failed: " + mError);
      return false;
    }
    return true;
  }

  bool TakeSurface() {
    mSurface = SDL_GetWindowSurface(mWindow);
    if (!mSurface) return false;
    const Uint32 format = mSurface->format->format;
    mDirectSurface = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    return true;
  }

  void DropRenderer() {
    if (mTexture) SDL_DestroyTexture(mTexture);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    mTexture = nullptr;
    mRenderer = nullptr;
    mSurfacePath = false;
  }

  void DropPictureCursor() {
    if (mPictureCursor) SDL_FreeCursor(mPictureCursor);
    mPictureCursor = nullptr;
    mPictureKey = 0;
  }

  int ReadRefreshRate() const {
    SDL_DisplayMode mode{};
    int hz = 0;
    if (SDL_GetWindowDisplayMode(mWindow, &mode) == 0) hz = mode.refresh_rate;
    if (hz <= 0) {
      const int index = SDL_GetWindowDisplayIndex(mWindow);
      if (SDL_GetCurrentDisplayMode(index < 0 ? 0 : index, &mode) == 0) hz = mode.refresh_rate;
    }
    if (hz <= 0) return kMinRefresh;
    return std::clamp(hz, kMinRefresh, kMaxRefresh);
  }

  // ---- The window's real size ----

  // Without a window manager nobody makes the window cover the screen: do it ourselves.
  void CoverScreenWithoutWindowManager() {
    SDL_Rect bounds{};
    const int index = SDL_GetWindowDisplayIndex(mWindow);
    if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &bounds) != 0) return;
    if (CoverWithoutWindowManager(mWindow, bounds.x, bounds.y, bounds.w, bounds.h)) {
      LogLine("display: no window manager; the window covers the screen itself");
    }
  }

  // The size the window really has on the screen, in output pixels.
  void OutputSize(int& w, int& h) const {
    w = h = 0;
    if (!mSurfacePath) {
      if (mRenderer) SDL_GetRendererOutputSize(mRenderer, &w, &h);
      return;
    }
    if (!RealWindowSize(mWindow, w, h)) SDL_GetWindowSize(mWindow, &w, &h);
    // Nothing can be shown beyond the surface.
    if (mSurface) {
      w = std::min(w, mSurface->w);
      h = std::min(h, mSurface->h);
    }
  }

  // Lays the frame out afresh when the window's size changed; true when it did.
  bool RefreshLayout() {
    if (!mLayoutStale && !mLayout.IsEmpty()) return false;
    mLayoutStale = false;
    int w = 0, h = 0;
    OutputSize(w, h);
    const DisplayLayout layout = DisplayLayout::Fit(mOptions.width, mOptions.height, w, h);
    if (layout == mLayout) return false;
    mLayout = layout;
    if (mTexture) {
      SDL_SetTextureScaleMode(mTexture,
                              layout.IsWholeScale() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    mBarClears = kBarClears;
    return true;
  }

  // Window coordinates (SDL's) to frame pixels; false outside the frame.
  bool WindowToFrame(int wx, int wy, int& fx, int& fy) const {
    int ox = wx, oy = wy;
    if (!mSurfacePath && mWindow) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(mWindow, &ww, &wh);
      if (ww > 0 && wh > 0 && mLayout.outputWidth > 0) {
        ox = static_cast<int>(static_cast<int64_t>(wx) * mLayout.outputWidth / ww);
        oy = static_cast<int>(static_cast<int64_t>(wy) * mLayout.outputHeight / wh);
      }
    }
    if (mLayout.IsEmpty()) {
      fx = ox;
      fy = oy;
      return ox >= 0 && oy >= 0 && ox < mOptions.width && oy < mOptions.height;
    }
    return mLayout.ToFrame(ox, oy, fx, fy);
  }

  // ---- Presenting ----

  bool ShowWhole() {
    mWhole.assign(1, Rect(0, 0, mOptions.width, mOptions.height));
    return Show(mWhole);
  }

  // Shows the kept frame, passing on the given parts of it (everything after a change of size).
  bool Show(const std::vector<Rect>& parts) {
    if (mFrame.empty()) return false;
    const bool relaid = RefreshLayout();
    if (mLayout.IsEmpty()) return true;  // a window of no size shows nothing
    return mSurfacePath ? ShowOnSurface(parts, relaid) : ShowThroughRenderer(parts, relaid);
  }

  bool ShowOnSurface(const std::vector<Rect>& parts, bool relaid) {
    SDL_Surface* surface = SDL_GetWindowSurface(mWindow);
    if (!surface) {
      mError = SDL_GetError();
      return false;
    }
    bool whole = relaid;
    if (surface != mSurface) {
      // A new surface (the window was resized): lay out and draw everything again.
      mSurface = surface;
      mDirectSurface = surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                       surface->format->format == SDL_PIXELFORMAT_RGB888;
      mLayoutStale = true;
      RefreshLayout();
      whole = true;
    }
    mOutputRects.clear();
    const int w = mOptions.width;
    if (whole) {
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
      mOutputRects.push_back(SDL_Rect{0, 0, surface->w, surface->h});
    }
    const std::vector<Rect>* todo = &parts;
    if (whole) {
      mWhole.assign(1, Rect(0, 0, w, mOptions.height));
      todo = &mWhole;
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    uint32_t* target = static_cast<uint32_t*>(surface->pixels);
    int targetPitch = surface->pitch / 4;
    if (!mDirectSurface) {
      // An unusual surface format: scaled into a buffer of our own, then converted.
      mConverted.resize(static_cast<size_t>(mLayout.outputWidth) * mLayout.outputHeight);
      target = mConverted.data();
      targetPitch = mLayout.outputWidth;
    }
    mScaled.clear();
    mScaler.ScaleParts(mLayout, mFrame.data(), w, *todo, target, targetPitch, mScaled);
    if (!mDirectSurface) {
      for (const Rect& out : mScaled) {
        SDL_ConvertPixels(
            out.w, out.h, SDL_PIXELFORMAT_ARGB8888,
            mConverted.data() + static_cast<size_t>(out.y) * mLayout.outputWidth + out.x,
            mLayout.outputWidth * 4, surface->format->format,
            static_cast<uint8_t*>(surface->pixels) + out.y * surface->pitch +
                out.x * surface->format->BytesPerPixel,
            surface->pitch);
      }
    }
    if (whole) mScaled.clear();  // the whole surface is handed over already
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    // Only the changed runs of tiles are scaled, but X is handed a few row bands around them: it
    // takes a wide rectangle for much less than many small ones, and what else the bands hold is
    // on the surface already.
    RowBands(mScaled, mBands);
    mScaled.clear();
    for (const Rect& band : mBands)
      mOutputRects.push_back(SDL_Rect{band.x, band.y, band.w, band.h});
    // Paced even when nothing changed: the frame clock counts on every present taking a frame.
    WaitForBlank();
    if (mOutputRects.empty()) return true;
    mStatsRects += mOutputRects.size();
    if (SDL_UpdateWindowSurfaceRects(mWindow, mOutputRects.data(),
                                     static_cast<int>(mOutputRects.size())) != 0) {
      mError = SDL_GetError();
      return false;
    }
    return true;
  }

  bool ShowThroughRenderer(const std::vector<Rect>& parts, bool relaid) {
    const int w = mOptions.width;
    const std::vector<Rect>* todo = &parts;
    if (relaid) {
      mWhole.assign(1, Rect(0, 0, w, mOptions.height));
      todo = &mWhole;
    }
    for (const Rect& r : *todo) {
      const SDL_Rect area{r.x, r.y, r.w, r.h};
      if (SDL_UpdateTexture(mTexture, &area, mFrame.data() + static_cast<size_t>(r.y) * w + r.x,
                            w * 4) != 0) {
        mError = SDL_GetError();
        return false;
      }
    }
    if (mBarClears > 0 && !mLayout.FillsOutput()) {
      SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
      if (SDL_RenderClear(mRenderer) != 0) {
        mError = SDL_GetError();
        return false;
      }
      --mBarClears;
    }
    const SDL_Rect place{mLayout.place.x, mLayout.place.y, mLayout.place.w, mLayout.place.h};
    if (SDL_RenderCopy(mRenderer, mTexture, nullptr, &place) != 0) {
      mError = SDL_GetError();
      return false;
    }
    SDL_RenderPresent(mRenderer);
    return true;
  }

  // Every few seconds a line on how many new frames went out (showing one again does not count)
  // and how much of them was passed on, for whoever measures the game from outside.
  void NoteFrame() {
    using Clock = std::chrono::steady_clock;
    ++mPresents;
    ++mStatsFrames;
    const auto now = Clock::now();
    if (mStatsStart == Clock::time_point{}) mStatsStart = now;
    const double seconds = std::chrono::duration<double>(now - mStatsStart).count();
    if (seconds < 5.0) return;
    const double frame = static_cast<double>(mOptions.width) * mOptions.height;
    char line[200];
    std::snprintf(line, sizeof line,
                  "display: %llu frames presented, %.1f a second, %.0f %% of the frame passed on, "
                  "%.1f rectangles a frame",
                  static_cast<unsigned long long>(mPresents), mStatsFrames / seconds,
                  100.0 * static_cast<double>(mStatsPixels) / (frame * std::max(mStatsFrames, 1)),
                  static_cast<double>(mStatsRects) / std::max(mStatsFrames, 1));
    LogLine(line);
    mStatsStart = now;
    mStatsFrames = 0;
    mStatsPixels = 0;
    mStatsRects = 0;
  }

  // The window surface has no vertical blank to wait for: frames are let out at the screen's
  // rate, as the frame clock expects of a display that paces.
  void WaitForBlank() {
    if (mHeadless) return;
    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::microseconds(1000000 / std::max(mRefreshRate, 1));
    const auto now = Clock::now();
    if (mNextBlank + interval < now) mNextBlank = now;  // fell behind: begin again from here
    std::this_thread::sleep_until(mNextBlank);
    mNextBlank += interval;
  }

  // Events about the display itself are handled here and never reach the game.
  bool HandleDisplayEvent(const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET) {
      LogLine("display: render targets reset, uploading the frame again");
      if (!mFrame.empty()) ShowWhole();
      return true;
    }
    if (e.type == SDL_RENDER_DEVICE_RESET) {
      LogLine("display: render device reset, rebuilding the renderer");
      if (!mSurfacePath) {
        DropRenderer();
        if (!ChoosePresentPath()) return true;
        mLayout = DisplayLayout();
      }
      if (!mFrame.empty()) ShowWhole();
      return true;
    }
    if (e.type == SDL_WINDOWEVENT) {
      mLayoutStale = true;
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        PresentLast();
        return true;
      }
    }
    return false;
  }

  DisplayOptions mOptions;
  bool mVideoStarted = false;
  bool mHeadless = false;
  SDL_Window* mWindow = nullptr;
  SDL_Renderer* mRenderer = nullptr;
  SDL_Texture* mTexture = nullptr;
  bool mSurfacePath = false;
  SDL_Surface* mSurface = nullptr;  // the window's, not ours
  bool mDirectSurface = false;      // its pixels are laid out as the frame's
  DisplayLayout mLayout;
  FrameScaler mScaler;
  bool mLayoutStale = true;
  int mBarClears = 0;
  std::chrono::steady_clock::time_point mNextBlank{};
  int mRefreshRate = kMinRefresh;
  std::string mError;
  std::vector<uint32_t> mFrame;
  uint64_t mFrameIdentity = 0;  // the screen image presented last, and how far it was
  uint64_t mFrameSerial = 0;
  uint64_t mPresents = 0;
  int mStatsFrames = 0;
  uint64_t mStatsPixels = 0;
  uint64_t mStatsRects = 0;
  std::chrono::steady_clock::time_point mStatsStart{};
  std::vector<Rect> mChanged;
  std::vector<Rect> mScratchRects;
  std::vector<Rect> mScaled;
  std::vector<Rect> mBands;
  std::vector<Rect> mWhole;
  std::vector<SDL_Rect> mOutputRects;
  std::vector<uint32_t> mConverted;
  std::deque<InputEvent> mPending;
  std::vector<InputEvent> mScratch;
  std::array<SDL_Cursor*, static_cast<size_t>(SystemCursor::None) + 1> mSystemCursors{};
  SDL_Cursor* mPictureCursor = nullptr;
  uint64_t mPictureKey = 0;
};

}  // namespace

std::unique_ptr<Display> CreateSdlDisplay() { return std::make_unique<SdlDisplay>(); }

}  // namespace Moss

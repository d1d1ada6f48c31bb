// The display on an SDL window: one streaming texture of the frame, scaled by the renderer with its
// aspect kept (black bars around it in full screen), presented with vertical sync when the system
// offers it. The last frame's pixels are kept here so that a dropped texture or a reset device can
// be rebuilt without asking the game to draw again.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "framework/Display.h"
#include "framework/Log.h"
#include "framework/SdlInput.h"
#include "framework/TextEncoding.h"

namespace Moss {
namespace {

// The frame clock copes with any real rate (a 144 Hz screen runs an update only once enough frames
// have added up), so report what the screen says; only a missing or absurd answer is replaced.
constexpr int kMinRefresh = 60;
constexpr int kMaxRefresh = 500;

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

class SdlDisplay : public Display {
 public:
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
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        mError = SDL_GetError();
        LogLine("display: video start failed: " + mError);
        return DisplayResult::CreateFail;
      }
      mVideoStarted = true;
      // The click that brings the window to the front counts as a click, as players expect.
      SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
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
    if (!BuildRenderer()) {
      Close();
      return DisplayResult::SurfaceFail;
    }
    mRefreshRate = ReadRefreshRate();
    PrepareScreenImage(options.width, options.height);
    SDL_StartTextInput();
    mError.clear();
    if (!mFrame.empty() && Upload()) ShowFrame();
    return DisplayResult::Ok;
  }

  void Close() override {
    DropRenderer();
    if (mWindow) SDL_DestroyWindow(mWindow);
    mWindow = nullptr;
  }

  bool IsOpen() const override { return mWindow != nullptr && mTexture != nullptr; }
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
      std::copy_n(pixels + static_cast<size_t>(row) * pitch, w, mFrame.begin() + static_cast<size_t>(row) * w);
    }
    return Upload() && ShowFrame();
  }

  bool PresentLast() override { return IsOpen() && !mFrame.empty() && ShowFrame(); }

  int RefreshRate() const override { return mRefreshRate; }

  void SetCaption(std::string_view caption) override {
    mOptions.caption = caption;
    if (mWindow) SDL_SetWindowTitle(mWindow, Utf8FromLatin1(caption).c_str());
  }

  void SetIcon(const uint32_t* pixels, int width, int height) override {
    if (!mWindow || !pixels || width <= 0 || height <= 0) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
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
    SDL_Rect r{0, 0, 0, 0};
    const int index = mWindow ? SDL_GetWindowDisplayIndex(mWindow) : 0;
    if (mVideoStarted && SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &r) == 0) return {r.x, r.y, r.w, r.h};
    return {0, 0, mOptions.width, mOptions.height};
  }

  DesktopArea DesktopSize() const override {
    // Asked before the first Open as well: video is then started for the question alone, so that
    // Open still finds it down and sets it up as it always does.
    const bool startedHere = !mVideoStarted;
    if (startedHere && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
    SDL_DisplayMode mode{};
    const int index = mWindow ? SDL_GetWindowDisplayIndex(mWindow) : 0;
    DesktopArea screen;
    if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) == 0) screen = {0, 0, mode.w, mode.h};
    if (startedHere) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return screen;
  }

  void Show() override { if (mWindow) SDL_ShowWindow(mWindow); }
  void Hide() override { if (mWindow) SDL_HideWindow(mWindow); }
  void Minimise() override { if (mWindow) SDL_MinimizeWindow(mWindow); }
  void Restore() override { if (mWindow) SDL_RestoreWindow(mWindow); }
  void Raise() override { if (mWindow) SDL_RaiseWindow(mWindow); }
  bool IsMinimised() const override {
    return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_MINIMIZED) != 0;
  }

  bool PollEvent(InputEvent& event) override {
    SDL_Event sdl;
    while (mPending.empty() && mVideoStarted && SDL_PollEvent(&sdl)) {
      if (HandleDisplayEvent(sdl)) continue;
      mScratch.clear();
      TranslateSdlEvent(sdl, mScratch);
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
    if (!mWindow || !mRenderer) return false;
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
    float fx = 0, fy = 0;
    SDL_RenderWindowToLogical(mRenderer, wx, wy, &fx, &fy);
    x = static_cast<int>(fx);
    y = static_cast<int>(fy);
    return over && x >= 0 && y >= 0 && x < mOptions.width && y < mOptions.height;
  }

  void SetRelativeMouse(bool on) override {
    if (!mWindow) return;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
  }

  void WarpMouse(int x, int y) override {
    if (!mWindow || !mRenderer) return;
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(mRenderer, static_cast<float>(x), static_cast<float>(y), &wx, &wy);
    SDL_WarpMouseInWindow(mWindow, wx, wy);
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

  bool UsePictureCursor(const uint32_t* pixels, int width, int height, int hotX, int hotY) override {
    if (!mVideoStarted || !pixels || width <= 0 || height <= 0) return false;
    // The application asks again on every pointer message; make the cursor only when it changes.
    const uint64_t key = PixelHash(pixels, static_cast<size_t>(width) * height) ^
                         (static_cast<uint64_t>(width) << 48) ^ (static_cast<uint64_t>(height) << 32) ^
                         (static_cast<uint64_t>(hotX) << 16) ^ static_cast<uint64_t>(hotY);
    if (mPictureCursor && key == mPictureKey) {
      SDL_SetCursor(mPictureCursor);
      SDL_ShowCursor(SDL_ENABLE);
      return true;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, std::clamp(hotX, 0, width - 1), std::clamp(hotY, 0, height - 1));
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
  bool BuildRenderer() {
    mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!mRenderer) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!mRenderer) {
      mError = SDL_GetError();
      LogLine("display: renderer failed: " + mError);
      return false;
    }
    SDL_RenderSetLogicalSize(mRenderer, mOptions.width, mOptions.height);
    // Scaled up in full screen by a factor that is seldom whole: smooth filtering keeps thin lines
    // from doubling unevenly.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, mOptions.width,
                                 mOptions.height);
    if (!mTexture) {
      mError = SDL_GetError();
      LogLine("display: frame texture failed: " + mError);
      return false;
    }
    return true;
  }

  void DropRenderer() {
    if (mTexture) SDL_DestroyTexture(mTexture);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    mTexture = nullptr;
    mRenderer = nullptr;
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

  bool Upload() {
    if (!mTexture || mFrame.empty()) return false;
    if (SDL_UpdateTexture(mTexture, nullptr, mFrame.data(), mOptions.width * 4) != 0) {
      mError = SDL_GetError();
      return false;
    }
    return true;
  }

  bool ShowFrame() {
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    if (SDL_RenderClear(mRenderer) != 0 || SDL_RenderCopy(mRenderer, mTexture, nullptr, nullptr) != 0) {
      mError = SDL_GetError();
      return false;
    }
    SDL_RenderPresent(mRenderer);
    return true;
  }

  // Events about the display itself are handled here and never reach the game.
  bool HandleDisplayEvent(const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET) {
      LogLine("display: render targets reset, uploading the frame again");
      if (Upload()) ShowFrame();
      return true;
    }
    if (e.type == SDL_RENDER_DEVICE_RESET) {
      LogLine("display: render device reset, rebuilding the renderer");
      DropRenderer();
      if (BuildRenderer() && Upload()) ShowFrame();
      return true;
    }
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      PresentLast();
      return true;
    }
    return false;
  }

  DisplayOptions mOptions;
  bool mVideoStarted = false;
  SDL_Window* mWindow = nullptr;
  SDL_Renderer* mRenderer = nullptr;
  SDL_Texture* mTexture = nullptr;
  int mRefreshRate = kMinRefresh;
  std::string mError;
  std::vector<uint32_t> mFrame;
  std::deque<InputEvent> mPending;
  std::vector<InputEvent> mScratch;
  std::array<SDL_Cursor*, static_cast<size_t>(SystemCursor::None) + 1> mSystemCursors{};
  SDL_Cursor* mPictureCursor = nullptr;
  uint64_t mPictureKey = 0;
};

}  // namespace

std::unique_ptr<Display> CreateSdlDisplay() { return std::make_unique<SdlDisplay>(); }

}  // namespace Moss

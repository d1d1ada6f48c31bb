#pragma once
// A stepped clock, a display that waits for a simulated vertical blank, and an application base
// that counts what the frame clock asks of it: enough to run the main loop headless and exactly.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "app/frame/AppClock.h"
#include "app/frame/MossAppBase.h"
#include "framework/HeadlessDisplay.h"
#include "framework/MessageBox.h"

namespace MossTest {

class SteppedClock final : public Moss::AppClock {
 public:
  uint32_t Now() override { return static_cast<uint32_t>(micros.load() / 1000); }
  void Sleep(uint32_t ms) override { micros += int64_t{ms} * 1000; }
  void AdvanceMicros(int64_t us) { micros += us; }
  int64_t Micros() const { return micros.load(); }
  std::atomic<int64_t> micros{1'000'000};
};

// The headless display, with openings that fail on request and presents that take the time a
// vertical blank (or a plain copy) takes on the stepped clock.
class FakeDisplay final : public Moss::HeadlessDisplay {
 public:
  explicit FakeDisplay(SteppedClock& clock, int refresh = 100) : clock(clock), refresh(refresh) {}

  Moss::DisplayResult Open(const Moss::DisplayOptions& options) override {
    ++opens;
    openedWindowed.push_back(options.windowed);
    Moss::DisplayResult result = Moss::DisplayResult::Ok;
    if (!results.empty()) {
      result = results.front();
      results.erase(results.begin());
    }
    if (result != Moss::DisplayResult::Ok) {
      Close();
      return result;
    }
    lost = false;
    return HeadlessDisplay::Open(options);
  }
  bool Present(const uint32_t*, int) override {
    ++presents;
    if (waitsForBlank) {
      const int64_t period = 1'000'000 / refresh;
      const int64_t now = clock.Micros();
      clock.AdvanceMicros((now / period + 1) * period - now);
    } else {
      clock.AdvanceMicros(2000);  // a copy that does not wait
    }
    return !lost;
  }
  int RefreshRate() const override { return refresh; }
  void SetRelativeMouse(bool on) override { relativeMouse = on; }
  using HeadlessDisplay::UsePictureCursor;
  bool UsePictureCursor(const uint32_t* pixels, int width, int height, int hotX,
                        int hotY) override {
    cursorPixels = pixels;
    cursorHotX = hotX;
    cursorHotY = hotY;
    return HeadlessDisplay::UsePictureCursor(pixels, width, height, hotX, hotY);
  }

  SteppedClock& clock;
  int refresh;
  bool waitsForBlank = true;
  bool lost = false;
  bool relativeMouse = false;
  int opens = 0, presents = 0;
  std::vector<bool> openedWindowed;
  std::vector<Moss::DisplayResult> results;  // results of the next openings; Ok after them
  // The picture cursor last made.
  const uint32_t* cursorPixels = nullptr;
  int cursorHotX = -1, cursorHotY = -1;
};

class CountingApp : public Moss::MossAppBase {
 public:
  explicit CountingApp(SteppedClock& clock, int refresh = 100) {
    UseClock(&clock);
    auto fake = std::make_unique<FakeDisplay>(clock, refresh);
    display = fake.get();
    Window().UseDisplay(std::move(fake));
    Window().UseRecordedRefreshRate(refresh);
  }

  bool PaintWidgets() override {
    ++paintSteps;
    longestRunWithoutPaint = std::max(longestRunWithoutPaint, updatesSincePaint);
    updatesSincePaint = 0;
    return dirty;
  }
  void TickWidgets() override {
    MossAppBase::TickWidgets();
    ++updatesSincePaint;
  }
  bool KeepsCurrentFolder(const std::filesystem::path&) override { return true; }
  void ExitProgram(int code) override {
    exitCodes.push_back(code);
    Lifecycle().MarkShuttingDown();
  }
  void OnAppActivated() override { ++activations; }
  void OnAppDeactivated() override { ++deactivations; }
  void OnShuttingDown() override { ++shutdowns; }
  int AskMessageBox(const std::string& text, const std::string& caption, int) override {
    messages.push_back(caption + ": " + text);
    return answerYes ? Moss::IDYES : Moss::IDNO;
  }

  FakeDisplay* display;
  bool dirty = true;
  int paintSteps = 0;
  int updatesSincePaint = 0;
  int longestRunWithoutPaint = 0;
  int activations = 0, deactivations = 0, shutdowns = 0;
  std::vector<int> exitCodes;
  std::vector<std::string> messages;
  bool answerYes = true;
};

// The window built in the mode, on the application's fake display.
inline void OpenInMode(CountingApp& app, bool windowed) {
  app.Window().SetWindowedWanted(windowed);
  ASSERT_TRUE(app.BuildWindow());
  ASSERT_EQ(app.Window().WindowedNow(), windowed);
}

// The application's own loading (none for CountingApp) run on its thread to the end, not yet
// handed over.
inline void CompleteLoading(Moss::MossAppBase& app) {
  app.Loading().StartBackgroundLoading();
  app.Loading().AwaitLoadingThread();
}

// The same, given way to the game as the first update after it does.
inline void FinishLoading(Moss::MossAppBase& app) {
  CompleteLoading(app);
  app.Loading().HandOverLoading();
}

// The application's update count moved on to `update`, as that many updates would (it only grows).
inline void CountUpdatesTo(Moss::MossAppBase& app, int update) {
  EXPECT_LE(app.Frame().Updates(), update);
  while (app.Frame().Updates() < update) app.Frame().CountUpdate();
}

}  // namespace MossTest

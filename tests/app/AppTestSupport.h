#pragma once
// A stepped clock, a display that waits for a simulated vertical blank, and an application base that
// counts what the frame clock asks of it: enough to run the main loop headless and exactly.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "app/AppClock.h"
#include "app/AppDisplay.h"
#include "app/MossAppBase.h"

namespace MossTest {

class SteppedClock final : public Moss::AppClock {
 public:
  uint32_t Now() override { return static_cast<uint32_t>(micros.load() / 1000); }
  void Sleep(uint32_t ms) override { micros += int64_t{ms} * 1000; }
  void AdvanceMicros(int64_t us) { micros += us; }
  int64_t Micros() const { return micros.load(); }
  std::atomic<int64_t> micros{1'000'000};
};

class FakeDisplay final : public Moss::AppDisplay {
 public:
  explicit FakeDisplay(SteppedClock& clock, int refresh = 100) : clock(clock), refresh(refresh) {}

  Moss::DisplayResult Open(bool windowedMode, int, int, const std::string&) override {
    ++opens;
    windowed = windowedMode;
    Moss::DisplayResult result = Moss::DisplayResult::Ok;
    if (!results.empty()) {
      result = results.front();
      results.erase(results.begin());
    }
    open = result == Moss::DisplayResult::Ok;
    return result;
  }
  bool IsOpen() const override { return open; }
  std::string ErrorText() const override { return "no screen"; }
  int RefreshRate() const override { return refresh; }
  int RefreshIntervalMs() const override { return 1000 / refresh; }
  bool Present() override {
    ++presents;
    if (waitsForBlank) {
      // Wait for the next vertical blank, as a real swap with vertical sync does.
      const int64_t period = 1'000'000 / refresh;
      const int64_t now = clock.Micros();
      clock.AdvanceMicros((now / period + 1) * period - now);
    } else {
      clock.AdvanceMicros(2000);  // a copy that does not wait
    }
    return !lost;
  }
  Moss::MemoryImage* ScreenImage() override { return nullptr; }
  bool Is3D() const override { return full; }
  void Set3D(bool on) override { full = on; }
  Moss::Capability3D Capability() const override { return capability; }
  void Show() override { shown = true; }
  void Hide() override { shown = false; }
  void RestoreAndRaise() override { ++raised; }
  bool IsMinimised() const override { return false; }
  void SetMouseCapture(bool on) override { captured = on; }
  bool PointerPosition(int* x, int* y) const override {
    *x = pointerX;
    *y = pointerY;
    return pointerInside;
  }
  void ShowMessage(const std::string& caption, const std::string& text) override {
    messages.push_back(caption + ": " + text);
  }
  bool AskYesNo(const std::string&, const std::string&) override { return answerYes; }
  void UseSystemCursor(Moss::SystemCursor cursor) override { systemCursor = cursor; }
  bool UsePictureCursor(Moss::Image* picture) override {
    const bool changed = picture != pictureCursor;
    pictureCursor = picture;
    return changed;
  }

  SteppedClock& clock;
  int refresh;
  bool waitsForBlank = true;
  bool lost = false;
  bool open = false;
  bool windowed = true;
  bool full = false;
  bool shown = false;
  bool captured = false;
  bool answerYes = true;
  bool pointerInside = true;
  int pointerX = 10, pointerY = 10;
  int opens = 0, presents = 0, raised = 0;
  std::vector<Moss::DisplayResult> results;  // results of the next openings; Ok after them
  std::vector<std::string> messages;
  Moss::Capability3D capability{.Tested = true};
  Moss::SystemCursor systemCursor = Moss::SystemCursor::Arrow;
  Moss::Image* pictureCursor = nullptr;
};

class CountingApp : public Moss::MossAppBase {
 public:
  explicit CountingApp(SteppedClock& clock, int refresh = 100) {
    UseClock(&clock);
    auto fake = std::make_unique<FakeDisplay>(clock, refresh);
    display = fake.get();
    UseDisplay(std::move(fake));
    RefreshRate = refresh;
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
    ShuttingDown = true;
    LeaveAllPumps = true;
  }
  void OnAppActivated() override { ++activations; }
  void OnAppDeactivated() override { ++deactivations; }
  void OnShuttingDown() override { ++shutdowns; }

  FakeDisplay* display;
  bool dirty = true;
  int paintSteps = 0;
  int updatesSincePaint = 0;
  int longestRunWithoutPaint = 0;
  int activations = 0, deactivations = 0, shutdowns = 0;
  std::vector<int> exitCodes;
};

}  // namespace MossTest

#pragma once
// The game's application for whole start-up runs in the real main loop: a stepped clock and a
// headless display, no splash or loading-screen pictures, message boxes recorded and answered,
// and the window closed a set number of updates after loading has handed over.
#include <functional>
#include <string>
#include <vector>

#include "framework/MessageBox.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/LoadingFixture.h"

namespace MossTest {

class RunGame : public LoadingGame {
 public:
  explicit RunGame(SteppedClock& clock) {
    UseClock(&clock);
    Window().UseDisplay(std::make_unique<FakeDisplay>(clock, 100));
    Lifecycle().SetSingleInstance(false);
    for (int n = 0; n < 4; ++n) missing.insert("data/splash" + std::to_string(n));
    missing.insert("data/loading");
  }
  bool KeepsCurrentFolder(const std::filesystem::path&) override { return true; }
  void ShowFatalError(const std::string& text) override { Moss::GameApp::ShowFatalError(text); }
  int AskMessageBox(const std::string& text, const std::string& caption, int) override {
    boxes.push_back(caption + ": " + text);
    loaderUnderBox = ScreenOf(Moss::ScreenKind::Loader) != nullptr && drawsAtHandOver >= 0 &&
                     Frame().DrawCount() > drawsAtHandOver;
    return Moss::IDOK;
  }
  void OnLoadingDone() override {
    drawsAtHandOver = Frame().DrawCount();
    GameApp::OnLoadingDone();
  }
  void ExitProgram(int code) override {
    Lifecycle().MarkShuttingDown();
    Lifecycle().SetExitCode(code);
  }
  void TickWidgets() override {
    GameApp::TickWidgets();
    if (Loading().LoadingHandedOver() && !Lifecycle().ShuttingDown()) {
      ++updatesAfterLoading;
      if (afterLoading) afterLoading(updatesAfterLoading);
      if (updatesAfterLoading == closeAfter) OnWindowMessage({.Kind = Moss::AppMessageKind::Close});
    }
    // A safety net only: loading takes well under this many updates.
    if (Frame().Updates() == 2'000'000) OnWindowMessage({.Kind = Moss::AppMessageKind::Close});
  }

  std::vector<std::string> boxes;
  // The last box went up over the loading screen, drawn after the loading thread was handed over.
  bool loaderUnderBox = false;
  int drawsAtHandOver = -1;
  int updatesAfterLoading = 0;
  int closeAfter = 20;
  // Called in each update after the hand-over with the number of that update (1, 2, ...).
  std::function<void(int)> afterLoading;
};

}  // namespace MossTest

#pragma once
// The whole game as it ships (its pictures, sounds and screens from the build's data folder) in the
// real main loop on a stepped clock and a headless display, recording or playing back a run. What
// a run leaves is what a replay is compared by: "saved.bin" at the end, the hashes of whole frames
// drawn afresh at fixed updates, and every sound effect started with its update.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "app/frame/DataFolder.h"
#include "app/sound/DSoundManager.h"
#include "framework/Graphics.h"
#include "framework/MessageBox.h"
#include "framework/MusicInterface.h"
#include "framework/Random.h"
#include "framework/SoftwareMixer.h"
#include "framework/WidgetManager.h"
#include "frontend/GameScreens.h"
#include "tests/TestPaths.h"
#include "tests/app/AppTestSupport.h"

namespace MossTest {

struct RunOutcome {
  std::vector<uint8_t> SaveFile;
  std::vector<std::string> FrameHashes;  // "update:hash"
  std::vector<std::string> Sounds;       // "update:id:pan"
  std::vector<uint32_t> RandomStates;    // the game's generator after each update
  int Updates = 0;
  std::vector<std::string> Boxes;
  int ExitCode = 0;
};

class ReplayGame : public Moss::GameApp {
 public:
  ReplayGame(SteppedClock& clock, int refresh) {
    UseClock(&clock);
    Window().UseDisplay(std::make_unique<FakeDisplay>(clock, refresh));
    Lifecycle().SetSingleInstance(false);
    Sound().UsePlayers(std::make_unique<Moss::SoftwareMixer>(), true, true);
    UseScreenFactory(std::make_unique<Moss::GameScreens>(*this));
  }
  ~ReplayGame() override { Loading().AwaitLoadingThread(); }

  bool KeepsCurrentFolder(const std::filesystem::path&) override { return true; }
  int AskMessageBox(const std::string& text, const std::string& caption, int) override {
    outcome.Boxes.push_back(caption + ": " + text);
    return Moss::IDOK;
  }
  void ExitProgram(int code) override {
    Lifecycle().MarkShuttingDown();
    Lifecycle().SetExitCode(code);
  }
  void PlaySoundEffect(Moss::Sfx id, int pan) override {
    outcome.Sounds.push_back(std::to_string(Frame().Updates()) + ":" +
                             std::to_string(static_cast<int>(id)) + ":" + std::to_string(pan));
    GameApp::PlaySoundEffect(id, pan);
  }
  void TickWidgets() override {
    // The loading thread finishes within one update, so the run does not depend on its speed.
    while (Loading().LoadingStarted() && !Loading().LoadingCompleted()) std::this_thread::yield();
    GameApp::TickWidgets();
    outcome.RandomStates.push_back(Moss::GameRandom().State());
    if (Lifecycle().ShuttingDown()) return;
    // The loading screen's bar follows the real loading thread: frames count from the hand-over.
    if (Loading().LoadingHandedOver() && Frame().Updates() % hashEvery == 0)
      outcome.FrameHashes.push_back(HashFrame());
    if (script) script(Frame().Updates());
    // A safety net only: every run here ends far sooner.
    if (Frame().Updates() == 200'000) OnWindowMessage({.Kind = Moss::AppMessageKind::Close});
  }

  // Every widget drawn afresh into a frame of its own, hashed.
  std::string HashFrame() {
    Moss::MemoryImage frame(Window().Width(), Window().Height());
    Moss::Graphics g(frame);
    if (WidgetManager()) WidgetManager()->DrawAll(g);
    uint64_t hash = 1469598103934665603ull;
    for (uint32_t pixel : frame.PixelVector()) hash = (hash ^ pixel) * 1099511628211ull;
    char text[40];
    std::snprintf(text, sizeof text, "%d:%016llx", Frame().Updates(),
                  static_cast<unsigned long long>(hash));
    return text;
  }

  // The window events of the run, by the update after which they arrive.
  std::function<void(int update)> script;
  int hashEvery = 250;
  RunOutcome outcome;
};

// Runs the game from start-up to its end in a process of its own, as a player's run would be (the
// game keeps a few turns for the whole run of the program), and brings back what it left,
// "saved.bin" included. setup readies the game before start-up.
inline RunOutcome RunReplayGame(int refresh, uint32_t clockStartMs,
                                const std::function<void(ReplayGame&)>& setup) {
  const std::filesystem::path report = ScratchDir() / "run-outcome.txt";
  std::filesystem::remove(report);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    RunOutcome outcome;
    std::string savePath;
    {
      SteppedClock clock;
      clock.micros = int64_t{clockStartMs} * 1000;
      ReplayGame game(clock, refresh);
      setup(game);
      game.Boot();
      game.Run();
      outcome = game.outcome;
      outcome.Updates = game.Frame().Updates();
      outcome.ExitCode = game.Lifecycle().ExitCode();
      savePath = game.Players().SaveFilePath();
    }
    // The players the run wrote: a playback writes them apart from the player's own.
    std::ifstream saved(savePath, std::ios::binary);
    std::ofstream out(report);
    out << "U " << outcome.Updates << "\nX " << outcome.ExitCode << "\n";
    for (const auto& h : outcome.FrameHashes) out << "H " << h << "\n";
    for (const auto& sound : outcome.Sounds) out << "S " << sound << "\n";
    for (uint32_t state : outcome.RandomStates) out << "R " << state << "\n";
    for (const auto& box : outcome.Boxes) out << "B " << box << "\n";
    char c;
    out << "F ";
    while (saved.get(c)) out << std::hex << (static_cast<int>(static_cast<uint8_t>(c)) | 0x100);
    out << "\n";
    out.close();
    std::_Exit(out ? 0 : 1);
  }
  RunOutcome outcome;
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    outcome.ExitCode = -1;
    return outcome;
  }
  std::ifstream in(report);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 2) continue;
    const std::string value = line.substr(2);
    switch (line[0]) {
      case 'U': outcome.Updates = std::stoi(value); break;
      case 'X': outcome.ExitCode = std::stoi(value); break;
      case 'H': outcome.FrameHashes.push_back(value); break;
      case 'S': outcome.Sounds.push_back(value); break;
      case 'R': outcome.RandomStates.push_back(static_cast<uint32_t>(std::stoul(value))); break;
      case 'B': outcome.Boxes.push_back(value); break;
      case 'F':
        for (size_t i = 0; i + 3 <= value.size(); i += 3) {
          outcome.SaveFile.push_back(
              static_cast<uint8_t>(std::stoi(value.substr(i + 1, 2), nullptr, 16)));
        }
        break;
      default: break;
    }
  }
  return outcome;
}

}  // namespace MossTest

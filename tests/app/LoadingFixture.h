#pragma once
// The game's application for the loading tests: pictures served from memory (with a list of
// missing ones), a software mixer driven by nobody, fatal errors and played effects recorded, and a
// small hand-made data folder to run in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/frame/GameLog.h"
#include "app/sound/DSoundManager.h"
#include "app/sound/SoundScramble.h"
#include "framework/DDImage.h"
#include "framework/MusicInterface.h"
#include "framework/SoftwareMixer.h"
#include "tests/OggWriter.h"
#include "tests/TestPaths.h"
#include "tests/app/LogLines.h"

namespace MossTest {

class LoadingGame : public Moss::GameApp {
 public:
  LoadingGame() { Sound().UsePlayers(std::make_unique<Moss::SoftwareMixer>(), true, true); }
  ~LoadingGame() override { Loading().AwaitLoadingThread(); }

  Moss::DDImage* LoadPicture(const std::string& name, int) override {
    requested.push_back(name);
    if (missing.count(name)) return nullptr;
    auto* image = new Moss::DDImage(pictureSize, pictureSize);
    image->SetLivesOnSurface(true);
    return image;
  }
  void ShowFatalError(const std::string& text) override { fatal.push_back(text); }
  void PlaySoundEffect(Moss::Sfx id, int pan) override { played.push_back({id, pan}); }
  void LoadResourcesInBackground() override {
    if (loads) GameApp::LoadResourcesInBackground();
  }

  // The end of start-up: the splash exists (its pictures are not counted as requested).
  void Start() {
    OnStartupComplete();
    requested.clear();
  }

  // Whether a picture was asked for at all.
  bool Requested(const std::string& name) const {
    for (const std::string& r : requested)
      if (r == name) return true;
    return false;
  }

  std::set<std::string> missing;
  std::vector<std::string> requested;
  std::vector<std::string> fatal;
  std::vector<std::pair<Moss::Sfx, int>> played;
  int pictureSize = 32;
  bool loads = true;  // the splash tests start the thread but want nothing loaded
};

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A stored effect: a short tone as Ogg Vorbis, scrambled as the game ships it.
inline void WriteStoredEffect(const std::filesystem::path& path) {
  const std::filesystem::path plain = path.string() + ".ogg";
  std::filesystem::create_directories(path.parent_path());
  ASSERT_TRUE(WriteOggFile(plain, TestTone(2205, 1, 22050), 1, 22050));
  std::string bytes = ReadWhole(plain);
  std::filesystem::remove(plain);
  Moss::ScrambleBytes(std::span(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
  WriteWhole(path, bytes);
}

// Runs each test inside a game folder of its own: "data/fonts" with the six fonts (all made from
// the tiny test font), three level files and two stored effects; pictures come from LoadingGame.
class LoadingFolderTest : public testing::Test {
 protected:
  static constexpr const char* kFontNames[6] = {"Score",  "Label",      "Gold",
                                                "Button", "DialogHead", "Map"};

  void SetUp() override {
    previous = std::filesystem::current_path();
    folder = ScratchDir() / "game";
    std::filesystem::create_directories(folder / "data" / "fonts");
    const std::filesystem::path tiny = SourceDir() / "tests" / "data" / "fonts";
    std::filesystem::copy_file(tiny / "Tiny.png", folder / "data" / "fonts" / "Tiny.png",
                               std::filesystem::copy_options::overwrite_existing);
    for (const char* font : kFontNames) {
      std::filesystem::copy_file(tiny / "Tiny.txt",
                                 folder / "data" / "fonts" / (std::string(font) + ".txt"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    for (int level : {0, 1, 2}) WriteWhole(LevelFile(level), "");
    WriteStoredEffect(folder / "data" / "sound" / "hit.drt");
    WriteStoredEffect(folder / "data" / "sound" / "button.drt");
    std::filesystem::current_path(folder);
    Moss::TheGameLog().SetPath(folder / "log.txt", {});
    Moss::TheGameLog().WriteHeader();
    Moss::TheGameLog().Close();
  }
  void TearDown() override {
    Moss::TheGameLog().Close();
    std::filesystem::current_path(previous);
  }

  std::filesystem::path LevelFile(int level) const {
    return folder / "data" / "levels" / (std::to_string(level) + ".lvl");
  }
  // The loading lines of the log, without its header and the checks' lines.
  std::string LoadingLog() const {
    const std::string log = ReadWhole(folder / "log.txt");
    const auto start = log.find("gameapp::loadingthreadproc\n");
    return start == std::string::npos ? std::string() : TraceLines(log.substr(start));
  }

  std::filesystem::path previous;
  std::filesystem::path folder;
};

}  // namespace MossTest

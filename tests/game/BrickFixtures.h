#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/assets/GameAssets.h"
#include "framework/DDImage.h"
#include "game/BrickHost.h"
#include "game/BrickManager.h"
#include "tests/TestPaths.h"

namespace MossTest {

// A picture that counts how many of its kind are alive, so tests see what was freed.
class CountedImage : public Moss::DDImage {
 public:
  CountedImage() : Moss::DDImage(12, 6) { ++Live(); }
  ~CountedImage() override { --Live(); }
  static int& Live() {
    static int live = 0;
    return live;
  }
};

// Records everything the bricks ask of the board; pictures exist for every name unless listed
// as missing.
class RecordingHost : public Moss::BrickHost {
 public:
  struct Text {
    std::string Words;
    float X, Y;
  };

  Moss::DDImage* LoadPicture(const std::string& name) override {
    Loaded.push_back(name);
    for (const std::string& m : Missing) {
      if (m == name) return nullptr;
    }
    return new CountedImage();
  }
  Moss::Image* FallingBonusPicture(Moss::BonusKind kind) override {
    return &BonusPictures[static_cast<int>(kind)];
  }
  const Moss::GameAssets& Assets() override { return *Pictures; }
  int GetCurrentArea() override { return Area; }
  int Difficulty() override { return Level; }
  bool Is3D() override { return ThreeD; }
  bool IsBonusLevel() override { return BonusLevel; }
  void PlaySfx(Moss::Sfx id, int x) override { Sounds.push_back(id), SoundX.push_back(x); }
  void AddFloatingText(std::string_view text, float x, float y, const Moss::Color&) override {
    Texts.push_back({std::string(text), x, y});
  }
  void AddScore(int score) override { Scores.push_back(score); }
  void EndLevel() override { ++LevelsEnded; }
  bool IsLastLevel() override { return LastLevel; }
  void LaunchPileFlier(int x, int y) override { PileFliers.push_back({x, y}); }
  bool PileFlierFlying(int index) override { return FlyingPileFliers[index]; }
  bool GetHintShown(int tip) override { return HintsShown[tip]; }
  void SetHintShown(int tip) override { HintsShown[tip] = true; }
  void ScheduleHelpTip(int tip, int ticks) override { HelpTips.push_back({tip, ticks}); }
  bool IsResumeFreezeRunning() override { return Frozen; }
  void WeakenBallsNear(float x, float y) override { Weakened.push_back({x, y}); }
  int GetBallSpots(Moss::BallSpot* spots, int max) override {
    int n = 0;
    for (; n < max && n < static_cast<int>(Balls.size()); ++n) spots[n] = Balls[n];
    return n;
  }

  int Area = 0, Level = 1;
  bool ThreeD = false, BonusLevel = false, LastLevel = false, Frozen = false;
  bool HintsShown[10] = {};
  bool FlyingPileFliers[3] = {};
  std::vector<std::string> Missing, Loaded;
  Moss::DDImage BonusPictures[3];
  // The test's own assets, empty unless a test lends them pictures; held apart so that a test can
  // start over with a fresh host.
  std::unique_ptr<Moss::GameAssets> Pictures = std::make_unique<Moss::GameAssets>();
  std::vector<Moss::Sfx> Sounds;
  std::vector<int> SoundX, Scores;
  std::vector<Text> Texts;
  std::vector<std::pair<int, int>> PileFliers, HelpTips;
  std::vector<Moss::BallSpot> Balls;
  std::vector<std::pair<float, float>> Weakened;
  int LevelsEnded = 0;
};

// Writes a file below the scratch folder (making its folders) and returns the folder prefix
// "<scratch>/<folder>/" for the readers.
inline std::string WriteDataFile(const std::string& folder, const std::string& name,
                                 const std::string& text) {
  const std::filesystem::path dir = ScratchDir() / folder;
  std::filesystem::create_directories((dir / name).parent_path());
  std::ofstream(dir / name, std::ios::binary) << text;
  return dir.string() + "/";
}

}  // namespace MossTest

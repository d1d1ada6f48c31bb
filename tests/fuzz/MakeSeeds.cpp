// fuzz_seeds <corpus folder> <game data folder>: the starting inputs of every fuzz target, one
// folder each. From the game's data (pictures, fonts, the sound effects made plain again, levels,
// brick types, credits and story), from files made here (short music, save files and saved levels
// of levels played for a while), and the hand-made seeds and past findings under tests/fuzz/.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/DemoFile.h"
#include "app/frame/DemoRecorder.h"
#include "app/players/ByteFields.h"
#include "app/players/SaveFile.h"
#include "app/sound/SoundScramble.h"
#include "framework/MemoryImage.h"
#include "framework/PictureFile.h"
#include "tests/OggWriter.h"
#include "tests/app/AppTestSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/FuzzWorld.h"

namespace {

namespace fs = std::filesystem;

void WriteSeed(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Copies the files of a folder with the extension (all with an empty one), smallest first, at
// most count of them and none larger than maxBytes: small seeds keep the fuzzers fast.
void CopyFiles(const fs::path& from, const std::string& extension, const fs::path& to, size_t count,
               uintmax_t maxBytes) {
  if (!fs::is_directory(from)) return;
  std::vector<std::pair<uintmax_t, fs::path>> files;
  for (const auto& entry : fs::directory_iterator(from)) {
    if (!entry.is_regular_file()) continue;
    if (!extension.empty() && entry.path().extension() != extension) continue;
    if (entry.file_size() <= maxBytes) files.emplace_back(entry.file_size(), entry.path());
  }
  std::sort(files.begin(), files.end());
  for (size_t i = 0; i < files.size() && i < count; ++i) {
    fs::copy_file(files[i].second, to / files[i].second.filename(),
                  fs::copy_options::overwrite_existing);
  }
}

// A level of the game played for a while and left: its saved state.
std::unique_ptr<Moss::SavedLevel> PlayedLevel(int level, int ticks) {
  auto saved = std::make_unique<Moss::SavedLevel>();
  MossFuzz::FuzzWorld world;
  if (!world.LoadTypes(MossFuzz::ShippedDataPrefix()) || !world.LoadLevel(level, false)) {
    return saved;
  }
  world.Play(ticks);
  world.Manager().SaveState(*saved);
  return saved;
}

void MakeSaveSeeds(const fs::path& saveDir, const fs::path& levelDir) {
  const int levels = MossFuzz::ShippedLevelCount();
  for (int level : {0, 5, 30, 77, 119}) {
    if (level >= levels) continue;
    auto saved = PlayedLevel(level, 200 + level);
    std::vector<uint8_t> bytes = {uint8_t(level)};
    Moss::ByteWriter out(bytes);
    Moss::WriteSavedLevel(out, *saved);
    WriteSeed(levelDir / ("played-" + std::to_string(level)), bytes);
  }
  auto contents = std::make_unique<Moss::SaveContents>();
  WriteSeed(saveDir / "fresh", Moss::EncodeSaveFile(*contents));
  contents->CurrentPlayer = 2;
  Moss::Profile& player = contents->Profiles[2];
  std::snprintf(player.Name, sizeof(player.Name), "Fuzz");
  player.Level = 5;
  player.Lives = 3;
  player.Score = 12345;
  player.BallSpeedFactor = 0.95f;
  player.SavedLevel = *PlayedLevel(5, 300);
  contents->Hiscores[9].Score = 50000;
  contents->Hiscores[9].Level = 12;
  WriteSeed(saveDir / "player-in-level-5", Moss::EncodeSaveFile(*contents));
}

void MakeMusicSeeds(const fs::path& dir) {
  const std::pair<int, int> layouts[] = {{1, 22050}, {2, 44100}};
  for (const auto& [channels, rate] : layouts) {
    const fs::path path = dir / ("tone-" + std::to_string(channels) + ".ogg");
    MossTest::WriteOggFile(path, MossTest::TestTone(size_t(rate) / 4, channels, rate), channels,
                           rate);
  }
}

// The effects as the game stores them, made plain: real Ogg Vorbis streams of the game's own.
void MakeEffectSeeds(const fs::path& soundDir, const fs::path& to, size_t count) {
  if (!fs::is_directory(soundDir)) return;
  std::vector<fs::path> stored;
  for (const auto& entry : fs::directory_iterator(soundDir)) {
    if (entry.path().extension() == ".drt" && entry.file_size() < 12000)
      stored.push_back(entry.path());
  }
  std::sort(stored.begin(), stored.end());
  for (size_t i = 0; i < stored.size() && i < count; ++i) {
    Moss::DescrambleFileCopy(stored[i].string(),
                             (to / stored[i].filename().replace_extension(".ogg")).string());
  }
}

void MakePictureSeeds(const fs::path& dir) {
  Moss::MemoryImage image(9, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x)
      image.SetPixel(x, y, 0x80000000u | uint32_t(x * 28) << 16 | uint32_t(y * 36));
  Moss::ImageLib::StorePngFile((dir / "gradient.png").string(), image);
  Moss::ImageLib::StoreJpegFile((dir / "gradient.jpg").string(), image);
}

}  // namespace

// A run recorded through the real recorder by an application without a game: the video mode,
// then mouse, keys, activation, minimising and the close over a few hundred updates.
std::vector<uint8_t> RecordedRun() {
  using Moss::AppMessageKind;
  MossTest::SteppedClock clock;
  MossTest::CountingApp app(clock);
  Moss::DemoRecorder& demo = app.Demo();
  demo.UseRecording();
  demo.RecordVideoMode(true, 60);
  const Moss::AppMessage messages[] = {
      {.Kind = AppMessageKind::MouseMove, .X = 400, .Y = 300},
      {.Kind = AppMessageKind::MouseMove, .X = 410, .Y = 290},
      {.Kind = AppMessageKind::ButtonDown, .X = 410, .Y = 290, .Button = 1},
      {.Kind = AppMessageKind::ButtonUp, .X = 410, .Y = 290, .Button = 1},
      {.Kind = AppMessageKind::KeyDown, .Key = 'A'},
      {.Kind = AppMessageKind::Char, .Key = 'a'},
      {.Kind = AppMessageKind::KeyUp, .Key = 'A'},
      {.Kind = AppMessageKind::MouseWheel, .X = 410, .Y = 290, .Delta = -1},
      {.Kind = AppMessageKind::Activate, .Flag = false},
      {.Kind = AppMessageKind::Activate, .Flag = true},
      {.Kind = AppMessageKind::Size, .Flag = true},
      {.Kind = AppMessageKind::Size, .Flag = false},
      {.Kind = AppMessageKind::Close},
  };
  for (const Moss::AppMessage& message : messages) {
    for (int i = 0; i < 37; ++i) app.Frame().CountUpdate();
    app.OnWindowMessage(message);
    app.Messages().HandleDeferredMessage(false);
  }
  Moss::DemoFileContents contents;
  contents.Seed = 1;
  contents.ProductVersion = "1.02";
  contents.UpdateTotal = app.Frame().Updates();
  contents.Stream = demo.Stream().Bytes();
  demo.EndMode();  // the application would write its own file as it goes
  return Moss::FormatDemoFile(contents);
}

// Recordings, each watched with a few runs of playback keys (the key bytes the demo_playback
// target reads before the recording).
void MakePlaybackSeeds(const fs::path& replays, const fs::path& to) {
  const std::vector<std::vector<uint8_t>> watchings = {
      {0},
      {1, 0x03},                    // 0: to the end
      {3, 0x0c, 0x0b, 0x0c},        // p, n, p
      {4, 0x00, 0x01, 0x02, 0x04},  // +, -, =, 4
      {2, 0x0a, 0x0d},              // m, s
  };
  std::vector<std::pair<std::string, std::vector<uint8_t>>> recordings = {{"run", RecordedRun()}};
  if (fs::is_directory(replays)) {
    for (const auto& entry : fs::directory_iterator(replays)) {
      if (entry.path().extension() != ".dmo") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      recordings.emplace_back(entry.path().stem().string(),
                              std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    }
  }
  for (const auto& [name, recording] : recordings) {
    for (size_t i = 0; i < watchings.size(); ++i) {
      std::vector<uint8_t> seed = watchings[i];
      seed.insert(seed.end(), recording.begin(), recording.end());
      WriteSeed(to / (name + "-" + std::to_string(i)), seed);
    }
  }
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <corpus folder> <game data folder>\n", argv[0]);
    return 2;
  }
  MossFuzz::PrepareRun();
  const fs::path corpus = argv[1], data = argv[2];
  const fs::path source = fs::path(MOSS_SOURCE_DIR);
  for (const MossFuzz::Target* t = MossFuzz::Targets(); t->name; ++t) {
    const fs::path dir = corpus / t->name;
    fs::create_directories(dir);
    for (const char* kept : {"seeds", "regressions"}) {
      CopyFiles(source / "tests/fuzz" / kept / t->name, "", dir, 1000, uintmax_t(1) << 20);
    }
  }
  CopyFiles(data, ".png", corpus / "picture", 40, 16 * 1024);
  CopyFiles(source / "tests/data/pictures", "", corpus / "picture", 100, 64 * 1024);
  MakePictureSeeds(corpus / "picture");
  CopyFiles(data / "fonts", ".txt", corpus / "image_font", 10, 64 * 1024);
  CopyFiles(source / "tests/data/fonts", ".txt", corpus / "image_font", 10, 64 * 1024);
  MakeMusicSeeds(corpus / "ogg_music");
  MakeEffectSeeds(data / "sound", corpus / "ogg_music", 4);
  MakeEffectSeeds(data / "sound", corpus / "sound_effect", 12);
  MakeSaveSeeds(corpus / "save_file", corpus / "saved_level");
  CopyFiles(source / "data/levels", ".lvl", corpus / "level_file", 200, 64 * 1024);
  CopyFiles(source / "data/levels", ".lvl", corpus / "text_scanner", 8, 2048);
  CopyFiles(source / "data", ".tps", corpus / "brick_types", 1, 1 << 20);
  CopyFiles(source / "data", ".txt", corpus / "credits_file", 4, 64 * 1024);
  CopyFiles(source / "data", ".txt", corpus / "story_file", 4, 64 * 1024);
  MakePlaybackSeeds(source / "tests/frontend/replays", corpus / "demo_playback");
  return 0;
}

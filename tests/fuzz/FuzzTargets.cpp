#include "tests/fuzz/FuzzTargets.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/DemoFile.h"
#include "app/frame/DemoRecorder.h"
#include "app/frame/MossAppBase.h"
#include "app/frame/Settings.h"
#include "app/players/ByteFields.h"
#include "app/players/SaveFile.h"
#include "app/players/SavedLevel.h"
#include "app/sound/SoundFileReaders.h"
#include "framework/Graphics.h"
#include "framework/ImageFont.h"
#include "framework/Log.h"
#include "framework/MemoryImage.h"
#include "framework/OggDecoder.h"
#include "framework/PictureFile.h"
#include "framework/Random.h"
#include "frontend/dialogs/CreditsText.h"
#include "frontend/maps/StoryPage.h"
#include "game/BrickTypeFile.h"
#include "game/LevelFile.h"
#include "game/TextScanner.h"
#include "tests/app/AppTestSupport.h"
#include "tests/fuzz/FuzzWorld.h"

namespace MossFuzz {
namespace {

namespace fs = std::filesystem;

std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own for the readers that take a path, removed at exit.
const fs::path& Scratch() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "moss-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Fail("no scratch folder");
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Scratch(), ignored);
    });
    return fs::path(pattern);
  }();
  return folder;
}

std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) {
  const fs::path path = Scratch() / name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size)) Fail("cannot write input");
  std::fclose(file);
  return path.string();
}

// ---- framework ----

void Picture(const uint8_t* data, size_t size) {
  auto picture = Moss::ImageLib::DecodePicture(data, size, "fuzz");
  if (!picture) return;
  if (picture->width <= 0 || picture->height <= 0 ||
      int64_t(picture->width) * picture->height > Moss::ImageLib::kMaxPictureArea) {
    Fail("a picture of a size the cap refuses");
  }
  Moss::MemoryImage image;
  if (!image.SetPixels(std::move(*picture))) Fail("a decoded picture does not fit an image");
}

// The descriptor over a fixed glyph picture, then text drawn and measured with it.
void ImageFontText(const uint8_t* data, size_t size) {
  static const auto glyphs = std::make_shared<const Moss::MemoryImage>(64, 64);
  Moss::ImageFont font;
  if (!font.LoadFromText(Text(data, size), glyphs, "fuzz.txt")) return;
  Moss::MemoryImage target(96, 32);
  Moss::Graphics g(target);
  std::string sample;
  for (int c = 32; c < 256; ++c) sample += char(c);
  for (float zoom : {1.0f, 0.5f, 3.0f}) {
    font.SetZoom(zoom);
    font.DrawText(g, 4, 20, sample);
    font.MeasureText(sample);
    std::vector<Moss::Rect> boxes;
    font.GlyphBoxes(sample, 4, 20, boxes);
  }
}

// Music as the music player streams it: read, moved as the mixer moves it to loop and to start
// from an offset, and read again.
void OggMusic(const uint8_t* data, size_t size) {
  const std::string path = WriteInput("music.ogg", data, size);
  std::unique_ptr<Moss::PcmSource> source = Moss::ForwardOnlyOggSource::Open(path);
  if (!source) return;
  if (source->Channels() <= 0 || source->SampleRate() <= 0) Fail("a stream without a layout");
  std::vector<int16_t> samples(size_t(1024) * size_t(std::min(source->Channels(), 255)));
  const long frames = long(samples.size()) / source->Channels();
  for (int64_t to : {int64_t(-1), int64_t(3000), int64_t(0), int64_t(700)}) {
    if (to >= 0) source->SeekFrame(to);
    for (int k = 0; k < 4 && source->Read(samples.data(), frames) > 0; ++k) {
    }
  }
}

// ---- app ----

void SoundEffect(const uint8_t* data, size_t size) {
  const std::string path = WriteInput("effect", data, size);
  for (auto reader : {Moss::ReadOggSound, Moss::ReadWaveSound, Moss::ReadSunAudioSound}) {
    Moss::SoundBuffer sound;
    if (!reader(path, sound)) continue;
    if (sound.channels < 1 || sound.channels > 2 || sound.sampleRate <= 0 ||
        sound.samples.empty() || sound.samples.size() % size_t(sound.channels) != 0) {
      Fail("a sound of no usable layout");
    }
  }
}

// Lays a saved level over its level, plays on, and leaves again.
void PlaySavedLevel(const Moss::SavedLevel& saved, int level) {
  FuzzWorld world;
  if (!world.LoadTypes(ShippedDataPrefix()) || !world.LoadLevel(level, false)) return;
  if (!world.Manager().RestoreState(saved)) return;
  world.Play(60);
  world.CheckSaveAndResume([level](FuzzWorld& w) { return w.LoadLevel(level, false); });
}

// The saved level as "saved.bin" keeps it, after one byte naming the level it belongs to.
void SavedLevelRecord(const uint8_t* data, size_t size) {
  if (size < 1 + Moss::kSavedLevelBytes) return;
  Moss::ByteReader in(std::span(data + 1, Moss::kSavedLevelBytes));
  auto saved = std::make_unique<Moss::SavedLevel>();
  Moss::ReadSavedLevel(in, *saved);
  std::string problem;
  if (!Moss::IsSavedLevelUsable(*saved, problem)) return;
  PlaySavedLevel(*saved, data[0] % ShippedLevelCount());
}

void SaveFileBytes(const uint8_t* data, size_t size) {
  auto contents = std::make_unique<Moss::SaveContents>();
  std::string problem;
  const Moss::SaveFileCheck check =
      Moss::DecodeSaveFile(std::span(data, size), ShippedLevelCount(), *contents, problem);
  if (check == Moss::SaveFileCheck::kRejected) return;
  // What the game writes back from what it accepted must read back as it is.
  const std::vector<uint8_t> written = Moss::EncodeSaveFile(*contents);
  auto again = std::make_unique<Moss::SaveContents>();
  if (Moss::DecodeSaveFile(written, ShippedLevelCount(), *again, problem) !=
          Moss::SaveFileCheck::kSound ||
      Moss::EncodeSaveFile(*again) != written) {
    Fail("an accepted save file does not read back as written: " + problem);
  }
  for (const Moss::Profile& profile : contents->Profiles) {
    if (profile.SavedLevel.HasLevel()) PlaySavedLevel(profile.SavedLevel, profile.Level);
  }
}

// The settings file as the settings store reads it at start-up (a damaged one is moved aside),
// every value read back by its name as a number, a switch and text.
void SettingsFile(const uint8_t* data, size_t size) {
  const Moss::ParsedSettings parsed = Moss::ParseSettingsFile(Text(data, size));
  if (parsed.mOk) {
    const std::string written = Moss::FormatSettingsFile(parsed.mValues);
    const Moss::ParsedSettings again = Moss::ParseSettingsFile(written);
    if (!again.mOk || again.mValues != parsed.mValues) Fail("settings do not read back as written");
  }
  static const bool configured = [] {
    setenv("XDG_CONFIG_HOME", (Scratch() / "config").c_str(), 1);
    return true;
  }();
  (void)configured;
  const fs::path folder = Moss::Settings::FolderFor("ZANTIK\\Brindlemoss");
  fs::create_directories(folder);
  WriteInput("config/ZANTIK/Brindlemoss/settings.txt", data, size);
  Moss::Settings settings;
  settings.UseKey("ZANTIK\\Brindlemoss");
  int number = 0;
  bool on = false;
  std::string text;
  for (const auto& [name, value] : parsed.mValues) {
    settings.ReadRegistryInt(name, &number);
    settings.ReadRegistryBool(name, &on);
    if (!settings.ReadRegistryValue(name, &text) || text != value) Fail("a value read differs");
  }
  settings.ReadRegistryInt("MusicVolume", &number);
}

// The options the command line gives, as the application base splits them.
class OptionRecorder : public Moss::MossAppBase {
 public:
  void ApplyCommandOption(const std::string& name, const std::string&) override {
    if (name.empty()) Fail("an option without a name");
    ++mOptions;
  }
  int mOptions = 0;
};

// Arguments separated by zero bytes, as the shell hands them over.
void CommandLine(const uint8_t* data, size_t size) {
  static OptionRecorder app;
  std::vector<std::string> arguments = {"brindlemoss"};
  std::string current;
  for (size_t i = 0; i < size && arguments.size() < 64; ++i) {
    if (data[i] == 0) {
      arguments.push_back(current);
      current.clear();
    } else {
      current += char(data[i]);
    }
  }
  arguments.push_back(current);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  app.SetCommandLine(int(argv.size()), argv.data());
  app.ParseCommandLine();
  app.SplitCommandLine(std::string(Text(data, size)));
}

// ---- front end ----

void CreditsFile(const uint8_t* data, size_t size) {
  const Moss::CreditsText credits = Moss::ParseCredits(Text(data, size));
  if (credits.Lines.size() > size_t(Moss::CreditsText::kMaxLines)) Fail("too many credit lines");
  for (const Moss::CreditLine& line : credits.Lines) {
    if (line.Text.size() > size_t(Moss::CreditsText::kMaxLineLength))
      Fail("a credit line too long");
  }
}

// A story page, measured in a font of one glyph.
void StoryFile(const uint8_t* data, size_t size) {
  static const Moss::ImageFont font = [] {
    Moss::ImageFont f;
    f.LoadFromText("lineheight 7\nascent 5\nglyph 63 0 0 3 5 0 -5 4\n",
                   std::make_shared<const Moss::MemoryImage>(8, 8), "story font");
    return f;
  }();
  Moss::StoryPage page;
  page.Read(WriteInput("story0.txt", data, size), &font);
  if (page.LineCount() > Moss::StoryPage::kMaxLines) Fail("too many story lines");
  for (int n = 0; n < page.LineCount(); ++n) {
    if (page.Line(n).size() > size_t(Moss::StoryPage::kMaxLineLength))
      Fail("a story line too long");
    page.LineWidth(n);
  }
}

// ---- game ----

// Items read as whole numbers, numbers and names in a pattern set by the first byte.
void TextScannerItems(const uint8_t* data, size_t size) {
  if (size == 0) return;
  Moss::TextScanner in(Text(data + 1, size - 1));
  int number = 0;
  float value = 0;
  std::string name;
  for (unsigned k = 0; !in.Failed(); ++k) {
    switch ((data[0] >> (2 * (k % 4))) & 3) {
      case 0: in.ReadInt(number); break;
      case 1: in.ReadFloat(value); break;
      default: in.ReadToken(name); break;
    }
    if (!in.Failed() && name.size() > Moss::TextScanner::kMaxTokenLength) Fail("a name too long");
  }
}

// A level that puts a brick of every type on the field, some of them moving.
Moss::LevelFile EveryTypeLevel(int typeCount) {
  Moss::LevelFile level;
  for (int type = 0; type < typeCount && type < Moss::kMaxLevelRecords; ++type) {
    Moss::LevelRecord r;
    r.Type = type;
    r.Path[0][0] = float(40 * (type % 15));
    r.Path[0][1] = float(20 * (type / 15));
    if (type % 5 == 4) {
      r.PathCount = 2;
      r.Path[1][0] = r.Path[0][0] + 30;
      r.Path[1][1] = r.Path[0][1] + 200;
      r.Speed = 1.5f;
    }
    r.Link = type + 1 < typeCount ? type + 1 : -1;
    r.Signal = type % 17;
    r.Bonus = type % 9 == 0 ? type % 28 : -1;
    level.Records.push_back(r);
  }
  level.Holders.push_back({13, 0, 0, 0});
  level.Holders.push_back({19, -1, 300, 100});
  return level;
}

void BrickTypes(const uint8_t* data, size_t size) {
  std::vector<Moss::BrickTypeRecord> records;
  std::string error;
  const bool parsed = Moss::ParseBrickTypes(Text(data, size), records, error);
  const fs::path folder = Scratch() / "types";
  fs::create_directories(folder);
  WriteInput("types/bricks.tps", data, size);
  FuzzWorld world;
  const bool loaded = world.LoadTypes(folder.string() + "/");
  if (loaded != parsed) Fail("the parser and the loader disagree");
  if (!loaded) return;
  const Moss::LevelFile level = EveryTypeLevel(world.Manager().TypeCount());
  for (bool bonus : {false, true}) {
    if (!world.BuildLevel(level, 1, bonus)) continue;
    world.Play(80);
    world.CheckSaveAndResume([&](FuzzWorld& w) { return w.BuildLevel(level, 1, bonus); });
  }
}

void LevelFileText(const uint8_t* data, size_t size) {
  Moss::LevelFile level;
  std::string error;
  if (!Moss::ParseLevelFile(Text(data, size), level, error)) return;
  FuzzWorld world;
  if (!world.LoadTypes(ShippedDataPrefix())) Fail("the game's own brick types do not load");
  const bool bonus = size % 2 == 1;
  if (!world.BuildLevel(level, 3, bonus)) return;
  world.Play(120);
  world.CheckSaveAndResume([&](FuzzWorld& w) { return w.BuildLevel(level, 3, bonus); });
}

// An input recording as playback reads it: accepted contents must write back and read again the
// same.
void DemoFileBytes(const uint8_t* data, size_t size) {
  Moss::DemoFileContents contents;
  std::string error;
  if (!Moss::ParseDemoFile(std::span<const uint8_t>(data, size), "1.02", contents, error)) return;
  const std::vector<uint8_t> written = Moss::FormatDemoFile(contents);
  Moss::DemoFileContents again;
  if (!Moss::ParseDemoFile(written, "1.02", again, error)) Fail("a recording does not read back");
  bool same = again.Seed == contents.Seed && again.ProductVersion == contents.ProductVersion &&
              again.UpdateTotal == contents.UpdateTotal && again.Stream == contents.Stream &&
              again.Markers.size() == contents.Markers.size();
  for (size_t i = 0; same && i < contents.Markers.size(); ++i)
    same = again.Markers[i].Name == contents.Markers[i].Name &&
           again.Markers[i].UpdateCount == contents.Markers[i].UpdateCount;
  if (!same) Fail("a recording reads back changed");
}

// A damaged recording played back through the real recorder and frame clock, with the keys of a
// person watching it. The first byte holds the number of key bytes (0..8) that follow it; each
// key byte names a playback key (low four bits) and how often it is pressed in a row (1 + 10 x
// the high four bits). The rest is the recording file. The keys come one group every few steps.
void DemoPlayback(const uint8_t* data, size_t size) {
  static constexpr char kKeys[] = "+-=0456789mnpsjl";
  constexpr int kSteps = 600;
  constexpr int kStepsPerKey = 40;
  const size_t keyCount = size > 0 ? data[0] % 9 : 0;
  if (size < 1 + keyCount) return;
  const std::string path = WriteInput("playback.dmo", data + 1 + keyCount, size - 1 - keyCount);
  MossTest::SteppedClock clock;
  MossTest::CountingApp app(clock);
  app.SetIdentity({.ProductVersion = "1.02"});
  Moss::DemoRecorder& demo = app.Demo();
  demo.UsePlayback();
  demo.SetFilePath(path);
  std::string error;
  if (!demo.ReadDemoFile(error)) return;
  demo.ReadFirstVideoMode();
  app.Lifecycle().MarkStartupComplete();
  app.Lifecycle().SetInMainLoop(true);
  size_t nextKey = 0;
  for (int step = 0; step < kSteps && !app.Lifecycle().ShuttingDown(); ++step) {
    if (step % kStepsPerKey == 0 && nextKey < keyCount) {
      const uint8_t key = data[1 + nextKey++];
      for (int press = 0; press < 1 + 10 * (key >> 4); ++press)
        app.OnWindowMessage({.Kind = Moss::AppMessageKind::Char, .Key = kKeys[key & 15]});
    }
    const int before = app.Frame().Updates();
    app.Frame().PumpOnce(nullptr);
    if (app.Frame().Updates() < before) Fail("the playback ran backwards");
  }
  if (app.Frame().SpeedMultiplier() < Moss::DemoRecorder::kMinPlaybackSpeed ||
      app.Frame().SpeedMultiplier() > Moss::DemoRecorder::kMaxPlaybackSpeed) {
    Fail("the playback speed left its range");
  }
}

// Every reader of a file from disk has its row, and its name in tests/fuzz/CMakeLists.txt, with
// hand-made seeds under tests/fuzz/seeds/<name>/.
constexpr Target kTargets[] = {
    {"picture", Picture},
    {"image_font", ImageFontText},
    {"ogg_music", OggMusic},
    {"sound_effect", SoundEffect},
    {"save_file", SaveFileBytes},
    {"saved_level", SavedLevelRecord},
    {"settings_file", SettingsFile},
    {"command_line", CommandLine},
    {"credits_file", CreditsFile},
    {"story_file", StoryFile},
    {"text_scanner", TextScannerItems},
    {"brick_types", BrickTypes},
    {"level_file", LevelFileText},
    {"demo_file", DemoFileBytes},
    {"demo_playback", DemoPlayback},
    {nullptr, nullptr},
};

}  // namespace

const Target* Targets() { return kTargets; }

const Target* FindTarget(std::string_view name) {
  for (const Target* t = kTargets; t->name; ++t) {
    if (name == t->name) return t;
  }
  return nullptr;
}

void PrepareRun() {
  // MOSS_FUZZ_LOG=1 shows the readers' log lines, to see why an input went the way it did.
  static const bool show = std::getenv("MOSS_FUZZ_LOG") != nullptr;
  Moss::SetLogSink([](std::string_view line) {
    if (show) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
  });
  Moss::SRand(1);
}

}  // namespace MossFuzz

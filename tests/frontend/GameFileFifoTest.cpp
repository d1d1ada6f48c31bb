// A FIFO under a game file's name blocks a plain open until some writer comes, which would hold
// the game up for ever. Every reader refuses it at once, as a file that is there but unreadable
// (not as a missing one). Kept in this folder because only its tests see every layer; a reader
// that waited would hang here until ctest's timeout ends the test.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/frame/GameLog.h"
#include "app/players/Levels.h"
#include "app/sound/SoundFileReaders.h"
#include "app/sound/SoundScramble.h"
#include "framework/CrashReporter.h"
#include "framework/Log.h"
#include "framework/OggDecoder.h"
#include "framework/PictureFile.h"
#include "frontend/maps/StoryPage.h"
#include "game/TextScanner.h"
#include "tests/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// A crash report aimed at the given path.
struct ReportTo : Moss::CrashReportSource {
  explicit ReportTo(fs::path path) : path(std::move(path)) {}
  void BeforeCrashReport() override {}
  std::string CrashReportText(const std::string& reason) override { return reason; }
  fs::path CrashReportPath() override { return path; }
  fs::path path;
};

struct Case {
  const char* name;
  const char* file;  // the FIFO, under the case's own folder
  bool (*refused)(const fs::path& fifo);
  const char* logged;  // part of a log line that shows the failure; null when none is written
};

template <bool (*Read)(const std::string&, Moss::SoundBuffer&)>
bool RefusedAsSound(const fs::path& fifo) {
  Moss::SoundBuffer sound;
  return !Read(fifo.string(), sound);
}

const Case kCases[] = {
    // Found under its first extension and refused there: not "no such file".
    {"picture", "tile.png",
     [](const fs::path& p) {
       return !Moss::ImageLib::ReadPicture((p.parent_path() / "tile").string());
     },
     "tile.png: read failed"},
    {"wave effect", "hit.wav", RefusedAsSound<Moss::ReadWaveSound>, "hit.wav: not a regular file"},
    {"Sun audio effect", "hit.au", RefusedAsSound<Moss::ReadSunAudioSound>,
     "hit.au: not a regular file"},
    {"Ogg effect", "hit.ogg", RefusedAsSound<Moss::ReadOggSound>, "hit.ogg: not a regular file"},
    {"music", "tune.ogg",
     [](const fs::path& p) { return !Moss::ForwardOnlyOggSource::Open(p.string()); },
     "tune.ogg: not a regular file"},
    {"stored effect", "hit.drt",
     [](const fs::path& p) {
       return !Moss::DescrambleFileCopy(p.string(), (p.parent_path() / "plain.gif").string());
     },
     "sound: cannot read"},
    {"effect scratch copy", "plain.gif",
     [](const fs::path& p) {
       const fs::path stored = p.parent_path() / "hit.drt";
       std::ofstream(stored) << "stored";
       return !Moss::DescrambleFileCopy(stored.string(), p.string()) &&
              fs::status(p).type() == fs::file_type::fifo;
     },
     "sound: cannot write"},
    // The count ends at the FIFO, as at a missing level.
    {"level", "data/levels/1.lvl",
     [](const fs::path& p) {
       std::ofstream(p.parent_path() / "0.lvl") << "x";
       std::ofstream(p.parent_path() / "2.lvl") << "x";
       return Moss::CountLevelFiles(p.parent_path().parent_path()) == 1;
     },
     "1.lvl: not a regular file"},
    {"data file", "bricks.tps",
     [](const fs::path& p) {
       std::string text, error;
       return !Moss::ReadDataFile(p.string(), text, error) && error == "could not be read";
     },
     "bricks.tps: not a regular file"},
    {"story page", "story1.txt",
     [](const fs::path& p) {
       Moss::StoryPage page;
       page.Read(p, nullptr);
       return page.LineCount() == 0;
     },
     "story1.txt cannot be read"},
    // The log cannot log its own failure: it stays closed and the game runs on.
    {"log", "log.txt",
     [](const fs::path& p) {
       Moss::GameLog log;
       log.SetPath(p, {});
       log.WriteHeader();
       log.Line("after the header");
       return !log.IsOpen() && fs::status(p).type() == fs::file_type::fifo;
     },
     nullptr},
    // Written from the fatal-signal handler: it gives up rather than wait for a reader.
    {"crash report", "crash.txt",
     [](const fs::path& p) {
       ReportTo source(p);
       return Moss::WriteCrashReport(source, "test").empty();
     },
     nullptr},
};

TEST(GameFileFifo, EveryReaderRefusesAFifoAtOnce) {
  for (const Case& c : kCases) {
    const fs::path fifo = MossTest::ScratchDir() / "fifos" / c.name / c.file;
    fs::create_directories(fifo.parent_path());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << c.name;
    std::vector<std::string> lines;
    Moss::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    const bool refused = c.refused(fifo);
    Moss::SetLogSink(nullptr);
    EXPECT_TRUE(refused) << c.name;
    if (!c.logged) continue;
    bool found = false;
    for (const std::string& line : lines) found = found || line.find(c.logged) != std::string::npos;
    EXPECT_TRUE(found) << c.name << ": no log line with \"" << c.logged << "\"";
  }
}

}  // namespace

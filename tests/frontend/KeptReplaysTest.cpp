// Runs recorded by playing the real game, kept in tests/frontend/replays/: each must still play
// back to the "saved.bin" the game wrote when it was played, and to the frames and sounds blessed
// for it. A change that breaks one is a decision to make in the open: re-record or re-bless (see
// CONTRIBUTING.md) and say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/players/SaveFile.h"
#include "tests/TestPaths.h"
#include "tests/frontend/ReplayGame.h"

namespace MossTest {
namespace {

constexpr const char* kReplays[] = {"first-level", "menus-and-pause"};

std::filesystem::path ReplayFolder() { return SourceDir() / "tests" / "frontend" / "replays"; }

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

std::string Fnv(const std::vector<std::string>& lines) {
  uint64_t hash = 1469598103934665603ull;
  for (const std::string& line : lines) {
    for (char c : line + "\n") hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  }
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// The pictures and fonts every frame is drawn from. Kept beside the blessing so that frames which
// differ can tell changed pictures (a painter changed, or the tools built by another compiler
// painted differently) from changed drawing.
std::string PictureDigest() {
  const std::filesystem::path data = GameDir() / "data";
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(data, error), end; !error && it != end;
       it.increment(error)) {
    const std::filesystem::path& path = it->path();
    if (it->is_regular_file() &&
        (path.extension() == ".png" || path.parent_path().filename() == "fonts")) {
      files.push_back(path);
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> lines;
  for (const std::filesystem::path& path : files) {
    const std::vector<uint8_t> bytes = ReadBytes(path);
    lines.push_back(std::filesystem::relative(path, data).string() + " " +
                    Fnv({std::string(bytes.begin(), bytes.end())}));
  }
  return Fnv(lines);
}

// The blessed text without its pictures line, and that line's digest.
std::string SplitPictures(const std::string& blessed, std::string& pictures) {
  std::istringstream in(blessed);
  std::string out, line;
  while (std::getline(in, line)) {
    if (line.rfind("pictures ", 0) == 0) {
      pictures = line.substr(9);
    } else {
      out += line + "\n";
    }
  }
  return out;
}

// What a replay is blessed with: its length, its sounds and its frames.
std::string Blessing(const RunOutcome& outcome) {
  std::ostringstream text;
  text << "# Blessed by MOSS_BLESS_REPLAYS=1; see CONTRIBUTING.md\n";
  text << "updates " << outcome.Updates << "\n";
  text << "sounds " << outcome.Sounds.size() << " " << Fnv(outcome.Sounds) << "\n";
  for (const std::string& frame : outcome.FrameHashes) text << "frame " << frame << "\n";
  return text.str();
}

TEST(KeptReplays, EachPlaysBackToTheSaveFileItWroteAndItsBlessedFramesAndSounds) {
  const bool bless = std::getenv("MOSS_BLESS_REPLAYS") != nullptr;
  for (const char* name : kReplays) {
    const std::filesystem::path demo = ReplayFolder() / (std::string(name) + ".dmo");
    const std::filesystem::path blessedFile = ReplayFolder() / (std::string(name) + ".txt");
    ASSERT_TRUE(std::filesystem::exists(demo)) << demo;
    std::filesystem::remove(std::filesystem::path(Moss::FindDataFolder().Path) /
                            Moss::kPlaybackSaveFileName);
    const RunOutcome played = RunReplayGame(60, 5000, [&demo](ReplayGame& game) {
      game.Demo().UsePlayback();
      game.Demo().SetFilePath(demo.string());
    });
    ASSERT_EQ(played.ExitCode, 0) << name;
    EXPECT_TRUE(played.Boxes.empty()) << name;
    const std::vector<uint8_t> written =
        ReadBytes(ReplayFolder() / (std::string(name) + ".saved.bin"));
    EXPECT_FALSE(written.empty()) << name;
    EXPECT_TRUE(played.SaveFile == written)
        << name << ": saved.bin differs from the one the recorded run wrote";
    if (bless) {
      std::ofstream(blessedFile) << Blessing(played) << "pictures " << PictureDigest() << "\n";
      continue;
    }
    std::ifstream in(blessedFile);
    std::string pictures;
    const std::string blessed = SplitPictures(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
        pictures);
    EXPECT_EQ(Blessing(played), blessed)
        << name << ": frames or sounds differ from " << blessedFile << "; "
        << (pictures == PictureDigest()
                ? "the pictures in data/ are the blessed ones, so the drawing changed"
                : "the pictures in data/ are not the blessed ones (a painter changed, or the tools "
                  "were built by another compiler and paint differently)");
  }
}

}  // namespace
}  // namespace MossTest

// Renders every sound effect and tune of the game into the data folder: the effects as scrambled
// Ogg Vorbis ("NAME.drt"), the music as plain Ogg Vorbis ("NAME.ogg"). Runs the files in parallel;
// each file's bytes depend only on its recipe, so every run writes the same bytes.
//
//   soundgen <sound folder> [--wav <folder>] [--only <name>]
//
// --wav also writes 16-bit WAV copies for listening; --only renders the one named file.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/sound/SoundScramble.h"
#include "app/sound/SoundTable.h"
#include "framework/AtomicFile.h"
#include "tools/soundgen/Effects.h"
#include "tools/soundgen/OggWriter.h"
#include "tools/soundgen/Songs.h"

using namespace SoundGen;

namespace {

// Effects and music have a quality each, so retuning one leaves the encoded bytes of the other
// alone.
constexpr float kEffectQuality = 0.5f;
constexpr float kMusicQuality = 0.5f;

// Hashes the name with 32-bit FNV-1a to get the Ogg stream's serial number. Taking it from the
// name rather than from a clock or random source keeps the output repeatable. The cast to uint8_t
// gives the same result whether char is signed or not, and the mask clears the top bit so the int
// is never negative.
int SerialOf(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return static_cast<int>(h & 0x7fffffff);
}

// Appends the lowest bytes of v, least significant first, whatever the byte order of the machine:
// 0x1234 with 2 bytes becomes 34 12. Higher bytes are dropped.
void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Needs at least one channel, and every channel must be as long as the first, because the frame
// count comes from channels[0] and is used to index them all.
bool WriteWav(const std::string& path, const std::vector<Samples>& channels) {
  const uint32_t frames = static_cast<uint32_t>(channels[0].size());
  const uint32_t count = static_cast<uint32_t>(channels.size());
  std::vector<uint8_t> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The size leaves out the first 8 bytes of the file, so 36 is the rest of the header. 1000
  // stereo frames give 4000 bytes of samples and 4036 here.
  PutLe(out, 36 + frames * count * 2, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);
  PutLe(out, count, 2);
  PutLe(out, kRate, 4);
  PutLe(out, kRate * count * 2, 4);
  PutLe(out, count * 2, 2);
  PutLe(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutLe(out, frames * count * 2, 4);
  // Samples are interleaved: one from each channel for frame 0, then for frame 1, and so on.
  for (uint32_t i = 0; i < frames; ++i)
    for (const Samples& ch : channels) {
      // Without the clamp a sample beyond 1 would not fit in 16 bits and would turn into a loud
      // click. Full scale becomes 32767 or -32767.
      const float v = std::clamp(ch[i], -1.0f, 1.0f);
      PutLe(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0f))), 2);
    }
  return Moss::WriteFileAtomically(path, out);
}

// One output file. The name is used by --only and in error messages; run does all the work on a
// worker thread and returns false if any step fails.
struct Job {
  std::string name;
  std::function<bool()> run;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: soundgen <sound folder> [--wav <folder>] [--only <name>]\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::string wavDir, only;
  // Options are read in pairs, so a last option without a value is ignored, as is a pair with an
  // unknown name.
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--wav") == 0) wavDir = argv[i + 1];
    if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
  }
  std::error_code error;
  std::filesystem::create_directories(outDir, error);
  if (!wavDir.empty()) std::filesystem::create_directories(wavDir, error);

  std::vector<Job> jobs;
  // Music first: the long tunes take the most time, so they start while the effects fill the gaps.
  for (const SongRecipe& song : AllSongs()) {
    // The job holds song by reference and runs later, so the list from AllSongs() has to stay
    // alive until the threads are joined. The folders are captured the same way and live in
    // main().
    jobs.push_back({std::string(song.name), [&song, &outDir, &wavDir] {
                      const Stereo s = RenderSong(song);
                      const std::vector<Samples> channels = {s.left, s.right};
                      std::vector<uint8_t> bytes;
                      if (!EncodeOggVorbis(channels, kMusicQuality, SerialOf(song.name),
                                           std::string(song.name), bytes))
                        return false;
                      if (!wavDir.empty() &&
                          !WriteWav(wavDir + "/" + std::string(song.name) + ".wav", channels))
                        return false;
                      return Moss::WriteFileAtomically(outDir / (std::string(song.name) + ".ogg"),
                                                       bytes);
                    }});
  }
  for (const Moss::SoundEffectInfo& info : Moss::kSoundEffects) {
    const EffectRecipe* recipe = FindEffect(info.name);
    const std::string name(info.name);
    // Every effect in the game's table must have a recipe. This stops the run before any thread
    // starts, even when --only names something else.
    if (!recipe) {
      std::fprintf(stderr, "soundgen: no recipe for the effect \"%s\"\n", name.c_str());
      return 1;
    }
    // name is captured by value because it is a local of this loop pass and is gone when the job
    // runs.
    jobs.push_back({name, [recipe, name, &outDir, &wavDir] {
                      const std::vector<Samples> channels = {RenderEffect(*recipe)};
                      std::vector<uint8_t> bytes;
                      if (!EncodeOggVorbis(channels, kEffectQuality, SerialOf(name), name, bytes))
                        return false;
                      if (!wavDir.empty() && !WriteWav(wavDir + "/" + name + ".wav", channels))
                        return false;
                      // Scrambling changes the encoded bytes in place, so it comes last, right
                      // before writing. The WAV copy is made from the samples and stays playable.
                      Moss::ScrambleBytes(bytes);
                      return Moss::WriteFileAtomically(outDir / (name + ".drt"), bytes);
                    }});
  }
  if (!only.empty()) {
    std::erase_if(jobs, [&](const Job& j) { return j.name != only; });
    if (jobs.empty()) {
      std::fprintf(stderr, "soundgen: nothing is called \"%s\"\n", only.c_str());
      return 2;
    }
  }

  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto worker = [&] {
    // next++ hands each index to exactly one worker, and a worker stops at the first index past
    // the end. With 3 jobs and 2 threads the counter finishes at 5. A failed job does not stop the
    // others.
    for (size_t i = next++; i < jobs.size(); i = next++) {
      if (!jobs[i].run()) {
        std::fprintf(stderr, "soundgen: could not write \"%s\" into %s\n", jobs[i].name.c_str(),
                     outDir.string().c_str());
        failed = true;
      }
    }
  };
  // hardware_concurrency() may return 0 when the count is unknown; the lower bound still gives one
  // worker.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  // Read after the joins, when no tune is being rendered any more. The files are already written
  // by now, so a fault shows in the exit code and not as a missing file.
  if (ScoreFaults() > 0) {
    std::fprintf(stderr, "soundgen: %d melody bars do not add up; fix the scores\n", ScoreFaults());
    return 1;
  }
  return failed ? 1 : 0;
}

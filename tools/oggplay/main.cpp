// Listens to the sound output: the given Ogg Vorbis file as looping music, faded in, with a short
// blip every second that walks from left to right and climbs in pitch, and a fade-out at the end.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/Attenuation.h"
#include "framework/AudioMixer.h"
#include "framework/Clock.h"
#include "framework/Log.h"
#include "framework/MusicInterface.h"
#include "framework/SoundInstance.h"

namespace {

std::shared_ptr<const Moss::SoundBuffer> Blip() {
  auto blip = std::make_shared<Moss::SoundBuffer>();
  blip->channels = 1;
  blip->sampleRate = 22050;
  const int frames = blip->sampleRate / 5;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / blip->sampleRate;
    blip->samples.push_back(
        static_cast<int16_t>(14000 * std::exp(-t * 18) * std::sin(2 * M_PI * 660 * t)));
  }
  return blip;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <file.ogg> [seconds]\n", argv[0]);
    return 2;
  }
  const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  Moss::SetLogSink([](std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });

  std::unique_ptr<Moss::AudioMixer> mixer = Moss::OpenAudioMixer();
  if (!mixer->HasDevice())
    std::fprintf(stderr, "oggplay: no audio device, nothing will be heard\n");

  Moss::MusicInterface music(mixer.get());
  if (!music.LoadTrack(0, argv[1])) {
    std::fprintf(stderr, "oggplay: cannot play %s\n", argv[1]);
    return 1;
  }
  music.SetMasterVolume(0.8);
  music.FadeInTrack(0, -1, 0.01, true);  // one second to full volume

  const auto blip = Blip();
  std::vector<std::unique_ptr<Moss::SoundInstance>> voices;
  const int updates = seconds * 100;
  const uint32_t start = Moss::TimeGetTime();
  for (int update = 0; update < updates; ++update) {
    if (update % 100 == 50) {
      const int n = static_cast<int>(voices.size());
      auto voice = std::make_unique<Moss::SoundInstance>(mixer.get(), blip);
      voice->SetPan(-2000 + (n % 5) * 1000);
      voice->ShiftPitch(2.0 * (n % 8));
      voice->Start(false, true);
      voices.push_back(std::move(voice));
    }
    if (update == updates - 150) music.FadeOutTrack(0, true, 0.008);
    music.Update();
    // Keep to 100 updates a second, as the game does.
    const uint32_t due = start + static_cast<uint32_t>(update + 1) * 10;
    const uint32_t now = Moss::TimeGetTime();
    if (static_cast<int32_t>(due - now) > 0) Moss::SleepMs(due - now);
  }
  std::printf("oggplay: played %d s of %s%s\n", seconds, argv[1],
              music.IsTrackPlaying(0) ? "" : " (faded out)");
  return 0;
}

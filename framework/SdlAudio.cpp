// The one place where the sound output meets SDL.
#include <SDL.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "framework/Log.h"
#include "framework/SoftwareMixer.h"

namespace Moss {
namespace {

class SdlMixer final : public SoftwareMixer {
 public:
  // Both threads use this object, so they must end before its members and base are destroyed.
  ~SdlMixer() override { Close(); }

  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      LogLine(std::string("audio: no audio system (") + SDL_GetError() + "), sound is off");
      return false;
    }
    // Set before the later checks, so Close also gives the subsystem back when Open fails further
    // on.
    mSubsystem = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0) {
      LogLine("audio: no audio device (dummy driver), sound is off");
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = kOutputChannels;
    want.samples = 512;  // about 12 ms: short enough for effects to follow the game
    want.callback = &SdlMixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The final 0 allows no changes to the format: SDL converts where needed, and Callback gets
    // exactly what want asks for.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (mDevice == 0) {
      LogLine(std::string("audio: could not open the audio device (") + SDL_GetError() +
              "), sound is off");
      return false;
    }
    LogLine(std::string("audio: ") + driver + " device open, 44100 Hz stereo");
    mStreamer = std::thread([this] { StreamLoop(); });
    // SDL opens devices paused; playback starts once the streamer thread exists.
    SDL_PauseAudioDevice(mDevice, 0);
    return true;
  }

 protected:
  // Lock-free, as the output thread calls it too.
  void WakeStreamer() override {
    mWakes.fetch_add(1, std::memory_order_release);
    mWakes.notify_one();
  }

 private:
  static void SDLCALL Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlMixer*>(self)->Render(
        reinterpret_cast<int16_t*>(stream),
        bytes / static_cast<int>(kOutputChannels * sizeof(int16_t)));
  }

  // Sleeps until there is work: a request, or room made in a ring as the music plays. A wake
  // that comes between the look at the count and the wait changes the count, so is not lost.
  void StreamLoop() {
    while (!mStopping.load()) {
      const uint32_t seen = mWakes.load(std::memory_order_acquire);
      if (PumpStreams()) continue;
      if (mStopping.load()) break;
      mWakes.wait(seen, std::memory_order_acquire);
    }
  }

  void Close() {
    if (mDevice != 0) {
      SDL_CloseAudioDevice(mDevice);  // waits for a running callback, so Render is done with us
      mDevice = 0;
    }
    if (mStreamer.joinable()) {
      // Set before the wake, so the loop sees it and join returns.
      mStopping.store(true);
      WakeStreamer();
      mStreamer.join();
    }
    if (mSubsystem) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      mSubsystem = false;
    }
  }

  SDL_AudioDeviceID mDevice = 0;
  bool mSubsystem = false;
  std::thread mStreamer;
  std::atomic<bool> mStopping{false};
  std::atomic<uint32_t> mWakes{0};
};

}  // namespace

std::unique_ptr<AudioMixer> OpenAudioMixer() {
  auto mixer = std::make_unique<SdlMixer>();
  // On failure the half-opened mixer is destroyed on return, and its Close releases whatever Open
  // had taken.
  if (mixer->Open()) return mixer;
  return std::make_unique<NullMixer>();
}

}  // namespace Moss

// The one place where the sound output meets SDL.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "framework/Log.h"
#include "framework/SoftwareMixer.h"

namespace Moss {
namespace {

class SdlMixer final : public SoftwareMixer {
 public:
  ~SdlMixer() override { Close(); }

  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      LogLine(std::string("audio: no audio system (") + SDL_GetError() + "), sound is off");
      return false;
    }
    subsystem_ = true;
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
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      LogLine(std::string("audio: could not open the audio device (") + SDL_GetError() +
              "), sound is off");
      return false;
    }
    LogLine(std::string("audio: ") + driver + " device open, 44100 Hz stereo");
    streamer_ = std::thread([this] { StreamLoop(); });
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

 protected:
  void WakeStreamer() override {
    {
      std::lock_guard lock(wakeLock_);
      wake_ = true;
    }
    wakeSignal_.notify_one();
  }

 private:
  static void SDLCALL Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlMixer*>(self)->Render(
        reinterpret_cast<int16_t*>(stream),
        bytes / static_cast<int>(kOutputChannels * sizeof(int16_t)));
  }

  void StreamLoop() {
    while (!stopping_.load()) {
      if (PumpStreams()) continue;
      std::unique_lock lock(wakeLock_);
      wakeSignal_.wait_for(lock, std::chrono::milliseconds(5),
                           [this] { return wake_ || stopping_.load(); });
      wake_ = false;
    }
  }

  void Close() {
    if (device_ != 0) {
      SDL_CloseAudioDevice(device_);  // waits for a running callback, so Render is done with us
      device_ = 0;
    }
    if (streamer_.joinable()) {
      stopping_.store(true);
      WakeStreamer();
      streamer_.join();
    }
    if (subsystem_) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      subsystem_ = false;
    }
  }

  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  std::thread streamer_;
  std::atomic<bool> stopping_{false};
  std::mutex wakeLock_;
  std::condition_variable wakeSignal_;
  bool wake_ = false;
};

}  // namespace

std::unique_ptr<AudioMixer> OpenAudioMixer() {
  auto mixer = std::make_unique<SdlMixer>();
  if (mixer->Open()) return mixer;
  return std::make_unique<NullMixer>();
}

}  // namespace Moss

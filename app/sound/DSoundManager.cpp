#include "app/sound/DSoundManager.h"

#include <algorithm>

#include "app/sound/SoundFileReaders.h"
#include "framework/Attenuation.h"
#include "framework/Clock.h"
#include "framework/Log.h"

namespace Moss {
namespace {
constexpr uint32_t kCleanupIntervalMs = 1000;
}

DSoundManager::DSoundManager(AudioMixer* mixer, Clock clock)
    : mixer_(mixer), clock_(clock ? std::move(clock) : Clock(&TimeGetTime)) {
  volumes_.fill(1.0);
  pans_.fill(0);
  sizes_.fill(0);
}

DSoundManager::~DSoundManager() {
  ReleaseAllInstances();
  ReleaseAllSounds();
}

bool DSoundManager::HasDevice() const { return mixer_ && mixer_->HasDevice(); }

int DSoundManager::VolumeToAttenuation(double volume) { return Moss::VolumeToAttenuation(volume); }

bool DSoundManager::LoadFromFiles(const std::string& baseName,
                                  std::shared_ptr<const SoundBuffer>& sound) const {
  using Reader = bool (*)(const std::string&, SoundBuffer&);
  static constexpr struct {
    const char* extension;
    Reader read;
  } kReaders[] = {{".gif", &ReadOggSound}, {".wav", &ReadWaveSound}, {".au", &ReadSunAudioSound}};
  for (const auto& reader : kReaders) {
    auto decoded = std::make_shared<SoundBuffer>();
    if (reader.read(baseName + reader.extension, *decoded)) {
      sound = std::move(decoded);
      return true;
    }
  }
  return false;
}

bool DSoundManager::OpenSoundFile(int id, const std::string& baseName) {
  if (!ValidId(id)) return false;
  ReleaseSoundId(id);
  if (!HasDevice()) return true;
  std::shared_ptr<const SoundBuffer> sound;
  if (!LoadFromFiles(baseName, sound)) {
    // The id stays empty, name included, so a later search by name tries the files again.
    LogLine("sound: no readable sound for " + baseName);
    return false;
  }
  std::lock_guard lock(soundLock_);
  sizes_[id] = static_cast<int>(sound->Bytes());
  sounds_[id] = std::move(sound);
  names_[id] = baseName;
  return true;
}

int DSoundManager::FindSoundByName(const std::string& baseName) {
  int freeId = -1;
  {
    std::lock_guard lock(soundLock_);
    for (int id = 0; id < kMaxSounds; ++id) {
      if (sounds_[id] && names_[id] == baseName) return id;
    }
    for (int id = kMaxSounds - 1; id >= 0 && freeId < 0; --id) {
      if (!sounds_[id]) freeId = id;
    }
  }
  if (freeId < 0 || !OpenSoundFile(freeId, baseName)) return -1;
  return freeId;
}

void DSoundManager::ReleaseSoundId(int id) {
  if (!ValidId(id)) return;
  std::lock_guard lock(soundLock_);
  // Instances already made keep their own reference and play on.
  sounds_[id].reset();
  names_[id].clear();
  sizes_[id] = 0;
}

void DSoundManager::ReleaseAllSounds() {
  for (int id = 0; id < kMaxSounds; ++id) ReleaseSoundId(id);
}

int DSoundManager::SoundSize(int id) const {
  if (!ValidId(id)) return 0;
  std::lock_guard lock(soundLock_);
  return sizes_[id];
}

bool DSoundManager::SetSoundGain(int id, double volume) {
  if (!ValidId(id)) return false;
  std::lock_guard lock(soundLock_);
  volumes_[id] = volume;
  return true;
}

bool DSoundManager::SetSoundBalance(int id, int pan) {
  if (!ValidId(id)) return false;
  std::lock_guard lock(soundLock_);
  pans_[id] = pan;
  return true;
}

void DSoundManager::SetInstancesVolume(double volume) {
  masterVolume_ = volume;
  for (auto& instance : instances_) {
    if (instance) instance->RefreshVolume(masterVolume_);
  }
}

void DSoundManager::ReleaseFinishedInstances() {
  for (auto& instance : instances_) {
    if (instance && instance->IsDiscarded()) instance.reset();
  }
}

int DSoundManager::FindFreeInstanceSlot() {
  const uint32_t now = clock_();
  if (now - lastCleanup_ > kCleanupIntervalMs) {
    ReleaseFinishedInstances();
    lastCleanup_ = now;
  }
  for (int slot = 0; slot < kMaxInstances; ++slot) {
    auto& instance = instances_[slot];
    if (instance && instance->IsDiscarded()) instance.reset();
    if (!instance) return slot;
  }
  return -1;
}

SoundInstance* DSoundManager::NewInstance(int id) {
  if (!ValidId(id)) return nullptr;
  const int slot = FindFreeInstanceSlot();
  if (slot < 0) return nullptr;
  std::shared_ptr<const SoundBuffer> sound;
  double volume = 1.0;
  int pan = 0;
  {
    std::lock_guard lock(soundLock_);
    sound = sounds_[id];
    volume = volumes_[id];
    pan = pans_[id];
  }
  std::unique_ptr<SoundInstance> instance;
  if (HasDevice()) {
    if (!sound) return nullptr;
    instance = std::make_unique<SoundInstance>(mixer_, std::move(sound));
  } else {
    instance = std::make_unique<SoundInstance>(nullptr, nullptr);
  }
  instance->RefreshVolume(masterVolume_);
  instance->SetBaseBalance(pan);
  instance->SetBaseLevel(volume);
  instances_[slot] = std::move(instance);
  return instances_[slot].get();
}

void DSoundManager::ReleaseAllInstances() {
  for (auto& instance : instances_) instance.reset();
}

void DSoundManager::StopAll() {
  for (auto& instance : instances_) {
    if (instance) instance->Halt();
  }
}

double DSoundManager::GetMixerVolume() { return mixer_ ? mixer_->OutputGain() : 0.0; }

void DSoundManager::SetMixerVolume(double volume) {
  if (mixer_) mixer_->SetOutputGain(volume);
}

}  // namespace Moss

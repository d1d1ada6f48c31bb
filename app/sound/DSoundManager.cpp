/*
 * Keeps decoded sounds by id and hands out playing instances of them. OpenSoundFile decodes
 * outside the lock and publishes the result under it; NewInstance copies the shared pointer, gain
 * and balance under the same lock, then builds the instance without it. Instances live in a fixed
 * table whose slots are reused once their instance is discarded.
 */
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
    : mMixer(mixer), mClock(clock ? std::move(clock) : Clock(&TimeGetTime)) {
  // The member initialiser leaves the volumes at zero, which would make every sound silent until
  // its gain was set.
  mVolumes.fill(1.0);
  mPans.fill(0);
  mSizes.fill(0);
}

DSoundManager::~DSoundManager() {
  ReleaseAllInstances();
  ReleaseAllSounds();
}

bool DSoundManager::HasDevice() const { return mMixer && mMixer->HasDevice(); }

// The Moss:: qualifier picks the free function; without it the name would find this member and
// call itself for ever.
int DSoundManager::VolumeToAttenuation(double volume) { return Moss::VolumeToAttenuation(volume); }

bool DSoundManager::LoadFromFiles(const std::string& baseName,
                                  std::shared_ptr<const SoundBuffer>& sound) const {
  using Reader = bool (*)(const std::string&, SoundBuffer&);
  static constexpr struct {
    const char* Extension;
    Reader Read;
  } kReaders[] = {{".gif", &ReadOggSound}, {".wav", &ReadWaveSound}, {".au", &ReadSunAudioSound}};
  for (const auto& reader : kReaders) {
    // Each reader gets a fresh buffer, and the caller's pointer changes only on success.
    auto decoded = std::make_shared<SoundBuffer>();
    if (reader.Read(baseName + reader.Extension, *decoded)) {
      sound = std::move(decoded);
      return true;
    }
  }
  return false;
}

bool DSoundManager::OpenSoundFile(int id, const std::string& baseName) {
  return OpenSoundFile(id, baseName, baseName);
}

bool DSoundManager::OpenSoundFile(int id, const std::string& baseName, const std::string& label) {
  if (!ValidId(id)) return false;
  // The old sound goes first, so its share of the budget is free for the new one. If the load then
  // fails, the id is left empty rather than holding the former sound.
  ReleaseSoundId(id);
  if (!HasDevice()) return true;
  std::shared_ptr<const SoundBuffer> sound;
  if (!LoadFromFiles(baseName, sound)) {
    // The id stays empty, name included, so a later search by name tries the files again.
    LogLine("sound: no readable sound for " + label);
    return false;
  }
  MemoryBudget::Share share;
  // The budget is asked before anything is stored, so a refusal leaves the id empty. The share is
  // kept beside the sound and released with it in ReleaseSoundId.
  if (!mBudget.Take(sound->Bytes(), share)) {
    LogLine("sound: " + label + " refused: the sounds held would pass " + mBudget.LimitText());
    return false;
  }
  std::lock_guard lock(mSoundLock);
  mSizes[id] = static_cast<int>(sound->Bytes());
  mShares[id] = std::move(share);
  mSounds[id] = std::move(sound);
  mNames[id] = baseName;
  return true;
}

// Returns the id already holding this name, or loads the sound into a free id. Gives -1 when all
// ids are taken or the load fails.
int DSoundManager::FindSoundByName(const std::string& baseName) {
  int freeId = -1;
  {
    // The lock must end with this block: OpenSoundFile takes it again, and a std::mutex locked
    // twice by one thread may hang.
    std::lock_guard lock(mSoundLock);
    for (int id = 0; id < kMaxSounds; ++id) {
      if (mSounds[id] && mNames[id] == baseName) return id;
    }
    // Searches from 255 down, so sounds loaded by name take the highest free ids first.
    for (int id = kMaxSounds - 1; id >= 0 && freeId < 0; --id) {
      if (!mSounds[id]) freeId = id;
    }
  }
  if (freeId < 0 || !OpenSoundFile(freeId, baseName)) return -1;
  return freeId;
}

void DSoundManager::ReleaseSoundId(int id) {
  if (!ValidId(id)) return;
  std::lock_guard lock(mSoundLock);
  // Instances already made keep their own reference and play on.
  mSounds[id].reset();
  mNames[id].clear();
  mSizes[id] = 0;
  mShares[id].Release();
}

void DSoundManager::ReleaseAllSounds() {
  for (int id = 0; id < kMaxSounds; ++id) ReleaseSoundId(id);
}

int DSoundManager::SoundSize(int id) const {
  if (!ValidId(id)) return 0;
  std::lock_guard lock(mSoundLock);
  return mSizes[id];
}

bool DSoundManager::SetSoundGain(int id, double volume) {
  if (!ValidId(id)) return false;
  std::lock_guard lock(mSoundLock);
  // Only stored for NewInstance to read; instances already made are not touched. The value
  // outlives ReleaseSoundId, so a sound loaded later into this id starts with it.
  mVolumes[id] = volume;
  return true;
}

bool DSoundManager::SetSoundBalance(int id, int pan) {
  if (!ValidId(id)) return false;
  std::lock_guard lock(mSoundLock);
  mPans[id] = pan;
  return true;
}

void DSoundManager::SetInstancesVolume(double volume) {
  // Remembered as well as applied, because NewInstance gives it to instances made later.
  mMasterVolume = volume;
  for (auto& instance : mInstances) {
    if (instance) instance->RefreshVolume(mMasterVolume);
  }
}

void DSoundManager::ReleaseFinishedInstances() {
  for (auto& instance : mInstances) {
    if (instance && instance->IsDiscarded()) instance.reset();
  }
}

int DSoundManager::FindFreeInstanceSlot() {
  const uint32_t now = mClock();
  // The unsigned difference stays right when the clock wraps: from 4294967000 to 800 it gives
  // 1096, so the sweep runs.
  if (now - mLastCleanup > kCleanupIntervalMs) {
    ReleaseFinishedInstances();
    mLastCleanup = now;
  }
  for (int slot = 0; slot < kMaxInstances; ++slot) {
    auto& instance = mInstances[slot];
    // Checked here too, since a slot may have become free since the last timed sweep.
    if (instance && instance->IsDiscarded()) instance.reset();
    if (!instance) return slot;
  }
  return -1;
}

// The manager keeps ownership of the returned instance. Once it reports itself discarded, a later
// call may destroy it, so callers must not hold the pointer beyond that.
SoundInstance* DSoundManager::NewInstance(int id) {
  if (!ValidId(id)) return nullptr;
  const int slot = FindFreeInstanceSlot();
  if (slot < 0) return nullptr;
  std::shared_ptr<const SoundBuffer> sound;
  double volume = 1.0;
  int pan = 0;
  {
    std::lock_guard lock(mSoundLock);
    // The copied pointer keeps the samples alive even if the loading thread replaces or releases
    // this id right after the lock ends.
    sound = mSounds[id];
    volume = mVolumes[id];
    pan = mPans[id];
  }
  std::unique_ptr<SoundInstance> instance;
  if (HasDevice()) {
    if (!sound) return nullptr;
    instance = std::make_unique<SoundInstance>(mMixer, std::move(sound));
  } else {
    // Without a device the caller still gets an object to work with, even for an id with no sound
    // loaded.
    instance = std::make_unique<SoundInstance>(nullptr, nullptr);
  }
  instance->RefreshVolume(mMasterVolume);
  instance->SetBaseBalance(pan);
  instance->SetBaseLevel(volume);
  mInstances[slot] = std::move(instance);
  return mInstances[slot].get();
}

void DSoundManager::ReleaseAllInstances() {
  for (auto& instance : mInstances) instance.reset();
}

void DSoundManager::StopAll() {
  for (auto& instance : mInstances) {
    if (instance) instance->Halt();
  }
}

double DSoundManager::GetMixerVolume() { return mMixer ? mMixer->OutputGain() : 0.0; }

void DSoundManager::SetMixerVolume(double volume) {
  if (mMixer) mMixer->SetOutputGain(volume);
}

}  // namespace Moss

#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "framework/AudioMixer.h"
#include "framework/MemoryBudget.h"
#include "framework/SoundInstance.h"
#include "framework/SoundManager.h"

namespace Moss {

// The game's sound effects: one loaded sound per id (0..255) and up to 32 playing instances.
// Effects are decoded whole when loaded, from "<base>.gif" (Ogg Vorbis: the name the loader's plain
// scratch copies go by), "<base>.wav" or "<base>.au", tried in that order.
// Without an audio device every load reports success and every instance is silent, so the game
// runs the same with sound off.
class DSoundManager final : public SoundManager {
 public:
  static constexpr int kMaxSounds = 256;
  static constexpr int kMaxInstances = 32;
  // The decoded effects held at once, all together. The game's own take under 5 MB; each file
  // alone may decode to 90 MB, so without a bound a data set of long effects could ask for
  // gigabytes.
  static constexpr size_t kMaxHeldBytes = size_t(256) << 20;
  using Clock = std::function<uint32_t()>;

  // `mixer` may be null (no device). The clock times the sweep of finished instances.
  explicit DSoundManager(AudioMixer* mixer, Clock clock = {});
  ~DSoundManager() override;
  DSoundManager(const DSoundManager&) = delete;
  DSoundManager& operator=(const DSoundManager&) = delete;

  bool HasDevice() const override;
  int FindSoundByName(const std::string& baseName) override;
  bool OpenSoundFile(int id, const std::string& baseName) override;
  // The same, naming the file in the log lines as `label` (the data file a scratch copy was
  // made from). An effect that would take the sounds held past the bound is refused.
  bool OpenSoundFile(int id, const std::string& baseName, const std::string& label);
  void ReleaseSoundId(int id) override;
  void SetInstancesVolume(double volume) override;
  bool SetSoundGain(int id, double volume) override;
  bool SetSoundBalance(int id, int pan) override;
  // A new instance of id for the caller to start, or null (no such sound, or 32 still playing).
  SoundInstance* NewInstance(int id) override;
  void ReleaseAllSounds() override;
  void ReleaseAllInstances() override;
  double GetMixerVolume() override;
  void SetMixerVolume(double volume) override;
  void UseWindow() override {}
  void StopAll() override;

  static int VolumeToAttenuation(double volume);

  // Bytes of sample data loaded for id (0 when none).
  int SoundSize(int id) const;
  // The bound on the decoded sounds held (a test may lower it).
  MemoryBudget& Budget() { return mBudget; }

 private:
  static bool ValidId(int id) { return id >= 0 && id < kMaxSounds; }
  bool LoadFromFiles(const std::string& baseName, std::shared_ptr<const SoundBuffer>& sound) const;
  int FindFreeInstanceSlot();
  void ReleaseFinishedInstances();

  AudioMixer* mMixer;
  Clock mClock;
  // The loading thread fills ids while the main thread plays earlier ones.
  mutable std::mutex mSoundLock;
  std::array<std::shared_ptr<const SoundBuffer>, kMaxSounds> mSounds{};
  std::array<std::string, kMaxSounds> mNames{};
  std::array<int, kMaxSounds> mSizes{};
  MemoryBudget mBudget{kMaxHeldBytes};
  std::array<MemoryBudget::Share, kMaxSounds> mShares{};
  std::array<double, kMaxSounds> mVolumes{};
  std::array<int, kMaxSounds> mPans{};
  // Main thread only.
  std::array<std::unique_ptr<SoundInstance>, kMaxInstances> mInstances{};
  double mMasterVolume = 1.0;
  uint32_t mLastCleanup = 0;
};

}  // namespace Moss

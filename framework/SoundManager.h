#pragma once
#include <string>

namespace Moss {

class SoundInstance;

// What the application base asks of the sound-effect manager: loaded sounds by id, and playing
// instances of them. Instances stay owned by the manager (see SoundInstance).
class SoundManager {
 public:
  virtual ~SoundManager() = default;
  virtual bool HasDevice() const = 0;
  virtual int FindSoundByName(const std::string& baseName) = 0;
  virtual bool OpenSoundFile(int id, const std::string& baseName) = 0;
  virtual void ReleaseSoundId(int id) = 0;
  virtual void SetInstancesVolume(double volume) = 0;
  virtual bool SetSoundGain(int id, double volume) = 0;
  virtual bool SetSoundBalance(int id, int pan) = 0;
  virtual SoundInstance* NewInstance(int id) = 0;
  virtual void ReleaseAllSounds() = 0;
  virtual void ReleaseAllInstances() = 0;
  virtual double GetMixerVolume() = 0;
  virtual void SetMixerVolume(double volume) = 0;
  // The output is not tied to a window here; kept so a display change can tell the manager.
  virtual void UseWindow() = 0;
  virtual void StopAll() = 0;
};

}  // namespace Moss

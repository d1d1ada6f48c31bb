// The player's settings: read once at start-up before the window exists, written at a normal
// shut-down. Changes made in between (the options) are kept only when the game ends normally.
#include <algorithm>

#include "app/frame/MossAppBase.h"
#include "framework/Log.h"

namespace Moss {

namespace {

// Kept on purpose: a volume is kept as its hundredfold cut toward zero, never rounded, so 0.29
// (28.999... hundredths) is kept as 28.
int StoredVolume(double volume) {
  if (!(volume > 0.0)) return 0;
  if (volume >= 1.0) return 100;
  return static_cast<int>(volume * 100);
}

double VolumeFromStored(int stored) { return std::clamp(stored, 0, 100) * 0.01; }

// A window corner farther out than this was never on any screen; the window is placed afresh.
constexpr int kFarthestWindowCorner = 1 << 16;

bool IsWindowCorner(int value) {
  return value >= -kFarthestWindowCorner && value <= kFarthestWindowCorner;
}

}  // namespace

Settings& MossAppBase::StoredSettings() {
  mSettings.UseKey(mIdentity.RegistryKey);
  return mSettings;
}

bool MossAppBase::LoadSettings() {
  mLifecycle.MarkSettingsLoaded();
  mIdentity.RegistryKey = GetTextProperty("RegistryKey", mIdentity.RegistryKey);
  Settings& settings = StoredSettings();
  if (mIdentity.RegistryKey.empty()) return false;
  if (settings.File().empty()) LogLine("settings: no config folder; they are not kept this run");

  // A playback answers the reads in this order.
  int value = 0;
  bool on = false;
  double music = mSound.MusicVolume(), sfx = mSound.SfxVolume();
  if (settings.ReadRegistryInt("MusicVolume", &value)) music = VolumeFromStored(value);
  if (settings.ReadRegistryInt("SfxVolume", &value)) sfx = VolumeFromStored(value);
  mSound.KeepVolumes(music, sfx);
  // The player's mute is one level deep, whatever number the file holds.
  if (settings.ReadRegistryInt("Muted", &value)) mSound.RestorePlayerMute(value > 0);
  if (settings.ReadRegistryInt("ScreenMode", &value)) mWindow.SetWindowedWanted(value == 0);
  if (settings.ReadRegistryInt("FullscreenBits", &value))
    mWindow.SetFullscreenBits(value == 32 ? 32 : 16);
  int x = mPlacement.PreferredX(), y = mPlacement.PreferredY();
  if (settings.ReadRegistryInt("PreferredX", &value) && IsWindowCorner(value)) x = value;
  if (settings.ReadRegistryInt("PreferredY", &value) && IsWindowCorner(value)) y = value;
  mPlacement.SetPreferredCorner(x, y);
  if (settings.ReadRegistryBool("CustomCursors", &on)) mCursors.SetImageCursors(on);
  if (settings.ReadRegistryBool("WaitForVSync", &on)) mFrame.SetWaitForVSync(on);
  settings.ReadRegistryInt("InProgress", &value);  // read, not used
  // A screensaver runs beside the game, so the flag is the game's to set and clear.
  if (!mLifecycle.ScreensaverMode()) settings.WriteRegistryInt("InProgress", 1);
  return true;
}

void MossAppBase::SaveSettings() {
  Settings& settings = StoredSettings();
  settings.BeginBatch();
  settings.WriteRegistryInt("MusicVolume", StoredVolume(mSound.MusicVolume()));
  settings.WriteRegistryInt("SfxVolume", StoredVolume(mSound.SfxVolume()));
  // Only the player's own mute is kept, not the one the base adds while the window is away.
  settings.WriteRegistryInt("Muted", mSound.PlayerMuted() ? 1 : 0);
  settings.WriteRegistryInt("ScreenMode", mWindow.WindowedWanted() ? 0 : 1);
  settings.WriteRegistryInt("PreferredX", mPlacement.PreferredX());
  settings.WriteRegistryInt("PreferredY", mPlacement.PreferredY());
  settings.WriteRegistryBool("CustomCursors", mCursors.ImageCursors());
  if (!mLifecycle.ScreensaverMode()) settings.WriteRegistryInt("InProgress", 0);
  settings.WriteRegistryBool("WaitForVSync", mFrame.WaitForVSync());
  settings.WriteRegistryInt("FullscreenBits", mWindow.FullscreenBits());
  settings.EndBatch();
}

bool MossAppBase::ReadRegistryBool(const std::string& name, bool* value) {
  return StoredSettings().ReadRegistryBool(name, value);
}

void MossAppBase::WriteRegistryBool(const std::string& name, bool value) {
  StoredSettings().WriteRegistryBool(name, value);
}

void MossAppBase::EraseRegistryValue(const std::string& name) {
  // A playback changes none of the player's settings.
  if (!mDemo.Playback()) StoredSettings().EraseRegistryValue(name);
}

}  // namespace Moss

#pragma once

namespace Moss {

class MossAppBase;

// A jingle's boost: while a jingle plays, the music is raised to the effects' volume when that is
// louder, and the player's own music volume is kept to come back when the jingle's boost ends.
// The player's setting changed during a boost waits for its end.
class MusicBoost {
 public:
  explicit MusicBoost(MossAppBase& app) : mApp(app) {}

  bool MusicBoosted() const { return mMusicBoosted; }
  // The player's music volume kept for the boost's end; meaningful while boosted.
  double KeptMusicVolumeForBoost() const { return mKeptMusicVolumeForBoost; }
  // The music volume the player has set: the kept one during a boost.
  double PlayerMusicVolume() const;

  // At start-up: no boost, and the present music volume kept.
  void Reset();
  // Raises the music to the effects' volume when that is louder; a boost in force stays as it is.
  void Raise();
  // Ends the boost: the music volume goes back to what it was before it.
  void RestoreMusicVolume();
  // The player's new music volume: heard now, or kept for the boost's end during one.
  void SetPlayerMusicVolume(double volume);

 private:
  MossAppBase& mApp;
  double mKeptMusicVolumeForBoost = 0.0;
  bool mMusicBoosted = false;
};

}  // namespace Moss

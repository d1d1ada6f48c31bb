#pragma once
#include <string>
#include <string_view>

#include "framework/Color.h"

namespace Moss {

class Brick;
class DDImage;
class Image;

// What the bricks and the level reader need from the board and the application: pictures, the
// player's area and difficulty, sounds, floating texts, score and the end of the level. The
// board connects the real ones; the defaults (the null host) play nothing and read pictures
// straight from their files, so tools and tests can load a level without a running game.
class BrickHost {
 public:
  virtual ~BrickHost() = default;

  // A picture by base name without extension; the caller owns it. Null when it is missing.
  virtual DDImage* LoadPicture(const std::string& name);
  // The falling-bonus picture of a BonusKind and the explosion sheet, owned by their set.
  virtual Image* FallingBonusPicture(int /*kind*/) { return nullptr; }
  virtual Image* ExplosionPicture() { return nullptr; }

  virtual int GetCurrentArea() { return 0; }
  virtual int Difficulty() { return 1; }  // 0 Easy, 1 Normal, 2 Hard
  virtual bool Is3D() { return false; }
  // Not replaying, and the current player is in a bonus level.
  virtual bool IsBonusLevel() { return false; }

  // A SoundId panned by x (x = -1: the play field's centre).
  virtual void PlaySfx(int /*soundId*/, int /*x*/) {}
  virtual void AddFloatingText(std::string_view /*text*/, float /*x*/, float /*y*/,
                               const Color& /*color*/) {}
  virtual void AddScore(int /*score*/) {}
  virtual void EndLevel() {}

  // The parts of a level the bricks set off but do not own: falling bonuses, brick fairies,
  // flash effects and holders standing in a moving brick's way.
  virtual void SpawnBonus(int /*kind*/, float /*x*/, float /*y*/, float /*vx*/, float /*vy*/) {}
  virtual void ReleaseFairy(Brick* /*source*/, int /*signal*/, float /*x*/, float /*y*/) {}
  virtual void StartFlashEffect(int /*kind*/, float /*x*/, float /*y*/) {}
  virtual bool BreakHoldersInRect(float /*left*/, float /*top*/, float /*right*/, float /*bottom*/) {
    return false;
  }
};

// The host of a manager given none.
BrickHost& NullBrickHost();

}  // namespace Moss

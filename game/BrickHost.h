#pragma once
#include <string>
#include <string_view>

#include "app/sound/SoundTable.h"
#include "framework/Color.h"
#include "game/BonusKind.h"

namespace Moss {

struct BallSpot;
struct BatSpot;
struct Bat;
class Brick;
class DDImage;
class Image;
struct GameAssets;

// What the bricks, the level reader and the BrickManager need from the board and the application:
// pictures, the player's area and difficulty, sounds, floating texts, score, help tips, the balls
// and the end of the level. The board connects the real ones; the defaults (the null host) play
// nothing and read pictures straight from their files, so tools and tests can load a level
// without a running game.
class BrickHost {
 public:
  virtual ~BrickHost() = default;

  // A picture by base name without extension; the caller owns it. Null when it is missing.
  virtual DDImage* LoadPicture(const std::string& name);
  // The falling-bonus picture of a kind and the explosion sheet, owned by their set.
  virtual Image* FallingBonusPicture(BonusKind /*kind*/) { return nullptr; }
  virtual Image* ExplosionPicture() { return nullptr; }
  // The fonts, picture sets and angle tables of the game; the null host's hold no pictures.
  virtual const GameAssets& Assets();

  virtual int GetCurrentArea() { return 0; }
  virtual int Difficulty() { return 1; }  // 0 Easy, 1 Normal, 2 Hard
  virtual bool Is3D() { return false; }
  // Not replaying, and the current player is in a bonus level.
  virtual bool IsBonusLevel() { return false; }

  // An effect panned by x (x = -1: the play field's centre).
  virtual void PlaySfx(Sfx /*sound*/, int /*x*/) {}
  virtual void AddFloatingText(std::string_view /*text*/, float /*x*/, float /*y*/,
                               const Color& /*color*/) {}
  virtual void AddScore(int /*score*/) {}
  virtual void EndLevel() {}

  // The game's last level: a fairy freed there without a linked brick flies to the piles.
  virtual bool IsLastLevel() { return false; }
  virtual void LaunchPileFlier(int /*x*/, int /*y*/) {}
  // Whether the board's pile flier 0..2 is still on its route (a saved level brings it back).
  virtual bool PileFlierFlying(int /*index*/) { return false; }
  // The first-time help tips (coins, scroll parts, keys, the devil drop).
  virtual bool GetHintShown(int /*tip*/) { return true; }
  virtual void SetHintShown(int /*tip*/) {}
  virtual void ScheduleHelpTip(int /*tip*/, int /*ticks*/) {}
  // Fills up to max spots with the board's balls; returns how many it wrote.
  virtual int GetBallSpots(BallSpot* /*spots*/, int /*max*/) { return 0; }
  // Fills up to max spots with the board's bats; returns how many it wrote.
  virtual int GetBatSpots(BatSpot* /*spots*/, int /*max*/) { return 0; }
  // Something of the level acted on a ball.
  virtual void OnBallEvent(BallEvent /*event*/, int /*ball*/) {}
  // The board holds everything still for a moment after a resume.
  virtual bool IsResumeFreezeRunning() { return false; }
  // A witch's spark burst at (x, y): the balls near it become weak.
  virtual void WeakenBallsNear(float /*x*/, float /*y*/) {}

  // ---- Falling bonuses ----
  // The key pieces and scroll parts the player holds: a bonus of which the player can hold no
  // more arrives as points.
  virtual int GetKeyPieceCount() { return 0; }
  virtual int GetScrollPartCount() { return 0; }
  // Bat b caught a falling bonus of this kind, its centre at x; its slot is already empty.
  virtual void CatchBonus(BonusKind /*kind*/, int /*bat*/, float /*x*/) {}
};

// The host of a manager given none.
BrickHost& NullBrickHost();

}  // namespace Moss

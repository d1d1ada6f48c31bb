#pragma once
#include <utility>

#include "game/BonusKind.h"

namespace Moss {

class Brick;
class BrickManager;
class Graphics;
struct BallSpot;
struct BatSpot;

// A bonus-holder slot as the level reader fills it: what stands in which 40 x 40 cell, on which
// brick. Pictures, animation and breaking come with the holders; a slot with look -1 is free.
struct BonusHolder {
  int Look = -1;
  BonusKind Kind = BonusKind::None;  // what the level asked for
  Brick* OnBrick = nullptr;
  float X = 0, Y = 0;  // the cell's top-left corner until the pictures place the holder
  int CarriedSignal = 0;
  bool FallsWithBrick = true;

  // Empties the slot; the holder stays in its owner's pool.
  void Reset() {
    BrickManager* owner = mOwner;
    *this = BonusHolder();
    mOwner = owner;
  }
  BonusHolder() = default;
  BonusHolder(BonusKind kind, Brick* brick, float x, float y) { Setup(kind, brick, x, y); }
  // Kind, brick, look and start values for the 40 x 40 cell at (x, y): the picture is centred in
  // the cell and stands on its bottom (a chain pot hangs from its top). A pot with no brick under
  // it hangs instead; a fairy bubble takes over its brick's signal.
  void Setup(BonusKind kind, Brick* brick, float x, float y);

  // One update: animation, the touch of balls and bats, then falling. Returns (SetOnFire, ball)
  // when ball touches a fire, else (None, -1).
  std::pair<BallEvent, int> Update(const BallSpot* balls, int ballCount, const BatSpot* bats,
                                   int batCount);
  void Draw(Graphics& g) const;

  // ---- Falling, sinking and breaking ----
  static constexpr int kHangingPot = 12;
  static constexpr float kWaterLine = 545;
  static constexpr float kFieldBottom = 600;

  // The manager whose pool holds this holder, set once by that manager.
  void SetOwner(BrickManager* owner) { mOwner = owner; }
  BrickManager* Manager() const { return mOwner; }

  bool InUse() const { return Look != -1; }
  // Counts the holder as broken and empties the slot; nothing for an empty slot, so a holder
  // broken twice in one update is counted once. The shards and the content come with the
  // holders' own pictures.
  void Break(float vx, float vy, bool noContent, bool withSound);
  // The per-update part of falling: a holder whose brick has gone starts falling or breaks in
  // place; a falling one speeds up, slows in the water and is lost once it sinks out of the field.
  void UpdateFalling();
  // The fractional move while falling: it breaks where it lands on a solid brick.
  void Fall(float factor);

  bool Falling = false;
  float Width = 0, Height = 0;  // one cel of the picture
  float Radius = 0;             // the size traced against the bricks while falling
  float VX = 0, VY = 0;
  int Glow = 0, GlowStep = 0;
  int Frame = 0, FrameTimer = 0;
  int PotColour = 0;

 private:
  void Animate();
  // The touch of balls and bats; true when the holder broke.
  bool Touch(const BallSpot* balls, int ballCount, const BatSpot* bats, int batCount,
             int& fireBall);
  void BreakEffects(float vx, float vy, bool withSound);
  void ReleaseContent(float vx, float vy, bool noContent);

  BrickManager* mOwner = nullptr;
};

// The holders' looks.
namespace HolderLooks {
constexpr int kPot = 0, kFairyBubble = 1, kMushroom = 2, kBombMushroom = 3, kPoisonMushroom = 4,
              kChainPot = 5, kChainLamp = 6, kBucket = 7, kFire = 8, kRedBottle = 9,
              kBlueBottle = 10, kFireBottle = 11, kHangingPot = 12;
}  // namespace HolderLooks

// The look a holder kind is drawn with.
int HolderLookForKind(BonusKind kind);

}  // namespace Moss

#pragma once

#include "app/sound/SoundTable.h"

namespace Moss {

class Image;

// The flag bits of a brick type that the game tests.
namespace BrickFlags {
constexpr int kNoCollision = 0x1;      // balls and moving things pass through
constexpr int kNoDamage = 0x2;         // a hit only makes debris
constexpr int kForcedOnly = 0x4;       // only forced hits damage it; additive, tinted debris
constexpr int kAlwaysDamaged = 0x8;    // a hit of damage 0 still takes a hit point
constexpr int kSwitch = 0x20;          // a hit toggles the linked brick
constexpr int kSignalOnly = 0x40;      // a hit passes the signal on and does nothing else
constexpr int kRingDebris = 0x80;      // damage 0 still counts, debris in a ring, full-speed paths
constexpr int kFullSpeedPath = 0x100;  // full-speed paths, ring debris when puffed away
// Bricks with none of these count toward completing a level.
constexpr int kUnbreakableMask = kNoCollision | kForcedOnly | kSwitch | kSignalOnly;  // 0x65
}  // namespace BrickFlags

// The behaviour numbers of a brick type.
namespace BrickBehaviour {
constexpr int kPlain = 0;
constexpr int kTripleBonusA = 1;  // releases three items, never restored by a witch
constexpr int kTripleBonusB = 2;
constexpr int kRestoringWitch = 3;
constexpr int kDevil = 4;
constexpr int kUnlockSwitch = 6;
constexpr int kMoveSwitch = 7;
constexpr int kChasingWitch = 8;
constexpr int kTripleBonusC = 9;  // releases three items
constexpr int kTripleBonusD = 10;
constexpr int kKeyFlash = 11;
}  // namespace BrickBehaviour

struct BrickType {
  static constexpr int kMaxVertices = 16;
  static constexpr int kMaxHitPoints = 4;

  int VertexCount = 0;
  float Vertices[kMaxVertices][2] = {};
  float EdgeNormals[kMaxVertices][2] = {};
  float CornerNormals[kMaxVertices][2] = {};
  float InverseEdgeLengths[kMaxVertices] = {};
  int HitPoints = 0;
  int Flags = 0;
  int DebrisCount = 0;                  // above 0: the type makes debris and dust
  Image* Pictures[kMaxHitPoints] = {};  // index = hit points left - 1
  Image* Debris = nullptr;              // 6 cels in a row
  Image* Dust = nullptr;                // 6 cels in a row
  int Score = 0;
  int Behaviour = 0;
  bool OwnsDebrisPictures = false;
  Sfx HitSound = Sfx::None;
  Sfx DestroySound = Sfx::None;

  bool IsBreakable() const { return (Flags & BrickFlags::kUnbreakableMask) == 0; }
  bool HasFlag(int mask) const { return (Flags & mask) != 0; }
  // Clears every field; the pictures are not freed here.
  void Clear() { *this = BrickType(); }
};

// Fills the edge normals, corner normals and inverse edge lengths from the vertices. With the
// corners listed clockwise on screen (y pointing down) the normals point outward. A zero-length
// edge gets a zero normal and inverse length 0 instead of dividing by zero.
void ComputeShapeNormals(BrickType& type);

}  // namespace Moss

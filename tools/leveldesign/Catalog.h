#pragma once
#include <string>
#include <vector>

#include "game/BrickTypeFile.h"

namespace LevelDesign {

// What a brick type does in a level, as far as the design cares.
enum class Role {
  kPlain,         // breakable, no special behaviour
  kStone,         // unbreakable by balls (forced hits only or no damage)
  kUnlockSwitch,  // switch shown as "Unlock"
  kMoveSwitch,    // switch shown as "Move"
  kSignalOnly,    // a hit only passes its signal on
  kLever,         // unbreakable brick meant to carry a lever signal (7 or 8)
  kDevil,
  kRestoringWitch,
  kChasingWitch,
  kTriple,  // releases its bonus as three items
  kKeyFlash,
  kGhost,  // no collision
  kOther,
};

// The outline of a type's polygon.
enum class Form {
  kRect,    // axis-aligned, twice as wide as high
  kLong,    // axis-aligned, longer still
  kSmall,   // a small square (half a rectangle)
  kSquare,  // a big square (two rows high)
  kTall,    // axis-aligned, higher than wide
  kTriUp,   // a triangle pointing up
  kTriDown,
  kTriTL,  // right triangle whose missing box corner is top-left (a roof's left slope)
  kTriTR,  // ... top-right (a roof's right slope)
  kTriBL,
  kTriBR,
  kDiamond,
  kHexagon,
  kOther,
};

struct TypeInfo {
  int position = -1;
  Role role = Role::kOther;
  Form form = Form::kOther;
  int hitPoints = 1;
  int flags = 0;
  int behaviour = 0;
  int score = 0;
  float width = 0, height = 0;  // the polygon's box
  std::string picture;
  std::string family;  // the picture's base name without its form and hit-point marks: "rock"
  Moss::BrickType shape;
};

// The brick types of "bricks.tps", sorted by role and form so that level sources can ask for
// "a plain rectangle of 2 hit points, the third colour" instead of hard-coding positions.
class Catalog {
 public:
  bool Load(const std::string& path, std::string& error);

  // The type at a position; an empty type (no corners, no size) for a position out of range,
  // so that checks of a hand-edited file report it instead of failing on it.
  const TypeInfo& Info(int position) const;
  int Count() const { return static_cast<int>(mTypes.size()); }

  // The variant-th type (wrapping) with that role and form and the nearest hit points; falls back
  // to other hit points, then to any form. -1 when no type has the role at all.
  int Find(Role role, Form form, int hitPoints = 1, int variant = 0) const;
  // A type of the family ("red", "rock", "icegate") in that form with the nearest hit points;
  // another form of the family when it has none in that form; -1 when the family is unknown.
  int Family(const std::string& family, Form form, int hitPoints = 1) const;

 private:
  std::vector<TypeInfo> mTypes;
};

// Types with fixed meanings in the game.
namespace Slot {
constexpr int kExtraLife = 9;
constexpr int kPointsSmall = 48;
constexpr int kPointsMedium = 49;
constexpr int kPointsMediumB = 110;
constexpr int kPointsLarge = 111;
constexpr int kKeyFirst = 83;
constexpr int kGlassFirst = 97;
constexpr int kBonusBrickFirst = 105;  // 105..107: the points bonuses 0..2 as bricks
}  // namespace Slot

}  // namespace LevelDesign

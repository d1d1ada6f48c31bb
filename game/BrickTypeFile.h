#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/BonusKind.h"
#include "game/BrickType.h"

namespace Moss {

// Type positions in "bricks.tps" that the rest of the game gives a meaning.
namespace BrickTypeSlot {
constexpr int kExtraLife = 9;  // always carries an extra life
constexpr int kSilentA = 10;   // hit and destroyed without a sound
constexpr int kSilentB = 11;
constexpr int kSilentC = 78;
constexpr int kPointsSmall = 48;   // carries the small points bonus
constexpr int kPointsMedium = 49;  // carries the medium points bonus
constexpr int kStoneFirst = 59;    // 50 and 59..71 sound like stone
constexpr int kNoBonusFirst = 83;  // 83..85 never carry a bonus
constexpr int kNoBonusLast = 85;
constexpr int kGlassFirst = 97;  // 97..100
constexpr int kGlassLast = 100;
constexpr int kBonusBrickFirst = 105;  // 105..107 show and carry the points bonuses 0..2
constexpr int kBonusBrickLast = 107;
constexpr int kPointsMediumB = 110;  // carries the medium points bonus
constexpr int kPointsLarge = 111;    // carries the large points bonus
}  // namespace BrickTypeSlot

// One type as the file describes it, before its pictures are loaded: the numbers and polygon in
// Shape (normals computed, no pictures, sounds from the position table) and the two base names.
struct BrickTypeRecord {
  BrickType Shape;
  std::string PictureName;
  std::string DebrisName;
};

// The whole of "bricks.tps". Parsing checks everything against the table's sizes: at most 128
// types, 1..16 corners within 800 of the brick, 1..4 hit points, a score of 0..1000000, at most
// 16 distinct debris names among the types that make debris, names of at most 255 characters, no
// missing or malformed item. A file that breaks any of these is refused whole: false, out left
// empty and error naming the type and the reason.
constexpr int kMaxBrickTypes = 128;
constexpr int kMaxDebrisNames = 16;
bool ParseBrickTypes(std::string_view text, std::vector<BrickTypeRecord>& out, std::string& error);

// The hit and destroy sounds of the type at a position: "hit" and "crack" unless the position has
// sounds of its own.
void SoundsForTypePosition(int position, Sfx& hitSound, Sfx& destroySound);

// The falling-bonus kind shown by the bonus-brick types 105..107, else None.
BonusKind BonusPictureOfType(int position);

}  // namespace Moss

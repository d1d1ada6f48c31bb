/*
 * Reads the text table of brick types into records and gives each one its sounds. ParseBrickTypes
 * takes the count, then runs ReadType once per type on one shared scanner, so the fields have to
 * be read in exactly the order the file holds them. The records gather in a local vector that
 * reaches the caller only after the last type has passed.
 */
#include "game/BrickTypeFile.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/TextScanner.h"

namespace Moss {
namespace {

// No brick is wider than the window, and none is worth a tenth of the score's limit.
constexpr float kMaxCorner = 800;
// The error messages spell out the limits as text, so a changed limit needs its message changed
// too.
constexpr int kMaxTypeScore = 1000000;

// Positions whose hit and destroy sounds differ from "hit" and "crack".
struct TypeSounds {
  int First, Last;
  Sfx Hit, Destroy;
};
constexpr std::array<TypeSounds, 15> kTypeSounds = {{
    {9, 9, Sfx::Hit, Sfx::Jar},
    {10, 11, Sfx::None, Sfx::None},
    {78, 78, Sfx::None, Sfx::None},
    {48, 48, Sfx::Hit, Sfx::Troll},
    {110, 110, Sfx::Hit, Sfx::Troll},
    {49, 49, Sfx::Hit, Sfx::Goblin},
    {111, 111, Sfx::Hit, Sfx::Goblin},
    {50, 50, Sfx::Wall, Sfx::Poff5},
    {59, 69, Sfx::Wall, Sfx::Poff5},
    {71, 71, Sfx::Wall, Sfx::Poff5},
    {103, 104, Sfx::Wall, Sfx::Poff5},
    {70, 70, Sfx::Wall, Sfx::WitchSparkPoff},
    {83, 85, Sfx::Hit, Sfx::ScoreBrick},
    {97, 100, Sfx::Hit, Sfx::Leaves},
    {105, 107, Sfx::Hit, Sfx::JewelBrick},
}};

// When this returns false, why holds the reason for a value out of range and stays empty for a
// scanner failure; the caller then reports in.Error() instead.
bool ReadType(TextScanner& in, BrickTypeRecord& record, std::string& why) {
  BrickType& t = record.Shape;
  int vertexCount = 0;
  in.ReadInt(t.Behaviour);
  in.ReadInt(t.Flags);
  in.ReadInt(t.Score);
  in.ReadInt(t.HitPoints);
  in.ReadInt(t.DebrisCount);
  if (!in.ReadInt(vertexCount)) return false;
  if (t.Score < 0 || t.Score > kMaxTypeScore) {
    why = "score " + std::to_string(t.Score) + " is outside 0..1000000";
    return false;
  }
  if (t.HitPoints < 1 || t.HitPoints > BrickType::kMaxHitPoints) {
    why = "hit points " + std::to_string(t.HitPoints) + " are outside 1..4";
    return false;
  }
  // Must pass before the loop below, which writes Vertices[v] into an array of 16.
  if (vertexCount < 1 || vertexCount > BrickType::kMaxVertices) {
    why = "corner count " + std::to_string(vertexCount) + " is outside 1..16";
    return false;
  }
  t.VertexCount = vertexCount;
  for (int v = 0; v < vertexCount; ++v) {
    in.ReadFloat(t.Vertices[v][0]);
    in.ReadFloat(t.Vertices[v][1]);
    if (std::fabs(t.Vertices[v][0]) > kMaxCorner || std::fabs(t.Vertices[v][1]) > kMaxCorner) {
      why = "corner " + std::to_string(v) + " lies further than 800 from the brick";
      return false;
    }
  }
  // Needs VertexCount and all the corners in place, as it works from both.
  ComputeShapeNormals(t);
  in.ReadToken(record.PictureName);
  in.ReadToken(record.DebrisName);
  float reserved = 0;
  for (int r = 0; r < 4; ++r) in.ReadFloat(reserved);
  return !in.Failed();
}

}  // namespace

void SoundsForTypePosition(int position, Sfx& hitSound, Sfx& destroySound) {
  hitSound = Sfx::Hit;
  destroySound = Sfx::Crack;
  // The loop does not stop at a match, so if two ranges overlapped the later row would win.
  for (const TypeSounds& s : kTypeSounds) {
    if (position >= s.First && position <= s.Last) {
      hitSound = s.Hit;
      destroySound = s.Destroy;
    }
  }
}

// Position 106 gives 106 - 105 = 1, so this rests on the points kinds having the values 0, 1 and
// 2.
BonusKind BonusPictureOfType(int position) {
  if (position < BrickTypeSlot::kBonusBrickFirst || position > BrickTypeSlot::kBonusBrickLast) {
    return BonusKind::None;
  }
  // The three points kinds, in order.
  return static_cast<BonusKind>(position - BrickTypeSlot::kBonusBrickFirst);
}

bool ParseBrickTypes(std::string_view text, std::vector<BrickTypeRecord>& out, std::string& error) {
  out.clear();
  TextScanner in(text);
  int count = 0;
  if (!in.ReadInt(count)) {
    error = "type count: " + in.Error();
    return false;
  }
  // Checked before the vector is sized, so a negative count never turns into a huge size_t.
  if (count < 0 || count > kMaxBrickTypes) {
    error = "type count " + std::to_string(count) + " is outside 0..128";
    return false;
  }
  std::vector<BrickTypeRecord> types(static_cast<size_t>(count));
  std::vector<std::string> debrisNames;
  for (int i = 0; i < count; ++i) {
    std::string why;
    if (!ReadType(in, types[i], why)) {
      error = "type " + std::to_string(i) + ": " + (why.empty() ? in.Error() : why);
      return false;
    }
    const BrickTypeRecord& r = types[i];
    // The limit is tested before a new name is added: the sixteenth distinct name is accepted and
    // the seventeenth refused.
    if (r.Shape.DebrisCount > 0 &&
        std::find(debrisNames.begin(), debrisNames.end(), r.DebrisName) == debrisNames.end()) {
      if (static_cast<int>(debrisNames.size()) == kMaxDebrisNames) {
        error = "type " + std::to_string(i) + ": more than 16 different debris names";
        return false;
      }
      debrisNames.push_back(r.DebrisName);
    }
    // The sounds depend on the type's place in the file alone, so inserting a type shifts the
    // sounds of those after it.
    SoundsForTypePosition(i, types[i].Shape.HitSound, types[i].Shape.DestroySound);
  }
  out = std::move(types);
  return true;
}

}  // namespace Moss

/*
 * Turns the records of a brick type file into a table that can be searched by use and outline.
 * Load measures every polygon and works out its form, family and role from the vertices, the
 * picture name and the flag bits; Find and Family then scan the finished table, and Info looks up
 * one entry. A type's index in mTypes equals its position in the file, so the table must not be
 * reordered, and lookups find nothing until Load has succeeded.
 */
#include "tools/leveldesign/Catalog.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace LevelDesign {
namespace {

bool Near(float a, float b) { return std::fabs(a - b) < 0.5f; }

Form FormOf(const Moss::BrickType& t, float minX, float minY, float w, float h) {
  const int n = t.VertexCount;
  bool onBoxCorners = true;
  bool corner[4] = {};  // TL, TR, BL, BR
  for (int i = 0; i < n; ++i) {
    const float x = t.Vertices[i][0] - minX, y = t.Vertices[i][1] - minY;
    const bool left = Near(x, 0), right = Near(x, w), top = Near(y, 0), bottom = Near(y, h);
    if (!((left || right) && (top || bottom))) onBoxCorners = false;
    // Two for the bottom row plus one for the right column, so a top-right vertex sets corner[1].
    // The array is only read when all vertices lie on box corners.
    corner[(bottom ? 2 : 0) + (right ? 1 : 0)] = true;
  }
  if (n == 4 && onBoxCorners) {
    if (Near(w, h)) return w <= 24 ? Form::kSmall : Form::kSquare;
    // With a height of 20, a width of 40 is a kRect and 60 a kLong, as the limit is 50.
    if (w > h) return w > 2.5f * h ? Form::kLong : Form::kRect;
    return Form::kTall;
  }
  if (n == 3 && !onBoxCorners) {
    // An isosceles triangle: pointing up when two corners lie on the box's bottom.
    int onBottom = 0;
    for (int i = 0; i < n; ++i) onBottom += Near(t.Vertices[i][1] - minY, h);
    return onBottom == 2 ? Form::kTriUp : Form::kTriDown;
  }
  if (n == 3 && onBoxCorners) {
    // A right triangle fills three of the four box corners, and the empty one names the form.
    if (!corner[0]) return Form::kTriTL;
    if (!corner[1]) return Form::kTriTR;
    if (!corner[2]) return Form::kTriBL;
    return Form::kTriBR;
  }
  if (n == 4) return Form::kDiamond;
  if (n == 6) return Form::kHexagon;
  return Form::kOther;
}

// The first matching test wins, so the order matters: a switch without collision is a kGhost, not
// a switch.
Role RoleOf(const Moss::BrickType& t, const std::string& picture) {
  using namespace Moss::BrickFlags;
  if (t.Flags & kNoCollision) return Role::kGhost;
  if (t.Flags & kSwitch) {
    if (t.Behaviour == 6) return Role::kUnlockSwitch;
    if (t.Behaviour == 7) return Role::kMoveSwitch;
    return Role::kOther;
  }
  if (t.Flags & kSignalOnly) return Role::kSignalOnly;
  if (t.Flags & kForcedOnly) {
    if (picture.find("lever") != std::string::npos) return Role::kLever;
    return t.Behaviour == 0 ? Role::kStone : Role::kOther;
  }
  switch (t.Behaviour) {
    case 0: return (t.Flags & kNoDamage) ? Role::kOther : Role::kPlain;
    case 1:
    case 2:
    case 9:
    case 10: return Role::kTriple;
    case 3: return Role::kRestoringWitch;
    case 4: return Role::kDevil;
    case 8: return Role::kChasingWitch;
    case 11: return Role::kKeyFlash;
    default: return Role::kOther;
  }
}

// Positions whose bonus the game fixes: never handed out as ordinary bricks.
bool IsFixedSlot(int p) {
  return p == Slot::kExtraLife || p == Slot::kPointsSmall || p == Slot::kPointsMedium ||
         p == Slot::kPointsMediumB || p == Slot::kPointsLarge || (p >= 83 && p <= 85) ||
         (p >= 105 && p <= 107);
}

// "bricks/rockhalf2" -> "rock": the folder, hit-point digits and form words go.
std::string FamilyOf(const std::string& picture) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  std::string base = picture.substr(picture.find_last_of('/') + 1);
  while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back()))) base.pop_back();
  static const char* kForms[] = {"tridown", "wedgel", "wedger", "diamond", "square", "small",
                                 "half",    "long",   "big",    "hex",     "tri"};
  for (const char* f : kForms) {
    const std::string form = f;
    // A picture called just "diamond" keeps its name, since the family would otherwise be empty.
    if (base.size() > form.size() && base.ends_with(form)) {
      base.resize(base.size() - form.size());
      break;
    }
  }
  return base;
}

}  // namespace

bool Catalog::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<Moss::BrickTypeRecord> records;
  if (!Moss::ParseBrickTypes(text.str(), records, error)) return false;
  // Cleared only now, so a failed open or parse leaves the earlier table in place.
  mTypes.clear();
  for (size_t i = 0; i < records.size(); ++i) {
    const Moss::BrickType& t = records[i].Shape;
    TypeInfo info;
    info.position = static_cast<int>(i);
    info.shape = t;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (int v = 0; v < t.VertexCount; ++v) {
      minX = std::min(minX, t.Vertices[v][0]);
      maxX = std::max(maxX, t.Vertices[v][0]);
      minY = std::min(minY, t.Vertices[v][1]);
      maxY = std::max(maxY, t.Vertices[v][1]);
    }
    info.width = maxX - minX;
    info.height = maxY - minY;
    info.form = FormOf(t, minX, minY, info.width, info.height);
    info.picture = records[i].PictureName;
    info.family = FamilyOf(info.picture);
    // Find passes over fixed slots when asked for a specific role, but Family ignores roles and
    // can still return them.
    info.role = IsFixedSlot(info.position) ? Role::kOther : RoleOf(t, info.picture);
    info.hitPoints = t.HitPoints;
    info.flags = t.Flags;
    info.behaviour = t.Behaviour;
    info.score = t.Score;
    mTypes.push_back(info);
  }
  return true;
}

// The reference points into mTypes, so a later Load invalidates it.
const TypeInfo& Catalog::Info(int position) const {
  static const TypeInfo kNone;
  return position >= 0 && position < Count() ? mTypes[position] : kNone;
}

int Catalog::Find(Role role, Form form, int hitPoints, int variant) const {
  // Nearest hit points first (same, then one less, one more, ...), then any form.
  for (int pass = 0; pass < 2; ++pass) {
    // For 2 hit points the order is 2, 1, 3, 0, 4, -1, 5. The right form at a distance of 3 still
    // beats another form with exact hit points.
    for (int d = 0; d < 4; ++d) {
      for (int hp : {hitPoints - d, hitPoints + d}) {
        std::vector<int> found;
        for (const TypeInfo& t : mTypes)
          if (t.role == role && (pass == 1 || t.form == form) && t.hitPoints == hp)
            found.push_back(t.position);
        if (!found.empty()) return found[static_cast<size_t>(variant) % found.size()];
        if (d == 0) break;
      }
    }
  }
  return -1;
}

int Catalog::Family(const std::string& family, Form form, int hitPoints) const {
  int best = -1, bestScore = 1 << 30;
  for (const TypeInfo& t : mTypes) {
    if (t.family != family) continue;
    // Form first, then hit points, then the earlier type.
    const int score = (t.form == form ? 0 : 100) + std::abs(t.hitPoints - hitPoints);
    // The right form two hit points off scores 2, another form with exact hit points 100. The
    // strict comparison keeps the earlier type on a tie.
    if (score < bestScore) {
      best = t.position;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace LevelDesign

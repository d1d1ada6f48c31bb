/*
 * Builds a level by appending bricks, frogs and holders to its record list and handing back the
 * record numbers, which later calls use to add paths, links and holders. The shape helpers compute
 * positions and pass them to At or AtCentre, while Art reads them from rows of text through a
 * legend. Type choices go through the catalog and fall back to a plain brick instead of stopping.
 * Unknown families and picture slips are collected along the way, and Slips reports them at the
 * end. Tops and Bottoms judge the level as it stands, so call them after the bricks around are
 * placed and moving ones have their paths.
 */
#include "tools/leveldesign/Builder.h"

#include <algorithm>
#include <cmath>

namespace LevelDesign {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kCell = 40;  // a holder's cell

char Mirrored(char c) {
  switch (c) {
    case '/': return '\\';
    case '\\': return '/';
    case '<': return '>';
    case '>': return '<';
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    default: return c;
  }
}

// The half pixel of slack lets neighbours touch. A box from 0 to 40 does not overlap one starting
// at 40 or at 39.5, but does overlap one starting at 39.
bool Overlap(float ax, float ay, float aw, float ah, float bx, float by, float bw, float bh) {
  return ax < bx + bw - 0.5f && bx < ax + aw - 0.5f && ay < by + bh - 0.5f && by < ay + ah - 0.5f;
}

}  // namespace

// The catalog is kept by reference, so it must outlive the Builder.
Builder::Builder(const Catalog& catalog, int areaNumber) : types(catalog), area(areaNumber) {}

namespace {
const char* const kColours[] = {"red", "yellow", "green", "blue", "purple"};
}

// The first pass accepts only the exact hit points, the second any hit points, so another colour
// with the right strength beats the asked colour with the wrong one. Colours are tried in list
// order with wrapping: 3 tries blue, purple, red, yellow, green. The colour must not be negative,
// since it indexes the list.
int Builder::Plain(int hitPoints, int colour, Form form) const {
  // The asked colour in the asked form, else the nearest colour that has the form, else the
  // colour's rectangle.
  for (int exactHp = 1; exactHp >= 0; --exactHp)
    for (int i = 0; i < 5; ++i) {
      const int t = types.Family(kColours[(colour + i) % 5], form, hitPoints);
      if (t >= 0 && types.Info(t).form == form &&
          (!exactHp || types.Info(t).hitPoints == hitPoints))
        return t;
    }
  return Fam(kColours[colour % 5], Form::kRect, hitPoints);
}

// Each missing family is noted once, however often it is asked for. mMissing is mutable so that
// const callers such as Standard can record it too.
int Builder::Fam(const std::string& family, Form form, int hitPoints) const {
  const int t = types.Family(family, form, hitPoints);
  if (t >= 0) return t;
  if (std::find(mMissing.begin(), mMissing.end(), family) == mMissing.end())
    mMissing.push_back(family);
  return types.Find(Role::kPlain, form, hitPoints, 0);
}

int Builder::Stone(Form form) const { return Fam("stone", form); }

// A character that placed nothing gives a shared empty list, so loops over it simply do nothing.
// Otherwise the reference points into this Drawn and lasts no longer than it does.
const std::vector<int>& Drawn::operator[](char c) const {
  static const std::vector<int> none;
  auto it = of.find(c);
  return it == of.end() ? none : it->second;
}

Legend Builder::Standard(int colour, int hitPoints) const {
  Legend l;
  for (int i = 0; i < 5; ++i) {
    // Plain wraps the colour, so with colour 3 'A' is blue, 'B' purple and 'C' red.
    l['A' + i] = Plain(hitPoints, colour + i);
    l['a' + i] = Plain(hitPoints, colour + i, Form::kSmall);
  }
  for (int hp = 1; hp <= 4; ++hp) l['0' + hp] = Plain(hp, colour);
  // The big square and the hexagon get at least two hit points, even in a legend of one-hit
  // bricks.
  l['Q'] = Plain(std::max(2, hitPoints), colour, Form::kSquare);
  l['o'] = Plain(hitPoints, colour, Form::kDiamond);
  l['h'] = Plain(std::max(2, hitPoints), colour, Form::kHexagon);
  l['/'] = Plain(hitPoints, colour, Form::kTriTL);
  l['\\'] = Plain(hitPoints, colour, Form::kTriTR);
  l['^'] = Plain(hitPoints, colour, Form::kTriUp);
  l['v'] = Plain(hitPoints, colour, Form::kTriDown);
  l['#'] = Fam("stone", Form::kRect);
  l['+'] = Fam("stone", Form::kSmall);
  l['='] = Fam("stone", Form::kLong);
  l['S'] = Fam("stone", Form::kSquare);
  l['L'] = Slot::kExtraLife;
  l['$'] = Fam("score", Form::kRect);
  l['&'] = Fam("goldbar", Form::kRect);
  l['*'] = Slot::kBonusBrickFirst;
  return l;
}

Drawn Builder::Art(const Legend& legend, const std::vector<std::string>& rows, float x0, float y0,
                   float unit) {
  Drawn made;
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string& row = rows[r];
    for (size_t c = 0; c < row.size();) {
      auto it = legend.find(row[c]);
      // A character the legend lacks counts as empty and is not reported as a slip, so a typing
      // error here just leaves a gap.
      if (it == legend.end() || it->second < 0) {
        ++c;
        continue;
      }
      const int type = it->second;
      const int record = level.AddBrick(type, x0 + c * unit, y0 + r * unit);
      made.all.push_back(record);
      made.of[row[c]].push_back(record);
      // At a unit of 20, a brick 40 wide covers 2 cells. The brick is placed and its cells are
      // skipped even when the check below fails, so in "RX" the X is lost and a slip is noted.
      // Height is not checked: the rows under a tall brick must be left empty there.
      const int cells = std::max(1, static_cast<int>(std::lround(W(type) / unit)));
      // A brick wider than one cell is written once per cell it covers ("RR"); anything else
      // under it is a slip in the picture (and spoils a mirrored one).
      for (int k = 1; k < cells; ++k)
        if (c + k >= row.size() || row[c + k] != row[c]) {
          mArtSlips.push_back("row " + std::to_string(r) + " \"" + row + "\" column " +
                              std::to_string(c));
          break;
        }
      c += cells;
    }
  }
  return made;
}

std::vector<std::string> Builder::Mirror(const std::vector<std::string>& half, bool shareMiddle) {
  std::vector<std::string> full;
  for (const std::string& row : half) {
    std::string right;
    // Walks the row backwards, turning slopes and brackets. "(AB" becomes "(ABBA)", or "(ABA)"
    // with shareMiddle, which leaves the last column out of the copy.
    for (size_t i = row.size() - (shareMiddle ? 1 : 0); i-- > 0;) right += Mirrored(row[i]);
    full.push_back(row + right);
  }
  return full;
}

std::vector<std::string> Builder::Slips() const {
  std::vector<std::string> all;
  for (const std::string& f : mMissing) all.push_back("no brick family \"" + f + "\"");
  for (const std::string& s : mArtSlips) all.push_back("picture slip in " + s);
  return all;
}

std::vector<int> Builder::Row(int type, float x, float y, int count, float gap) {
  std::vector<int> made;
  for (int i = 0; i < count; ++i) made.push_back(At(type, x + i * (W(type) + gap), y));
  return made;
}

std::vector<int> Builder::CentredRow(int type, float y, int count, float gap) {
  // There is one gap fewer than there are bricks. Rounding the start keeps the first brick on a
  // whole pixel.
  const float width = count * W(type) + (count - 1) * gap;
  return Row(type, std::round((kFieldWidth - width) / 2), y, count, gap);
}

int Builder::AtCentre(int type, float cx, float cy) {
  // Bonus bricks are drawn a little right of and below their file position.
  const bool bonusBrick = type >= Slot::kBonusBrickFirst && type < Slot::kBonusBrickFirst + 3;
  if (bonusBrick) {
    cx -= 8;
    cy -= 16;
  }
  return At(type, std::round(cx - W(type) / 2), std::round(cy - H(type) / 2));
}

std::vector<int> Builder::Arc(int type, float cx, float cy, float radius, float a0, float a1,
                              int count) {
  std::vector<int> made;
  const bool full = std::fabs(a1 - a0) >= 359.9f;
  for (int i = 0; i < count; ++i) {
    // A full ring divides by count because its two ends are the same point: 4 bricks from 0 to 360
    // stand at 0, 90, 180 and 270. An open arc divides by count - 1 to reach both ends: 4 bricks
    // from 0 to 90 stand at 0, 30, 60 and 90. A single brick goes to the middle of the arc.
    const float t = count == 1 ? 0.5f : static_cast<float>(i) / (full ? count : count - 1);
    const float a = (a0 + (a1 - a0) * t) * kPi / 180;
    made.push_back(AtCentre(type, cx + radius * std::cos(a), cy + radius * std::sin(a)));
  }
  return made;
}

// Starts at the top and runs clockwise, since y grows downward.
std::vector<int> Builder::Ring(int type, float cx, float cy, float radius, int count) {
  return Arc(type, cx, cy, radius, -90, 270, count);
}

std::vector<int> Builder::Spiral(int type, float cx, float cy, float r0, float r1, float turns,
                                 int count, float startAngle) {
  std::vector<int> made;
  for (int i = 0; i < count; ++i) {
    // Angle and radius both grow evenly with t, so bricks lie further apart where the radius is
    // larger. A single brick stands at r0 and startAngle.
    const float t = count == 1 ? 0 : static_cast<float>(i) / (count - 1);
    const float a = (startAngle + 360 * turns * t) * kPi / 180;
    const float r = r0 + (r1 - r0) * t;
    made.push_back(AtCentre(type, cx + r * std::cos(a), cy + r * std::sin(a)));
  }
  return made;
}

std::vector<int> Builder::Pair(int type, float x, float y) {
  // The given side comes first in the result. The width is subtracted because x is a left edge,
  // and the mirrored brick must end as far from the right side as the first starts from the left.
  return {At(type, x, y), At(type, kFieldWidth - x - W(type), y)};
}

void Builder::Move(int record, const std::vector<Point>& offsets, float speed, bool oneWay) {
  Record& r = level[record];
  // A copy, because push_back may move the path's storage. Offsets count from this first point,
  // not from the point before, and a second Move extends the path instead of replacing it.
  const Point start = r.path[0];
  for (const Point& p : offsets) r.path.push_back({start.x + p.x, start.y + p.y});
  r.speed = speed;
  r.oneWay = oneWay;
}

void Builder::Move(const std::vector<int>& records, const std::vector<Point>& offsets, float speed,
                   bool oneWay) {
  for (int r : records) Move(r, offsets, speed, oneWay);
}

std::vector<int> Builder::Orbit(int type, float cx, float cy, float rx, float ry, int count,
                                float speed) {
  std::vector<int> made;
  for (int i = 0; i < count; ++i) {
    std::vector<Point> points;
    // Three bricks start at points 0, 2 and 5 of the eight. With more than eight, some share a
    // starting point.
    const int phase = i * 8 / std::max(1, count);
    for (int k = 0; k < 8; ++k) {
      const float a = (phase + k) * 45 * kPi / 180;
      points.push_back({std::round(cx + rx * std::cos(a) - W(type) / 2),
                        std::round(cy + ry * std::sin(a) - H(type) / 2)});
    }
    made.push_back(Travel(type, points, speed));
  }
  return made;
}

std::vector<int> Builder::Procession(int type, const std::vector<Point>& points, int count,
                                     float speed) {
  std::vector<int> made;
  const int n = static_cast<int>(points.size());
  for (int k = 0; k < count; ++k) {
    std::vector<Point> rotated;
    // Every brick gets the whole loop, rotated to begin at its own start: with 8 points and 3
    // bricks the starts are 0, 2 and 5. Equal speed then keeps them apart.
    for (int i = 0; i < n; ++i) rotated.push_back(points[(i + k * n / count) % n]);
    made.push_back(Travel(type, rotated, speed));
  }
  return made;
}

// points must not be empty, as the first one places the brick. The list replaces the path the new
// record came with.
int Builder::Travel(int type, const std::vector<Point>& points, float speed, bool oneWay) {
  const int r = At(type, points[0].x, points[0].y);
  level[r].path = points;
  level[r].speed = speed;
  level[r].oneWay = oneWay;
  return r;
}

// A record holds one link and one signal, so a second call on the same brick replaces the first. A
// brick inside a Chain therefore cannot also drive another target.
void Builder::Link(int from, int to, int signal) {
  level[from].link = to;
  level[from].signal = signal;
}

void Builder::Chain(const std::vector<int>& records) {
  for (size_t i = 0; i + 1 < records.size(); ++i)
    Link(records[i], records[i + 1], i == 0 ? Signal::kChainStart : Signal::kChain);
  // The last brick has nothing to pass on, so it gets the chain signal but its link is left alone.
  // Records a, b, c end up with signals 15, 16, 16; a single record is not changed at all.
  if (records.size() > 1) level[records.back()].signal = Signal::kChain;
}

int Builder::SwitchTo(int target, float x, float y, int signal) {
  // Relies on the signals from kSlow to kMoveOnce, 2 to 7, being consecutive and all about motion;
  // any other signal gets the "unlock" look.
  const bool moves = signal >= Signal::kSlow && signal <= Signal::kMoveOnce;
  const int type = Fam(moves ? "mover" : "unlock", Form::kSmall, 2);
  const int s = At(type, x, y);
  Link(s, target, signal);
  return s;
}

int Builder::LeverTo(int target, float x, float y, int signal) {
  const int s = At(Fam("lever", Form::kSmall, 2), x, y);
  Link(s, target, signal);
  return s;
}

// Moving bricks are tested only where they start. A frog counts as a 40 x 40 cell, without a
// catalog lookup. except leaves out one record, but holders are tested regardless.
bool Builder::CellFree(float x, float y, float w, float h, int except) const {
  for (int i = 0; i < level.RecordCount(); ++i) {
    const Record& r = level[i];
    if (i == except) continue;
    float bx = r.path[0].x, by = r.path[0].y, bw = 40, bh = 40;
    if (!r.IsFrog()) {
      bw = W(r.type);
      bh = H(r.type);
    }
    if (Overlap(x, y, w, h, bx, by, bw, bh)) return false;
  }
  for (const Holder& hd : level.Holders())
    if (Overlap(x, y, w, h, hd.cell.x, hd.cell.y, kCell, kCell)) return false;
  return true;
}

void Builder::StandOn(int record, int kind) {
  // A brick 80 wide at 100 gets its cell at 120, a brick 20 wide at 90. Whether the cell is free
  // is not checked here; Tops does that.
  const float x = std::round(Left(record) + (W(level[record].type) - kCell) / 2);
  level.AddHolder(kind, record, x, Top(record) - kCell);
}

void Builder::HangUnder(int record, int kind) {
  const float x = std::round(Left(record) + (W(level[record].type) - kCell) / 2);
  // A chain lamp stands on its cell's bottom and is taller than the cell: the cell goes down by
  // the difference so that its chain starts at the brick.
  const float drop = kind == Hold::kChainLamp ? 8 : 0;
  level.AddHolder(kind, record, x, Bottom(record) + drop);
}

// The -1 stands for no brick to hang from.
void Builder::HangAt(float x, float y, int kind) { level.AddHolder(kind, -1, x, y); }

// Frogs and bricks with a path are left out. Each brick is judged alone, so two results can
// compete for space: bricks 20 wide at 100 and 120 have cells from 90 to 130 and from 110 to 150,
// and a holder on one blocks the other. Ask again after placing holders on close neighbours.
std::vector<int> Builder::Tops(const std::vector<int>& among) const {
  std::vector<int> tops;
  for (int r : among) {
    if (level[r].IsFrog() || level[r].path.size() > 1) continue;
    const float x = std::round(Left(r) + (W(level[r].type) - kCell) / 2);
    const float y = Top(r) - kCell;
    if (y < 0 || x < 0 || x + kCell > kFieldWidth) continue;
    if (CellFree(x, y, kCell, kCell)) tops.push_back(r);
  }
  std::sort(tops.begin(), tops.end(), [this](int a, int b) { return Left(a) < Left(b); });
  return tops;
}

std::vector<int> Builder::Bottoms(const std::vector<int>& among) const {
  std::vector<int> bottoms;
  for (int r : among) {
    if (level[r].IsFrog() || level[r].path.size() > 1) continue;
    const float x = std::round(Left(r) + (W(level[r].type) - kCell) / 2);
    // Hanging cells may reach up to 60 pixels below the brick floor.
    if (x < 0 || x + kCell > kFieldWidth || Bottom(r) + kCell > kBrickFloor + 60) continue;
    if (CellFree(x, Bottom(r), kCell, kCell)) bottoms.push_back(r);
  }
  std::sort(bottoms.begin(), bottoms.end(), [this](int a, int b) { return Left(a) < Left(b); });
  return bottoms;
}

int Builder::FrogAt(float x, float y, int kind, float aimX, float aimY) {
  const int f = level.AddFrog(kind, x, y);
  // A red frog takes no second point, so its aim arguments are ignored.
  if (kind != kRedFrog) {
    level[f].hasSecondPoint = true;
    level[f].second = {aimX, aimY};
  }
  return f;
}

int Builder::FrogOn(int record, int kind, float aimX, float aimY) {
  const float x = std::round(Left(record) + (W(level[record].type) - kCell) / 2);
  const int f = FrogAt(x, Top(record) - kCell, kind, aimX, aimY);
  // Ties the frog to its brick; FrogAt alone leaves this field as AddFrog set it.
  level[f].frogBrick = record;
  return f;
}

}  // namespace LevelDesign

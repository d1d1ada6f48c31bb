/*
 * Collects bricks, frogs and holders in two lists and writes them out as level text. Bricks and
 * frogs share one list, so a record's index is the number that links, frogs and holders use.
 * ToText writes the records in that order, then the holders, each list after its count.
 */
#include "tools/leveldesign/Level.h"

#include <cmath>
#include <cstdio>

namespace LevelDesign {

int Level::AddBrick(int type, float x, float y) {
  Record r;
  r.type = type;
  r.path.push_back({x, y});
  mRecords.push_back(r);
  return RecordCount() - 1;
}

int Level::AddFrog(int kind, float x, float y, int onBrick) {
  Record r;
  // Keeps frogs below zero, apart from brick types: kind 0 becomes -1, kind 2 becomes -3.
  r.type = -kind - 1;
  r.frogKind = kind;
  r.path.push_back({x, y});
  r.frogBrick = onBrick;
  mRecords.push_back(r);
  return RecordCount() - 1;
}

void Level::AddHolder(int kind, int brick, float x, float y) {
  mHolders.push_back({kind, brick, {x, y}});
}

int Level::FrogCount() const {
  int n = 0;
  for (const Record& r : mRecords) n += r.IsFrog();
  return n;
}

namespace {

// Whole numbers print without a fraction so the files stay easy to read and hand-tune.
std::string Num(float v) {
  char text[32];
  // The tolerance absorbs float error, so 59.9996 prints as 60, while 12.5 prints as 12.50.
  if (std::fabs(v - std::round(v)) < 0.001f)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(v)));
  else
    std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

}  // namespace

std::string Level::ToText() const {
  std::string out = std::to_string(mRecords.size()) + "\n";
  for (const Record& r : mRecords) {
    if (r.IsFrog()) {
      out += std::to_string(r.type) + " " + (r.hasSecondPoint ? "2" : "1") + " " +
             Num(r.path[0].x) + " " + Num(r.path[0].y);
      if (r.hasSecondPoint) out += " " + Num(r.second.x) + " " + Num(r.second.y);
      // Same columns as a brick line: speed 0, the frog's brick (-1 for none) in the link column,
      // then four zeros.
      out += " 0 " + std::to_string(r.frogBrick) + " 0 0 0 0\n";
      continue;
    }
    out += std::to_string(r.type) + " " + std::to_string(r.path.size());
    for (const Point& p : r.path) out += " " + Num(p.x) + " " + Num(p.y);
    out += " " + Num(r.speed) + " " + std::to_string(r.link) + " " + std::to_string(r.signal) +
           " " + std::to_string(r.bonus) + " " + (r.oneWay ? "1" : "0") + " " +
           (r.noPick ? "1" : "0") + "\n";
  }
  out += std::to_string(mHolders.size()) + "\n";
  for (const Holder& h : mHolders)
    out += std::to_string(h.kind) + " " + std::to_string(h.brick) + " " + Num(h.cell.x) + " " +
           Num(h.cell.y) + "\n";
  return out;
}

}  // namespace LevelDesign

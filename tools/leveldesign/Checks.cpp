/*
 * Finds design mistakes in a level and returns them as lines of text. CheckLevel goes over all
 * records first, then the lanes of moving bricks, the builder's slips and the holders, then the
 * cells of holders and frogs, and finally the bricks that UnreachableBricks reports. It keeps
 * going after a problem, and Catalog's empty type for a bad position lets the later passes run on.
 * LevelFromFile turns a file's records into a Level in the same order, so links by index still
 * fit.
 */
#include "tools/leveldesign/Checks.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace LevelDesign {
namespace {

constexpr int kGrid = 4;  // pixels per cell of the reachability grid
constexpr int kCols = 640 / kGrid;
constexpr int kRows = 560 / kGrid;
constexpr float kBallRadius = 8;
constexpr float kBatTop = 540;

bool Inside(const Moss::BrickType& t, float x, float y) {
  // Convex polygons listed clockwise on screen: inside when on the inner side of every edge.
  for (int i = 0; i < t.VertexCount; ++i) {
    const float* a = t.Vertices[i];
    const float* c = t.Vertices[(i + 1) % t.VertexCount];
    // The cross product is positive on the inner side: for the edge (0, 0) to (40, 0), the point
    // (10, 5) gives 200 and (10, -5) gives -200. The slack counts points on an edge as inside.
    if ((c[0] - a[0]) * (y - a[1]) - (c[1] - a[1]) * (x - a[0]) < -0.01f) return false;
  }
  return true;
}

// Distance from a point to the polygon (0 inside).
float Distance(const Moss::BrickType& t, float x, float y) {
  if (Inside(t, x, y)) return 0;
  float best = 1e9f;
  for (int i = 0; i < t.VertexCount; ++i) {
    const float ax = t.Vertices[i][0], ay = t.Vertices[i][1];
    const float bx = t.Vertices[(i + 1) % t.VertexCount][0];
    const float by = t.Vertices[(i + 1) % t.VertexCount][1];
    const float dx = bx - ax, dy = by - ay;
    const float len = dx * dx + dy * dy;
    // len is the squared length, so u is the share of the edge at which the point projects. A
    // zero-length edge uses its start instead of dividing by zero.
    float u = len > 0 ? ((x - ax) * dx + (y - ay) * dy) / len : 0;
    // Past the end of the edge its corner is nearest: for (0, 0) to (40, 0) and the point (50, 0),
    // u goes from 1.25 to 1 and the distance is 10.
    u = std::clamp(u, 0.f, 1.f);
    best = std::min(best, std::hypot(x - (ax + u * dx), y - (ay + u * dy)));
  }
  return best;
}

// Any one of the bits 0x01, 0x04, 0x20 and 0x40 makes a brick unbreakable. A type out of range has
// no flags and so counts as breakable.
bool IsBreakable(const Builder& b, int type) { return (b.types.Info(type).flags & 0x65) == 0; }

// Bonus bricks stand a little right of and below their file position.
Point Placed(const Record& r, const Point& p) {
  if (r.type >= Slot::kBonusBrickFirst && r.type < Slot::kBonusBrickFirst + 3)
    return {p.x + 8, p.y + 16};
  return p;
}

}  // namespace

// Works in three steps: block the cells near walls, flood the free ones from the bat's row, then
// look for a flooded cell close enough to each brick.
std::vector<int> UnreachableBricks(const Builder& b) {
  const Level& level = b.level;
  // A brick that some record links to is not treated as a wall, whatever the signal does.
  std::vector<bool> target(level.RecordCount(), false);
  for (const Record& r : level.Records())
    if (!r.IsFrog() && r.link >= 0 && r.link < level.RecordCount()) target[r.link] = true;

  // Free cells: the ball's centre may stand there without touching a wall.
  std::vector<bool> free(kCols * kRows, true);
  for (int i = 0; i < level.RecordCount(); ++i) {
    const Record& r = level[i];
    if (r.IsFrog() || IsBreakable(b, r.type) || r.path.size() > 1 || target[i]) continue;
    const TypeInfo& info = b.types.Info(r.type);
    // This bit is among those IsBreakable tests, so such bricks get past the skip above and must
    // be left out here.
    if (info.flags & 0x1) continue;  // balls pass through
    const float x0 = Placed(r, r.path[0]).x, y0 = Placed(r, r.path[0]).y;
    for (int gy = 0; gy < kRows; ++gy)
      for (int gx = 0; gx < kCols; ++gx) {
        // Vertices are relative to the brick, so the cell's centre must be too: column 30 has its
        // centre at 122, which is 22 for a brick at 100.
        const float px = gx * kGrid + kGrid / 2.f - x0, py = gy * kGrid + kGrid / 2.f - y0;
        if (px < -kBallRadius || py < -kBallRadius || px > info.width + kBallRadius ||
            py > info.height + kBallRadius)
          continue;
        if (Distance(info.shape, px, py) < kBallRadius) free[gy * kCols + gx] = false;
      }
  }
  // Flood from the bat's height; breakable bricks do not stop it, since each one the balls
  // reach is broken in the end and opens the way behind it.
  std::vector<bool> seen(kCols * kRows, false);
  std::deque<int> open;
  // Row 135; every free cell in it is a starting point.
  const int startRow = static_cast<int>(kBatTop / kGrid);
  for (int gx = 0; gx < kCols; ++gx)
    if (free[startRow * kCols + gx]) {
      // Marked when queued, not when taken out, so no cell enters the queue twice.
      seen[startRow * kCols + gx] = true;
      open.push_back(startRow * kCols + gx);
    }
  while (!open.empty()) {
    const int c = open.front();
    open.pop_front();
    const int gx = c % kCols, gy = c / kCols;
    // No diagonal steps, so the flood cannot slip between two blocked cells that touch at a
    // corner.
    const int next[4][2] = {{gx + 1, gy}, {gx - 1, gy}, {gx, gy + 1}, {gx, gy - 1}};
    for (const auto& n : next) {
      // Must come before the index is formed: column -1 would otherwise land in the last column of
      // the row above.
      if (n[0] < 0 || n[0] >= kCols || n[1] < 0 || n[1] >= kRows) continue;
      const int k = n[1] * kCols + n[0];
      if (free[k] && !seen[k]) {
        seen[k] = true;
        open.push_back(k);
      }
    }
  }
  std::vector<int> unreachable;
  for (int i = 0; i < level.RecordCount(); ++i) {
    const Record& r = level[i];
    // Breakable bricks must be reached, and so must the switches, levers and runes that do
    // something when hit.
    if (r.IsFrog() || (!IsBreakable(b, r.type) && r.link < 0)) continue;
    const TypeInfo& info = b.types.Info(r.type);
    bool touched = false;
    for (const Point& raw : r.path) {
      const Point p = Placed(r, raw);
      for (int gy = 0; gy < kRows && !touched; ++gy)
        for (int gx = 0; gx < kCols && !touched; ++gx) {
          if (!seen[gy * kCols + gx]) continue;
          const float px = gx * kGrid + kGrid / 2.f - p.x, py = gy * kGrid + kGrid / 2.f - p.y;
          // The 12 is kBallRadius + kGrid, the limit used below; a smaller margin here would drop
          // cells that should count.
          if (px < -12 || py < -12 || px > info.width + 12 || py > info.height + 12) continue;
          touched = Distance(info.shape, px, py) <= kBallRadius + kGrid;
        }
    }
    if (!touched) unreachable.push_back(i);
  }
  return unreachable;
}

Level LevelFromFile(const Moss::LevelFile& file) {
  Level level;
  for (const Moss::LevelRecord& in : file.Records) {
    if (in.IsFrog()) {
      const int f = level.AddFrog(in.FrogKind(), in.X, in.Y, in.Brick);
      level[f].hasSecondPoint = in.HasSecondPoint;
      level[f].second = {in.X2, in.Y2};
      continue;
    }
    const int r = level.AddBrick(in.Type, in.Path[0][0], in.Path[0][1]);
    Record& out = level[r];
    // AddBrick was given point 0, so only the later points are appended.
    for (int i = 1; i < in.PathCount; ++i) out.path.push_back({in.Path[i][0], in.Path[i][1]});
    out.speed = in.Speed;
    out.link = Moss::RecordOrNone(in.Link, static_cast<int>(file.Records.size()));
    out.signal = in.Signal;
    out.bonus = in.Bonus;
    out.oneWay = in.OneWay;
    out.noPick = in.NoPick;
  }
  for (const Moss::LevelHolderRecord& h : file.Holders) level.AddHolder(h.Kind, h.Brick, h.X, h.Y);
  return level;
}

// An empty result means no problem was found. The bonus argument only lifts the demand for a
// breakable brick.
std::vector<std::string> CheckLevel(const Builder& b, bool bonus) {
  std::vector<std::string> problems;
  const Level& level = b.level;
  auto fail = [&](const std::string& what) { problems.push_back(what); };
  if (level.RecordCount() > kMaxRecords) fail("more than 200 records");
  if (static_cast<int>(level.Holders().size()) > kMaxHolders) fail("more than 32 holders");
  if (level.FrogCount() > kMaxFrogs) fail("more than 8 frogs");
  int witches = 0, breakable = 0;
  for (int i = 0; i < level.RecordCount(); ++i) {
    const Record& r = level[i];
    const std::string at = "record " + std::to_string(i) + ": ";
    if (r.IsFrog()) {
      const Point& p = r.path[0];
      if (p.x < 0 || p.x + 40 > kFieldWidth || p.y < 0) fail(at + "frog outside the field");
      // y grows downwards, so aiming up means a smaller y; the same height fails too.
      if (r.frogKind == kYellowFrog && r.second.y >= p.y) fail(at + "a yellow frog must aim up");
      if (r.frogKind == kGreenFrog) {
        // The ball reappears here: it must be open space inside the field.
        const float tx = r.second.x + 20, ty = r.second.y + 29;
        // The tested point lies 20 right of and 29 below the stored one: (100, 200) becomes (120,
        // 229).
        if (tx < 12 || tx > kFieldWidth - 12 || ty < 12 || ty > kBrickFloor + 60)
          fail(at + "a green frog's jump ends outside the field");
        for (int j = 0; j < level.RecordCount(); ++j) {
          const Record& o = level[j];
          if (o.IsFrog() || o.path.size() > 1) continue;
          const Point q = Placed(o, o.path[0]);
          if (Distance(b.types.Info(o.type).shape, tx - q.x, ty - q.y) < kBallRadius + 2) {
            fail(at + "a green frog's jump ends inside record " + std::to_string(j));
            break;
          }
        }
      }
      continue;
    }
    if (r.type < 0 || r.type >= b.types.Count()) {
      fail(at + "no such type");
      continue;
    }
    const TypeInfo& info = b.types.Info(r.type);
    witches += info.behaviour == 3 || info.behaviour == 8;
    breakable += IsBreakable(b, r.type);
    if (r.path.size() > static_cast<size_t>(kMaxPath)) fail(at + "more than 8 path points");
    for (const Point& p : r.path)
      if (p.x < -0.5f || p.x + info.width > kFieldWidth + 0.5f || p.y < -0.5f ||
          p.y + info.height > kBrickFloor + 60)
        fail(at + "outside the field");
    if ((r.signal == Signal::kMoveOnce || r.signal == Signal::kLever) && IsBreakable(b, r.type))
      fail(at + "a lever must be unbreakable");
    // The range is tested first so that level[r.link] is a valid access; a negative link means
    // none.
    if (r.link >= level.RecordCount() || (r.link >= 0 && level[r.link].IsFrog()))
      fail(at + "link to a record that is no brick");
    for (int j = 0; j < i; ++j) {
      const Record& o = level[j];
      if (o.IsFrog() || o.path.size() > 1 || r.path.size() > 1) continue;
      const TypeInfo& oi = b.types.Info(o.type);
      const Point p = Placed(r, r.path[0]), q = Placed(o, o.path[0]);
      // Bricks may touch: with a width of 40, positions 0 and 40 pass because 40 is not below
      // 39.5.
      if (p.x < q.x + oi.width - 0.5f && q.x < p.x + info.width - 0.5f &&
          p.y < q.y + oi.height - 0.5f && q.y < p.y + info.height - 0.5f)
        fail(at + "overlaps record " + std::to_string(j));
    }
  }
  // A moving brick's lane must stay clear of standing bricks and holders (it would pass
  // through the bricks, and break the holders at once).
  for (int i = 0; i < level.RecordCount(); ++i) {
    const Record& r = level[i];
    if (r.IsFrog() || r.path.size() < 2) continue;
    const TypeInfo& info = b.types.Info(r.type);
    const size_t n = r.path.size();
    // A path that is not one-way also has a stretch from its last point back to the first: three
    // points give three stretches, or two when one-way.
    for (size_t s = 0; s < (r.oneWay ? n - 1 : n); ++s) {
      const Point a = r.path[s], c = r.path[(s + 1) % n];
      // Seventeen samples from end to end; on a stretch of 320 pixels they lie 20 apart.
      for (int k = 0; k <= 16; ++k) {
        const float x = a.x + (c.x - a.x) * k / 16, y = a.y + (c.y - a.y) * k / 16;
        for (int j = 0; j < level.RecordCount(); ++j) {
          const Record& o = level[j];
          if (j == i || o.IsFrog() || o.path.size() > 1) continue;
          const TypeInfo& oi = b.types.Info(o.type);
          if (x < o.path[0].x + oi.width - 0.5f && o.path[0].x < x + info.width - 0.5f &&
              y < o.path[0].y + oi.height - 0.5f && o.path[0].y < y + info.height - 0.5f) {
            fail("record " + std::to_string(i) + ": its path runs through record " +
                 std::to_string(j));
            // Ends the loops over samples and stretches, so a brick's path is reported at most
            // once. It also keeps the holder loop below from running.
            k = 17;
            s = n;
            break;
          }
        }
        for (size_t h = 0; h < level.Holders().size() && k <= 16; ++h) {
          const Point& cell = level.Holders()[h].cell;
          if (x < cell.x + 39.5f && cell.x < x + info.width - 0.5f && y < cell.y + 39.5f &&
              cell.y < y + info.height - 0.5f) {
            fail("record " + std::to_string(i) + ": its path runs through holder " +
                 std::to_string(h));
            k = 17;
            s = n;
          }
        }
      }
    }
  }
  for (const std::string& slip : b.Slips()) fail(slip);
  if (witches > 4) fail("more than 4 witch bricks");
  if (breakable == 0 && !bonus) fail("no breakable brick");
  for (size_t h = 0; h < level.Holders().size(); ++h) {
    const Holder& hd = level.Holders()[h];
    if (hd.cell.x < 0 || hd.cell.x + 40 > kFieldWidth || hd.cell.y < 0)
      fail("holder " + std::to_string(h) + " outside the field");
    // The order matters: the range test guards the lookup, and only a valid brick is then asked
    // for its path.
    if (hd.brick >= level.RecordCount() || (hd.brick >= 0 && level[hd.brick].IsFrog()))
      fail("holder " + std::to_string(h) + " on a record that is no brick");
    else if (hd.brick >= 0 && level[hd.brick].path.size() > 1)
      fail("holder " + std::to_string(h) + " on a moving brick, which leaves it behind");
  }
  // Holders and frogs need their cell free of standing bricks, and of each other.
  struct Cell {
    Point at;
    std::string what;
  };
  std::vector<Cell> cells;
  for (size_t h = 0; h < level.Holders().size(); ++h)
    cells.push_back({level.Holders()[h].cell, "holder " + std::to_string(h)});
  for (int i = 0; i < level.RecordCount(); ++i)
    if (level[i].IsFrog()) cells.push_back({level[i].path[0], "frog " + std::to_string(i)});
  for (size_t k = 0; k < cells.size(); ++k) {
    const Point& p = cells[k].at;
    // Cells are 40 by 40, so neighbours exactly 40 apart pass; m < k compares each pair once.
    for (size_t m = 0; m < k; ++m)
      if (std::fabs(cells[m].at.x - p.x) < 39.5f && std::fabs(cells[m].at.y - p.y) < 39.5f)
        fail(cells[k].what + " overlaps " + cells[m].what);
    for (int j = 0; j < level.RecordCount(); ++j) {
      const Record& o = level[j];
      if (o.IsFrog() || o.path.size() > 1) continue;
      const TypeInfo& oi = b.types.Info(o.type);
      const Point q = Placed(o, o.path[0]);
      if (p.x < q.x + oi.width - 0.5f && q.x < p.x + 39.5f && p.y < q.y + oi.height - 0.5f &&
          q.y < p.y + 39.5f)
        fail(cells[k].what + " overlaps record " + std::to_string(j));
    }
  }
  for (int i : UnreachableBricks(b)) fail("record " + std::to_string(i) + " cannot be reached");
  return problems;
}

}  // namespace LevelDesign

// The collision query of everything that moves among the bricks: balls, the chain ball and
// falling holders.
#include <cmath>

#include "game/BrickManager.h"

namespace Moss {
namespace {

struct Vec {
  float X, Y;
};

// A zero vector stays zero rather than turning into NaN.
Vec Normalised(float x, float y) {
  const float length = std::sqrt(x * x + y * y);
  if (length <= 0) return {0, 0};
  return {x / length, y / length};
}

// Passes the bounds prefilter: the step's start or end lies within the brick's box widened
// by the radius on each axis.
bool MayReach(const Brick& brick, float x, float y, float dx, float dy, float r) {
  const float x1 = x + dx, y1 = y + dy;
  const float left = brick.Left - r, right = brick.Right + r;
  const float top = brick.Top - r, bottom = brick.Bottom + r;
  if (x < left && x1 < left) return false;
  if (x > right && x1 > right) return false;
  if (y < top && y1 < top) return false;
  if (y > bottom && y1 > bottom) return false;
  return true;
}

}  // namespace

BrickTrace BrickManager::TraceBricks(float x, float y, float ux, float uy, float length,
                                     float radius) {
  const float dx = ux * length, dy = uy * length;
  BrickTrace best;
  float bestDx = 0, bestDy = 0;
  static_assert(BrickCorner::kMaxBricks == BrickTrace::kMaxBricks);
  BrickCorner corner;
  for (int i = 0; i < mBrickCount; ++i) {
    Brick& brick = mBricks[i];
    if (!MayReach(brick, x, y, dx, dy, radius)) continue;
    float cx = x, cy = y, cdx = dx, cdy = dy;
    int edge = -1;
    const float distance = brick.TraceEdges(cx, cy, cdx, cdy, edge, radius);
    if (distance >= 0) {
      if (best.Count == 0 || distance < best.Distance) {
        best.X = cx;
        best.Y = cy;
        bestDx = cdx;
        bestDy = cdy;
        best.Edge = edge;
        best.Distance = distance;
        best.Bricks[0] = &brick;
        best.Count = 1;
      } else if (distance == best.Distance && best.Count < BrickTrace::kMaxBricks) {
        best.Bricks[best.Count++] = &brick;
      }
    }
    brick.TouchCorners(corner, x, y, dx, dy, radius);
  }

  if (best.Count > 0) {
    const Vec d = Normalised(bestDx, bestDy);
    best.DirX = d.X;
    best.DirY = d.Y;
    return best;
  }
  BrickTrace result;
  if (corner.Count == 0) return result;
  result.X = corner.X;
  result.Y = corner.Y;
  result.Distance = corner.Distance;
  result.Count = corner.Count;
  for (int i = 0; i < corner.Count; ++i) result.Bricks[i] = corner.Bricks[i];
  // Away from the corner, along the corner's own outward lean, and on in the way it came.
  const Vec away = Normalised(x - corner.X, y - corner.Y);
  const Vec lean = Normalised(corner.DirX, corner.DirY);
  Vec d = Normalised(away.X + lean.X + ux, away.Y + lean.Y + uy);
  if (d.X == 0 && d.Y == 0) d = Normalised(-ux, -uy);  // the three cancel out: turn back
  result.DirX = d.X;
  result.DirY = d.Y;
  return result;
}

BrickTrace BrickManager::TraceBricksAlong(float x, float y, float vx, float vy, float radius) {
  const float length = std::sqrt(vx * vx + vy * vy);
  if (length <= 0) return BrickTrace();  // no motion, no contact
  return TraceBricks(x, y, vx / length, vy / length, length, radius);
}

}  // namespace Moss

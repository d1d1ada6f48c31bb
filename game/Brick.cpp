/*
 * Keeps a brick's place and bounding box, tests a moving circle against its polygon, draws it and
 * scales its score by difficulty. The polygon in the brick's type is relative to the brick's
 * position, so the geometry adds X and Y to each vertex it tests. SetPosition refreshes the box
 * through UpdateBounds, and code that writes X or Y directly has to call UpdateBounds itself. A
 * circle is tested in two parts, TraceEdges for the sides and TouchCorners for the vertices, and
 * both ignore destroyed bricks and those without collision.
 */
#include "game/Brick.h"

#include <algorithm>
#include <cmath>

#include "framework/ClampToInt.h"
#include "framework/Graphics.h"
#include "framework/Random.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

constexpr float kBoundsMargin = 20;

}  // namespace

Brick::Brick(const BrickType* type, BrickManager* owner) : mOwner(owner) {
  Type = type;
  if (type != nullptr) {
    HitPoints = type->HitPoints;
    // The timer starts between 200 and 599. Only devil bricks take a random number here, so the
    // order of creation affects the random sequence.
    if (type->Behaviour == BrickBehaviour::kDevil) Timer = 200 + Rand() % 400;
  }
}

// Every field returns to its default except the owner, which is handed on to the fresh record.
void Brick::Reset() { *this = Brick(nullptr, mOwner); }

void Brick::SetPosition(float x, float y) {
  X = x;
  Y = y;
  UpdateBounds();
}

void Brick::UpdateBounds() {
  if (Type == nullptr || Type->VertexCount < 1) {
    // Without vertices the box shrinks to the position itself, with no margin.
    Left = Right = X;
    Top = Bottom = Y;
    return;
  }
  float minX = Type->Vertices[0][0], maxX = minX;
  float minY = Type->Vertices[0][1], maxY = minY;
  for (int i = 1; i < Type->VertexCount; ++i) {
    minX = std::min(minX, Type->Vertices[i][0]);
    maxX = std::max(maxX, Type->Vertices[i][0]);
    minY = std::min(minY, Type->Vertices[i][1]);
    maxY = std::max(maxY, Type->Vertices[i][1]);
  }
  Left = minX + X - kBoundsMargin;
  Right = maxX + X + kBoundsMargin;
  Top = minY + Y - kBoundsMargin;
  Bottom = maxY + Y + kBoundsMargin;
}

float Brick::TraceEdges(float& x, float& y, float& dx, float& dy, int& edge, float radius) const {
  if (Type == nullptr || HitPoints <= 0 || Type->HasFlag(BrickFlags::kNoCollision)) return -1;
  const float length = std::sqrt(dx * dx + dy * dy);
  // A circle that stands still has no direction, and the divisions below would fail.
  if (length <= 0) return -1;
  const float ux = dx / length, uy = dy / length;
  const int n = Type->VertexCount;
  int best = -1;
  float bestT = 0;
  for (int i = 0; i < n; ++i) {
    const float nx = Type->EdgeNormals[i][0], ny = Type->EdgeNormals[i][1];
    // Edges that face away from the motion or run along it can't be hit, so a circle on its way
    // out isn't caught again.
    if (ux * nx + uy * ny >= 0) continue;
    const int j = (i + 1) % n;
    // The point of the circle that meets the edge first is followed instead of its centre; this
    // relies on normals of length 1.
    const float qx = x - radius * nx, qy = y - radius * ny;
    const float px = Type->Vertices[i][0] + X, py = Type->Vertices[i][1] + Y;
    const float ex = Type->Vertices[j][0] - Type->Vertices[i][0];
    const float ey = Type->Vertices[j][1] - Type->Vertices[i][1];
    const float denominator = ey * dx - ex * dy;
    if (denominator == 0) continue;
    // s is the place along the edge and t the share of the motion. For an edge from (0, 0) to (40,
    // 0) with normal (0, -1), a circle of radius 5 at (10, -15) moving by (0, 20) gives s = 0.25
    // and t = 0.5.
    const float s = ((px - qx) * dy - (py - qy) * dx) / denominator;
    const float t = dy != 0 ? (py + s * ey - qy) / dy : (px + s * ex - qx) / dx;
    // s = 1 is left out because that vertex belongs to the next edge, where s is 0.
    if (t < 0 || t > 1 || s < 0 || s >= 1) continue;
    if (best < 0 || t < bestT) {
      best = i;
      bestT = t;
    }
  }
  if (best < 0) return -1;
  const float distance = bestT * bestT * (dx * dx + dy * dy);
  x += bestT * dx;
  y += bestT * dy;
  const float nx = Type->EdgeNormals[best][0], ny = Type->EdgeNormals[best][1];
  const float dot = dx * nx + dy * ny;
  // The mirrored motion keeps its full length, not just the part left after the contact.
  dx -= 2 * dot * nx;
  dy -= 2 * dot * ny;
  edge = best;
  return distance;
}

void Brick::TouchCorners(BrickCorner& corner, float x, float y, float dx, float dy, float radius) {
  if (Type == nullptr || HitPoints <= 0 || Type->HasFlag(BrickFlags::kNoCollision)) return;
  const float a = dx * dx + dy * dy;
  if (a <= 0) return;
  const int n = Type->VertexCount;
  for (int j = 0; j < n; ++j) {
    const float cx = Type->Vertices[j][0] + X, cy = Type->Vertices[j][1] + Y;
    const float fx = x - cx, fy = y - cy;
    const float b = 2 * (fx * dx + fy * dy);
    const float c = fx * fx + fy * fy - radius * radius;
    const float discriminant = b * b - 4 * a * c;
    if (discriminant < 0) continue;
    // The smaller root is the first touch. A circle of radius 5 that is 13 left of a corner and
    // moves by (10, 0) gives t = 0.8, so 8 pixels. One already over the corner gets a negative t
    // and is skipped.
    const float t = (-b - std::sqrt(discriminant)) / (2 * a);
    if (t < 0 || t > 1) continue;
    const int prev = (j + n - 1) % n, next = (j + 1) % n;
    // The sum of the two vectors from the neighbouring vertices to this one, which points outwards
    // at a convex corner.
    const float dirX = 2 * Type->Vertices[j][0] - Type->Vertices[prev][0] - Type->Vertices[next][0];
    const float dirY = 2 * Type->Vertices[j][1] - Type->Vertices[prev][1] - Type->Vertices[next][1];
    if (corner.Count == 0) {
      corner.X = cx;
      corner.Y = cy;
      corner.Distance = t * t * a;
      corner.DirX = dirX;
      corner.DirY = dirY;
      corner.Bricks[0] = this;
      corner.Count = 1;
    } else if (corner.X == cx && corner.Y == cy) {
      if (corner.Count < BrickCorner::kMaxBricks) corner.Bricks[corner.Count++] = this;
      corner.DirX += dirX;
      corner.DirY += dirY;
    }
  }
}

void Brick::Draw(Graphics& g) const {
  if (Type == nullptr || HitPoints <= 0) return;
  // One hit point shows the first picture; counts above the maximum share the last one.
  const Image* picture = Type->Pictures[std::min(HitPoints, BrickType::kMaxHitPoints) - 1];
  if (picture == nullptr) return;
  if (Speed > 0 && Manager()->Host().Is3D()) {
    g.BlitAtSubpixel(picture, X, Y);
  } else {
    g.BlitAt(picture, ClampToInt(X), ClampToInt(Y));
  }
}

// A score of 200 becomes 100, 200 or 300. Scores missing from the table come back unchanged, and a
// difficulty above 2 counts as Hard.
int AdjustScoreForDifficulty(int score, int difficulty) {
  struct Row {
    int Score, Easy, Normal, Hard;
  };
  static constexpr Row kTable[] = {
      {100, 50, 100, 200},
      {200, 100, 200, 300},
      {300, 200, 300, 400},
      {500, 400, 500, 700},
  };
  for (const Row& row : kTable) {
    if (row.Score != score) continue;
    return difficulty <= 0 ? row.Easy : difficulty == 1 ? row.Normal : row.Hard;
  }
  return score;
}

}  // namespace Moss

#pragma once

namespace Moss {

class Brick;

// What a moving circle meets among the bricks in one step: the contact, the way it leaves, and
// every brick touched at exactly that contact (two bricks side by side are both hit).
struct BrickTrace {
  static constexpr int kMaxBricks = 16;

  float X = 0, Y = 0;        // edge hit: the circle's centre at contact; corner hit: the corner
  float DirX = 0, DirY = 0;  // unit direction after the contact
  float Distance = -1;       // squared distance travelled to the contact; -1 = no contact
  Brick* Bricks[kMaxBricks] = {};
  int Edge = -1;  // the edge hit, -1 for a corner or no contact
  int Count = 0;

  bool Hit() const { return Distance >= 0; }
};

}  // namespace Moss

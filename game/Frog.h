#pragma once

namespace Moss {

class Brick;
class BrickManager;

// A frog slot as the level reader fills it; catching and spitting balls come with the frogs.
struct Frog {
  int Kind = -1;  // 0 yellow, 1 red, 2 green; -1 an empty slot
  float X = 0, Y = 0;        // top-left of the picture
  float AimX = 0, AimY = 0;  // kind 0: unit aim; kind 2: the teleport point
  int CaughtBall = -1;
  Brick* OnBrick = nullptr;
  bool Active = false;
  unsigned char Alpha = 0;
  BrickManager* Manager = nullptr;

  // Kind 0 aims from (x, y) toward the second point (straight up when they coincide); kind 2
  // teleports to the second point + (20, 29); kind 1 ignores it.
  void Init(int kind, float x, float y, float secondX, float secondY, Brick* brick);
};

}  // namespace Moss

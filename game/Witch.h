#pragma once

namespace Moss {

class Brick;
class BrickManager;

// A witch slot as the level reader fills it; her sparks come with the witches. Resetting and
// attaching each draw her first waiting time, so the level's random draws keep their order.
struct Witch {
  bool Present = false;
  int Kind = 0;  // 0 restores bricks, 1 chases balls
  int X = 0, Y = 0;
  int State = 0;
  int Timer = 0;
  Brick* Home = nullptr;
  unsigned char Alpha = 255;  // fades in during the level intro

  // Witches reach the level's manager through this one reference, set when a manager clears.
  static void SetBrickManager(BrickManager* manager);
  static BrickManager* Manager();

  void Reset();
  void Attach(Brick* brick, int kind);
};

}  // namespace Moss

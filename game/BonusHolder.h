#pragma once

namespace Moss {

class Brick;

// A bonus-holder slot as the level reader fills it: what stands in which 40 x 40 cell, on which
// brick. Pictures, animation and breaking come with the holders; a slot with look -1 is free.
struct BonusHolder {
  int Look = -1;
  int Kind = -1;  // the BonusKind the level asked for
  Brick* OnBrick = nullptr;
  float X = 0, Y = 0;  // the cell's top-left corner until the pictures place the holder
  int CarriedSignal = 0;
  bool FallsWithBrick = true;

  void Reset() { *this = BonusHolder(); }
  // Kind, brick, cell and look; a fairy bubble takes over its brick's signal.
  void Setup(int kind, Brick* brick, float x, float y);
};

// The look a holder kind is drawn with (0 pot, 1 fairy bubble, 2..4 mushrooms, 5 chain pot,
// 6 chain lamp, 8 fire, 9..11 bottles).
int HolderLookForKind(int kind);

}  // namespace Moss

#pragma once
#include <memory>
#include <vector>

#include "framework/Rect.h"

namespace Moss {

class Board;
class DDImage;
class Firefly;
class Graphics;

// The fireflies drifting over the field on the full-effects path: 24 of them, each with one of
// four glow pictures and a brightness bound of its own. They are made once per board, whichever
// path is on, so the game's generator is drawn the same either way.
class BoardFireflies {
 public:
  static constexpr int kFireflies = 24;
  static constexpr int kImages = 4;

  explicit BoardFireflies(Board& board);
  ~BoardFireflies();
  BoardFireflies(const BoardFireflies&) = delete;
  BoardFireflies& operator=(const BoardFireflies&) = delete;

  // Loads the pictures and scatters the swarm: 67 numbers drawn per firefly.
  void Load();
  void Update();
  // Additively, tinted by each firefly's brightness.
  void Draw(Graphics& g) const;

  const Firefly* At(int i) const { return mFireflies[i].get(); }
  // The boxes Draw draws in, added to `out`.
  void AddBoxes(std::vector<Rect>& out) const;

 private:
  Board& mBoard;
  std::unique_ptr<Firefly> mFireflies[kFireflies];
  std::unique_ptr<DDImage> mFireflyImages[kImages];
};

}  // namespace Moss

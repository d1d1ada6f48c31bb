#pragma once
#include <string_view>

#include "game/BonusKind.h"

namespace Moss {

class Board;
class Image;
struct Ball;

// What a caught falling bonus does: points, coins, lives, scroll parts and key pieces in the
// player's game; extra bats, spare balls, ball power, speed and modes on the board. The board
// owns it and hands it every catch.
class BonusEffects {
 public:
  explicit BonusEffects(Board& board) : mBoard(board) {}

  // Bat b caught a bonus of this kind with its centre at x.
  void Apply(BonusKind kind, int b, float x);
  // The sparkle ring around the panel's lives counter.
  void ExtraLifeBurst();
  // Every ball not in play goes on a bat: one on each free extra bat, the rest on the main bat.
  void PutSpareBallsOnBats();

 private:
  void Points(BonusKind kind, int x);
  void Coin(int x);
  void ExtraLife(int x);
  void ScrollPart(int x);
  void ChainBallKey(int x);
  void RaiseExtraBat(int b);
  void ExtraBats(BonusKind kind, int x);
  void ThreeBalls(int x);
  void Power(BonusKind kind, int x);
  void DevilDrop(int b, int x);
  void Sticky(int b, int x);
  void Speed(BonusKind kind, int x);
  void Wacky(int x);
  void Magnetic(int x);
  void Explosives(int x);

  // A ball's orbiting charges go off at once in one explosion, its sound at soundX.
  void DetonateCharges(Ball& ball, int soundX);
  // Strong or fire power ends.
  static void EndPower(Ball& ball);
  // The catch text: at y 558 in gold with key 0 unless another line and key are given.
  void Text(std::string_view text, int x);
  // The text with its own key, shown only while none with that key is showing.
  bool KeyedText(std::string_view text, int x, int r, int g, int b, int key);
  // A glow fading over a counter of the panel.
  void PanelGlow(const Image* picture, float x, float y);
  // Losing every ball now would cost a life.
  bool BallLossCostsLife() const;
  int Difficulty() const;

  Board& mBoard;
};

}  // namespace Moss

#pragma once
#include "game/FairyFlier.h"

namespace Moss {

class Board;
class Graphics;

// The ending of the game's last level. Three pile fliers roam the field while it is played (each
// fairy freed there without a linked brick becomes one); after "Game Complete!" and the click
// they slow to a halt, then fly set routes over the emptied field, and each sparkle of theirs
// makes one of six piles glow up out of nothing with glitter and smoke rising from it. When all
// three have flown their routes the curtain closes on the way to the game-completed map.
class GameCompleteSequence {
 public:
  static constexpr int kPileFliers = 3;
  static constexpr int kPiles = 6;

  explicit GameCompleteSequence(Board& board) : mBoard(board) {}

  // A new level: no flier launched yet.
  void ResetPileFliers();
  // The last level has ended: no pile shown yet.
  void ResetPiles();
  // The next flier (a fourth launch takes over the first) roams the field from (x, y).
  void LaunchPileFlier(int x, int y);
  bool PileFlierFlying(int index) const;
  // The "Game Complete!" click: the fliers slow to a halt.
  void StopPileFliers();
  // Every update on the last level: the fliers fly, and on their final routes reveal the piles.
  void RevealPilePieces();
  // Every update from "Game Complete!" until the curtain closes.
  void UpdateGameComplete();
  void DrawPiles(Graphics& g) const;
  // The nearest (largest) last.
  void DrawPileFliers(Graphics& g) const;

  FairyFlier PileFliers[kPileFliers];
  int NextPileFlier = 0;
  int PileAlphas[kPiles] = {};     // 0 or below: not drawn
  int PileFadeSteps[kPiles] = {};  // 0 until the pile is revealed

 private:
  bool PileFliersStopped() const;
  void StartFinalRoutes();
  void RevealNextPile(int flier);
  void GrowPiles();

  Board& mBoard;
};

}  // namespace Moss

#pragma once
#include "app/assets/ImageSet.h"

namespace Moss {

// The play screen's pictures, loaded once at start-up; the board and its parts draw from them.
struct BoardImageSet : ImageSet {
  Image* Dust = nullptr;       // 8 columns: bat sparkles, holders breaking
  Image* FrameLeft = nullptr;  // the frame around the play field and the panel
  Image* FrameRight = nullptr;
  Image* FrameTop = nullptr;
  Image* FrameTopScroll = nullptr;
  Image* GoldenWing = nullptr;  // the panel's coin gauge
  Image* WaterFront = nullptr;  // 9 columns
  Image* WaterBack = nullptr;   // 9 rows
  // The chain-ball key pieces, 4 columns each: top right, left, right, top left, bottom.
  Image* KeyPieces[5] = {};
  Image* Scroll = nullptr;  // the scroll gauge and its bed
  Image* ScrollBackground = nullptr;
  Image* SmallFlame = nullptr;    // 7 columns
  Image* Ball = nullptr;          // 16 columns
  Image* StrongBall = nullptr;    // 16 columns
  Image* BallParticle = nullptr;  // 4 columns
  Image* Bat = nullptr;           // 13 rows
  Image* ExtraBat = nullptr;      // 13 columns
  Image* ChainBall = nullptr;
  Image* ChainBallLight = nullptr;  // 8 columns
  Image* StickySmoke = nullptr;     // 5 columns
  Image* RedGlow = nullptr;
  Image* WackyBall = nullptr;  // 16 columns
  Image* WackyBallParticle = nullptr;
  Image* BlueGlow = nullptr;
  Image* Explosives = nullptr;  // 5 columns
  Image* GameOver = nullptr;    // the game-over sign
  Image* GameOverGlow = nullptr;
  Image* GameOverLeftChain = nullptr;
  Image* GameOverRightChain = nullptr;
  Image* CoinsGlow = nullptr;
  Image* OwlGlow = nullptr;
};

// On the loading thread: false at the first picture that is missing (the banner's puff included).
bool LoadBoardImages(MossAppBase& app, GameAssets& assets);
// Frees the set and the banner's puff.
void FreeBoardImages(GameAssets& assets);

}  // namespace Moss

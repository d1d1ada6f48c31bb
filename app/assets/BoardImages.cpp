/*
 * Loads and frees the play screen's pictures. Loading goes through the set's own Load, which cuts
 * each picture into cels and records its slot, and freeing walks those records. The banner's puff
 * is loaded within the same chain but is held by a different set, so the free step has to visit
 * both sets.
 */
#include "app/assets/BoardImages.h"

#include "app/assets/GameAssets.h"
#include "app/assets/TextBannerImages.h"

namespace Moss {

// A failure part way leaves the earlier pictures loaded and recorded, so FreeBoardImages can
// release a partial load too.
bool LoadBoardImages(MossAppBase& app, GameAssets& assets) {
  BoardImageSet& s = assets.BoardImages;
  // The numbers are columns, then rows, each 1 when left out: water0 with 9 is nine cels side by
  // side, while water1 with 1, 9 is nine cels stacked.
  return s.Load(app, s.Dust, "data/dust", 8) && s.Load(app, s.FrameLeft, "data/gb_left") &&
         s.Load(app, s.FrameRight, "data/gb_right") && s.Load(app, s.FrameTop, "data/gb_top") &&
         s.Load(app, s.FrameTopScroll, "data/gb_topscroll") &&
         s.Load(app, s.GoldenWing, "data/goldenwing") &&
         s.Load(app, s.WaterFront, "data/water0", 9) &&
         s.Load(app, s.WaterBack, "data/water1", 1, 9) &&
         s.Load(app, s.KeyPieces[0], "data/bh_topright", 4) &&
         s.Load(app, s.KeyPieces[1], "data/bh_left", 4) &&
         s.Load(app, s.KeyPieces[2], "data/bh_right", 4) &&
         s.Load(app, s.KeyPieces[3], "data/bh_topleft", 4) &&
         s.Load(app, s.KeyPieces[4], "data/bh_bottom", 4) &&
         s.Load(app, s.Scroll, "data/scroll0") &&
         s.Load(app, s.ScrollBackground, "data/scrollbg0") &&
         s.Load(app, s.SmallFlame, "data/smallflame", 7) && s.Load(app, s.Ball, "data/ball", 16) &&
         s.Load(app, s.StrongBall, "data/strongball", 16) &&
         s.Load(app, s.BallParticle, "data/ball_prt", 4) && s.Load(app, s.Bat, "data/bat", 1, 13) &&
         s.Load(app, s.ExtraBat, "data/extrabat", 13) &&
         s.Load(app, s.ChainBall, "data/chainball") &&
         s.Load(app, s.ChainBallLight, "data/chainball_light", 8) &&
         s.Load(app, s.StickySmoke, "data/stickysmoke", 5) && LoadTextBannerImages(app, assets) &&
         s.Load(app, s.RedGlow, "data/redglow") && s.Load(app, s.WackyBall, "data/wackyball", 16) &&
         s.Load(app, s.WackyBallParticle, "data/wackyballprt") &&
         s.Load(app, s.BlueGlow, "data/blueglow") &&
         s.Load(app, s.Explosives, "data/explosives", 5) &&
         s.Load(app, s.GameOver, "data/gameover") &&
         s.Load(app, s.GameOverGlow, "data/gameover_glow") &&
         s.Load(app, s.GameOverLeftChain, "data/gameover_leftchain") &&
         s.Load(app, s.GameOverRightChain, "data/gameover_rightchain") &&
         s.Load(app, s.CoinsGlow, "data/coins_glow") && s.Load(app, s.OwlGlow, "data/owl_glow");
}

void FreeBoardImages(GameAssets& assets) {
  assets.BoardImages.FreeAll();
  // The puff's slot is recorded in TextBannerImages, so the FreeAll above does not reach it.
  FreeTextBannerImages(assets);
}

}  // namespace Moss

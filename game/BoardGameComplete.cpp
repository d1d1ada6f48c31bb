// The board's side of the fairies: the pile fliers of the game's last level and the sequence
// after "Game Complete!", and the fairies around the end banners.
#include "app/assets/GameAssets.h"
#include "game/Board.h"

namespace Moss {

void Board::LaunchPileFlier(int x, int y) { mGameComplete.LaunchPileFlier(x, y); }
bool Board::PileFlierFlying(int index) { return mGameComplete.PileFlierFlying(index); }
void Board::RevealPilePieces() { mGameComplete.RevealPilePieces(); }
void Board::UpdateGameComplete() { mGameComplete.UpdateGameComplete(); }
void Board::DrawPiles(Graphics& g) { mGameComplete.DrawPiles(g); }
void Board::DrawPileFliers(Graphics& g) { mGameComplete.DrawPileFliers(g); }

void Board::UpdateBannerFairies(bool launch) {
  mEndFairies.Update(launch, mBanners.FairyBox(), mManager);
}
void Board::DrawBannerFairies(Graphics& g) { mEndFairies.Draw(g, Assets().FairyImages); }

}  // namespace Moss

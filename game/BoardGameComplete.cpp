// The board's side of the fairies: the pile fliers of the game's last level and the sequence
// after "Game Complete!", and the fairies around the end banners.
#include "app/assets/GameAssets.h"
#include "game/Board.h"

namespace Moss {

void Board::LaunchPileFlier(int x, int y) { GameComplete.LaunchPileFlier(x, y); }
bool Board::PileFlierFlying(int index) { return GameComplete.PileFlierFlying(index); }
void Board::RevealPilePieces() { GameComplete.RevealPilePieces(); }
void Board::UpdateGameComplete() { GameComplete.UpdateGameComplete(); }
void Board::DrawPiles(Graphics& g) { GameComplete.DrawPiles(g); }
void Board::DrawPileFliers(Graphics& g) { GameComplete.DrawPileFliers(g); }

void Board::UpdateBannerFairies(bool launch) {
  EndFairies.Update(launch, Banners.FairyBox(), Manager);
}
void Board::DrawBannerFairies(Graphics& g) { EndFairies.Draw(g, Assets().FairyImages); }

}  // namespace Moss

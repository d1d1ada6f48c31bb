// The panel on the right: score, hiscore place and target, lives, coins, the scroll gauge.
#include <algorithm>
#include <cstdio>

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "app/players/NumberFormat.h"
#include "framework/Graphics.h"
#include "framework/ImageFont.h"
#include "game/Board.h"

namespace Moss {
namespace {

// A gauge bar shows only once it has burnt past its bed's rim.
constexpr int kGaugeMinimum[7] = {6, 4, 3, 2, 2, 0, 0};

void Print(Graphics& g, const Font* font, const std::string& text, int x, int y) {
  if (font == nullptr) return;
  g.UseFont(font);
  g.PrintText(text, x, y);
}

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2d", value);
  return text;
}

}  // namespace

void Board::DrawHud(Graphics& g) {
  const BoardImageSet& boardImages = Assets().BoardImages;
  const GameFonts& fonts = Assets().Fonts;
  const PlayerRoster& players = App->Players;
  g.UsePenColor(Color::White());
  Print(g, fonts.LabelFont, "SCORE", 708, 55);
  char place[32];
  std::snprintf(place, sizeof place, "HISCORE #%d", 11 - players.GetHiscorePlace());
  Print(g, fonts.LabelFont, place, 686, 126);
  if (ScoreFlash > 0) {
    const int v = std::min(ScoreFlash, 255);
    g.UseBlendMode(kBlendAdditive);
    g.TintImagesWithPen(true);
    g.UsePenColor(Color(v, v, v));
    Print(g, fonts.LabelFont, place, 686, 126);
    g.TintImagesWithPen(false);
    g.UseBlendMode(kBlendNormal);
    g.UsePenColor(Color::White());
  }
  Print(g, fonts.ScoreFont, FormatSevenDigits(static_cast<int>(ShownScore), ','), 682, 81);
  Print(g, fonts.ScoreFont, FormatSevenDigits(ShownHiscoreTarget, ','), 682, 152);
  Print(g, fonts.ScoreFont, TwoDigits(players.GetLives()), 734, 234);
  const int coins = players.GetCoins();
  Print(g, fonts.ScoreFont, TwoDigits(coins), 734, 262);
  if (coins > 0 && boardImages.GoldenWing != nullptr) {
    const int h = coins * 60 / 100;
    g.BlitPartAt(boardImages.GoldenWing, 755, 273 - h, Rect(0, 60 - h, 31, h));
  }
  Chain.DrawPanel(g);
}

void Board::DrawScrollGauge(Graphics& g) {
  const BoardImageSet& boardImages = Assets().BoardImages;
  const Image* bar = boardImages.Scroll;
  if (boardImages.ScrollBackground != nullptr) g.BlitAt(boardImages.ScrollBackground, 688, 446);
  if (bar == nullptr) return;
  const int* gauge = App->Players.CurrentProfile().ScrollGauge;
  for (int i = 0; i < 7; ++i) {
    if (gauge[i] > kGaugeMinimum[i])
      g.BlitPartAt(bar, 688, 446 + 12 * i, Rect(0, 12 * i, gauge[i], 12));
  }
  // The eighth piece burns downward.
  if (gauge[7] > 0) g.BlitPartAt(bar, 737, 446, Rect(49, 0, 34, gauge[7]));
}

}  // namespace Moss

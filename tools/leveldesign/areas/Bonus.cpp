// The bonus levels: short, open and full of treasure, every holder a prize, to be cleared
// before the clock runs out. The clock (about 73 s) clears no more than about 44 bricks and
// holders, so levelcheck refuses a bonus level with more.
#include "tools/leveldesign/Design.h"
#include "tools/leveldesign/LevelSet.h"

namespace LevelDesign {
namespace {

Legend Treasure(Builder& b) {
  Legend l = b.Standard(1, 1);
  l['1'] = b.Fam("score", Form::kRect);     // 100 points
  l['2'] = b.Fam("score", Form::kSquare);   // 200 points, two rows high
  l['3'] = b.Fam("score", Form::kDiamond);  // 300 points, two rows high
  l['&'] = b.Fam("goldbar", Form::kRect);   // 500 points
  l['C'] = b.Fam("chest", Form::kSquare);   // three bonuses at once
  l['c'] = b.Fam("chest", Form::kSmall);
  l['L'] = b.Fam("chest", Form::kLong);
  l['*'] = Slot::kBonusBrickFirst;  // falling-bonus bricks
  l['%'] = Slot::kBonusBrickFirst + 1;
  l['@'] = Slot::kBonusBrickFirst + 2;
  return l;
}

// Treasure rows: shelves of score bricks with pots of points on top.
void TreasureRows(Builder& b) {
  const Drawn d = b.Art(Treasure(b),
                        Builder::Mirror({
                            "    111111111111",
                            "                ",
                            "                ",
                            "    &&&&    &&&&",
                            "                ",
                            "                ",
                            "    111111111111",
                        }),
                        0, 100);
  SpreadOnTops(b, d['1'],
               {Hold::kPoints200, Hold::kPoints100, Hold::kPoints200, Hold::kPoints100,
                Hold::kPoints200, Hold::kPoints100, Hold::kPoints200, Hold::kPoints100});
  SpreadOnTops(b, d['&'], {Hold::kPoints200, Hold::kPoints200, Hold::kPoints200, Hold::kPoints200});
}

// Coin rain: chain pots full of coins hang over a field of bonus bricks.
void CoinRain(Builder& b) {
  const auto bar = b.CentredRow(b.Fam("score", Form::kRect), 20, 14);
  SpreadUnder(b, bar,
              {Hold::kChainPot, Hold::kChainPot, Hold::kChainPot, Hold::kChainPot, Hold::kChainPot,
               Hold::kChainPot, Hold::kChainPot});
  b.Art(Treasure(b),
        Builder::Mirror({
            "  *  %  @  *  % ",
            "                ",
            "                ",
            "  %  @  *  %  @ ",
        }),
        0, 140);
}

// The gold pyramid: a pyramid of gold bars, pots on its steps.
void GoldPyramid(Builder& b) {
  const auto pyramid = Pyramid(b, b.Fam("goldbar", Form::kRect), 320, 360, 10, 2);
  SpreadOnTops(b, pyramid,
               {Hold::kPoints200, Hold::kPoints100, Hold::kPoints200, Hold::kPoints200,
                Hold::kPoints100, Hold::kPoints200, Hold::kLife, Hold::kPoints200});
  b.Art(Treasure(b), Builder::Mirror({" 33         33  "}), 0, 40);
}

// Bubbles: trapped fairies in bubbles among floating treasure.
void Bubbles(Builder& b) {
  const auto posts = b.Art(Treasure(b),
                           Builder::Mirror({
                               "  11    11    11",
                               "                ",
                               "                ",
                               "      11    11  ",
                           }),
                           0, 120)
                         .all;
  SpreadOnTops(b, posts,
               {Hold::kFairyBubble, Hold::kPoints200, Hold::kFairyBubble, Hold::kPoints200,
                Hold::kFairyBubble, Hold::kPoints200, Hold::kFairyBubble, Hold::kPoints200,
                Hold::kFairyBubble, Hold::kPoints200});
  for (int i = 0; i < 6; ++i)
    b.HangAt(60 + i * 100, 20, i % 2 ? Hold::kPoints100 : Hold::kPoints200);
}

// The jewel ring: a ring of jewels with pots between them.
void JewelRing(Builder& b) {
  const auto ring = b.Ring(b.Fam("score", Form::kDiamond), 320, 200, 150, 12);
  SpreadOnTops(
      b, ring,
      {Hold::kPoints200, Hold::kPoints100, Hold::kPoints200, Hold::kPoints100, Hold::kPoints200,
       Hold::kPoints100, Hold::kPoints200, Hold::kPoints100, Hold::kPoints200, Hold::kPoints100});
  const int heart = b.AtCentre(b.Fam("goldbar", Form::kRect), 320, 200);
  b.StandOn(heart, Hold::kLife);
  b.Ring(b.Fam("score", Form::kRect), 320, 200, 80, 6);
}

// Jars on the shelves: two shelves of treasure jars and points.
void JarShelves(Builder& b) {
  const Drawn d = b.Art(Treasure(b),
                        Builder::Mirror({
                            "LLLLLLLLLLLLLLLL",
                            "                ",
                            "                ",
                            "                ",
                            "  LLLLLLLLLLLLLL",
                        }),
                        0, 120);
  SpreadOnTops(b, d['L'],
               {Hold::kPoints200, Hold::kPoints100, Hold::kPoints200, Hold::kPoints100,
                Hold::kPoints200, Hold::kPoints100, Hold::kPoints200, Hold::kPoints100,
                Hold::kPoints200, Hold::kPoints200, Hold::kPoints100, Hold::kPoints200});
  SpreadUnder(b, d['L'], {Hold::kChainPot, Hold::kChainPot});
}

// The star: a five-pointed star of bonus bricks.
void Star(Builder& b) {
  for (int i = 0; i < 5; ++i) {
    const float a = (-90 + i * 72) * 3.14159f / 180;
    for (int k = 2; k <= 5; ++k)
      b.AtCentre(Slot::kBonusBrickFirst + (k % 3), std::round(320 + k * 30 * std::cos(a)),
                 std::round(180 + k * 30 * std::sin(a)));
  }
  b.AtCentre(b.Fam("score", Form::kSquare), 320, 180);
  const auto base = b.CentredRow(b.Fam("score", Form::kRect), 380, 10, 20);
  SpreadOnTops(b, base,
               {Hold::kPoints200, Hold::kPoints100, Hold::kPoints200, Hold::kPoints100,
                Hold::kPoints200, Hold::kPoints100, Hold::kPoints200, Hold::kPoints200});
}

// The dragon's hoard: chests, gold and coins piled high.
void DragonsHoard(Builder& b) {
  const Drawn d = b.Art(Treasure(b),
                        Builder::Mirror({
                            "            CC  ",
                            "                ",
                            "        CC  &&&&",
                            "            &&&&",
                            "    CC  &&&&&&&&",
                            "      &&&&&&&&&&",
                        }),
                        0, 200);
  SpreadOnTops(b, d['&'], {Hold::kPoints200, Hold::kPoints200, Hold::kPoints200, Hold::kPoints200});
  SpreadOnTops(b, d['C'], {Hold::kChainPot, Hold::kLife, Hold::kChainPot});
  b.Art(Treasure(b), Builder::Mirror({"      %     *  "}), 0, 60);
}

}  // namespace

void BonusLevels(std::vector<LevelSource>& out) {
  out = {TreasureRows, CoinRain, GoldPyramid, Bubbles, JewelRing, JarShelves, Star, DragonsHoard};
}

}  // namespace LevelDesign

// Misty Forest: switches that unlock stone cages, levers that move bricks a step at a time,
// move switches, leaves and moss, the three mushrooms, and red frogs that spit anywhere.
#include "tools/leveldesign/Design.h"
#include "tools/leveldesign/LevelSet.h"

namespace LevelDesign {
namespace {

Legend Forest(Builder& b, int hitPoints = 1) {
  Legend l = b.Standard(2, hitPoints);
  l['L'] = b.Fam("leaf", Form::kRect, hitPoints);
  l['l'] = b.Fam("leaf", Form::kSmall, hitPoints);
  l['M'] = b.Fam("moss");
  l['W'] = b.Fam("wood", Form::kRect, hitPoints);
  l['w'] = b.Fam("wood", Form::kSmall);
  l['o'] = b.Fam("leaf", Form::kDiamond);
  l['h'] = b.Fam("leaf", Form::kHexagon, 2);
  l['G'] = b.Fam("icegate");
  l['g'] = b.Fam("icegate", Form::kSmall);
  l['J'] = Slot::kExtraLife;
  return l;
}

// The forest gate: two trees guard a stone cage of treasure; the switch beside it unlocks it.
void ForestGate(Builder& b) {
  const Drawn d = b.Art(Forest(b),
                        Builder::Mirror({
                            "  LLLL          ",
                            " LLLLLL   ######",
                            "  LLLL    ##&&&&",
                            "   ww     ##$$$$",
                            "   ww     ####GG",
                            "   ww           ",
                        }),
                        0, 80);
  OpenWith(b, d['G'], 310, 240);
  SpreadOnTops(b, d['L'], {Hold::kPoints100, Hold::kScroll, Hold::kMushroom, Hold::kPoints100});
}

// The mushroom ring: leaves in a fairy ring, mushrooms on it, a bomb mushroom at its heart.
void MushroomRing(Builder& b) {
  const int leaf = b.Fam("leaf", Form::kSmall);
  const auto ring = b.Ring(leaf, 320, 190, 130, 24);
  const auto inner = b.Ring(b.Fam("moss"), 320, 190, 70, 8);
  const int heart = b.AtCentre(b.Fam("wood", Form::kRect, 2), 320, 200);
  b.StandOn(heart, Hold::kBombMushroom);
  SpreadOnTops(b, ring, {Hold::kMushroom, Hold::kScroll, Hold::kPoisonMushroom, Hold::kMushroom});
  SpreadUnder(b, inner, {Hold::kPoints100, Hold::kPoints100});
}

// Tall pines: a row of fir trees of stacked triangles.
void TallPines(Builder& b) {
  Legend l = Forest(b);
  l['^'] = b.Plain(1, 2, Form::kTriUp);
  l['/'] = b.Plain(1, 2, Form::kTriTL);
  l['\\'] = b.Plain(1, 2, Form::kTriTR);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "  ^^      ^^    ",
                            "                ",
                            "//LL\\\\  //LL\\\\  ",
                            "                ",
                            "  ww      ww    ",
                            "  ww      ww  MM",
                        }),
                        0, 100);
  SpreadOnTops(b, d['^'], {Hold::kPoints100, Hold::kScroll, Hold::kMushroom, Hold::kPoints100});
  Lift(b, b.Fam("wood", Form::kRect, 2), 300, 340, 0, -120, 100, 380);
}

// The hollow log: a long log whose inside opens when its switch is hit.
void HollowLog(Builder& b) {
  const Drawn d = b.Art(Forest(b, 2),
                        Builder::Mirror({
                            "  ll            ",
                            "  WWWWWWWWWWWWWW",
                            "  WW LLLLLLLLLLL",
                            "  GG LLLLLLLLLLL",
                            "  WWWWWWWWWWWWWW",
                        }),
                        0, 120);
  b.Move(b.CentredRow(b.Fam("greenglide", Form::kSmall), 280, 1), {{-200, 0}, {200, 0}}, 1.0f);
  SpreadOnTops(b, d['W'], {Hold::kScroll, Hold::kPoisonMushroom, Hold::kPoints100});
  SpreadOnTops(b, d['l'], {Hold::kMushroom, Hold::kMushroom});
}

// The fern: fronds of leaves fanning out from a stem.
void Fern(Builder& b) {
  const int leaf = b.Fam("leaf", Form::kSmall);
  const int stem = b.Fam("wood", Form::kSmall, 1);
  for (int i = 0; i < 9; ++i) b.At(stem, 310, 120 + i * 20);
  // Fronds droop outward, longer toward the ground.
  for (int k = 0; k < 4; ++k)
    for (int i = 1; i <= 4 + k; ++i) {
      b.At(leaf, 310 - i * 20, 130 + k * 40 + i * 6);
      b.At(leaf, 310 + i * 20, 130 + k * 40 + i * 6);
    }
  const auto top = b.CentredRow(b.Fam("leaf", Form::kRect), 60, 3);
  SpreadOnTops(b, top, {Hold::kScroll, Hold::kPoisonMushroom});
  b.SwitchTo(b.Travel(b.Fam("redglide"), {{20, 360}, {580, 360}}, 0), 0, 300, Signal::kFast);
}

// The misty path: a winding trail; a move switch sends a cart along it.
void MistyPath(Builder& b) {
  const int stone = b.Fam("rock", Form::kRect, 1);
  for (int i = 0; i < 8; ++i) {
    b.At(stone, 40 + i * 40, 100 + i * 20);
    b.At(stone, 560 - i * 40, 100 + i * 20);
  }
  const auto hedge = b.CentredRow(b.Fam("leaf", Form::kRect), 60, 6);
  const int cart = b.Travel(b.Fam("blueglide", Form::kRect, 2), {{0, 320}, {600, 320}}, 0);
  b.SwitchTo(cart, 310, 100, Signal::kMove);
  SpreadOnTops(b, hedge, {Hold::kMushroom, Hold::kScroll, Hold::kMushroom});
  b.HangAt(300, 180, Hold::kKey);
}

// The spider web: spokes and threads, a red frog as the spider in the middle.
void SpiderWeb(Builder& b) {
  const int thread = b.Plain(1, 4, Form::kSmall);
  b.Ring(thread, 320, 190, 80, 14);
  b.Ring(thread, 320, 190, 150, 26);
  const int hub = b.AtCentre(b.Fam("moss"), 320, 215);
  b.FrogOn(hub, kRedFrog);
  const auto corners = b.Pair(b.Fam("wood", Form::kRect, 2), 0, 60);
  SpreadOnTops(b, corners, {Hold::kScroll, Hold::kPoisonMushroom});
}

// Toadstools: three big mushrooms with spotted caps.
void Toadstools(Builder& b) {
  Legend l = Forest(b);
  l['A'] = b.Plain(2, 0);
  l['a'] = b.Plain(1, 1, Form::kSmall);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "   AAAA         ",
                            " AAaAAaAA  AAAAA",
                            "   ww     AAaAAa",
                            "   ww        ww ",
                            "   ww        ww ",
                        }),
                        0, 100);
  SpreadOnTops(b, d['A'],
               {Hold::kPoisonMushroom, Hold::kScroll, Hold::kMushroom, Hold::kBombMushroom,
                Hold::kPoints100});
}

// The owl: a great owl's face with hexagon eyes watching the bat.
void Owl(Builder& b) {
  const Drawn d = b.Art(Forest(b),
                        Builder::Mirror({
                            "      WW        ",
                            "      WWWWWWWWWW",
                            "     WW   hh WW ",
                            "     WW         ",
                            "     WW        v",
                            "     WWWW       ",
                            "       WWWWWWWWW",
                        }),
                        0, 80);
  SpreadOnTops(b, d['W'], {Hold::kPoints100, Hold::kScroll, Hold::kPoints100});
  b.HangAt(300, 280, Hold::kKey);
}

// The clearing: open ground with two lifts to steer with the levers.
void Clearing(Builder& b) {
  const auto ring = b.Arc(b.Fam("leaf", Form::kRect), 320, 300, 240, 200, 340, 9);
  SpreadOnTops(b, ring, {Hold::kMushroom, Hold::kScroll, Hold::kPoints200, Hold::kMushroom});
  const int moss = b.Fam("moss");
  // Holders never ride on moving bricks: the lifts carry none.
  Lift(b, moss, 40, 380, 160, 0, 0, 320);
  Lift(b, moss, 560, 380, -160, 0, 620, 320);
  b.CentredRow(b.Fam("wood", Form::kRect, 2), 230, 4);
}

// The thicket: dense undergrowth of tough leaves with a hidden jar.
void Thicket(Builder& b) {
  const Drawn d = b.Art(Forest(b, 2),
                        Builder::Mirror({
                            "  llll  llll  ll",
                            "LLLLLLLLLLLLLLLL",
                            "  WW  LLLL  LLLL",
                            "LLLLLLLLLLLL  LL",
                            "  LLLL  LLLLLL J",
                            "LLLLLLLLLLLLLLLL",
                        }),
                        0, 100);
  SpreadOnTops(
      b, d['l'],
      {Hold::kMushroom, Hold::kPoisonMushroom, Hold::kScroll, Hold::kFireBalls, Hold::kMushroom});
}

// Fireflies: glowing diamonds circling over dark moss.
void Fireflies(Builder& b) {
  b.Orbit(b.Fam("iceglide"), 320, 150, 220, 80, 4, 1.0f);
  const auto moss = b.CentredRow(b.Fam("moss"), 300, 12);
  const auto roots = b.CentredRow(b.Fam("wood", Form::kRect, 2), 320, 6, 40);
  SpreadOnTops(
      b, moss,
      {Hold::kMushroom, Hold::kScroll, Hold::kPoisonMushroom, Hold::kPoints100, Hold::kMushroom});
  b.At(b.Fam("leaf", Form::kSmall), 310, 150);
}

// The hunter's lodge: a cabin whose door is locked; a red frog sits on the roof.
void Lodge(Builder& b) {
  Legend l = Forest(b);
  l['/'] = b.Plain(2, 0, Form::kTriTL);
  l['\\'] = b.Plain(2, 0, Form::kTriTR);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "            //MM",
                            "                ",
                            "          //MMMM",
                            "                ",
                            "        WWWWWWWW",
                            "        WW &&&&&",
                            "        WW $$$$$",
                            "        WWWWWWGG",
                        }),
                        0, 80);
  OpenWith(b, d['G'], 100, 300);
  b.FrogOn(d['M'][0], kRedFrog);
  SpreadOnTops(b, d['W'], {Hold::kScroll, Hold::kMushroom});
}

// Brambles: thorny zigzags of stone and leaves.
void Brambles(Builder& b) {
  const int thorn = b.Fam("stone", Form::kSmall), leaf = b.Fam("leaf", Form::kSmall, 1);
  for (int i = 0; i < 16; ++i) {
    const float y = 120 + (i % 4 < 2 ? i % 2 : 3 - i % 4) * 40;
    b.At(i % 4 == 3 ? thorn : leaf, 20 + i * 20, y);
    b.At(i % 4 == 3 ? thorn : leaf, 600 - i * 20, y);
    b.At(leaf, 20 + i * 20, y + 120);
    b.At(leaf, 600 - i * 20, y + 120);
  }
  const auto top = b.CentredRow(b.Fam("leaf", Form::kRect, 2), 60, 8);
  SpreadOnTops(b, top, {Hold::kPoisonMushroom, Hold::kScroll, Hold::kBombMushroom});
}

// The misty heart: a heart of leaves around a locked heart of gold, red frogs on guard.
void MistyHeart(Builder& b) {
  const Drawn d = b.Art(Forest(b, 2),
                        Builder::Mirror({
                            "    LLLL        ",
                            "  LL    LL  LLLL",
                            "  l       LL    ",
                            "  l    ##GG##GG#",
                            "   l   ##&&&&&&&",
                            "    l  ######## ",
                            "      l      LL ",
                            "        LL      ",
                        }),
                        0, 80);
  OpenWith(b, d['G'], 0, 300);
  const auto posts = b.Pair(b.Fam("wood", Form::kRect, 2), 40, 360);
  b.FrogOn(posts[0], kRedFrog);
  b.FrogOn(posts[1], kRedFrog);
  SpreadOnTops(b, d['L'], {Hold::kScroll, Hold::kMushroom, Hold::kPoints200, Hold::kMushroom});
}

}  // namespace

void MistyForestLevels(std::vector<LevelSource>& out) {
  out = {ForestGate, MushroomRing, TallPines, HollowLog, Fern,  MistyPath, SpiderWeb, Toadstools,
         Owl,        Clearing,     Thicket,   Fireflies, Lodge, Brambles,  MistyHeart};
}

}  // namespace LevelDesign

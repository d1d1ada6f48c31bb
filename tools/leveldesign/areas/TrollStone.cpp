// Troll Stone: trolls and goblins, runes that pass their signal on, chasing witches that weaken
// the ball, chain lamps hanging in the dark and fires that set the ball alight.
#include "tools/leveldesign/Design.h"
#include "tools/leveldesign/LevelSet.h"

namespace LevelDesign {
namespace {

// Builds the levels of one area, each in a function that places bricks through the Builder it is
// given. Except in GoblinArmy, a level takes the letter table from Trolls, sometimes changes a few
// letters, and passes it to b.Art, which returns the placed bricks grouped by letter. Those brick
// numbers then go to the Spread helpers, RuneKeys, b.Link or b.Move, so a brick must be placed
// before anything is hung on it, linked to it or moved with it. Letters drawn but not set here,
// such as h, v, A, C and &, rest on b.Standard. TrollStoneLevels hands the functions out.
Legend Trolls(Builder& b, int hitPoints = 2) {
  Legend l = b.Standard(0, hitPoints);
  l['T'] = b.Fam("troll", Form::kSquare);   // a troll's head, two rows high
  l['B'] = b.Fam("troll", Form::kRect, 3);  // a troll's brow
  l['g'] = b.Fam("goblin", Form::kRect);
  l['Q'] = b.Fam("goblin", Form::kSquare);
  l['R'] = b.Fam("rock", Form::kRect, hitPoints);
  l['r'] = b.Fam("rock", Form::kSmall, 2);
  l['U'] = b.Fam("runestone", Form::kSquare);
  l['u'] = b.Fam("rune", Form::kSmall);
  l['#'] = b.Fam("granite");
  l['S'] = b.Fam("stone", Form::kSquare);
  l['H'] = b.Fam("witchhut", Form::kHexagon);
  l['G'] = b.Fam("icegate");
  l['W'] = b.Fam("wood", Form::kRect, 2);
  return l;
}

// Runes that open the gates: each hit of a rune passes a destroy to its gate.
void RuneKeys(Builder& b, const std::vector<int>& runes, const std::vector<int>& gates) {
  // Pairs by position and stops at the end of the shorter list, so uneven or empty lists are
  // allowed and surplus runes or gates get no link here. Reordering either list changes which rune
  // works which gate.
  for (size_t i = 0; i < runes.size() && i < gates.size(); ++i)
    b.Link(runes[i], gates[i], Signal::kDestroy);
}

// The troll's face: brows, hexagon eyes, a nose and a mouth full of goblin teeth.
void TrollFace(Builder& b) {
  // Only the left half is drawn, 16 letters wide, and Mirror supplies the right. The lone v in the
  // last column meets its own mirror image at the centre line, so the two letters together form
  // one nose; moving it one column left would split it in two.
  const Drawn d = b.Art(Trolls(b),
                        Builder::Mirror({
                            "    RRRRRRRRRRRR",
                            "  RR            ",
                            "  RR  BBBB      ",
                            "  RR   hh       ",
                            "  RR           v",
                            "  RR            ",
                            "    RR  gggggggg",
                            "      RRRRRRRRRR",
                        }),
                        0, 60);
  SpreadOnTops(b, d['R'], {Hold::kPoints200, Hold::kScroll, Hold::kFire, Hold::kPoints200});
}

// The stone bridge: trolls live under the arch.
void StoneBridge(Builder& b) {
  const Drawn d = b.Art(Trolls(b),
                        Builder::Mirror({
                            "RRRRRRRRRRRRRRRR",
                            "  RRRR          ",
                            "    RR          ",
                            "    ##  TT    TT",
                            "    ##          ",
                            "    ##          ",
                        }),
                        0, 120);
  SpreadOnTops(b, d['R'], {Hold::kScroll, Hold::kPoints100, Hold::kFire, Hold::kPoints100});
  // The drawing starts at y 120 with rows 20 apart, so the deck's top is at 120 and the next row's
  // at 140. The limit of 130 falls between them and keeps the lamps on the deck, off the lower
  // rocks of the arch. Move the drawing and this limit must move too.
  SpreadUnder(b, Within(b, d['R'], 0, 0, 640, 130), {Hold::kChainLamp, Hold::kChainLamp});
}

// The goblin camp: tents around a fire.
void GoblinCamp(Builder& b) {
  // Trolls returns its table by value, so letters set here add to or replace entries for this
  // level's drawing alone.
  Legend l = Trolls(b);
  l['^'] = b.Plain(2, 4, Form::kTriUp);
  l['/'] = b.Plain(1, 1, Form::kTriTL);
  l['\\'] = b.Plain(1, 1, Form::kTriTR);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "   ^^      //\\\\\\\\",
                            "                ",
                            "  gggg    gggggg",
                            "                ",
                            "             WWW",
                        }),
                        0, 160);
  SpreadOnTops(b, d['W'], {Hold::kFire});
  SpreadOnTops(b, d['^'], {Hold::kScroll, Hold::kPoints100});
  SpreadOnTops(b, d['/'], {Hold::kPoints200});
  // Three goblins 40 wide stand centred from x 260 to 380. A shift of 200 either way reaches 60 on
  // the left and 580 on the right, inside the 640-wide field; a longer row needs a shorter shift.
  b.Move(b.CentredRow(b.Fam("goblin"), 40, 3), {{-200, 0}, {200, 0}}, 0.8f);
}

// Menhirs: tall runestones in a row, runes at their feet.
void Menhirs(Builder& b) {
  // The runestones are squares two rows high, so the blank row under each UU row is the lower half
  // of those stones and must stay empty. The middle pair is missing from the first row, which
  // leaves those menhirs two stones tall beside neighbours of three.
  const Drawn d = b.Art(Trolls(b),
                        Builder::Mirror({
                            "  UU    UU      ",
                            "                ",
                            "  UU    UU    UU",
                            "                ",
                            "  UU    UU    UU",
                            "                ",
                            "  rr    rr    rr",
                        }),
                        0, 80);
  SpreadOnTops(b, d['U'], {Hold::kPoints200, Hold::kScroll, Hold::kKey, Hold::kPoints200});
}

// The troll king's crown: points of troll brows, jewels, a rune-locked treasure.
void TrollCrown(Builder& b) {
  Legend l = Trolls(b);
  l['^'] = b.Plain(2, 1, Form::kTriUp);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "  ^^    ^^    ^^",
                            "                ",
                            "  BBBBBBBBBBBBBB",
                            "  BB  ##GG##  ##",
                            "  BB  ##&&&&&&&&",
                            "  BBBBBBBBBBBBBB",
                        }),
                        0, 80);
  const auto runes = b.Pair(b.Fam("rune", Form::kSmall), 0, 300);
  // Each half of the drawing holds one GG, so the mirrored crown has two gates, matching the two
  // runes of the pair one to one.
  RuneKeys(b, runes, d['G']);
  SpreadOnTops(b, d['^'], {Hold::kScroll, Hold::kPoints200, Hold::kPoints200});
}

// Cave lamps: lamps on chains light the troll's larder.
void CaveLamps(Builder& b) {
  // Sixteen rocks 40 wide fill the whole 640 of the field, so the ceiling has no gap at either
  // side. The drawing below starts at y 160, which leaves the lamps room to hang.
  const auto ceiling = b.CentredRow(b.Fam("rock", Form::kRect, 3), 20, 16);
  SpreadUnder(
      b, ceiling,
      {Hold::kChainLamp, Hold::kChainLamp, Hold::kChainLamp, Hold::kChainLamp, Hold::kScroll});
  const Drawn d = b.Art(Trolls(b),
                        Builder::Mirror({
                            "  gggg    gggggg",
                            "                ",
                            "    QQ      TT  ",
                        }),
                        0, 160);
  SpreadOnTops(b, d['g'], {Hold::kFire, Hold::kPoints100, Hold::kPoints100});
}

// The rune circle: a ring of runes around a cage; each rune opens one bar.
void RuneCircle(Builder& b) {
  // The ring has to clear the cage. The cage spans x 200 to 440 and y 140 to 220, so its corners
  // lie about 126 from the centre at (320, 190), well inside the radius of 170.
  const auto runes = b.Ring(b.Fam("rune", Form::kSmall), 320, 190, 170, 8);
  const Drawn d = b.Art(Trolls(b),
                        Builder::Mirror({
                            "          ##GGGG",
                            "          ##  TT",
                            "          ##    ",
                            "          ######",
                        }),
                        0, 140);
  RuneKeys(b, runes, d['G']);
  const auto outer = b.CentredRow(b.Fam("goblin"), 40, 6, 40);
  SpreadOnTops(b, outer, {Hold::kScroll, Hold::kFire, Hold::kPoints200});
}

// The goblin army: ranks marching to and fro.
void GoblinArmy(Builder& b) {
  for (int rank = 0; rank < 4; ++rank) {
    // Even ranks start at x 40 and odd ones at 200, and each shifts 160 towards the other's start,
    // so neighbouring ranks march in opposite directions over the same ground.
    const auto row = b.Row(b.Fam("goblin"), rank % 2 ? 200 : 40, 80 + rank * 50, 6, 0);
    // The offsets are written as floats because a choice that depends on rank is not a constant,
    // and C++ rejects narrowing such an int to a float inside braces. The pace value rises from
    // 0.6 to 0.9 over the four ranks, so they do not keep step.
    b.Move(row, {{rank % 2 ? -160.f : 160.f, 0}}, 0.6f + 0.1f * rank);
  }
  const auto banners = b.Pair(b.Fam("troll", Form::kRect, 3), 0, 40);
  SpreadOnTops(b, banners, {Hold::kScroll, Hold::kPoints200});
  b.CentredRow(b.Fam("goblin", Form::kSquare), 300, 2, 80);
}

// The witch's hut on hen's legs; she chases the ball with weakening sparks.
void WitchHut(Builder& b) {
  Legend l = Trolls(b);
  l['/'] = b.Plain(2, 4, Form::kTriTL);
  // No row below writes a backslash, so this entry serves only what Mirror may put in the right
  // half.
  l['\\'] = b.Plain(2, 4, Form::kTriTR);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "          //WWWW",
                            "                ",
                            "          WWWWWW",
                            "          WW    ",
                            "          WW    ",
                            "          WWWWWW",
                            "           r  r ",
                            "          r  r  ",
                        }),
                        0, 80);
  // Row 3 of the drawing starts at 80 + 3 * 20 = 140, and its last four columns are empty for two
  // rows. The witch's hut fits that hollow, centred on x 320; changing the drawing's rows or its y
  // means moving this too.
  b.At(b.Fam("witchhut", Form::kHexagon), 300, 140);
  const auto sides = b.Pair(b.Fam("goblin"), 40, 200);
  SpreadOnTops(b, sides, {Hold::kScroll, Hold::kFire});
  SpreadOnTops(b, d['/'], {Hold::kPoints200, Hold::kPoints200});
}

// The troll's club: a great knotted club across the field.
void TrollClub(Builder& b) {
  const int wood = b.Fam("wood", Form::kRect, 2), knot = b.Fam("troll", Form::kRect, 3);
  std::vector<int> club;
  for (int i = 0; i < 13; ++i) {
    const float y = 80 + i * 20;
    const float x = 60 + i * 30;
    // Steps 3, 7 and 11 become knots. The club runs down and to the right from (60, 80) to (420,
    // 320).
    club.push_back(b.At(i % 4 == 3 ? knot : wood, x, y));
    // From step 9 on, a second brick sits flush to the right, 40 being one brick's width. This
    // thickens the last four steps into the club's head.
    if (i > 8) club.push_back(b.At(knot, x + 40, y));
  }
  // Drawn without Mirror, since this group stands only on the right, above the slanting club. The
  // whole list is taken because items may go on goblins of either shape.
  const auto side = b.Art(Trolls(b), {"gg  gg  gg", "          ", "  QQ  QQ  "}, 400, 60).all;
  SpreadOnTops(b, club, {Hold::kScroll, Hold::kPoints100, Hold::kFire});
  SpreadOnTops(b, side, {Hold::kPoints200, Hold::kPoints200});
}

// The stone giant: a figure of stone blocks with a troll's head.
void StoneGiant(Builder& b) {
  const Drawn d = b.Art(Trolls(b, 3),
                        Builder::Mirror({
                            "              TT",
                            "                ",
                            "    RRRRRRRRRRRR",
                            "    RR    RRRRRR",
                            "    RR    RRRRRR",
                            "    ##      RRRR",
                            "           RR   ",
                            "           RR   ",
                        }),
                        0, 40);
  // The figure ends at y 200, so the witch's hut stands alone, centred in the open space below it.
  b.At(b.Fam("witchhut", Form::kHexagon), 300, 300);
  SpreadOnTops(b, d['R'], {Hold::kScroll, Hold::kPoints200, Hold::kFire});
  SpreadOnTops(b, d['#'], {Hold::kChainLamp});
}

// The bonfire: a great fire under hanging lamps, goblins dancing round.
void Bonfire(Builder& b) {
  const auto logs = b.Art(Trolls(b),
                          Builder::Mirror({
                              "          WWWWWW",
                              "        WWWWWWWW",
                          }),
                          0, 320)
                        .all;
  SpreadOnTops(b, logs, {Hold::kFire, Hold::kFire, Hold::kFire});
  // The goblins circle the troll's head, whose centre is also (320, 200). With reaches of 240
  // across and 60 down, their centres stay between y 140 and 260, clear of the lamp bar at the top
  // and the logs from 320 down.
  b.Orbit(b.Fam("goblin"), 320, 200, 240, 60, 8, 0.9f);
  const auto bar = b.CentredRow(b.Fam("rock", Form::kRect, 2), 20, 6, 40);
  SpreadUnder(b, bar, {Hold::kChainLamp, Hold::kScroll, Hold::kChainLamp});
  b.CentredRow(b.Fam("troll", Form::kSquare), 180, 1);
}

// Twin trolls: two faces glaring at each other.
void TwinTrolls(Builder& b) {
  // Here the half drawing is a whole face, and Mirror adds the second one. The two blank columns
  // at the right edge double into a gap of four between the faces; filling them would join the
  // trolls.
  const Drawn d = b.Art(Trolls(b),
                        Builder::Mirror({
                            "  RRRRRRRR      ",
                            "RR        RR    ",
                            "RR  BB  BB  RR  ",
                            "RR  hh  hh  RR  ",
                            "RR          RR  ",
                            "RR   gggg   RR  ",
                            "  RRRRRRRRRR    ",
                        }),
                        0, 80);
  SpreadOnTops(b, d['R'], {Hold::kScroll, Hold::kPoints200, Hold::kFire, Hold::kKey});
}

// The goblin market: stalls under awnings, lamps between them.
void GoblinMarket(Builder& b) {
  const Drawn d = b.Art(Trolls(b),
                        Builder::Mirror({
                            "AAAAAA  CCCCCC  ",
                            "  gg      gg    ",
                            "  gg      gg    ",
                            "WWWWWW  WWWWWW  ",
                        }),
                        0, 120);
  SpreadOnTops(b, d['A'], {Hold::kPoints100, Hold::kScroll});
  SpreadOnTops(b, d['C'], {Hold::kPoints200, Hold::kFire});
  SpreadUnder(b, d['W'], {Hold::kChainLamp, Hold::kChainLamp});
  b.Move(b.CentredRow(b.Fam("redglide"), 40, 1), {{-200, 0}, {200, 0}}, 1.0f);
}

// Stone teeth: jaws of triangles, rocks caught between them.
void StoneTeeth(Builder& b) {
  // The table is changed before b.Art runs, since the drawing takes its brick kinds from the table
  // passed in.
  Legend l = Trolls(b);
  l['v'] = b.Fam("stone", Form::kTriUp);
  l['^'] = b.Plain(2, 0, Form::kTriUp);
  l['V'] = b.Plain(2, 1, Form::kTriDown);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "RRRRRRRRRRRRRRRR",
                            "VV  VV  VV  VV  ",
                            "                ",
                            "    gg  gggg  gg",
                            "                ",
                            "  ^^  ^^  ^^  ^^",
                        }),
                        0, 80);
  SpreadOnTops(b, d['R'], {Hold::kScroll, Hold::kPoints200, Hold::kPoints200});
  SpreadOnTops(b, d['^'], {Hold::kFire, Hold::kFire});
}

// Watchtowers: goblin towers with lamps, a chasing witch in the gatehouse.
void Watchtowers(Builder& b) {
  const Drawn d = b.Art(Trolls(b),
                        Builder::Mirror({
                            "  gg            ",
                            "  RR            ",
                            "  RR      RRRRRR",
                            "  RR      RR    ",
                            "  RR      RR    ",
                            "  RRRRRRRRRRRRRR",
                        }),
                        0, 120);
  // The gatehouse hollow starts at row 3, y 120 + 3 * 20 = 180, and is two rows high, just enough
  // for the witch's hut between the walls.
  b.At(b.Fam("witchhut", Form::kHexagon), 300, 180);
  SpreadOnTops(b, d['g'], {Hold::kScroll, Hold::kFire});
  SpreadUnder(b, d['R'], {Hold::kChainLamp, Hold::kChainLamp});
}

// The troll stone: the great stone itself, runes and gates, witches, lamps and fires.
void TheTrollStone(Builder& b) {
  const Drawn d = b.Art(Trolls(b, 3),
                        Builder::Mirror({
                            "      RRRRRRRRRR",
                            "    RRRRRRRRRRRR",
                            "  RRRR  ##GGGG  ",
                            "  RR    ##    TT",
                            "  RR    ##      ",
                            "  RRRR  ########",
                            "    RRRRRRRRRRRR",
                        }),
                        0, 60);
  const auto runes = b.Pair(b.Fam("rune", Form::kSmall), 20, 360);
  const std::vector<int> gates = d['G'];
  // With four gates, the runes work the first and the last. The drawing must keep at least one G,
  // since front and back need a list that is not empty.
  RuneKeys(b, runes, {gates.front(), gates.back()});
  // Links the gates in between in a chain from the first: with four gates, 0 to 1 and 1 to 2. It
  // stops before the last gate, which has its own rune. Writing i + 1 < size avoids the unsigned
  // wrap that size - 1 would give on an empty list.
  for (size_t i = 1; i + 1 < gates.size(); ++i) b.Link(gates[i - 1], gates[i], Signal::kDestroy);
  // The two witches' huts mirror each other about x 320 and tuck under the lowest ledges, which
  // end at y 180, beside the bottom row that starts at x 80. Widening that bottom row would run
  // into them.
  b.At(b.Fam("witchhut", Form::kHexagon), 40, 180);
  b.At(b.Fam("witchhut", Form::kHexagon), 560, 180);
  SpreadOnTops(b, d['R'], {Hold::kScroll, Hold::kFire, Hold::kLife, Hold::kFire, Hold::kKey});
}

}  // namespace

// Replaces whatever out held rather than adding to it, and the order of the list is the order of
// the levels. The level functions are local to this file, so a new one reaches the rest of the
// program only when it is listed here.
void TrollStoneLevels(std::vector<LevelSource>& out) {
  out = {TrollFace,  StoneBridge,  GoblinCamp, Menhirs,     TrollCrown,   CaveLamps,
         RuneCircle, GoblinArmy,   WitchHut,   TrollClub,   StoneGiant,   Bonfire,
         TwinTrolls, GoblinMarket, StoneTeeth, Watchtowers, TheTrollStone};
}

}  // namespace LevelDesign

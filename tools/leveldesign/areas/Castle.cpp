// Castle: the first seven levels. Plain bricks of one hit point, then two; the first pots with
// points, a scroll part and friendly bonuses; stone appears only as a frame at the end.
#include "tools/leveldesign/Design.h"
#include "tools/leveldesign/LevelSet.h"

namespace LevelDesign {
namespace {

// The castle gate: two towers and a wall with an open gateway.
void Gate(Builder& b) {
  Legend l = b.Standard(0);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "  AA  AA        ",
                            "  AAAAAA  BB  BB",
                            "  AAAAAA  BBBBBB",
                            "  AAAAAA  BBBBBB",
                            "  AA  AA  BB    ",
                            "  AA  AA  BB    ",
                            "  AAAAAA  BB    ",
                            "  AAAAAA        ",
                        }),
                        0, 80);
  SpreadOnTops(b, d['A'], {Hold::kPoints50, Hold::kScroll, Hold::kPoints50, Hold::kPoints100});
  SpreadOnTops(b, d['B'], {Hold::kThreeBalls});
}

// Battlements: a long wall with merlons, two rows of a tougher course below.
void Battlements(Builder& b) {
  Legend l = b.Standard(2);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "AA  AA  AA  AA  ",
                            "AAAAAAAAAAAAAAAA",
                            "                ",
                            "  BB  2222  BB  ",
                            "  BB  2222  BB  ",
                            "                ",
                            "CC  CC  CC  CC  ",
                        }),
                        0, 60);
  SpreadOnTops(
      b, d['A'],
      {Hold::kPoints50, Hold::kPoints100, Hold::kScroll, Hold::kPoints100, Hold::kPoints50});
  SpreadOnTops(b, d['2'], {Hold::kBatLeft, Hold::kBatRight});
}

// The keep: a tall tower under a pointed roof, with two small side turrets.
void Keep(Builder& b) {
  Legend l = b.Standard(1);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "              //",
                            "                ",
                            "  ^^        //AA",
                            "              AA",
                            "  BBBB    BBBBBB",
                            "  BBBB    BB  BB",
                            "  BBBB    BBBBBB",
                            "  2222    BB  BB",
                            "          222222",
                        }),
                        0, 60);
  SpreadOnTops(b, d['^'], {Hold::kScroll, Hold::kScroll});
  SpreadOnTops(b, d['A'], {Hold::kPoints100, Hold::kPoints100});
  SpreadUnder(b, d['2'], {Hold::kStrong, Hold::kPoints200, Hold::kPoints200});
}

// The drawbridge: the raised bridge between two stone posts, chains of small bricks.
void Drawbridge(Builder& b) {
  Legend l = b.Standard(1);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "##              ",
                            "##aa            ",
                            "##  aa          ",
                            "##    aa        ",
                            "##      aaAAAAAA",
                            "##      BBBBBBBB",
                            "##      22222222",
                            "##              ",
                        }),
                        0, 60);
  SpreadOnTops(b, d['A'], {Hold::kPoints100, Hold::kScroll, Hold::kPoints100});
  SpreadUnder(b, d['2'], {Hold::kThreeBalls, Hold::kPoints50, Hold::kPoints50, Hold::kLife});
}

// Banners: four pennants hanging from a pole, diamonds at their tips.
void Banners(Builder& b) {
  Legend l = b.Standard(0);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "2222222222222222",
                            "  AA    BB      ",
                            "  AA    BB    CC",
                            "  AA    BB    CC",
                            "  AA    BB    CC",
                            "   oo    oo   CC",
                            "               o",
                        }),
                        0, 60);
  SpreadOnTops(b, d['2'], {Hold::kPoints50, Hold::kScroll, Hold::kPoints200, Hold::kPoints50});
  SpreadUnder(b, d['o'], {Hold::kBatLeft, Hold::kStrong, Hold::kBatRight});
}

// Twin towers with round windows (hexagons) and a walkway between them.
void TwinTowers(Builder& b) {
  Legend l = b.Standard(3, 2);
  l['A'] = b.Plain(1, 3);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "  AAAAAA        ",
                            "  AA  AA        ",
                            "  22hh22        ",
                            "  22  22        ",
                            "  22hh22DDDDDDDD",
                            "  22  22        ",
                            "  222222        ",
                            "  11  11  1111  ",
                        }),
                        0, 80);
  SpreadOnTops(b, d['A'], {Hold::kPoints100, Hold::kMushroom, Hold::kMushroom, Hold::kPoints100});
  SpreadOnTops(b, d['D'], {Hold::kScroll, Hold::kTwoBats});
}

// The throne hall: three arches on stone pillars, a crown above; the first chain pot.
void ThroneHall(Builder& b) {
  Legend l = b.Standard(4, 2);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "          ^^ ^^ ",
                            "                ",
                            "          EEEEEE",
                            "                ",
                            "  //AA\\\\  //AA\\\\",
                            "                ",
                            "  22  22  22  22",
                            "  +    +  +    +",
                            "  +    +  +    +",
                            "  22222222222222",
                        }),
                        0, 40);
  SpreadOnTops(b, d['E'], {Hold::kScroll, Hold::kLife});
  SpreadOnTops(b, d['A'], {Hold::kPoints100, Hold::kPoints200, Hold::kPoints200, Hold::kPoints100});
  SpreadUnder(b, d['2'], {Hold::kChainPot});
}

}  // namespace

void CastleLevels(std::vector<LevelSource>& out) {
  out = {Gate, Battlements, Keep, Drawbridge, Banners, TwinTowers, ThroneHall};
}

}  // namespace LevelDesign

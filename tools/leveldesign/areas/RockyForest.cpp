// Rocky Forest: rocks of many hit points and shapes, granite that never breaks, devil bricks
// that drop devils and blow up, green frogs that teleport the ball, and the three bottles.
#include "tools/leveldesign/Design.h"
#include "tools/leveldesign/LevelSet.h"

namespace LevelDesign {
namespace {

Legend Rocks(Builder& b, int hitPoints = 2) {
  Legend l = b.Standard(3, hitPoints);
  l['R'] = b.Fam("rock", Form::kRect, hitPoints);
  l['r'] = b.Fam("rock", Form::kSmall, 2);
  l['Q'] = b.Fam("rock", Form::kSquare, 3);
  l['o'] = b.Fam("rock", Form::kDiamond, 2);
  l['h'] = b.Fam("rock", Form::kHexagon, 3);
  l['^'] = b.Fam("rock", Form::kTriUp, 2);
  l['#'] = b.Fam("granite");
  l['D'] = b.Fam("devil", Form::kSquare);
  l['d'] = b.Fam("devil", Form::kRect);
  l['x'] = b.Fam("devil", Form::kDiamond);
  l['P'] = b.Fam("leaf", Form::kRect);
  l['p'] = b.Fam("leaf", Form::kSmall);
  l['c'] = b.Fam("crystal", Form::kSmall);
  l['C'] = b.Fam("crystalrect", Form::kRect);
  l['k'] = b.Fam("crystal", Form::kDiamond);
  l['G'] = b.Fam("icegate");
  return l;
}

// A green frog on the brick that sends the ball to (x, y).
int Teleporter(Builder& b, int record, float x, float y) {
  return b.FrogOn(record, kGreenFrog, x - 20, y - 29);
}

// Boulders: big round rocks among the pines, one devil brick in their midst.
void Boulders(Builder& b) {
  const Drawn d = b.Art(Rocks(b),
                        Builder::Mirror({
                            "  QQ      QQ    ",
                            "                ",
                            "      QQ      DD",
                            "                ",
                            "  RRRR  RRRRRRRR",
                            "                ",
                            "    pp      pp  ",
                        }),
                        0, 80);
  SpreadOnTops(b, d['Q'], {Hold::kPoints100, Hold::kScroll, Hold::kPoints100, Hold::kRed});
  SpreadOnTops(b, d['R'], {Hold::kPoints50, Hold::kThreeBalls});
}

// Standing stones: a circle of granite pillars with rocks between them.
void StandingStones(Builder& b) {
  const int pillar = b.Fam("granite");
  for (int i = 0; i < 8; ++i) {
    const float a = (i * 45 + 22.5f) * 3.14159f / 180;
    b.AtCentre(pillar, std::round(320 + 220 * std::cos(a)), std::round(200 + 130 * std::sin(a)));
  }
  const auto rocks = b.Ring(b.Fam("rock", Form::kSmall, 2), 320, 200, 120, 16);
  b.AtCentre(b.Fam("devil", Form::kSquare), 320, 200);
  SpreadOnTops(b, rocks, {Hold::kScroll, Hold::kPoints100, Hold::kBlue, Hold::kPoints100});
}

// The rockslide: bands of rock sliding down from the peak, a devil at the top.
void Rockslide(Builder& b) {
  const int rock = b.Fam("rock", Form::kRect, 2), small = b.Fam("rock", Form::kSmall, 2);
  for (int band = 0; band < 3; ++band)
    for (int i = 0; i < 7; ++i) {
      b.At(band == 1 ? small : rock, 20 + i * 40, 60 + band * 70 + i * 20);
      b.At(band == 1 ? small : rock, (band == 1 ? 600 : 580) - i * 40, 60 + band * 70 + i * 20);
    }
  const int top = b.AtCentre(b.Fam("devil", Form::kRect), 320, 30);
  b.HangUnder(top, Hold::kScroll);
  b.HangAt(300, 240, Hold::kStrong);
}

// The cave mouth: a granite arch over a dark cave full of rocks; a green frog outside sends
// the ball into the cave.
void CaveMouth(Builder& b) {
  const Drawn d = b.Art(Rocks(b),
                        Builder::Mirror({
                            "    ############",
                            "  ##            ",
                            "  ##  RRRRRRRRRR",
                            "  ##  RR    QQ  ",
                            "  ##  RRRR      ",
                            "  ##            ",
                        }),
                        0, 60);
  const auto ledge = b.Pair(b.Fam("rock", Form::kRect, 3), 0, 300);
  Teleporter(b, ledge[0], 320, 200);
  SpreadOnTops(b, d['#'], {Hold::kScroll, Hold::kPoints100, Hold::kPoints100});
  SpreadUnder(b, d['R'], {Hold::kRed});
}

// Pines on the rocks: rock triangles stacked into firs on a rocky ridge.
void RockPines(Builder& b) {
  const Drawn d = b.Art(Rocks(b),
                        Builder::Mirror({
                            "  ^^      ^^    ",
                            "                ",
                            "  ^^  ^^  ^^  ^^",
                            "                ",
                            "  pp  pp  pp  pp",
                            "RRRRRRRRRRRRRRRR",
                        }),
                        0, 100);
  SpreadOnTops(b, d['^'], {Hold::kScroll, Hold::kPoints100, Hold::kMagnet, Hold::kPoints100});
  b.At(b.Fam("devil", Form::kDiamond), 300, 20);
}

// The crystal cluster: crystals that knock the ball astray around a diamond heart.
void CrystalCluster(Builder& b) {
  const Drawn d = b.Art(Rocks(b),
                        Builder::Mirror({
                            "        kk    kk",
                            "                ",
                            "      kk  CC  cc",
                            "          c   cc",
                            "    kk    CCCCCC",
                            "           RRRRR",
                        }),
                        0, 100);
  b.CentredRow(b.Fam("rock", Form::kSmall, 2), 40, 12);
  SpreadOnTops(b, d['R'], {Hold::kScroll, Hold::kPoints200});
  SpreadOnTops(b, d['k'], {Hold::kRed, Hold::kBlue});
}

// The cliff: ledges stepping up the cliff face, bottles left on them.
void Cliff(Builder& b) {
  const int ledge = b.Fam("rock", Form::kRect, 3);
  std::vector<int> ledges;
  for (int i = 0; i < 7; ++i) {
    for (int k = 0; k < 2; ++k) ledges.push_back(b.At(ledge, 20 + i * 80 + k * 40, 340 - i * 40));
  }
  const auto wall = b.CentredRow(b.Fam("granite"), 40, 4);
  SpreadOnTops(b, ledges,
               {Hold::kRed, Hold::kScroll, Hold::kPoints100, Hold::kBlue, Hold::kPoints100,
                Hold::kFireBottle, Hold::kPoints200});
  b.At(b.Fam("devil", Form::kSquare), 560, 160);
}

// The gorge: two rock walls and a bridge of gliding stones across the drop.
void Gorge(Builder& b) {
  const Drawn d = b.Art(Rocks(b, 3),
                        Builder::Mirror({
                            "RRRR            ",
                            "RRRRRR          ",
                            "RRRR            ",
                            "RRRRRR          ",
                            "RRRR            ",
                            "RRRRRR          ",
                        }),
                        0, 100);
  b.Move(b.Row(b.Fam("blueglide", Form::kRect, 2), 160, 140, 2), {{240, 0}}, 1.0f);
  b.Move(b.Row(b.Fam("redglide"), 400, 200, 2), {{-240, 0}}, 1.2f);
  const int hub = b.AtCentre(b.Fam("rock", Form::kSquare, 3), 320, 300);
  Teleporter(b, hub, 80, 60);
  SpreadOnTops(b, d['R'], {Hold::kScroll, Hold::kPoints200});
}

// The devil's peak: a pyramid of rock with devils in its heart.
void DevilsPeak(Builder& b) {
  const auto peak = Pyramid(b, b.Fam("rock", Form::kRect, 2), 320, 340, 14, 2);
  // Devils replace three stones in the middle of the peak.
  const std::vector<int> devils = {peak[peak.size() - 8], peak[peak.size() - 14],
                                   peak[peak.size() - 12]};
  for (int r : devils) b.level[r].type = b.Fam("devil", Form::kRect);
  SpreadOnTops(b, peak, {Hold::kScroll, Hold::kBlue, Hold::kPoints200, Hold::kRed});
}

// The quarry: cut blocks in rows behind granite, bombs in the works.
void Quarry(Builder& b) {
  const Drawn d = b.Art(Rocks(b, 3),
                        Builder::Mirror({
                            "##  RRRRRRRRRRRR",
                            "    RR  RR  RRRR",
                            "##  RRRRRRRRRRRR",
                            "                ",
                            "##  QQ  QQ  QQ  ",
                        }),
                        0, 80);
  SpreadOnTops(b, d['Q'], {Hold::kBombMushroom, Hold::kScroll, Hold::kBombMushroom});
  SpreadOnTops(b, d['R'], {Hold::kFireBottle, Hold::kPoints200});
}

// The landslide: rocks tumbling down a slope, one after another.
void Landslide(Builder& b) {
  const int rock = b.Fam("rock", Form::kSmall, 2);
  for (int i = 0; i < 6; ++i) {
    const int r = b.At(rock, 40 + i * 100, 40);
    b.Move(r, {{40, 100}, {0, 200}, {-40, 100}}, 0.5f + 0.15f * (i % 3));
  }
  const auto slope = b.Art(Rocks(b),
                           Builder::Mirror({
                               "RR              ",
                               "  RR            ",
                               "    RR          ",
                           }),
                           0, 320)
                         .all;
  const auto mid = b.CentredRow(b.Fam("devil", Form::kRect), 340, 2);
  SpreadOnTops(b, slope, {Hold::kScroll, Hold::kMagnet, Hold::kPoints100});
  SpreadOnTops(b, mid, {Hold::kPoints200});
}

// Basalt: columns of hexagonal rock like an old lava field.
void Basalt(Builder& b) {
  const int hex = b.Fam("rock", Form::kHexagon, 3);
  std::vector<int> all;
  for (int col = 0; col < 7; ++col)
    for (int row = 0; row < 3 + (col % 2); ++row)
      for (int side : {-1, 1}) {
        const float x = side < 0 ? 280 - col * 40 : 320 + col * 40;
        all.push_back(b.At(hex, x, 100 + row * 40 + (col % 2 ? 0 : 20)));
      }
  SpreadOnTops(b, all, {Hold::kScroll, Hold::kRed, Hold::kPoints200, Hold::kBlue});
}

// The eagle: a great bird of rock with its wings spread, talons out.
void Eagle(Builder& b) {
  const Drawn d = b.Art(Rocks(b),
                        Builder::Mirror({
                            "              rr",
                            "             rrr",
                            "RR          RRRR",
                            "  RR      RRRRRR",
                            "    RRRRRRRRRRRR",
                            "      RRRRRRRRRR",
                            "           RRRRR",
                            "          rr  rr",
                        }),
                        0, 60);
  const auto perch = b.Pair(b.Fam("granite"), 80, 360);
  Teleporter(b, perch[0], 320, 30);
  Teleporter(b, perch[1], 320, 30);
  SpreadOnTops(b, d['R'],
               {Hold::kScroll, Hold::kPoints100, Hold::kExplosiveBottle, Hold::kPoints100});
}

// The mountain king's hall: granite vaults, devils, green frogs and bottles.
void MountainKing(Builder& b) {
  const Drawn d = b.Art(Rocks(b, 3),
                        Builder::Mirror({
                            "################",
                            "##  RRRRRR  RRRR",
                            "##  RRDDRR  RRRR",
                            "##  RR  RR      ",
                            "##  RRRRRR    dd",
                            "##        QQ    ",
                            "##              ",
                        }),
                        0, 40);
  const auto ledge = b.Pair(b.Fam("rock", Form::kRect, 3), 60, 330);
  Teleporter(b, ledge[0], 320, 180);
  Teleporter(b, ledge[1], 320, 180);
  SpreadOnTops(b, d['Q'], {Hold::kRed, Hold::kBlue, Hold::kFireBottle});
  SpreadUnder(b, d['R'], {Hold::kScroll, Hold::kKey});
}

// The hourglass: two wedges of rock meeting at a narrow waist where a devil sits.
void Hourglass(Builder& b) {
  Legend l = Rocks(b, 2);
  l['/'] = b.Fam("rock", Form::kTriUp, 2);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "  RRRRRRRRRRRRRR",
                            "    RRRRRRRRRRRR",
                            "      RRRRRRRRRR",
                            "        RRRRRRRR",
                            "          RRRR d",
                            "            cc  ",
                            "          RRRRRR",
                            "        RRRRRRRR",
                            "      RRRRRRRRRR",
                        }),
                        0, 60);
  SpreadOnTops(b, d['R'],
               {Hold::kScroll, Hold::kRed, Hold::kPoints200, Hold::kBlue, Hold::kFireBottle});
  const auto perch = b.Pair(b.Fam("granite"), 20, 360);
  Teleporter(b, perch[0], 100, 30);
  Teleporter(b, perch[1], 540, 30);
}

// The mountain: a snow-capped peak over the forest, devils in its caves, frogs at its feet.
void Mountain(Builder& b) {
  Legend l = Rocks(b, 3);
  l['I'] = b.Fam("ice", Form::kRect, 2);
  l['i'] = b.Fam("ice", Form::kSmall);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "             iii",
                            "           IIIII",
                            "         RRRRRRR",
                            "       RRRR  RRR",
                            "     RRRR      d",
                            "   RRRRRRRRRRRRR",
                            " RRRR  PP  PP  R",
                        }),
                        0, 120);
  const auto perch = b.Pair(b.Fam("rock", Form::kRect, 3), 0, 360);
  Teleporter(b, perch[0], 320, 60);
  b.FrogOn(perch[1], kYellowFrog, 560, 0);
  SpreadOnTops(b, d['R'], {Hold::kScroll, Hold::kBlue, Hold::kKey, Hold::kRed});
  SpreadOnTops(b, d['i'], {Hold::kPoints200});
}

}  // namespace

void RockyForestLevels(std::vector<LevelSource>& out) {
  out = {Boulders, StandingStones, Rockslide,  CaveMouth, RockPines, CrystalCluster,
         Cliff,    Gorge,          DevilsPeak, Quarry,    Landslide, Basalt,
         Eagle,    MountainKing,   Hourglass,  Mountain};
}

}  // namespace LevelDesign

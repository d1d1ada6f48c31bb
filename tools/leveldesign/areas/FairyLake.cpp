// Fairy Lake: bricks that glide on the water, fairy bubbles, reflections, and at the end the
// first frog, a yellow one that spits the ball where it looks.
#include "tools/leveldesign/Design.h"
#include "tools/leveldesign/LevelSet.h"

namespace LevelDesign {
namespace {

// A small castle on the shore and its reflection in the lake, a boat drifting between them.
void Reflection(Builder& b) {
  Legend l = b.Standard(3);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "      AA  AA  AA",
                            "      AAAAAAAAAA",
                            "      2222222222",
                            "                ",
                            "                ",
                            "      cccccccccc",
                            "      cccccccccc",
                            "      cc  cc  cc",
                        }),
                        0, 60);
  SpreadOnTops(b, d['A'], {Hold::kPoints100, Hold::kScroll, Hold::kPoints100});
  const auto boat = b.Row(b.Fam("blueglide"), 80, 130, 3);
  b.Move(boat, {{400, 0}}, 1.0f);
  SpreadUnder(b, d['c'], {Hold::kFairyBubble});
}

// Ripples: rings spreading from a stone dropped in the water.
void Ripples(Builder& b) {
  const int inner = b.Plain(1, 1, Form::kSmall), outer = b.Plain(1, 3, Form::kSmall);
  b.Ring(inner, 320, 210, 55, 10);
  b.Ring(outer, 320, 210, 100, 18);
  const auto far = b.Arc(b.Plain(2, 2), 320, 210, 150, 200, 340, 9);
  b.AtCentre(Slot::kExtraLife, 320, 210);
  b.HangAt(40, 40, Hold::kFairyBubble);
  SpreadOnTops(b, far, {Hold::kPoints100, Hold::kScroll, Hold::kPoints100});
}

// Boats: three lanes of boats drifting each their own way under a pier.
void Boats(Builder& b) {
  Legend l = b.Standard(0);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "AA  AA  AA  AA  ",
                            "1111111111111111",
                        }),
                        0, 60);
  SpreadOnTops(b, d['A'], {Hold::kPoints50, Hold::kScroll, Hold::kSlow, Hold::kPoints50});
  b.Move(b.Row(b.Fam("redglide"), 0, 140, 4), {{480, 0}}, 1.2f);
  b.Move(b.Row(b.Fam("blueglide", Form::kRect, 2), 480, 200, 4), {{-480, 0}}, 0.9f);
  b.Move(b.Row(b.Fam("greenglide", Form::kSmall), 0, 260, 6), {{520, 0}}, 1.5f);
  const auto buoys = b.Art(l, Builder::Mirror({"  BB        BB  "}), 0, 320).all;
  SpreadUnder(b, buoys, {Hold::kFairyBubble, Hold::kThreeBalls});
}

// Swans: two ice-white swans face each other, necks curved like a heart; reeds at their sides.
void Swans(Builder& b) {
  Legend l = b.Standard(0);
  l['A'] = b.Fam("ice", Form::kRect, 2);
  l['a'] = b.Fam("ice", Form::kSmall);
  l['y'] = b.Plain(1, 1, Form::kSmall);  // the beak
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "         aay    ",
                            "        a       ",
                            "        a       ",
                            "         a      ",
                            "          a     ",
                            "    AAAA   a    ",
                            "  AAAAAAAAAA    ",
                            "    AAAAAA      ",
                        }),
                        0, 80);
  SpreadOnTops(b, d['A'], {Hold::kPoints100, Hold::kScroll, Hold::kPoints100, Hold::kFairyBubble});
  const auto reeds = b.Art(l,
                           Builder::Mirror({
                               "  c  c          ",
                               "  c  c c        ",
                               "  c  c c        ",
                           }),
                           0, 300)
                         .all;
  SpreadOnTops(b, reeds, {Hold::kFairyBubble, Hold::kSlow});
  b.Move(b.CentredRow(b.Fam("iceglide"), 20, 1), {{-200, 0}, {200, 0}}, 0.8f);
}

// Lily pads: hexagon pads on the lake; a yellow frog on the middle one spits balls upward.
void LilyPads(Builder& b) {
  Legend l = b.Standard(2, 2);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            " hh      hh     ",
                            "                ",
                            "     hh      hh ",
                            "                ",
                            " hh      hh     ",
                            "                ",
                            "     hh         ",
                            "                ",
                            "            BBBB",
                        }),
                        0, 60);
  const auto pad = d['B'];
  b.FrogOn(pad[1], kYellowFrog, 320, 0);
  SpreadOnTops(b, d['h'],
               {Hold::kFairyBubble, Hold::kPoints100, Hold::kScroll, Hold::kPoints100,
                Hold::kFairyBubble, Hold::kKey});
}

// Waves: three rows of crests rolling across, stone breakwaters at the sides.
void Waves(Builder& b) {
  const int crest = b.Plain(1, 3, Form::kSmall), foam = b.Plain(2, 4, Form::kSmall);
  for (int i = 0; i < 28; ++i) {
    const float x = 40 + i * 20;
    b.At(i % 4 == 0 ? foam : crest, x, std::round(100 + 30 * std::sin(i * 0.45f)));
    b.At(crest, x, std::round(200 + 30 * std::sin(i * 0.45f + 2)));
  }
  const auto rollers = b.Row(b.Fam("blueglide", Form::kRect, 2), 40, 290, 3, 40);
  b.Move(rollers, {{360, 0}}, 1.0f);
  const auto walls = b.Pair(b.Stone(Form::kSquare), 0, 160);
  SpreadOnTops(b, walls, {Hold::kScroll, Hold::kSlow});
  b.HangAt(300, 0, Hold::kFairyBubble);
}

// The fountain: a column in the middle, water arcs falling to either side.
void Fountain(Builder& b) {
  Legend l = b.Standard(3);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "              BB",
                            "              22",
                            "              22",
                            "              22",
                            "          333333",
                        }),
                        0, 180);
  const int drop = b.Plain(1, 1, Form::kSmall);
  const auto left = b.Arc(drop, 240, 190, 100, 180, 290, 8);
  const auto right = b.Arc(drop, 400, 190, 100, 250, 360, 8);
  b.HangAt(300, 30, Hold::kFairyBubble);
  SpreadOnTops(b, d['3'], {Hold::kPoints200, Hold::kScroll});
  SpreadOnTops(b, Join(left, right), {Hold::kFairyBubble, Hold::kPoints100});
  const auto skimmers = b.Pair(b.Fam("greenglide", Form::kSmall), 40, 320);
  b.Move(skimmers[0], {{140, 0}}, 1.0f);
  b.Move(skimmers[1], {{-140, 0}}, 1.0f);
}

// The bridge: an arched bridge and its reflection; yellow frogs at both ends aim inward.
void Bridge(Builder& b) {
  Legend l = b.Standard(0, 2);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "      2222222222",
                            "    22    AA    ",
                            "  22            ",
                            "BB              ",
                            "                ",
                            "                ",
                            "dd              ",
                            "  dd            ",
                            "    dd    dd    ",
                            "      dddddddddd",
                        }),
                        0, 100);
  const auto ends = d['B'];
  b.FrogOn(ends[0], kYellowFrog, 320, 60);
  b.FrogOn(ends[1], kYellowFrog, 320, 60);
  SpreadOnTops(b, d['2'], {Hold::kPoints100, Hold::kScroll, Hold::kPoints100});
  b.Move(b.CentredRow(b.Fam("iceglide"), 200, 2, 40), {{-140, 0}, {140, 0}}, 1.2f);
}

// The island: a round island in the lake, boats circling it.
void Island(Builder& b) {
  Legend l = b.Standard(2, 2);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "             a  ",
                            "            QQ  ",
                            "                ",
                            "          333333",
                            "          222222",
                        }),
                        0, 130);
  b.Orbit(b.Fam("redglide"), 320, 200, 250, 140, 6, 1.2f);
  SpreadOnTops(b, d['3'], {Hold::kPoints100, Hold::kFairyBubble, Hold::kScroll, Hold::kPoints100});
  SpreadOnTops(b, d['Q'], {Hold::kLife});
}

// The fairy queen: a butterfly of diamonds with fluttering wing tips and trapped fairies.
void FairyQueen(Builder& b) {
  Legend l = b.Standard(4);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "  oo oo         ",
                            "              BB",
                            " oo oo oo     BB",
                            "              BB",
                            "    oo oo     BB",
                            "              BB",
                            "  oo oo       BB",
                        }),
                        0, 80);
  const auto tips = b.Pair(b.Fam("iceglide"), 40, 40);
  b.Move(tips[0], {{0, -40}}, 0.7f);
  b.Move(tips[1], {{0, -40}}, 0.7f);
  SpreadOnTops(
      b, d['o'],
      {Hold::kFairyBubble, Hold::kScroll, Hold::kPoints200, Hold::kKey, Hold::kFairyBubble});
  SpreadUnder(b, d['o'], {Hold::kChainPot, Hold::kChainPot});
}

}  // namespace

void FairyLakeLevels(std::vector<LevelSource>& out) {
  out = {Reflection, Ripples, Boats, Swans, LilyPads, Waves, Fountain, Bridge, Island, FairyQueen};
}

}  // namespace LevelDesign

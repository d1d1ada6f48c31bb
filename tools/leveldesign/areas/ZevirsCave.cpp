// Zevir's Cave: the last area uses everything: devils and witches of both kinds, frogs of
// every colour, cages opened by switches and runes, fuses, levers, rivers, ice, fire and bombs.
#include "tools/leveldesign/Design.h"
#include "tools/leveldesign/LevelSet.h"

namespace LevelDesign {
namespace {

Legend Zevir(Builder& b, int hitPoints = 3) {
  Legend l = b.Standard(4, hitPoints);
  l['R'] = b.Fam("rock", Form::kRect, hitPoints);
  l['r'] = b.Fam("rock", Form::kSmall, 2);
  l['#'] = b.Fam("granite");
  l['D'] = b.Fam("devil", Form::kSquare);
  l['d'] = b.Fam("devil", Form::kRect);
  l['x'] = b.Fam("devil", Form::kDiamond);
  l['X'] = b.Fam("witchhome", Form::kSquare);
  l['H'] = b.Fam("witchhut", Form::kHexagon);
  l['U'] = b.Fam("runestone", Form::kSquare);
  l['u'] = b.Fam("rune", Form::kSmall);
  l['G'] = b.Fam("icegate");
  l['g'] = b.Fam("icegate", Form::kSmall);
  l['I'] = b.Fam("ice", Form::kRect, 2);
  l['i'] = b.Fam("ice", Form::kSmall);
  l['k'] = b.Fam("crystal", Form::kDiamond);
  l['c'] = b.Fam("crystal", Form::kSmall);
  l['T'] = b.Fam("troll", Form::kSquare);
  l['t'] = b.Fam("goblin", Form::kRect);
  l['W'] = b.Fam("wood", Form::kRect, 2);
  l['K'] = b.Fam("keyjewel", Form::kDiamond);
  l['C'] = b.Fam("chest", Form::kSquare);
  return l;
}

// Zevir's gate: the great gate of the cave; two runes unbar it, devils keep watch.
void ZevirsGate(Builder& b) {
  const Drawn d = b.Art(Zevir(b),
                        Builder::Mirror({
                            "  RR        RRRR",
                            "  RRRRRRRRRRRRRR",
                            "  RR  dd    RR  ",
                            "  RR        GGGG",
                            "  RR        &&&&",
                            "  RR        RRRR",
                        }),
                        0, 80);
  const auto runes = b.Pair(b.Fam("rune", Form::kSmall), 80, 340);
  const std::vector<int> gates = ByX(b, d['G']);
  b.Link(runes[0], gates[0], Signal::kDestroy);
  b.Link(runes[1], gates[3], Signal::kDestroy);
  b.Link(gates[0], gates[1], Signal::kDestroy);
  b.Link(gates[3], gates[2], Signal::kDestroy);
  b.level[gates[1]].signal = b.level[gates[2]].signal = Signal::kDestroy;
  SpreadOnTops(b, d['R'], {Hold::kScroll, Hold::kFire, Hold::kPoints200, Hold::kKey});
}

// The skull: a skull with devils for eyes and teeth of stone.
void Skull(Builder& b) {
  const Drawn d = b.Art(Zevir(b, 2),
                        Builder::Mirror({
                            "      AAAAAAAAAA",
                            "    AA          ",
                            "  AA    DD      ",
                            "  AA            ",
                            "  AA         oo ",
                            "    AA          ",
                            "      AA  ++  ++",
                            "        AAAAAAAA",
                        }),
                        0, 60);
  SpreadOnTops(b, d['A'], {Hold::kScroll, Hold::kBombMushroom, Hold::kPoints200, Hold::kRed});
}

// The bone bridge: a bridge of bones over the abyss, lifts on either side.
void BoneBridge(Builder& b) {
  const Drawn d = b.Art(Zevir(b),
                        Builder::Mirror({
                            "  aa  aa  aa  aa",
                            "  AAAAAAAAAAAAAA",
                            "  aa  aa  aa  aa",
                        }),
                        0, 160);
  const int wood = b.Fam("wood", Form::kRect, 2);
  Lift(b, wood, 0, 340, 0, -100, 0, 400);
  Lift(b, wood, 600, 340, 0, -100, 620, 400);
  SpreadOnTops(b, d['a'],
               {Hold::kScroll, Hold::kFire, Hold::kPoints200, Hold::kBlue, Hold::kPoints200});
  b.At(b.Fam("witchhut", Form::kHexagon), 300, 60);
}

// The dragon: wings spread, a fiery head, a tail that is a fuse.
void Dragon(Builder& b) {
  const Drawn d = b.Art(Zevir(b, 2),
                        Builder::Mirror({
                            "AA              ",
                            "  AA          dd",
                            "    AAAA    BBBB",
                            "      AAAABBBBBB",
                            "          BBBB  ",
                        }),
                        0, 60);
  std::vector<int> tail;
  for (int i = 0; i < 8; ++i)
    tail.push_back(b.At(b.Plain(1, 0, Form::kSmall),
                        310 + ((i % 4) < 2 ? i % 2 : 3 - i % 4) * 20 - 10, 180 + i * 20));
  b.Chain(tail);
  SpreadOnTops(b, d['A'], {Hold::kScroll, Hold::kFire, Hold::kFire, Hold::kPoints200});
}

// The cauldron: the witch's cauldron over fire, bubbles rising.
void Cauldron(Builder& b) {
  const Drawn d = b.Art(Zevir(b),
                        Builder::Mirror({
                            "  RR            ",
                            "  RRRRRRRRRRRRRR",
                            "    RR          ",
                            "    RR          ",
                            "      RRRRRRRRRR",
                            "          WWWWWW",
                        }),
                        0, 140);
  b.At(b.Fam("witchhut", Form::kHexagon), 300, 182);
  b.At(b.Fam("witchhome", Form::kSquare), 20, 60);
  for (int i = 0; i < 4; ++i)
    b.Move(b.At(b.Fam("iceglide"), 200 + i * 60, 80), {{0, -60}}, 0.5f + 0.2f * i);
  SpreadOnTops(b, d['R'], {Hold::kScroll, Hold::kFire, Hold::kPoisonMushroom, Hold::kFire});
}

// The lava river: fire on the banks, red-hot bricks riding the flow.
void LavaRiver(Builder& b) {
  const std::vector<Point> flow = {{0, 240},   {160, 200}, {320, 240}, {480, 200},
                                   {600, 240}, {480, 280}, {320, 240}, {160, 280}};
  b.Procession(b.Fam("redglide"), flow, 8, 1.4f);
  const Drawn d = b.Art(Zevir(b),
                        Builder::Mirror({
                            "RRRRRRRR  RRRRRR",
                            "  dd      RR    ",
                        }),
                        0, 60);
  const auto banks = b.Art(Zevir(b), Builder::Mirror({"RRRR      RRRRRR"}), 0, 360).all;
  SpreadOnTops(b, d['R'], {Hold::kScroll, Hold::kFire, Hold::kPoints200, Hold::kFire});
  SpreadOnTops(b, banks, {Hold::kFire, Hold::kRed});
}

// The spiral stair: a fuse spiralling down into the dark, witches on the landings.
void SpiralStair(Builder& b) {
  const auto stair = b.Spiral(b.Fam("rock", Form::kSmall, 2), 320, 200, 60, 170, 1.8f, 28, -90);
  b.Chain(stair);
  b.AtCentre(b.Fam("witchhome", Form::kSquare), 320, 200);
  b.At(b.Fam("witchhut", Form::kHexagon), 0, 20);
  SpreadOnTops(b, stair, {Hold::kScroll, Hold::kPoints200, Hold::kKey});
}

// The hall of mirrors: crystals reflect the ball; the picture and its mirror image.
void HallOfMirrors(Builder& b) {
  const Drawn d = b.Art(Zevir(b, 2),
                        Builder::Mirror({
                            "  kk  kk  kk  kk",
                            "                ",
                            "  AAAAAAAAAAAAAA",
                            "                ",
                            "  cccccccccccccc",
                            "                ",
                            "  IIIIIIIIIIIIII",
                        }),
                        0, 80);
  const auto frames = b.Pair(b.Fam("granite"), 0, 140);
  SpreadOnTops(b, frames, {Hold::kBlue, Hold::kRed});
  SpreadOnTops(b, d['k'], {Hold::kScroll, Hold::kPoints200, Hold::kPoints200, Hold::kLife});
}

// The throne of bones: Zevir's empty throne with its treasure chest.
void ThroneOfBones(Builder& b) {
  const Drawn d = b.Art(Zevir(b),
                        Builder::Mirror({
                            "      ##        ",
                            "      ##  AAAAAA",
                            "      ##  AA    ",
                            "      ##  AA  CC",
                            "      ##  AAAA  ",
                            "      AAAAAAAAAA",
                            "        ##    ##",
                        }),
                        0, 80);
  SpreadOnTops(b, d['#'], {Hold::kScroll, Hold::kBombMushroom});
  SpreadOnTops(b, d['A'], {Hold::kFire, Hold::kPoints200, Hold::kFire});
  b.Move(b.CentredRow(b.Fam("devil", Form::kRect), 20, 1), {{-240, 0}, {240, 0}}, 0.8f);
}

// The spider queen: a web of threads, red frogs and devils caught in it.
void SpiderQueen(Builder& b) {
  const int thread = b.Plain(1, 4, Form::kSmall);
  b.Ring(thread, 320, 180, 80, 14);
  b.Ring(thread, 320, 180, 150, 26);
  b.AtCentre(b.Fam("devil", Form::kSquare), 320, 180);
  const auto posts = b.Pair(b.Fam("rock", Form::kRect, 3), 40, 360);
  b.FrogOn(posts[0], kRedFrog);
  b.FrogOn(posts[1], kRedFrog);
  b.HangAt(0, 0, Hold::kScroll);
  b.HangAt(600, 0, Hold::kPoisonMushroom);
}

// The crystal heart: a heart of crystal in an ice cage; a fairy freed from her bubble opens it.
void CrystalHeart(Builder& b) {
  const Drawn d = b.Art(Zevir(b),
                        Builder::Mirror({
                            "    IIII        ",
                            "  II    II  IIII",
                            "  i       II    ",
                            "  i     GGGGGGGG",
                            "   i    gkk     ",
                            "    i   g       ",
                            "      i gggggggg",
                            "        II      ",
                        }),
                        0, 60);
  const std::vector<int> gates = Join(d['G'], d['g']);
  const auto post = b.Pair(b.Fam("rock", Form::kRect, 3), 40, 360);
  OpenWith(b, gates, 0, 300);
  // The bubble's fairy strikes the cage too, with the destroying signal her brick carries.
  b.Link(post[1], gates.back(), Signal::kDestroy);
  b.StandOn(post[1], Hold::kFairyBubble);
  b.StandOn(post[0], Hold::kScroll);
}

// The demon's face: horns, burning eyes, a grin of devils.
void DemonFace(Builder& b) {
  Legend l = Zevir(b, 2);
  l['/'] = b.Plain(2, 0, Form::kTriTL);
  l['\\'] = b.Plain(2, 0, Form::kTriTR);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "  \\\\            ",
                            "                ",
                            "    AAAAAAAAAAAA",
                            "  AA            ",
                            "  AA  DD     oo ",
                            "  AA            ",
                            "  AA  3333333333",
                            "    AAAAAAAAAAAA",
                        }),
                        0, 40);
  SpreadOnTops(b, d['A'], {Hold::kScroll, Hold::kFire, Hold::kPoints200, Hold::kFire});
  b.FrogOn(b.At(b.Fam("rock", Form::kRect, 3), 300, 360), kGreenFrog, 300 - 20, 120 - 29);
}

// The black tower: a tall tower with a lever lift to its top and a witch inside.
void BlackTower(Builder& b) {
  const Drawn d = b.Art(Zevir(b),
                        Builder::Mirror({
                            "          ##  ##",
                            "          ######",
                            "          ##    ",
                            "          ##  XX",
                            "          ##    ",
                            "          ##RRRR",
                            "          ##RRRR",
                            "          ##    ",
                        }),
                        0, 60);
  Lift(b, b.Fam("wood", Form::kRect, 2), 120, 360, 0, -260, 0, 400);
  SpreadOnTops(b, d['#'], {Hold::kScroll, Hold::kFire});
  b.Move(b.At(b.Fam("redglide"), 560, 60), {{0, 260}}, 1.0f);
}

// The labyrinth: granite walls with open passages; a switch at the far end opens the vault.
void Labyrinth(Builder& b) {
  const Drawn d = b.Art(Zevir(b),
                        Builder::Mirror({
                            "################",
                            "##      RR      ",
                            "##  ########  ##",
                            "##  RR    ##  RR",
                            "##  ##    ##GG##",
                            "##  ##  RR&&&&&&",
                            "        ##      ",
                        }),
                        0, 60);
  OpenWith(b, d['G'], 300, 360);
  SpreadUnder(b, d['#'], {Hold::kScroll, Hold::kKey});
}

// The bat storm: swarms of bats circling the cave.
void BatStorm(Builder& b) {
  b.Orbit(b.Fam("iceglide"), 320, 160, 260, 100, 8, 1.6f);
  b.Orbit(b.Fam("greenglide", Form::kSmall), 320, 160, 140, 60, 8, 1.1f);
  b.AtCentre(b.Fam("devil", Form::kSquare), 320, 160);
  const auto floor = b.CentredRow(b.Fam("rock", Form::kRect, 3), 360, 10);
  SpreadOnTops(b, floor, {Hold::kScroll, Hold::kFire, Hold::kPoints200, Hold::kBlue});
}

// The eye of Zevir: rings of the iris, the devil's pupil, lashes of stone.
void EyeOfZevir(Builder& b) {
  const auto outer = b.Ring(b.Fam("rock", Form::kSmall, 2), 320, 200, 160, 30);
  const auto iris = b.Ring(b.Plain(2, 3, Form::kSmall), 320, 200, 100, 18);
  b.Chain(iris);
  b.AtCentre(b.Fam("devil", Form::kSquare), 320, 200);
  b.AtCentre(b.Fam("witchstone", Form::kDiamond), 320, 130);
  SpreadOnTops(b, outer, {Hold::kScroll, Hold::kFire, Hold::kPoints200, Hold::kFire, Hold::kKey});
}

// The prison: cells opened by switches and runes, fairies trapped in bubbles.
void Prison(Builder& b) {
  const Drawn d = b.Art(Zevir(b),
                        Builder::Mirror({
                            "################",
                            "##  &&  ##  &&  ",
                            "##GGGG####GGGG##",
                            "                ",
                            "                ",
                            "  rr    rr    rr",
                        }),
                        0, 60);
  const std::vector<int> gates = ByX(b, d['G']);
  for (size_t cell = 0; cell < 4; ++cell) {
    const std::vector<int> pair = {gates[cell * 2], gates[cell * 2 + 1]};
    OpenWith(b, pair, 40 + cell * 160, 300);
  }
  SpreadOnTops(b, d['r'],
               {Hold::kFairyBubble, Hold::kScroll, Hold::kFairyBubble, Hold::kFire,
                Hold::kFairyBubble, Hold::kFairyBubble});
}

// Fire and ice: a wall of ice on one side, fire on the other.
void FireAndIce(Builder& b) {
  const auto ice =
      b.Art(Zevir(b), {"IIIIIIII", "  IIIIII", "IIIIIIII", "  IIIIII", "IIIIIIII"}, 0, 100).all;
  Legend hot = Zevir(b);
  hot['F'] = b.Plain(3, 0);
  const auto fire =
      b.Art(hot, {"FFFFFFFF", "  RRRRRR", "FFddFFFF", "  RRRRRR", "RRRRRRRR"}, 480, 100).all;
  SpreadOnTops(b, fire, {Hold::kFire, Hold::kFire, Hold::kScroll});
  SpreadOnTops(b, ice, {Hold::kBlue, Hold::kRed});
  // Between them the two meet: ice and fire bricks trade places over a witch's fire.
  b.Move(b.CentredRow(b.Fam("iceglide"), 60, 1), {{0, 100}}, 1.0f);
  const int red = b.At(b.Fam("redglide"), 200, 220);
  const int blue = b.At(b.Fam("blueglide", Form::kRect, 2), 400, 250);
  b.Move(red, {{200, 0}}, 0.7f);
  b.Move(blue, {{-200, 0}}, 0.7f);
  const auto hearth = b.CentredRow(b.Fam("rock", Form::kRect, 3), 340, 4);
  SpreadOnTops(b, hearth, {Hold::kFire, Hold::kPoints200});
  b.At(b.Fam("witchhut", Form::kHexagon), 300, 380);
}

// Zevir's guard: trolls and goblins on the walls, witches and frogs on guard.
void ZevirsGuard(Builder& b) {
  const Drawn d = b.Art(Zevir(b),
                        Builder::Mirror({
                            "  TT    TT      ",
                            "                ",
                            "tttttttttttttttt",
                            "                ",
                            "   HH      XX   ",
                            "                ",
                            "  RR      RR    ",
                        }),
                        0, 60);
  const auto perch = b.Pair(b.Fam("rock", Form::kRect, 3), 0, 360);
  b.FrogOn(perch[0], kYellowFrog, 320, 0);
  b.FrogOn(perch[1], kGreenFrog, 300, 0);
  SpreadOnTops(b, d['T'], {Hold::kScroll, Hold::kFire, Hold::kFire, Hold::kKey});
}

// Zevir: the master of the cave himself, in his lair of everything.
void ZevirHimself(Builder& b) {
  const Drawn d = b.Art(Zevir(b),
                        Builder::Mirror({
                            "  \\\\        UUUU",
                            "                ",
                            "    RRRRRRRRRRRR",
                            "  RR   DD     KK",
                            "  RR            ",
                            "  RR  ######GGGG",
                            "  RR  ##    &&&&",
                            "    RR########  ",
                            "      RRRRRRRRRR",
                        }),
                        0, 20);
  OpenWith(b, ByX(b, d['G']), 300, 380);
  b.At(b.Fam("witchhut", Form::kHexagon), 0, 200);
  b.At(b.Fam("witchhut", Form::kHexagon), 600, 200);
  const auto perch = b.Pair(b.Fam("rock", Form::kRect, 3), 60, 380);
  b.FrogOn(perch[0], kRedFrog);
  b.FrogOn(perch[1], kGreenFrog, 160 - 20, 40 - 29);
  SpreadOnTops(b, d['R'], {Hold::kFire, Hold::kScroll, Hold::kLife, Hold::kBombMushroom});
}

}  // namespace

void ZevirsCaveLevels(std::vector<LevelSource>& out) {
  out = {ZevirsGate,   Skull,       BoneBridge,    Dragon,        Cauldron,
         LavaRiver,    SpiralStair, HallOfMirrors, ThroneOfBones, SpiderQueen,
         CrystalHeart, DemonFace,   BlackTower,    Labyrinth,     BatStorm,
         EyeOfZevir,   Prison,      FireAndIce,    ZevirsGuard,   ZevirHimself};
}

}  // namespace LevelDesign

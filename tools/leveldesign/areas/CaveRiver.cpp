// Cave River: the river carries bricks along winding paths; ice that bursts in rings, crystals
// that knock the ball astray, stalactites, glow lamps, bomb mushrooms, and frogs of every colour.
#include "tools/leveldesign/Design.h"
#include "tools/leveldesign/LevelSet.h"

namespace LevelDesign {
namespace {

// Builds the table that maps drawing characters to bricks, starting from Standard and then setting
// the cave's own letters, so an assignment here replaces whatever Standard gave that character.
// Letters not set here, such as 'h', 'A' and '&', keep their Standard meaning. hitPoints reaches
// only the Standard bricks and 'R'; with Cave(b, 3) the small rock 'r' and the ice 'I' stay at 2
// and 'i' at 1. The table is returned by value, so a level can change its copy without touching
// the others.
Legend Cave(Builder& b, int hitPoints = 2) {
  Legend l = b.Standard(3, hitPoints);
  l['R'] = b.Fam("rock", Form::kRect, hitPoints);
  l['r'] = b.Fam("rock", Form::kSmall, 2);
  l['I'] = b.Fam("ice", Form::kRect, 2);
  l['i'] = b.Fam("ice", Form::kSmall, 1);
  l['c'] = b.Fam("crystal", Form::kSmall);
  l['C'] = b.Fam("crystalrect", Form::kRect);
  l['k'] = b.Fam("crystal", Form::kDiamond);
  l['g'] = b.Fam("glass", Form::kSmall);
  l['V'] = b.Fam("stone", Form::kTriUp);
  l['v'] = b.Plain(2, 3, Form::kTriDown);
  l['^'] = b.Plain(2, 2, Form::kTriUp);
  l['#'] = b.Fam("granite");
  l['G'] = b.Fam("icegate");
  l['M'] = b.Fam("moss");
  return l;
}

// Waypoints shared by UndergroundRiver and Eel, so moving one changes both levels. The course runs
// right from x 0 to 600, then back to 160, and passes (320, 300) in both directions, which makes
// the two lanes cross in the middle. Its y stays between 260 and 340.
const std::vector<Point> kRiver = {{0, 300},   {160, 260}, {320, 300}, {480, 260},
                                   {600, 300}, {480, 340}, {320, 300}, {160, 340}};

// The underground river: bricks riding the current between rocky banks.
void UndergroundRiver(Builder& b) {
  b.Procession(b.Fam("blueglide", Form::kRect, 2), kRiver, 8, 1.2f);
  // Mirror takes only the left 16 characters of each row. A run that touches the right end joins
  // its own reflection: the closing RRRRRRRR of the first row becomes 16 characters across the
  // middle.
  const Drawn d = b.Art(Cave(b),
                        Builder::Mirror({
                            "RRRRRR  RRRRRRRR",
                            "  RR  rr  RRRR  ",
                            "    vv      vv  ",
                        }),
                        0, 60);
  SpreadOnTops(b, d['R'], {Hold::kScroll, Hold::kPoints200, Hold::kBlue, Hold::kPoints200});
}

// Stalactites and stalagmites: teeth of the cave from above and below.
void Stalactites(Builder& b) {
  // Roof and floor share the letter 'R', so d['R'] below covers both, and the holds are spread
  // over the two together.
  const Drawn d = b.Art(Cave(b),
                        Builder::Mirror({
                            "RRRRRRRRRRRRRRRR",
                            "vv  vv  vv  vv  ",
                            "                ",
                            "  vv      vv    ",
                            "                ",
                            "                ",
                            "                ",
                            "      ^^      ^^",
                            "                ",
                            "  RRRRRRRRRRRRRR",
                        }),
                        0, 40);
  SpreadOnTops(b, d['R'], {Hold::kScroll, Hold::kPoints200, Hold::kBombMushroom, Hold::kPoints200});
  // CentredRow returns a list even for a single brick, hence stone[0] for the frog.
  const auto stone = b.CentredRow(b.Fam("rock", Form::kSquare, 3), 120, 1);
  b.FrogOn(stone[0], kRedFrog);
}

// The waterfall: ice tumbling down in columns, pools below.
void Waterfall(Builder& b) {
  const int ice = b.Fam("ice", Form::kSmall);
  // Six columns of three bricks, with odd columns starting 30 lower so that the fall looks
  // staggered.
  for (int col = 0; col < 6; ++col)
    for (int k = 0; k < 3; ++k) {
      const float x = 260 + col * 20;
      const int r = b.At(ice, x, 40 + k * 70 + (col % 2) * 30);
      // Move takes offsets from the brick's own place, not positions. The offset takes away what
      // the start height added, so all bricks end at y 260: column 1, k 2 starts at 40 + 140 + 30
      // = 210 and moves 220 - 140 - 30 = 50. Change the start formula and this one must follow. A
      // fourth brick (k 3) in an odd column would start at 280 and move upward by 20.
      b.Move(r, {{0, 220 - k * 70.f - (col % 2) * 30}}, 1.5f);
    }
  const Drawn d = b.Art(Cave(b),
                        Builder::Mirror({
                            "RRRRRRRRRR      ",
                            "  RRRRRR        ",
                            "                ",
                            "                ",
                            "                ",
                            "  IIIIII        ",
                        }),
                        0, 40);
  SpreadOnTops(b, d['R'], {Hold::kScroll, Hold::kPoints200, Hold::kPoints200});
  SpreadOnTops(b, d['I'], {Hold::kBlue, Hold::kRed});
}

// The boatman: a ferry travels the river; frogs wait on the jetties.
void Boatman(Builder& b) {
  // Travel is given a kind of brick, not one already placed, so its points are positions on the
  // field, unlike the offsets that Move takes.
  b.Travel(b.Fam("redglide"), {{20, 240}, {300, 200}, {580, 240}, {300, 280}}, 1.0f);
  const Drawn d = b.Art(Cave(b),
                        Builder::Mirror({
                            "  MMMMMM    MMMM",
                            "                ",
                            "      II        ",
                        }),
                        0, 80);
  // Pair places a brick at the given x and its mirror image on the other side; index 0 is the left
  // one, index 1 the right one.
  const auto jetties = b.Pair(b.Fam("rock", Form::kRect, 3), 0, 360);
  // Both frogs get the same target on the centre line, x 320, so their shots mirror each other.
  b.FrogOn(jetties[0], kYellowFrog, 320, 60);
  b.FrogOn(jetties[1], kYellowFrog, 320, 60);
  SpreadOnTops(b, d['M'], {Hold::kScroll, Hold::kPoints100, Hold::kChainPot, Hold::kPoints100});
}

// The crystal grotto: crystals and glass glitter round a rock throne.
void CrystalGrotto(Builder& b) {
  const Drawn d = b.Art(Cave(b),
                        Builder::Mirror({
                            "  kk     kk     ",
                            "                ",
                            "    cc  cc  CCCC",
                            "  gg  gg  gg    ",
                            "    CC  CC  RRRR",
                            "          RRRRRR",
                        }),
                        0, 80);
  SpreadOnTops(b, d['R'], {Hold::kScroll, Hold::kRed});
  SpreadOnTops(b, d['k'], {Hold::kPoints200, Hold::kPoints200, Hold::kBlue});
}

// The bats' roost: bats hanging from the cave roof, wings of triangles.
void BatsRoost(Builder& b) {
  // The table is kept in a variable because three characters are redefined. That must happen
  // before the first Art call, and both drawings below use the changed table.
  Legend l = Cave(b);
  l['/'] = b.Plain(1, 4, Form::kTriTL);
  l['\\'] = b.Plain(1, 4, Form::kTriTR);
  l['x'] = b.Plain(2, 4, Form::kDiamond);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "RRRRRRRRRRRRRRRR",
                            "   r       r    ",
                            " \\\\xx//  \\\\xx// ",
                        }),
                        0, 60);
  // The result of this second drawing is dropped, so d['x'] below still means only the diamonds of
  // the upper row.
  b.Art(l, Builder::Mirror({"       \\\\xx//   "}), 0, 200);
  SpreadUnder(b, d['x'], {Hold::kChainLamp, Hold::kScroll, Hold::kChainLamp, Hold::kPoints200});
  // The ellipse reaches 260 to either side of x 320 but only 50 above and below y 330, a flat loop
  // beneath the bats.
  b.Orbit(b.Fam("iceglide"), 320, 330, 260, 50, 4, 1.3f);
}

// The whirlpool: a spiral of ice with bricks swept around it.
void Whirlpool(Builder& b) {
  const auto spiral = b.Spiral(b.Fam("ice", Form::kSmall), 320, 200, 60, 150, 1.6f, 24);
  // The spiral's bricks are linked in the order in which Spiral returned them.
  b.Chain(spiral);
  // Both radii, 280 and 170, are larger than the spiral's outer 150, so the swept bricks circle
  // outside it.
  b.Orbit(b.Fam("blueglide", Form::kRect, 2), 320, 200, 280, 170, 4, 1.5f);
  b.AtCentre(b.Fam("crystal", Form::kDiamond), 320, 200);
  // Nothing here is drawn from letters, so the holds are placed by position in the two upper
  // corners: 600 is the field width of 640 less a brick of 40.
  b.HangAt(0, 0, Hold::kScroll);
  b.HangAt(600, 0, Hold::kBlue);
}

// Stepping stones: stones across the river; green frogs jump the ball from bank to bank.
void SteppingStones(Builder& b) {
  // The 3 gives the drawn 'R' banks the same hit points as the frogs' bricks placed below.
  const Drawn d = b.Art(Cave(b, 3),
                        Builder::Mirror({
                            "RRRR            ",
                            "RRRR    hh      ",
                            "RRRR          hh",
                            "RRRR      hh    ",
                            "RRRR            ",
                        }),
                        0, 80);
  const auto banks = b.Pair(b.Fam("rock", Form::kRect, 3), 0, 340);
  // Green frogs in this area have their targets written as a point minus (20, 29), here (520, 31)
  // and below (80, 31). The points 540 and 100 mirror each other about x 320, so each frog throws
  // to the opposite bank.
  b.FrogOn(banks[0], kGreenFrog, 540 - 20, 60 - 29);
  b.FrogOn(banks[1], kGreenFrog, 100 - 20, 60 - 29);
  SpreadOnTops(b, d['h'], {Hold::kScroll, Hold::kPoints200, Hold::kMagnet, Hold::kPoints200});
}

// Glow worms: lamps on long chains, threads of worms that burn out one by one.
void GlowWorms(Builder& b) {
  const auto roof = b.CentredRow(b.Fam("rock", Form::kRect, 3), 20, 16);
  SpreadUnder(b, roof, {Hold::kChainLamp, Hold::kChainLamp, Hold::kChainLamp, Hold::kChainLamp});
  for (int t = 0; t < 4; ++t) {
    // A fresh list for each thread keeps the four chains apart; one list shared by all would link
    // later threads to earlier ones.
    std::vector<int> thread;
    for (int i = 0; i < 8; ++i)
      thread.push_back(
          b.At(b.Plain(1, 2, Form::kSmall), 80 + t * 150 - i * 8 + 4 * 8, 120 + i * 24));
    b.Chain(thread);
  }
  // The last argument is the gap between bricks: eight of 40 with seven gaps of 40 take 600 of the
  // 640 width.
  const auto floor = b.CentredRow(b.Fam("moss"), 360, 8, 40);
  SpreadOnTops(b, floor, {Hold::kScroll, Hold::kPoints200});
}

// The ice bridge: a bridge of ice over black water, icicles hanging from it.
void IceBridge(Builder& b) {
  const Drawn d = b.Art(Cave(b),
                        Builder::Mirror({
                            "  ##            ",
                            "  ##IIIIIIIIIIII",
                            "  ##  ii  ii  ii",
                            "  ##  ii      ii",
                            "  ##          ii",
                        }),
                        0, 140);
  SpreadOnTops(b, d['I'], {Hold::kScroll, Hold::kPoints200, Hold::kBlue, Hold::kPoints200});
  // A lone centred brick starts at x 300, so the offsets carry it between 80 and 520, above the
  // bridge that begins at y 140.
  b.Move(b.CentredRow(b.Fam("redglide"), 60, 1), {{-220, 0}, {220, 0}}, 1.2f);
}

// The sunken ship: a wreck on the riverbed with treasure in its hold.
void SunkenShip(Builder& b) {
  Legend l = Cave(b);
  l['W'] = b.Fam("wood", Form::kRect, 2);
  l['w'] = b.Fam("wood", Form::kSmall);
  // The ship is not symmetrical, so the rows skip Mirror and must be written out at the full 32
  // characters.
  const Drawn d = b.Art(l,
                        {
                            "               w                ",
                            "               w        AAAA    ",
                            "         AAAA  w  AAAA          ",
                            "               w                ",
                            "WWWW           w            WWWW",
                            "  WWWWWWWWWWWWWWWWWWWWWWWWWWWW  ",
                            "    WW  &&&&&&&&&&&&&&  WWWW    ",
                            "      WWWWWWWWWWWWWWWWWWWW      ",
                        },
                        0, 80);
  SpreadOnTops(b, d['A'], {Hold::kScroll, Hold::kPoints200, Hold::kKey});
  SpreadOnTops(b, d['W'], {Hold::kChainPot, Hold::kRed});
}

// Fish: a shoal swimming along the river.
void Fish(Builder& b) {
  // The shoal swims right along the upper points and back along the lower ones. The pair below
  // keeps to y 170, halfway between the ends of the two lanes at 120 and 220.
  const std::vector<Point> loop = {{20, 120},  {300, 90},  {580, 120},
                                   {580, 220}, {300, 250}, {20, 220}};
  b.Procession(b.Fam("greenglide", Form::kSmall), loop, 6, 1.3f);
  b.Procession(b.Fam("iceglide"), {{40, 170}, {560, 170}}, 2, 1.0f);
  const auto reeds = b.Art(Cave(b),
                           Builder::Mirror({
                               "  MM  MM  MM  MM",
                           }),
                           0, 340)
                         .all;
  SpreadOnTops(b, reeds, {Hold::kScroll, Hold::kPoints200, Hold::kPoints100, Hold::kBlue});
  b.CentredRow(b.Fam("rock", Form::kRect, 3), 30, 6, 40);
}

// The echo chamber: arches inside arches.
void EchoChamber(Builder& b) {
  // Radii 120, 190 and 260 carry 12, 18 and 24 bricks, so the spacing stays nearly even: 160
  // degrees at radius 120 is about 335 long, or some 30 for each of 11 gaps. Changing a radius
  // alone would crowd or thin its arch. The middle arch is ice between two of rock.
  for (int k = 0; k < 3; ++k)
    b.Arc(k == 1 ? b.Fam("ice", Form::kSmall) : b.Fam("rock", Form::kSmall, 2), 320, 340,
          120 + k * 70, 190, 350, 12 + k * 6);
  const int core = b.AtCentre(b.Fam("rock", Form::kSquare, 3), 320, 320);
  b.FrogOn(core, kRedFrog);
  b.HangAt(0, 0, Hold::kScroll);
  b.HangAt(600, 0, Hold::kRed);
}

// The mushroom cavern: clusters of bomb mushrooms among the rocks; one blast sets off the next.
void MushroomCavern(Builder& b) {
  // The single R at the end of the fourth row is half a brick; its reflection supplies the other
  // half, giving one brick across the centre line.
  const Drawn d = b.Art(Cave(b),
                        Builder::Mirror({
                            "  RRRR    RRRR  ",
                            "  RRRR    RRRR  ",
                            "                ",
                            "      RRRR     R",
                            "      RRRR      ",
                            "                ",
                            "  RRRR    RRRR  ",
                        }),
                        0, 100);
  SpreadOnTops(b, d['R'],
               {Hold::kBombMushroom, Hold::kBombMushroom, Hold::kScroll, Hold::kPoisonMushroom,
                Hold::kBombMushroom, Hold::kMushroom});
}

// The eel: a long eel winding through the river, its body a fuse.
void Eel(Builder& b) {
  const auto body = b.Procession(b.Fam("greenglide", Form::kSmall), kRiver, 8, 0.9f);
  // Chaining the list that Procession returns links bricks that are moving, so the fuse travels
  // with the eel.
  b.Chain(body);
  const auto rocks = b.Art(Cave(b),
                           Builder::Mirror({
                               "RRRR    RRRR    ",
                               "  RRRRRRRR  RRRR",
                           }),
                           0, 80)
                         .all;
  SpreadOnTops(b, rocks, {Hold::kScroll, Hold::kBlue, Hold::kPoints200, Hold::kBombMushroom});
}

// The flood gates: walls of ice hold the river back until the switches open the gates.
void FloodGates(Builder& b) {
  const Drawn d = b.Art(Cave(b),
                        Builder::Mirror({
                            "  ##############",
                            "  ##IIIIIIIIIIII",
                            "  ##IIIIIIIIIIII",
                            "  ##GGGGGGGGGGGG",
                        }),
                        0, 80);
  // Sorting by x comes first because the split below cuts the list by position; only then is the
  // first half the left side. The 12 gate bricks give six to each switch, and an odd count would
  // leave the extra one on the right.
  const std::vector<int> gates = ByX(b, d['G']);
  const std::vector<int> left(gates.begin(), gates.begin() + gates.size() / 2);
  const std::vector<int> right(gates.begin() + gates.size() / 2, gates.end());
  // Each switch stands on the side of the gates it opens, so the two halves open separately.
  OpenWith(b, left, 40, 300);
  OpenWith(b, right, 580, 300);
  SpreadOnTops(b, d['#'], {Hold::kScroll, Hold::kPoints200});
}

// The pearl: an oyster shell round a pearl of gold.
void Pearl(Builder& b) {
  const Drawn d = b.Art(Cave(b, 3),
                        Builder::Mirror({
                            "      RRRRRRRRRR",
                            "    RR          ",
                            "  RR      &&&&&&",
                            "    RR          ",
                            "      RRRRRRRRRR",
                        }),
                        0, 120);
  // These sit at y 60, above the shell that starts at y 120. They are not part of the drawing, so
  // they get their holds from a call of their own.
  const auto gills = b.Pair(b.Fam("crystal", Form::kSmall), 240, 60);
  SpreadOnTops(b, gills, {Hold::kScroll, Hold::kLife});
  SpreadOnTops(b, d['&'], {Hold::kPoints200});
  b.Move(b.CentredRow(b.Fam("blueglide", Form::kRect, 2), 320, 1), {{-240, 0}, {240, 0}}, 1.3f);
}

// The frog pond: a yellow, a red and a green frog share the pond.
void FrogPond(Builder& b) {
  const Drawn d = b.Art(Cave(b),
                        Builder::Mirror({
                            "  CCCC  CCCCCCCC",
                            "                ",
                            "    ii  ii  ii  ",
                        }),
                        0, 80);
  // This row is drawn without Mirror. Its 30 characters take 600, and the x offset of 20 centres
  // them, putting the pads at 20, 300 and 580.
  const auto pads = b.Art(Cave(b), {"RR            RR            RR"}, 20, 360).all;
  // The indexes follow the row from left to right, so changing the number of pads in it changes
  // which frog sits where.
  b.FrogOn(pads[0], kYellowFrog, 320, 60);
  b.FrogOn(pads[1], kRedFrog);
  b.FrogOn(pads[2], kGreenFrog, 300 - 20, 40 - 29);
  SpreadOnTops(b, d['C'], {Hold::kScroll, Hold::kPoints200, Hold::kRed, Hold::kPoints200});
}

// Drips: drops gathering on the roof and falling back up again.
void Drips(Builder& b) {
  const auto roof = b.CentredRow(b.Fam("rock", Form::kRect, 3), 20, 16);
  const int drop = b.Fam("ice", Form::kSmall);
  // Seven drops, 90 apart, from x 50 to 590. The fall cycles through 140, 180 and 220, so
  // neighbours end at different heights: drop 5 has 5 % 3 = 2 and goes from y 60 to 280, still
  // above the pool at 360.
  for (int i = 0; i < 7; ++i)
    b.Move(b.At(drop, 50 + i * 90, 60), {{0, 140 + (i % 3) * 40.f}}, 0.8f);
  SpreadUnder(b, roof, {Hold::kChainLamp, Hold::kScroll, Hold::kChainLamp});
  const auto pool = b.CentredRow(b.Fam("ice", Form::kRect, 2), 360, 10);
  SpreadOnTops(b, pool, {Hold::kBlue, Hold::kPoints200});
}

// The river's source: a spring under the mountain with every creature of the river.
void RiversSource(Builder& b) {
  const Drawn d = b.Art(Cave(b, 3),
                        Builder::Mirror({
                            "RRRRRRRRRRRRRRRR",
                            "  RR  vv  vv  RR",
                            "  RR          RR",
                            "  RR  ##GGGG  RR",
                            "  RR  ##  kk    ",
                            "  RR  ##        ",
                            "  RR  ######    ",
                        }),
                        0, 40);
  const auto banks = b.Pair(b.Fam("rock", Form::kRect, 3), 40, 360);
  // Here the whole gate list goes to one switch, so both mirrored halves open together and no
  // sorting by x is needed, unlike in FloodGates.
  OpenWith(b, d['G'], 300, 300);
  b.FrogOn(banks[0], kYellowFrog, 320, 120);
  b.FrogOn(banks[1], kGreenFrog, 320 - 20, 20 - 29);
  // The path runs at the height of the banks, but between them: the left bank ends at x 80 and the
  // right one starts at 560, while the gliding bricks cover 160 to 480.
  b.Procession(b.Fam("blueglide", Form::kRect, 2), {{160, 360}, {440, 360}}, 2, 1.0f);
  SpreadOnTops(b, d['R'], {Hold::kScroll, Hold::kBombMushroom, Hold::kKey, Hold::kRed});
}

}  // namespace

void CaveRiverLevels(std::vector<LevelSource>& out) {
  // Assignment replaces whatever out held before. The level functions are local to this file, so a
  // new one reaches the caller only if it is added to this list, and its place here is its place
  // in out.
  out = {UndergroundRiver, Stalactites, Waterfall,      Boatman,        CrystalGrotto,
         BatsRoost,        Whirlpool,   SteppingStones, GlowWorms,      IceBridge,
         SunkenShip,       Fish,        EchoChamber,    MushroomCavern, Eel,
         FloodGates,       Pearl,       FrogPond,       Drips,          RiversSource};
}

}  // namespace LevelDesign

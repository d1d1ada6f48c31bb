// Old Tree: linked bricks and fuses that burn brick by brick (the chain of signal 16), the
// first witches (who bring bricks back), chain pots hanging from branches, lots of wood.
#include "tools/leveldesign/Design.h"
#include "tools/leveldesign/LevelSet.h"

namespace LevelDesign {
namespace {

Legend Tree(Builder& b, int hitPoints = 1) {
  Legend l = b.Standard(2, hitPoints);
  l['W'] = b.Fam("wood", Form::kRect, std::max(2, hitPoints));
  l['w'] = b.Fam("wood", Form::kSmall);
  l['L'] = b.Fam("leaf", Form::kRect, hitPoints);
  l['l'] = b.Fam("leaf", Form::kSmall);
  l['o'] = b.Fam("leaf", Form::kDiamond);
  l['h'] = b.Fam("leaf", Form::kHexagon, 2);
  l['M'] = b.Fam("moss");
  l['X'] = b.Fam("witchhome", Form::kSquare);
  l['x'] = b.Fam("witchstone", Form::kDiamond);
  l['G'] = b.Fam("icegate");
  return l;
}

// The old oak: a broad crown on a thick trunk; a fuse runs along the lowest branch.
void OldOak(Builder& b) {
  const auto crown = Disc(b, b.Fam("leaf"), 320, 130, 220, 80);
  const Drawn d = b.Art(Tree(b),
                        Builder::Mirror({
                            "   wwwwwwwww  WW",
                            "              WW",
                            "              WW",
                            "            WWWW",
                        }),
                        0, 220);
  b.Chain(ByX(b, d['w']));
  SpreadOnTops(b, crown, {Hold::kPoints100, Hold::kScroll, Hold::kPoints200, Hold::kKey});
  SpreadUnder(b, d['w'], {Hold::kChainPot, Hold::kChainPot});
}

// Roots: roots spreading into the soil; hitting a root's tip burns it back to the trunk.
void Roots(Builder& b) {
  const int root = b.Fam("wood", Form::kSmall);
  const auto trunk = b.Art(Tree(b),
                           Builder::Mirror({
                               "            WWWW",
                               "            WWWW",
                               "            WWWW",
                           }),
                           0, 60)
                         .all;
  // Three roots a side, each a fuse lit at its tip that burns back toward the trunk.
  for (bool left : {true, false})
    for (int k = 0; k < 3; ++k) {
      std::vector<int> fuse;
      for (int i = 0; i < 7; ++i) {
        const float x = left ? 220 - i * 20 : 400 + i * 20;
        fuse.push_back(b.At(root, x, 120 + k * 60 + i * 10));
      }
      std::reverse(fuse.begin(), fuse.end());
      b.Chain(fuse);
    }
  SpreadOnTops(b, trunk, {Hold::kScroll, Hold::kPoints100, Hold::kPoints100});
  b.Move(b.CentredRow(b.Fam("redglide"), 380, 1), {{-240, 0}, {240, 0}}, 1.0f);
}

// The owl's nest: a hollow in the trunk where a witch lives, chain pots on the branches.
void OwlsNest(Builder& b) {
  const Drawn d = b.Art(Tree(b),
                        Builder::Mirror({
                            "  LLLLLL        ",
                            "LLLLLLLLLL      ",
                            "  LLLLLLWWWWWWWW",
                            "            WW  ",
                            "            WW X",
                            "            WW  ",
                            "            WWWW",
                        }),
                        0, 80);
  SpreadUnder(b, Within(b, d['W'], 160, 0, 480, 140), {Hold::kChainPot, Hold::kChainPot});
  SpreadOnTops(b, d['L'], {Hold::kPoints100, Hold::kScroll, Hold::kPoints100, Hold::kSlow});
}

// Acorns: four acorns with leafy caps hanging on their stalks.
void Acorns(Builder& b) {
  Legend l = Tree(b, 2);
  l['Q'] = b.Plain(2, 1, Form::kSquare);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "   ww      ww   ",
                            "  LLLL    LLLL  ",
                            "   QQ      QQ   ",
                            "                ",
                            "   vv      vv   ",
                        }),
                        0, 100);
  SpreadOnTops(b, d['w'], {Hold::kScroll, Hold::kPoints200, Hold::kPoints200, Hold::kChainPot});
  // Each acorn's stalk is a short fuse that burns into its cap.
  const std::vector<int> stalks = ByX(b, d['w']), caps = ByX(b, d['L']);
  for (size_t i = 0; i + 1 < stalks.size() && i + 1 < caps.size(); i += 2)
    b.Chain({stalks[i], stalks[i + 1], caps[i], caps[i + 1]});
}

// The hollow: the rings of a cut trunk with the witch at the heart.
void Hollow(Builder& b) {
  const auto outer = b.Ring(b.Fam("wood", Form::kSmall), 320, 190, 150, 28);
  const auto middle = b.Ring(b.Fam("leaf", Form::kSmall), 320, 190, 100, 18);
  b.AtCentre(b.Fam("witchhome", Form::kSquare), 320, 190);
  b.Chain(middle);
  SpreadOnTops(b, outer, {Hold::kScroll, Hold::kPoints100, Hold::kChainPot, Hold::kPoints100});
}

// The squirrel's run: a spiral fuse winding into the treetop.
void SquirrelRun(Builder& b) {
  const auto spiral = b.Spiral(b.Fam("wood", Form::kSmall), 320, 190, 70, 170, 2.0f, 30, 90);
  b.Chain(spiral);
  const auto sides = b.Pair(b.Fam("leaf", Form::kRect, 2), 20, 120);
  SpreadOnTops(b, sides, {Hold::kScroll, Hold::kPoints200});
  SpreadUnder(b, sides, {Hold::kChainPot, Hold::kChainPot});
  const int heart = b.AtCentre(b.Fam("moss"), 320, 200);
  b.StandOn(heart, Hold::kPoints100);
}

// Branches: a tree that forks and forks again.
void Branches(Builder& b) {
  const Drawn d = b.Art(Tree(b),
                        Builder::Mirror({
                            "  LL    LL      ",
                            "   ww  ww   LL  ",
                            "    wwww   ww   ",
                            "     ww   ww    ",
                            "      ww ww     ",
                            "       www    ww",
                            "        w   ww  ",
                            "          ww    ",
                            "            WWWW",
                            "            WWWW",
                        }),
                        0, 40);
  SpreadOnTops(b, d['L'], {Hold::kPoints100, Hold::kScroll, Hold::kChainPot, Hold::kPoints100});
  b.Chain(ByHeight(b, Within(b, d['w'], 0, 0, 320, 400), true));
  b.Chain(ByHeight(b, Within(b, d['w'], 320, 0, 640, 400), true));
}

// Bark: a dense slab of hard wood split by cracks; linked knots blow out their neighbours.
void Bark(Builder& b) {
  const Drawn d = b.Art(Tree(b, 3),
                        Builder::Mirror({
                            "WWWW  WWWWWW  WW",
                            "WW  WWWW  WWWWWW",
                            "WWWWWW  WWWW  WW",
                            "  WWWWWWWW  WWWW",
                            "WWWW  WWWWWWWW  ",
                        }),
                        0, 100);
  const auto knots = b.Art(Tree(b), Builder::Mirror({"      MM      MM"}), 0, 200).all;
  for (int k : knots) b.Link(k, d['W'][(k * 7) % d['W'].size()], Signal::kDestroy);
  SpreadOnTops(b, d['W'], {Hold::kScroll, Hold::kStrong, Hold::kFireBalls, Hold::kPoints200});
}

// The tree house: a cabin in the crown with a locked door and a witch inside.
void TreeHouse(Builder& b) {
  Legend l = Tree(b);
  l['/'] = b.Plain(2, 0, Form::kTriTL);
  l['\\'] = b.Plain(2, 0, Form::kTriTR);
  const Drawn d = b.Art(l,
                        Builder::Mirror({
                            "          //MMMM",
                            "                ",
                            "  LLLL    WWWWWW",
                            "LLLLLLLL  WW    ",
                            "  LLLL    WW&&  ",
                            "          WWWWGG",
                            "            WW  ",
                            "            WW  ",
                        }),
                        0, 60);
  b.At(b.Fam("witchhome", Form::kSquare), 300, 120);
  OpenWith(b, d['G'], 0, 300);
  SpreadOnTops(b, d['L'], {Hold::kScroll, Hold::kChainPot, Hold::kPoints100});
}

// Falling leaves: leaves drifting down and up in the wind.
void FallingLeaves(Builder& b) {
  const int leaf = b.Fam("leaf", Form::kDiamond);
  for (int i = 0; i < 6; ++i) {
    const int r = b.At(leaf, 40 + i * 100, 40 + (i % 3) * 40);
    b.Move(r, {{30, 70}, {-10, 130}}, 0.6f + 0.1f * (i % 3));
  }
  const auto floor = b.CentredRow(b.Fam("moss"), 340, 14);
  SpreadOnTops(
      b, floor,
      {Hold::kPoints100, Hold::kScroll, Hold::kMushroom, Hold::kChainPot, Hold::kPoints100});
  const auto canopy = b.CentredRow(b.Fam("wood", Form::kRect, 2), 0, 8);
  b.Chain(ByX(b, canopy));
}

// The woodpecker: a bird on the trunk; its beak starts a fuse down the bark.
void Woodpecker(Builder& b) {
  const Drawn d = b.Art(Tree(b),
                        {
                            "              WWWW              ",
                            "              WWWW  AA          ",
                            "              WWWWAAAAAA        ",
                            "              WWWW  AAAA  BB    ",
                            "              WWWW  AAAA        ",
                            "              WWWW  AA          ",
                            "              WWWW              ",
                            "              WWWW              ",
                        },
                        0, 80);
  b.Chain(ByHeight(b, d['W'], false));
  b.Link(d['B'][0], d['W'][0], Signal::kChainStart);
  // The crown of the tree above, and branches with chain pots to either side.
  const auto crown = Disc(b, b.Fam("leaf"), 320, 40, 200, 40);
  const auto branches = b.Art(Tree(b),
                              Builder::Mirror({
                                  "  LLLLLLww      ",
                                  "        ww      ",
                              }),
                              0, 260)
                            .all;
  SpreadOnTops(b, crown, {Hold::kScroll, Hold::kPoints200, Hold::kPoints200});
  SpreadUnder(b, branches, {Hold::kChainPot, Hold::kChainPot, Hold::kKey});
  SpreadOnTops(b, d['A'], {Hold::kPoints100});
}

// Rings of age: three rings, each its own fuse.
void RingsOfAge(Builder& b) {
  for (int k = 0; k < 3; ++k) {
    const auto ring = b.Ring(k == 1 ? b.Fam("leaf", Form::kSmall) : b.Fam("wood", Form::kSmall),
                             320, 200, 60 + k * 55, 10 + k * 9);
    b.Chain(ring);
  }
  b.AtCentre(b.Fam("witchstone", Form::kDiamond), 320, 200);
  const auto corners = b.Pair(b.Fam("wood", Form::kRect, 2), 20, 60);
  SpreadOnTops(b, corners, {Hold::kScroll, Hold::kPoints200});
}

// Mistletoe: bunches hanging from a bough, chain pots among them.
void Mistletoe(Builder& b) {
  const auto bough = b.CentredRow(b.Fam("wood", Form::kRect, 2), 40, 14);
  const int berry = b.Plain(1, 4, Form::kSmall), leaf = b.Fam("leaf", Form::kSmall);
  for (int i = 0; i < 4; ++i) {
    const float x = 100 + i * 140;
    std::vector<int> bunch;
    for (int j = 0; j < 5; ++j)
      bunch.push_back(b.At(j % 2 ? berry : leaf, x - 20 + (j % 3) * 20, 80 + j * 20));
    b.Chain(bunch);
  }
  SpreadUnder(b, Within(b, bough, 0, 0, 640, 60),
              {Hold::kChainPot, Hold::kChainPot, Hold::kChainPot});
  SpreadOnTops(b, bough, {Hold::kScroll, Hold::kKey});
}

// The witch's tree: two witches live in the crown and mend what the balls break.
void WitchTree(Builder& b) {
  const auto crown = Disc(b, b.Fam("leaf", Form::kRect, 2), 320, 140, 200, 100);
  b.Art(Tree(b),
        Builder::Mirror({
            "            WWWW",
            "            WWWW",
            "          WWWWWW",
        }),
        0, 250);
  b.At(b.Fam("witchhome", Form::kSquare), 120, 300);
  b.At(b.Fam("witchhome", Form::kSquare), 480, 300);
  SpreadOnTops(b, crown, {Hold::kScroll, Hold::kPoints200, Hold::kFireBalls, Hold::kPoints200});
}

// The heart of the tree: every trick of the tree at once.
void HeartOfTheTree(Builder& b) {
  const Drawn d = b.Art(Tree(b, 2),
                        Builder::Mirror({
                            "  LLLLLLLLLLLLLL",
                            "LLLL  LLLLLL  LL",
                            "  LLLLLLLLLLLLLL",
                            "      wwwwwwWWWW",
                            "            WW X",
                            "            WW  ",
                            "          ##WW##",
                            "          ##&&&&",
                            "          ####GG",
                        }),
                        0, 40);
  OpenWith(b, d['G'], 40, 300);
  b.Chain(ByX(b, Within(b, d['w'], 0, 0, 320, 400)));
  b.Chain(ByX(b, Within(b, d['w'], 320, 0, 640, 400)));
  SpreadOnTops(b, d['L'], {Hold::kScroll, Hold::kLife, Hold::kPoints200, Hold::kKey});
  SpreadUnder(b, d['w'], {Hold::kChainPot, Hold::kChainPot});
}

}  // namespace

void OldTreeLevels(std::vector<LevelSource>& out) {
  out = {OldOak,      Roots,      OwlsNest,  Acorns,    Hollow,
         SquirrelRun, Branches,   Bark,      TreeHouse, FallingLeaves,
         Woodpecker,  RingsOfAge, Mistletoe, WitchTree, HeartOfTheTree};
}

}  // namespace LevelDesign

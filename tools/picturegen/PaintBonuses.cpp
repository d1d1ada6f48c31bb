// The falling bonuses: one small, clearly readable icon per kind.
#include "tools/picturegen/Motifs.h"
#include "tools/picturegen/Registry.h"

namespace PictureGen {

namespace {

constexpr float kPi = 3.14159265f;

// Every icon gets the same dark rim so it reads against any background.
Painter Icon(std::function<void(Canvas&)> draw) {
  // The returned lambda keeps its own copy of draw, so a painter can be stored in the map and run
  // long after the lambda passed in here has gone.
  return [=](Canvas& c, const PictureEntry&) {
    draw(c);
    // The rim has to come after draw, since anything painted later would cover it.
    Outline(c, 1.0f, Col(20, 14, 20, 0.85f));
  };
}

// The sheet version of Icon. The rim is added inside the cel callback, so each cel is outlined on
// its own canvas. Only the column reaches draw; the row is dropped, so a sheet with several rows
// would show the same cels in each.
Painter IconCels(std::function<void(Canvas&, int)> draw) {
  return [=](Canvas& sheet, const PictureEntry& e) {
    PaintCels(sheet, e, [&](Canvas& c, int col, int) {
      draw(c, col);
      Outline(c, 1.0f, Col(20, 14, 20, 0.85f));
    });
  };
}

// Builds the stone from two polygons that share their corner angles: the outer body, shaded facet
// by facet, and a paler table at half the radius. The radius comes from the width alone, 0.42 of
// it, so the canvas should be about square. At least three facets are needed to enclose an area.
void Gem(Canvas& c, Rgba colour, int facets) {
  const float cx = c.Width() / 2.0f, cy = c.Height() / 2.0f, r = c.Width() * 0.42f;
  std::vector<float> outer;
  for (int i = 0; i < facets; ++i) {
    // Starting at -kPi / 2 puts the first corner at the top, because y grows downwards. With 6
    // facets the corners lie at -90, -30, 30 degrees and so on.
    const float a = -kPi / 2 + i * 2 * kPi / facets;
    outer.push_back(cx + r * std::cos(a));
    outer.push_back(cy + r * std::sin(a));
  }
  Fill(
      c, [outer](float x, float y) { return SdPolygon(x, y, outer); },
      [=](float x, float y) {
        const float a = std::atan2(y - cy, x - cx);
        // Gives the position within one facet's angle, from 0 to 1, counted from angle zero and
        // not from the first corner. The added full turn is needed because atan2 goes negative and
        // fmod keeps the sign. With 6 facets, -90 degrees becomes 270, 270 mod 60 is 30, and the
        // result is 0.5.
        const float facet = std::fmod(a + 2 * kPi, 2 * kPi / facets) / (2 * kPi / facets);
        // The cosine peaks at a = -2.2, about -126 degrees, so the light falls from the upper
        // left. The facet term adds up to 0.15 either way and jumps back where a new facet begins,
        // which makes the visible edges.
        const float light = 0.55f + 0.45f * std::cos((a + 2.2f)) + (facet - 0.5f) * 0.3f;
        return Scale(colour, 0.5f + 0.6f * Clamp01(light));
      });
  std::vector<float> table;
  for (int i = 0; i < facets; ++i) {
    const float a = -kPi / 2 + i * 2 * kPi / facets;
    table.push_back(cx + r * 0.5f * std::cos(a));
    table.push_back(cy + r * 0.5f * std::sin(a));
  }
  Fill(
      c, [table](float x, float y) { return SdPolygon(x, y, table); },
      Mix(colour, Col(255, 255, 255), 0.45f));
  Glow(c, cx - r * 0.3f, cy - r * 0.35f, r * 0.35f, Col(255, 255, 255, 0.9f));
}

void Scroll(Canvas& c) {
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 14, 14, 8, 10, 1); }, ParchmentShader(2));
  // The two rolls sit at y = 4 and y = 24, exactly the ends of the sheet, whose centre is 14 and
  // half height 10. They are 2 pixels wider on each side and are painted over the paper to hide
  // its ends.
  for (float ry : {4.0f, 24.0f})
    Fill(
        c, [ry](float x, float y) { return SdBox(x, y, 14, ry, 10, 2.8f, 2.8f); },
        VerticalGradient(ry - 3, Col(240, 220, 180), ry + 3, Col(170, 130, 80)));
  for (int k = 0; k < 3; ++k)
    Fill(
        c, [k](float x, float y) { return SdBox(x, y, 14, 10.0f + k * 4, 5, 0.5f, 0); },
        Col(110, 80, 50));
  Fill(
      c, [](float x, float y) { return SdCircle(x, y, 19, 20, 3.5f); }, Col(200, 30, 40));
}

void Key(Canvas& c) {
  Fill(
      c,
      [](float x, float y) {
        float d = SdCircle(x, y, 7, 12, 5.5f);
        // The hole is cut before the shaft is joined on. The shaft starts at x = 8, inside the
        // hole that reaches to x = 9.5, so cutting last would also bite into the shaft.
        d = SdCut(d, SdCircle(x, y, 7, 12, 2.5f));
        d = SdUnion(d, SdBox(x, y, 15, 12, 7, 1.6f, 0.5f));
        d = SdUnion(d, SdBox(x, y, 19, 15, 1.3f, 3, 0));
        return SdUnion(d, SdBox(x, y, 15.5f, 14.5f, 1.2f, 2, 0));
      },
      VerticalGradient(6, Col(255, 240, 160), 18, Col(200, 130, 30)));
}

void ExtraBatIcon(Canvas& c, int which) {  // 0 left, 1 right, 2 both
  const float cx = 16, cy = 15;
  Bat(c, cx, cy, 18, 7, 0, 5);
  // dir places the arrow and also points it: -1 puts the base at x = 4 with the tip to the left, 1
  // puts it at x = 28 with the tip to the right.
  auto arrow = [&](float dir) {
    const float ax = cx + dir * 12;
    Fill(
        c,
        [=](float x, float y) {
          return SdPolygon(x, y, {ax, cy - 6, ax + dir * 5, cy - 1, ax, cy + 4});
        },
        Col(140, 255, 140));
  };
  // Each test rules out only the opposite side, so which = 2 passes both and gets two arrows.
  if (which != 1) arrow(-1);
  if (which != 0) arrow(1);
  // This bar and the next cross at (16, 5) and form a plus sign.
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 16, 5, 4, 1.2f, 0.5f); }, Col(140, 255, 140));
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 16, 5, 1.2f, 4, 0.5f); }, Col(140, 255, 140));
}

void DevilDrop(Canvas& c, int col) {
  // Columns 0 to 3 give 0, 0.8, 0 and -0.8, so the tip sways right and left and the motion closes
  // after four cels.
  const float wob = std::sin(col * kPi / 2) * 0.8f;
  Fill(
      c,
      [=](float x, float y) {
        float d = SdCircle(x, y, 8, 15, 6 + wob * 0.3f);
        // The smooth union melts the pointed tip into the round body. The two horns below use the
        // plain union to keep their sharp corners.
        d = SdSmoothUnion(d, SdPolygon(x, y, {4, 11, 12, 11, 8 + wob, 2}), 2);
        d = SdUnion(d, SdPolygon(x, y, {3.5f, 10, 2, 5, 5.5f, 8.5f}));
        return SdUnion(d, SdPolygon(x, y, {12.5f, 10, 14, 5, 10.5f, 8.5f}));
      },
      VerticalGradient(2, Col(255, 90, 70), 21, Col(140, 10, 20)));
  for (int side = -1; side <= 1; side += 2)
    Fill(
        c, [=](float x, float y) { return SdCircle(x, y, 8 + side * 2.4f, 14, 1.1f); },
        Col(255, 240, 60));
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 8, 18, 2.5f, 0.6f, 0.4f); }, Col(60, 0, 0));
}

void Sticky(Canvas& c, int col) {
  // Five cels make one full turn, so a sixth would equal the first and the loop has no jump.
  const float t = col / 5.0f * 2 * kPi;
  Fill(
      c,
      [=](float x, float y) {
        const float a = std::atan2(y - 13, x - 12);
        // The outline is a circle of radius 8 with three broad and five small waves. They take t
        // with opposite signs and so drift against each other, which makes the blob wobble instead
        // of merely turning. The factors 3 and 5 must stay whole numbers, or the outline would
        // break where atan2 jumps from kPi to -kPi.
        const float r = 8 + std::sin(a * 3 + t) * 1.6f + std::sin(a * 5 - t) * 0.8f;
        return std::hypot(x - 12, y - 13) - r;
      },
      [](float, float y) {
        return Mix(Col(230, 120, 255), Col(120, 40, 170), Clamp01((y - 4) / 18));
      });
  Glow(c, 9, 9, 4, Col(255, 230, 255, 0.8f));
}

void SpeedIcon(Canvas& c, bool fast) {
  // The fast ball is moved right to x = 17, so its left edge is at 10 and the streaks, which run
  // from x = 2 to 9, have room behind it.
  Sphere(c, fast ? 17.0f : 14.0f, 14, 7, fast ? Col(255, 120, 60) : Col(110, 160, 255));
  if (fast) {
    for (int k = 0; k < 3; ++k)
      Fill(
          c,
          [k](float x, float y) { return SdSegment(x, y, 2, 8.0f + k * 6, 9, 8.0f + k * 6, 1.1f); },
          Col(255, 230, 120));
  } else {  // a snail shell spiral
    Fill(
        c,
        [](float x, float y) {
          const float a = std::atan2(y - 14, x - 14), r = std::hypot(x - 14, y - 14);
          // Measures the distance to the nearest spiral arm, with arms 3.5 pixels apart. Adding 40
          // keeps the fmod argument positive, as the angle term takes away at most about 6.9. That
          // 6.9 per turn is close to two arm spacings, so the arms nearly meet at the atan2 seam.
          const float arm = std::fabs(std::fmod(r - (a + kPi) * 1.1f + 40, 3.5f) - 1.75f);
          // Beyond radius 7, the size of the ball, a large positive distance keeps the spiral from
          // being painted.
          return r > 7 ? 10.0f : arm - 0.6f;
        },
        Col(230, 240, 255, 0.9f));
  }
}

// Returns one painter for six cels, with t running through a full turn so the cycle closes. A kind
// other than 22 or 23 ends in the last branch.
Painter ModeCels(int kind) {  // 22 wacky, 23 magnetic, 24 explosives
  return IconCels([kind](Canvas& c, int col) {
    const float t = col / 6.0f * 2 * kPi;
    if (kind == 22) {
      Fill(
          c, [=](float x, float y) { return SdCircle(x, y, 12, 12, 9); },
          [=](float x, float y) {
            const float a = std::atan2(y - 12, x - 12), r = std::hypot(x - 12, y - 12);
            // The sign of the sine picks one of two colours, giving hard-edged swirl arms. Adding
            // r bends them, adding t turns them, and the whole factor 2 on the angle avoids a
            // seam.
            return std::sin(a * 2 + r * 0.7f + t) > 0 ? Col(250, 80, 100) : Col(150, 50, 190);
          });
      Glow(c, 9, 9, 3, Col(255, 255, 255, 0.8f));
    } else if (kind == 23) {
      Fill(
          c,
          [](float x, float y) {
            float d = SdCircle(x, y, 12, 11, 8);
            d = SdCut(d, SdCircle(x, y, 12, 11, 4));
            // Opens the ring downwards. The gap spans x = 8 to 16, which matches the inner edges
            // of the two legs joined on next.
            d = SdCut(d, SdBox(x, y, 12, 17, 4, 7, 0));
            d = SdUnion(d, SdBox(x, y, 6, 17, 2, 4, 0));
            return SdUnion(d, SdBox(x, y, 18, 17, 2, 4, 0));
          },
          Col(220, 50, 50));
      for (int side = -1; side <= 1; side += 2)
        Fill(
            c, [side](float x, float y) { return SdBox(x, y, 12 + side * 6.0f, 20, 2, 1.5f, 0); },
            Col(220, 220, 230));
      for (int k = 0; k < 3; ++k) {
        // The three lines are two steps apart in a cycle of six, and each rises one pixel per cel.
        // In cel 0 they stand at y = 23, 21 and 19, in cel 1 at 22, 20 and 18; a line that has
        // risen six steps starts again at 23.
        const float ry = 3 + std::fmod(col + k * 2.0f, 6.0f);
        Fill(
            c,
            [=](float x, float y) {
              return SdSegment(x, y, 9, 23 - ry + 3, 15, 23 - ry + 3, 0.5f);
            },
            Col(140, 200, 255, 0.7f));
      }
    } else {
      Sphere(c, 11, 14, 7.5f, Col(60, 60, 72));
      Fill(
          c, [](float x, float y) { return SdSegment(x, y, 15, 8, 19, 4, 1.0f); },
          Col(150, 120, 80));
      // Lets the spark at the fuse's end pulse: its size 4 * k is about 3.8 in cel 1 and about 1.8
      // in cel 4.
      const float k = 0.7f + 0.3f * std::sin(t);
      Twinkle(c, 19.5f, 3.5f, 4 * k, Col(255, 220, 100));
    }
  });
}

void KeyPieceIcon(Canvas& c, int piece) {
  // The piece's sector of the panel's ring, in gold, with its fellows as faint outlines.
  const float from[5] = {270, 126, 342, 198, 54};
  const float cx = 12, cy = 12;
  for (int k = 0; k < 5; ++k) {
    // Sectors start 72 degrees apart but cover only 64, which leaves a gap of 8 degrees between
    // neighbours.
    const float a0 = from[k] + 4, a1 = from[k] + 68;
    const bool mine = k == piece;
    Fill(
        c,
        [=](float x, float y) {
          const float r = std::hypot(x - cx, y - cy);
          // atan2 gives -180 to 180, while a sector may run past 360, so the angle is raised by
          // full turns until it reaches a0. For the sector from 346 to 410, a point at 20 degrees
          // becomes 380 and counts as inside.
          float a = std::atan2(y - cy, x - cx) * 180 / kPi;
          while (a < a0) a += 360;
          const float da = a <= a1 ? 0 : 10;
          // The largest of the three terms decides: a point is inside only between radius 5 and 11
          // and within the sector, as da is 10 elsewhere.
          return std::max({r - 11.0f, 5.0f - r, da});
        },
        mine ? Col(255, 214, 90) : Col(140, 120, 90, 0.35f));
  }
  Sphere(c, cx, cy, 3, Col(80, 150, 255));
}

}  // namespace

// Only registers painters under their picture names; drawing happens later, when a painter is
// called with a canvas. Single icons go through Icon and animated ones through IconCels, so both
// kinds get the rim. Assigning to a name that is already in the map replaces its painter.
void AddBonusPainters(PainterMap& m) {
  m["data/bonus0"] = Icon([](Canvas& c) { Gem(c, Col(120, 170, 255), 6); });
  m["data/bonus1"] = Icon([](Canvas& c) { Gem(c, Col(80, 220, 120), 8); });
  m["data/bonus2"] = Icon([](Canvas& c) { Gem(c, Col(255, 70, 80), 5); });
  m["data/bonus3"] = IconCels([](Canvas& c, int col) {
    // The turn values narrow the coin from full face to nearly edge-on and back, so four cels make
    // half a spin that loops. The table is indexed by column, so this sheet must not have more
    // than four.
    const float turns[4] = {1.0f, 0.6f, 0.15f, 0.6f};
    Coin(c, 10, 10, 8.5f, turns[col]);
  });
  m["data/bonus4"] = Icon([](Canvas& c) {
    Bottle(c, 12, 23, 13, 21, Col(255, 140, 30));
    Flame(c, 12, 8, 6, 8, 0.3f);
  });
  m["data/bonus5"] = Icon([](Canvas& c) { Owl(c, 14, 15, 25, Col(200, 150, 90)); });
  m["data/bonus6"] = Icon(Scroll);
  m["data/bonus7"] = Icon(Key);
  m["data/bonus8"] = Icon([](Canvas& c) { ExtraBatIcon(c, 0); });
  m["data/bonus9"] = Icon([](Canvas& c) { ExtraBatIcon(c, 1); });
  m["data/bonus10"] = Icon([](Canvas& c) { ExtraBatIcon(c, 2); });
  m["data/bonus11"] = Icon([](Canvas& c) {
    Sphere(c, 8, 18, 5.5f, Col(200, 214, 236));
    Sphere(c, 20, 18, 5.5f, Col(200, 214, 236));
    Sphere(c, 14, 8, 5.5f, Col(200, 214, 236));
  });
  m["data/bonus12"] = Icon([](Canvas& c) {
    Sphere(c, 14, 14, 9, Col(240, 190, 70));
    Twinkle(c, 20, 7, 6, Col(255, 255, 200));
  });
  // The flame goes first so that the ball covers its lower middle.
  m["data/bonus13"] = Icon([](Canvas& c) {
    Flame(c, 14, 22, 18, 22, 0.2f);
    Sphere(c, 14, 18, 7, Col(255, 140, 50));
  });
  m["data/bonus14"] = IconCels(DevilDrop);
  m["data/bonus15"] = Icon([](Canvas& c) {
    Fill(
        c, [](float x, float y) { return SdSegment(x, y, 4, 21, 20, 18, 2.2f); }, Col(110, 70, 40));
    Flame(c, 12, 20, 14, 18, 0.5f);
  });
  m["data/bonus16"] =
      Icon([](Canvas& c) { Mushroom(c, 12, 23, 22, Col(220, 60, 50), Col(255, 245, 235)); });
  m["data/bonus17"] =
      Icon([](Canvas& c) { Mushroom(c, 12, 23, 22, Col(90, 80, 100), Col(255, 170, 60), true); });
  m["data/bonus18"] = IconCels(Sticky);
  m["data/bonus19"] = Icon([](Canvas& c) {
    Glow(c, 12, 12, 11, Col(190, 240, 255, 0.5f), 1.5f, Blend::Over);
    Fairy(c, 12, 13, 22, true, 0);
  });
  m["data/bonus20"] = Icon([](Canvas& c) { SpeedIcon(c, true); });
  m["data/bonus21"] = Icon([](Canvas& c) { SpeedIcon(c, false); });
  m["data/bonus22"] = ModeCels(22);
  m["data/bonus23"] = ModeCels(23);
  m["data/bonus24"] = ModeCels(24);
  m["data/bonus25"] = Icon([](Canvas& c) { Star(c, 12, 13, 10, 5, 0.45f, Col(255, 230, 110)); });
  m["data/bonus26"] = Icon([](Canvas& c) {
    // Cutting a circle of radius 8, shifted up and to the right, from one of radius 9 leaves a
    // crescent that is thickest at the lower left, about 6 pixels.
    Fill(
        c,
        [](float x, float y) { return SdCut(SdCircle(x, y, 12, 12, 9), SdCircle(x, y, 16, 9, 8)); },
        Col(240, 240, 210));
  });
  m["data/bonus27"] = Icon([](Canvas& c) {
    Fill(
        c,
        [](float x, float y) {
          const float u = (x - 12) * 0.7f + (y - 12) * 0.7f, v = -(x - 12) * 0.7f + (y - 12) * 0.7f;
          return SdEllipse(u, v, 0, 0, 10, 5);
        },
        Col(110, 190, 70));
    Fill(
        c, [](float x, float y) { return SdSegment(x, y, 5, 19, 19, 5, 0.5f); }, Col(60, 120, 40));
  });
  const char* keys[5] = {"data/bonus7_0", "data/bonus7_1", "data/bonus7_2", "data/bonus7_3",
                         "data/bonus7_4"};
  // The index in the name is also the sector KeyPieceIcon lights up, so the order of keys matters.
  // i is captured by value because the painter runs after the loop has ended.
  for (int i = 0; i < 5; ++i) m[keys[i]] = Icon([i](Canvas& c) { KeyPieceIcon(c, i); });
}

}  // namespace PictureGen

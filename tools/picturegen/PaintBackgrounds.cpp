// The eight play-field backgrounds, one per area of Drummelvale. They stay dim in the middle so
// the bricks stand out, and show a shore where the water runs along the bottom.
#include "tools/picturegen/Motifs.h"
#include "tools/picturegen/Registry.h"

namespace PictureGen {

namespace {

// Each scene function builds its picture from back to front: sky or rock first, then distant
// layers, then nearer objects, with Shore and Settle as the last two calls. Later fills cover
// earlier ones, so the order of calls is part of the picture. Where placement is random, it comes
// from a Dice with a fixed seed, so an extra draw in the middle shifts what follows in that scene.
// AddBackgroundPainters ties the scenes to their picture names. Positions are pixels in a field
// 648 wide and 600 high, and many are written as plain numbers, so changing these two constants
// does not rescale a scene.
constexpr float kW = 648, kH = 600;

// Runs after the scenery because the ground and the dark blue water have to cover whatever reaches
// the bottom of the field. The water's alpha peaks at 0.9, which lets a trace of the ground show
// through.
void Shore(Canvas& c, Rgba ground, uint32_t seed) {
  Hills(c, 548, 18, 60, ground, seed);
  Paint(c, [](float, float y) { return WithAlpha(Col(10, 30, 60), Smooth(556, 590, y) * 0.9f); });
}

// Dims the field where the bricks stand and darkens the edges.
void Settle(Canvas& c, float amount) {
  // The distance v is measured from (324, 260), a little above the middle, and scaled by the field
  // size. At the left edge on that row it is 0.5 * 1.6 = 0.8, and in the lower corners about 1.2,
  // past the upper limit of 1.0. With an amount of 0.18 the darkening therefore runs from 0.18 in
  // the centre to 0.53 in those corners.
  Paint(c, [=](float x, float y) {
    const float v = std::hypot((x - kW / 2) / kW, (y - 260) / kH) * 1.6f;
    return WithAlpha(Col(0, 0, 10), Clamp01(amount + 0.35f * Smooth(0.3f, 1.0f, v)));
  });
}

// A horizontal band centred on y whose strength falls off as a bell curve: at a distance of one
// height it is down to about 0.37. The alpha of colour sets the peak, and the noise, stretched
// sideways, breaks the band into wisps without going below 0.4 of that strength as long as Fbm is
// not negative.
void Mist(Canvas& c, float y, float height, Rgba colour, uint32_t seed) {
  Paint(c, [=](float x, float py) {
    const float band = std::exp(-std::pow((py - y) / height, 2.0f));
    return WithAlpha(colour, colour.a * band * (0.4f + 0.6f * Fbm(x / 120, py / 40, seed, 4)));
  });
}

// A broadleaf tree: a tapering, slightly bent trunk, a few boughs, and ragged leaf clusters.
void ForestTree(Canvas& c, float x, float ground, float h, Rgba colour, uint32_t seed) {
  // Every shape of the tree follows from this seed, so the same seed and size give the same tree.
  // The draws must keep their order; those in one declaration run from left to right.
  Dice d(seed);
  const float bend = d.Range(-0.15f, 0.15f), w0 = h * 0.05f, w1 = h * 0.02f;
  Fill(
      c,
      [=](float px, float py) {
        // t is 0 at the ground and 1 at the trunk's top, three quarters of the full height. The
        // centre line bends with t squared, so the foot stays upright. The half width is 2 * w0 at
        // the ground, where the squared term adds a flare, and w1 at the top: for h = 100 that is
        // 10 narrowing to 2. Taking the largest of the three distances cuts the trunk off at both
        // ends.
        const float t = Clamp01((ground - py) / (h * 0.75f));
        const float cx = x + bend * h * t * t;
        return std::max({std::fabs(px - cx) - (w0 + (w1 - w0) * t) - (1 - t) * (1 - t) * w0,
                         py - ground, ground - h * 0.75f - py});
      },
      [colour](float, float) { return colour; }, Blend::Over, x - h * 0.3f, ground - h * 0.8f,
      x + h * 0.3f, ground + 1);
  // Collects the points that carry leaves: one above the trunk and one for each of the four
  // boughs, five in all.
  std::vector<std::pair<float, float>> tips = {{x + bend * h * 0.56f, ground - h * 0.8f}};
  for (int b = 0; b < 4; ++b) {
    const float t = d.Range(0.35f, 0.7f), side = (b % 2) ? 1.0f : -1.0f;
    // Uses the same curve as the trunk's centre line, so a bough starts inside the wood wherever t
    // falls. A change to the trunk's bend has to be made here too.
    const float bx = x + bend * h * t * t, by = ground - h * 0.75f * t;
    const float ex = bx + side * d.Range(0.15f, 0.3f) * h, ey = by - d.Range(0.1f, 0.25f) * h;
    const float r = w1 * 0.8f;
    Fill(
        c, [=](float px, float py) { return SdSegment(px, py, bx, by, ex, ey, r); },
        [colour](float, float) { return colour; }, Blend::Over, std::min(bx, ex) - r - 1,
        std::min(by, ey) - r - 1, std::max(bx, ex) + r + 1, std::max(by, ey) + r + 1);
    tips.push_back({ex, ey});
  }
  for (auto [tx, ty] : tips)
    for (int k = 0; k < 4; ++k) {
      // Four overlapping blobs around each tip make twenty clusters for a tree. The noise shifts
      // the edge by at most 0.35 * r while Fbm stays within 0 to 1, which the box of 1.5 * r
      // around the blob leaves room for.
      const float cx = tx + d.Range(-0.08f, 0.08f) * h, cy = ty + d.Range(-0.08f, 0.04f) * h,
                  r = d.Range(0.07f, 0.12f) * h;
      Fill(
          c,
          [=](float px, float py) {
            return SdCircle(px, py, cx, cy, r) +
                   (Fbm(px / 4, py / 4, seed + k, 3) - 0.5f) * r * 0.7f;
          },
          [=](float, float py) { return Scale(colour, 0.9f + 0.35f * Clamp01((cy - py) / r)); },
          Blend::Over, cx - r * 1.5f, cy - r * 1.5f, cx + r * 1.5f, cy + r * 1.5f);
    }
}

void CastleYard(Canvas& c) {
  NightSky(c, Col(8, 10, 34), Col(50, 40, 90), 100, 120);
  Moon(c, 500, 90, 30);
  Hills(c, 420, 60, 200, Col(24, 24, 50), 101);
  Castle(c, 324, 430, 250, Col(60, 60, 84), Col(46, 32, 72), true);
  Mist(c, 400, 60, Col(120, 120, 170, 0.35f), 105);
  // Courtyard wall in front with torches.
  Fill(
      c, [](float x, float y) { return 470 + std::sin(x / 40) * 2 - y; },
      StoneShader(102, Col(40, 40, 56), Col(84, 82, 100), 10));
  // Six merlons, 120 apart from x = 30 to x = 630. Their lower edge lies at about 474, below the
  // wall's wavy top at 468 to 472, so no gap opens between them and the wall.
  for (int k = 0; k < 6; ++k) {
    const float bx = 30 + k * 120.0f;
    Fill(
        c, [=](float x, float y) { return SdBox(x, y, bx, 462, 18, 12, 0); },
        StoneShader(103, Col(40, 40, 56), Col(84, 82, 100), 8));
  }
  for (float tx : {100.0f, 548.0f}) {
    Fill(
        c, [=](float x, float y) { return SdBox(x, y, tx, 500, 3, 14, 1); }, Col(60, 40, 26));
    Flame(c, tx, 488, 18, 30, 0.3f);
    Glow(c, tx, 480, 70, Col(255, 160, 60, 0.35f), 1.8f);
  }
  Shore(c, Col(30, 34, 40), 104);
  Settle(c, 0.18f);
}

void FairyLake(Canvas& c) {
  NightSky(c, Col(20, 14, 50), Col(110, 70, 120), 110, 100);
  Moon(c, 160, 120, 36);
  Hills(c, 320, 40, 150, Col(40, 34, 76), 111);
  // Trees on the far shore, mirrored in the still lake.
  Canvas shore(c.Width(), c.Height());
  Dice d(113);
  for (int i = 0; i < 14; ++i) {
    // Drawn last first, so the picture stays as it was.
    const float height = d.Range(90, 170);
    const float x = d.Range(-10, 660);
    ForestTree(shore, x, 340, height, Col(22, 22, 52), 112 + i);
  }
  DrawAt(c, shore, 0, 0);
  // Covers everything from y = 338 down, including the feet of the trees at 340, and returns a
  // transparent colour above that. The bright streak is centred on x = 160, the moon's own
  // position, so the two must move together; it fades out 200 rows below the shore.
  Paint(c, [](float x, float y) {
    if (y < 338) return Rgba{};
    Rgba col = Mix(Col(40, 50, 110), Col(14, 20, 50), Clamp01((y - 338) / 220));
    const float ripple = std::sin(y * 0.9f + std::sin(x * 0.05f) * 3) * 0.5f + 0.5f;
    const float reflect = std::exp(-std::pow((x - 160) / 40, 2.0f)) * ripple;
    col = Mix(col, Col(230, 230, 255), reflect * 0.5f * Clamp01(1 - (y - 338) / 200));
    return col;
  });
  for (int y = 340; y < 540; ++y)
    for (int x = 0; x < c.Width(); ++x) {
      // Mirrors the row about y = 340 and shifts it by at most one row as a ripple: y = 420 reads
      // row 260 or a neighbour. The strength there is 0.6 * 0.5 = 0.3 of the tree's alpha, and it
      // reaches zero at y = 500.
      const int sy = 2 * 340 - y + int(std::sin(y * 0.5f) * 1.5f);
      if (sy < 0) continue;
      const Rgba& p = shore.At(std::clamp(x, 0, c.Width() - 1), sy);
      if (p.a > 0) c.Put(x, y, Col(10, 12, 34), p.a * 0.6f * Clamp01(1 - (y - 340) / 160.0f));
    }
  for (int i = 0; i < 9; ++i) {  // lily pads with a flower now and then
    const float x = d.Range(20, 630), y = d.Range(420, 540), r = d.Range(8, 14);
    Fill(
        c,
        [=](float px, float py) {
          // Cuts a thin wedge, running from the middle to the right rim, out of the flat ellipse
          // to give the pad its notch.
          return SdCut(SdEllipse(px, py, x, y, r, r * 0.35f),
                       SdPolygon(px, py, {x, y, x + r, y - 3, x + r, y + 3}));
        },
        Col(40, 90, 50));
    if (i % 3 == 0) Star(c, x - r * 0.2f, y - 2, 4, 6, 0.5f, Col(240, 170, 210));
  }
  const Rgba lights[3] = {Col(160, 255, 220), Col(255, 220, 150), Col(200, 170, 255)};
  for (int i = 0; i < 26; ++i) {
    const float x = d.Range(0, kW), y = d.Range(240, 520);
    const Rgba col = lights[d.Int(3)];
    Glow(c, x, y, d.Range(6, 14), WithAlpha(col, 0.45f), 1.8f, Blend::Add);
    Glow(c, x, y, 2, Col(255, 255, 240, 0.9f), 1.2f, Blend::Add);
  }
  for (int i = 0; i < 30; ++i) {  // reeds
    const float x = d.Range(0, kW), h = d.Range(30, 70), lean = d.Range(-6, 6);
    Fill(
        c, [=](float px, float py) { return SdSegment(px, py, x, 560, x + lean, 560 - h, 1.4f); },
        Col(20, 40, 30));
    Fill(
        c, [=](float px, float py) { return SdEllipse(px, py, x + lean, 560 - h + 6, 2, 6); },
        Col(60, 40, 26));
  }
  Shore(c, Col(26, 40, 34), 114);
  Settle(c, 0.15f);
}

void MistyForest(Canvas& c) {
  Paint(c, VerticalGradient(0, Col(24, 44, 52), kH, Col(80, 110, 100)));
  Dice d(120);
  for (int layer = 0; layer < 4; ++layer) {
    Canvas trees(c.Width(), c.Height());
    // Goes from pale green at the back to nearly black in front, while the ground line drops 38
    // pixels a layer and the trees grow from 0.75 to 1.11 of their drawn height. Together these
    // give the depth.
    const Rgba col = Mix(Col(86, 116, 110), Col(10, 22, 20), layer / 3.0f);
    const float ground = 430.0f + layer * 38;
    // The nearest row stands only at the sides, leaving the field open.
    const int count = layer == 3 ? 2 : 9;
    for (int i = 0; i < count; ++i) {
      // In the nearest layer the first tree goes to the left edge and the second to the right.
      // Each branch makes a single draw, so the choice of side does not change how many numbers
      // are used.
      const float x = layer == 3 ? (i ? d.Range(600, 660) : d.Range(-10, 50)) : d.Range(-20, 670);
      // Drawn last first, so the picture stays as it was.
      const float height = d.Range(220, 300) * (0.75f + 0.12f * layer);
      const float y = ground + d.Range(-6, 6);
      ForestTree(trees, x, y, height, col, 121 + layer * 20 + i);
    }
    // Blurs the farthest layer with radius 2 and the next with radius 1. This needs the separate
    // canvas, as a blur on c would also soften what is already painted there.
    if (layer < 2) BoxBlur(trees, 2 - layer, 2);
    DrawAt(c, trees, 0, 0);
    Mist(c, ground - 30, 60, Col(180, 210, 200, 0.4f - layer * 0.06f), 131 + layer);
  }
  // Shafts of moonlight through the canopy.
  Canvas shafts(c.Width(), c.Height());
  for (int k = 0; k < 4; ++k) {
    const float x0 = 100 + k * 140.0f;
    Fill(
        shafts,
        [=](float px, float py) {
          // Each shaft leans to the right and widens from 40 pixels at the top to 80 at y = 560.
          // Its alpha starts at 0.05 and has almost gone by the lower end.
          return SdPolygon(px, py, {x0, 0, x0 + 40, 0, x0 + 160, 560, x0 + 80, 560});
        },
        [](float, float py) { return Col(200, 230, 220, 0.05f * (1 - py / 600)); });
  }
  // The shafts are softened together before they are added as light, so their straight edges do
  // not show against the trees.
  BoxBlur(shafts, 8, 2);
  DrawAt(c, shafts, 0, 0, Blend::Add);
  for (int i = 0; i < 30; ++i) {
    // Drawn last first, so the picture stays as it was.
    const float r = d.Range(2, 4);
    const float y = d.Range(200, 540);
    const float x = d.Range(0, kW);
    Glow(c, x, y, r, Col(200, 255, 160, 0.6f), 1.5f, Blend::Add);
  }
  Shore(c, Col(16, 30, 24), 125);
  Settle(c, 0.1f);
}

void OldTree(Canvas& c) {
  // Inside the great hollow tree: bark walls curving round a warm glow.
  Paint(c, [](float x, float y) {
    // u runs from -1 at the left edge to 1 at the right. The bark starts to show where the wall
    // value passes 0.45, about 190 pixels from the centre, and has taken over at 0.9, about 302
    // pixels out. The sine shift of the bark grows with u, so the grain bends more near the edges.
    const float u = (x - kW / 2) / (kW / 2);
    const float wall = std::pow(std::fabs(u), 1.5f);
    Rgba bark = WoodShader(130, Col(30, 18, 12), Col(110, 70, 40), 7, true)(
        x + std::sin(y / 50) * 20 * u, y);
    Rgba inside = Mix(Col(80, 50, 30), Col(30, 18, 14), Clamp01(std::hypot(u, (y - 300) / 300)));
    return Mix(inside, bark, Smooth(0.45f, 0.9f, wall));
  });
  Glow(c, 324, 280, 260, Col(255, 170, 80, 0.35f), 1.6f, Blend::Add);
  // A knot hole high in the back wall shows the night outside.
  Fill(
      c,
      [](float x, float y) {
        // The rim and the night sky drawn next use the same noise and seed, so both outlines
        // wobble alike and the wooden edge stays about 8 pixels wide. Change the two together.
        return SdEllipse(x, y, 420, 140, 44, 58) + (Fbm(x / 8, y / 8, 134, 3) - 0.5f) * 8;
      },
      Col(90, 60, 36));
  Fill(
      c,
      [](float x, float y) {
        return SdEllipse(x, y, 420, 140, 36, 50) + (Fbm(x / 8, y / 8, 134, 3) - 0.5f) * 8;
      },
      VerticalGradient(90, Col(12, 14, 40), 190, Col(50, 40, 90)));
  Moon(c, 432, 120, 10);
  Dice d(131);
  for (int i = 0; i < 12; ++i) {
    // Drawn last first, so the picture stays as it was.
    const float y = d.Range(100, 180);
    const float x = d.Range(390, 450);
    Glow(c, x, y, 1.5f, Col(255, 255, 230, 0.8f), 1.5f, Blend::Add);
  }
  // Vines hanging from the top with small leaves.
  for (int i = 0; i < 9; ++i) {
    const float x = d.Range(40, 610), len = d.Range(60, 200), sway = d.Range(-20, 20);
    Fill(
        c,
        [=](float px, float py) {
          // The sway grows with t squared, so the vine hangs straight from the top and drifts
          // towards its end. Below its length the distance becomes 99, which ends the vine there.
          const float t = Clamp01(py / len);
          return py > len ? 99.0f : std::fabs(px - x - sway * t * t) - 1.2f;
        },
        Col(50, 80, 40));
    // Leaves sit every 14 pixels on the vine's own curve, 4 pixels to alternating sides. The loop
    // stops before the last full step: a length of 200 gives 14 steps and 13 leaves, which keeps
    // them off the tip.
    for (int k = 1; k < int(len / 14); ++k) {
      const float ly = k * 14.0f, t = ly / len, lx = x + sway * t * t + ((k % 2) ? 4 : -4);
      Fill(
          c, [=](float px, float py) { return SdEllipse(px, py, lx, ly, 4, 2.2f); },
          Col(70, 120, 50));
    }
  }
  // Glowing lichen on the walls.
  for (int i = 0; i < 18; ++i) {
    const bool left = i % 2 == 0;
    const float x = left ? d.Range(10, 110) : d.Range(540, 640), y = d.Range(60, 520);
    Glow(c, x, y, d.Range(6, 14), Col(120, 255, 200, 0.35f), 1.8f, Blend::Add);
    Glow(c, x, y, 2, Col(200, 255, 230, 0.8f), 1.2f, Blend::Add);
  }
  for (int i = 0; i < 8; ++i) {  // roots sweeping in from the walls along the floor
    const bool left = i % 2 == 0;
    const float x0 = left ? d.Range(-20, 60) : d.Range(588, 668), y0 = d.Range(440, 520);
    const float x1 = left ? x0 + d.Range(120, 260) : x0 - d.Range(120, 260), y1 = d.Range(540, 575);
    // The control point of the curve lies 10 to 40 pixels above the lower of the two ends. As y1
    // is at least 540 and y0 at most 520, that lower end is the one on the floor, so the root
    // drops from the wall first and then flattens out.
    const float mx = (x0 + x1) / 2, my = std::max(y0, y1) + d.Range(-40, -10),
                thick = d.Range(7, 14);
    Fill(
        c,
        [=](float px, float py) {
          float best = 1e9f;
          for (int k = 0; k < 12; ++k) {  // a tapering quadratic curve in twelve pieces
            const float t0 = k / 12.0f, t1 = (k + 1) / 12.0f;
            auto at = [&](float t, float& qx, float& qy) {
              qx = (1 - t) * (1 - t) * x0 + 2 * (1 - t) * t * mx + t * t * x1;
              qy = (1 - t) * (1 - t) * y0 + 2 * (1 - t) * t * my + t * t * y1;
            };
            float ax, ay, bx, by;
            at(t0, ax, ay);
            at(t1, bx, by);
            // The smallest distance to the twelve pieces joins them into one shape. The radius
            // shrinks piece by piece: a thickness of 10 starts at 10 and is about 2.7 on the last
            // piece.
            best = std::min(best, SdSegment(px, py, ax, ay, bx, by, thick * (1 - 0.8f * t0)));
          }
          return best;
        },
        WoodShader(132 + i, Col(30, 18, 12), Col(100, 64, 38), 3));
  }
  for (int i = 0; i < 12; ++i) {
    // Drawn last first, so the picture stays as it was.
    const float size = d.Range(10, 18);
    const float bottom = d.Range(520, 556);
    const float x = d.Range(20, 620);
    Mushroom(c, x, bottom, size, Col(230, 150, 60), Col(255, 240, 200));
  }
  Shore(c, Col(40, 28, 20), 133);
  Settle(c, 0.15f);
}

// A fir of stacked, ragged tiers.
void Pine(Canvas& c, float x, float ground, float h, Rgba colour, uint32_t seed) {
  // The trunk goes first, reaching from the ground to 0.16 of the height, so that the lowest tier
  // can cover its upper part.
  Fill(
      c,
      [=](float px, float py) {
        return SdBox(px, py, x, ground - h * 0.08f, h * 0.025f + 0.8f, h * 0.08f, 0);
      },
      Scale(colour, 0.7f));
  const int tiers = 5;
  for (int t = 0; t < tiers; ++t) {
    // Each tier is 0.34 of the height tall but starts 0.16 below the one before, so neighbours
    // overlap and no sky shows between them. For h = 100 the first spans 100 to 66 above the
    // ground and the fifth 36 to 2, while the half width grows from 10 to 30. Lower tiers are
    // drawn later and lie over the upper ones.
    const float top = ground - h + t * h * 0.16f, bottom = top + h * 0.34f,
                half = h * (0.1f + 0.05f * t);
    Fill(
        c,
        [=](float px, float py) {
          const float ragged = (ValueNoise(px / 2.5f, py / 2.5f, seed + t) - 0.5f) * 3;
          return SdPolygon(px, py, {x - half, bottom, x + half, bottom, x, top}) + ragged;
        },
        [=](float px, float) {
          const float lit = Clamp01(0.5f + (px - x) / (half * 2));  // moonlight from the right
          return Scale(colour, 0.8f + 0.45f * lit);
        },
        Blend::Over, x - half - 3, top - 3, x + half + 3, bottom + 3);
  }
}

// A rounded rock lit from the upper right, with moss on its top.
void Boulder(Canvas& c, float x, float y, float rx, float ry, uint32_t seed, Rgba dark,
             Rgba light) {
  const Shader stone = StoneShader(seed, dark, light, rx * 0.35f);
  Fill(
      c,
      [=](float px, float py) {
        // The noise is scaled by rx in both directions, even for a flat rock. That is why the box
        // at the end adds 0.2 * rx above and below on top of 1.3 * ry.
        return SdEllipse(px, py, x, y, rx, ry) +
               (Fbm(px / (rx * 0.25f), py / (ry * 0.25f), seed, 3) - 0.5f) * rx * 0.35f;
      },
      [=](float px, float py) {
        const float nx = (px - x) / rx, ny = (py - y) / ry;
        // Treats the ellipse as the front of a ball and derives the depth of its surface normal.
        // The noise can push the outline past the ellipse, where the term under the root would be
        // negative, so it is held at zero.
        const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
        const float lit = Clamp01(0.35f * nx - 0.6f * ny + 0.6f * nz);
        Rgba col = Scale(stone(px, py), 0.45f + 0.8f * lit);
        if (ny < -0.35f && Fbm(px / 5, py / 5, seed + 9, 3) > 0.5f)
          col = Mix(col, Col(70, 110, 60), 0.7f);
        return col;
      },
      Blend::Over, x - rx * 1.3f, y - ry * 1.3f - rx * 0.2f, x + rx * 1.3f,
      y + ry * 1.3f + rx * 0.2f);
}

// Fills everything below an uneven line. The second noise coordinate is constant, so the line
// depends on px alone; it rises up to 20 pixels above y when Fbm is within 0 to 1. The soil
// darkens over the first 120 pixels below y.
void Ground(Canvas& c, float y, Rgba colour, uint32_t seed) {
  Fill(
      c, [=](float px, float py) { return y - Fbm(px / 90, 0.3f, seed, 3) * 20 - py; },
      [=](float px, float py) {
        const float n = Fbm(px / 14, py / 6, seed + 2, 4);
        return Scale(colour, 0.7f + 0.5f * n - 0.3f * Clamp01((py - y) / 120));
      });
}

void RockyForest(Canvas& c) {
  NightSky(c, Col(10, 16, 34), Col(60, 76, 100), 140, 120);
  Moon(c, 520, 80, 22);
  // Jagged ridges, lighter with distance.
  for (int layer = 0; layer < 3; ++layer) {
    const Rgba col = Mix(Col(70, 80, 104), Col(30, 36, 48), layer / 2.0f);
    Fill(
        c,
        [=](float px, float py) {
          // Nearer ridges start lower, 45 pixels a layer, and are less tall: the noise is
          // multiplied by 150, 120 and 90. Its horizontal scale shrinks from 120 to 70, which
          // packs the peaks closer together. The mist after each ridge lies over it and behind the
          // next.
          const float ridge =
              250 + layer * 45 -
              Fbm(px / (120 - layer * 25), 3.3f + layer, 141 + layer, 5) * (150 - layer * 30);
          return ridge - py;
        },
        [=](float px, float py) {
          return Scale(col, 0.9f + 0.2f * Fbm(px / 20, py / 20, 146 + layer, 3));
        });
    Mist(c, 330.0f + layer * 40, 26, Col(150, 170, 200, 0.25f), 147 + layer);
  }
  Dice d(142);
  // The rows go from back to front, with bases near 380, 420 and 460 and height factors of 0.6,
  // 0.85 and 1.1. Reversing the loop would put small, pale trees over the large, dark ones.
  for (int layer = 0; layer < 3; ++layer)
    for (int i = 0; i < 16; ++i) {
      const float x = d.Range(-10, 660), h = d.Range(70, 140) * (0.6f + 0.25f * layer);
      Pine(c, x, 380.0f + layer * 40 + d.Range(-8, 8), h,
           Mix(Col(40, 60, 66), Col(14, 30, 28), layer / 2.0f), 150 + i);
    }
  Ground(c, 470, Col(40, 46, 52), 160);
  for (int i = 0; i < 7; ++i) {
    const float x = d.Range(20, 630), y = d.Range(490, 545), r = d.Range(24, 52);
    Boulder(c, x, y, r, r * 0.7f, 161 + i, Col(40, 44, 56), Col(130, 134, 146));
  }
  Shore(c, Col(30, 34, 40), 145);
  Settle(c, 0.12f);
}

void TrollStone(Canvas& c) {
  NightSky(c, Col(24, 18, 54), Col(190, 100, 70), 152, 60);
  Glow(c, 324, 420, 360, Col(255, 150, 80, 0.25f), 1.4f, Blend::Add);
  for (int layer = 0; layer < 2; ++layer)
    Hills(c, 400.0f + layer * 30, 70.0f - layer * 20, 200,
          Mix(Col(60, 50, 70), Col(34, 30, 40), float(layer)), 150 + layer);
  Dice d(155);
  for (int i = 0; i < 18; ++i) {
    // Drawn last first, so the picture stays as it was.
    const float height = d.Range(50, 80);
    const float y = 405 + d.Range(0, 20);
    const float x = d.Range(0, 648);
    TreeSilhouette(c, x, y, height, 16, Col(36, 26, 40), 170 + i);
  }
  Ground(c, 440, Col(52, 60, 44), 156);
  // The standing stones: ragged, leaning slightly, rim-lit by the sunset behind them.
  const float xs[5] = {110, 215, 324, 433, 538}, hs[5] = {100, 140, 210, 130, 96};
  for (int i = 0; i < 5; ++i) {
    // The middle stone, index 2, is the broad one and has no lean, which keeps it centred on x =
    // 324 for the face drawn later. The others tilt outwards, more so towards the ends, and odd
    // stones stand 6 pixels lower.
    const float w = (i == 2) ? 40 : 22, lean = (i - 2) * 0.06f, base = 452 + (i % 2) * 6;
    const float top = base - hs[i];
    Fill(
        c,
        [=](float px, float py) {
          // The stone narrows to 0.7 of its width at the top, and its edge is roughened by noise.
          // The third distance gives a blunt peak whose slope has dropped 12 pixels at a distance
          // of w from the centre line.
          const float t = Clamp01((base - py) / hs[i]);
          const float cx = xs[i] + lean * (base - py);
          const float half = w * (1 - 0.3f * t) + (Fbm(px / 6, py / 6, 157 + i, 3) - 0.5f) * 6;
          return std::max(
              {std::fabs(px - cx) - half, py - base, top + (std::fabs(px - cx) / w) * 12 - py});
        },
        [=](float px, float py) {
          const float cx = xs[i] + lean * (base - py);
          const float u = (px - cx) / w;
          Rgba col = StoneShader(158 + i, Col(40, 40, 48), Col(110, 106, 104), 9)(px, py);
          col = Scale(col, 0.55f + 0.3f * (1 - std::fabs(u)));
          col =
              Mix(col, Col(255, 170, 110), Smooth(0.7f, 1.0f, std::fabs(u)) * 0.35f);  // rim light
          if (Fbm(px / 5, py / 5, 163 + i, 3) > 0.66f) col = Mix(col, Col(80, 120, 60), 0.5f);
          return col;
        });
  }
  // The troll stone watches with two glowing eyes and a crack of a mouth.
  for (int side = -1; side <= 1; side += 2) {
    Fill(
        c, [=](float px, float py) { return SdEllipse(px, py, 324 + side * 13.0f, 300, 5, 3); },
        Col(255, 220, 120));
    Glow(c, 324 + side * 13.0f, 300, 14, Col(255, 200, 80, 0.8f), 1.6f, Blend::Add);
  }
  Fill(
      c, [](float px, float py) { return SdSegment(px, py, 310, 330, 338, 328, 1.5f); },
      Col(20, 16, 16));
  for (int i = 0; i < 40; ++i) {
    const float x = d.Range(0, 648), y = d.Range(455, 545), h = d.Range(5, 12);
    Fill(
        c, [=](float px, float py) { return SdSegment(px, py, x, y, x + 2, y - h, 0.8f); },
        Col(70, 96, 50));
  }
  Shore(c, Col(30, 32, 28), 164);
  Settle(c, 0.16f);
}

void CaveRiver(Canvas& c) {
  Paint(c, [](float x, float y) {
    return StoneShader(160, Col(10, 12, 20), Col(50, 54, 70), 24)(x, y);
  });
  // The cave opening behind with the underground river glowing blue.
  Fill(
      c,
      [](float x, float y) {
        return SdEllipse(x, y, 324, 330, 250, 190) + (Fbm(x / 20, y / 20, 161, 3) - 0.5f) * 40;
      },
      VerticalGradient(140, Col(10, 20, 40), 520, Col(20, 60, 90)));
  // The underground river winding out of the dark toward the front, widening as it comes.
  Paint(c, [](float x, float y) {
    // t is 0 down to y = 250 and 1 from y = 550. The half width grows with its square, from 8 to
    // 158, and the bends widen with t: at y = 400 the river is 45.5 to each side and swings by up
    // to 25.
    const float t = Clamp01((y - 250) / 300);
    const float centre = 324 + std::sin(y / 45) * 50 * t;
    const float half = 8 + 150 * t * t;
    // The limits are given in falling order, so the value drops as the distance from the centre
    // line grows and the bank is blended over 8 pixels.
    const float inRiver = Smooth(half + 4, half - 4, std::fabs(x - centre));
    const float shimmer = 0.5f + 0.5f * std::sin(y * 0.8f + std::sin(x * 0.07f) * 4);
    Rgba col = Mix(Col(30, 90, 150), Col(120, 210, 255), shimmer * 0.5f * t);
    return WithAlpha(col, inRiver * Smooth(250, 300, y) * 0.85f);
  });
  Dice d(162);
  for (int i = 0; i < 40; ++i) {  // crystals on the rock around the opening
    const float x = d.Range(0, kW), y = d.Range(40, 560), s2 = d.Range(6, 16);
    const Rgba col = d.Int(2) ? Col(120, 220, 255) : Col(200, 140, 255);
    // Skips crystals that would hang in the opening or within about 12 pixels of its rim. The four
    // draws above come before this test, so a skipped crystal uses up the same numbers as a
    // painted one and the rest keep their places.
    if (SdEllipse(x, y, 324, 330, 250, 190) < 12) continue;
    Fill(
        c,
        [=](float px, float py) {
          return SdPolygon(px, py, {x - s2 * 0.4f, y, x + s2 * 0.4f, y, x, y - s2 * 1.6f});
        },
        col);
    Fill(
        c,
        [=](float px, float py) {
          return SdPolygon(px, py, {x + s2 * 0.1f, y, x + s2 * 0.7f, y, x + s2 * 0.5f, y - s2});
        },
        Scale(col, 0.8f));
    Glow(c, x, y - s2 * 0.6f, s2 * 2.5f, WithAlpha(col, 0.35f), 1.8f, Blend::Add);
  }
  for (int i = 0; i < 14; ++i) {  // stalactites
    const float x = d.Range(0, kW), h = d.Range(40, 120);
    Fill(
        c,
        [=](float px, float py) {
          return SdPolygon(px, py, {x - 12, -2, x + 12, -2, x, h});
        },
        StoneShader(163, Col(14, 16, 24), Col(60, 62, 80), 8));
  }
  Shore(c, Col(22, 24, 32), 164);
  Settle(c, 0.12f);
}

void ZevirsCave(Canvas& c) {
  // A deep chamber: the far wall dark in the middle, lit red from the lava below.
  Paint(c, [](float x, float y) {
    Rgba rock = StoneShader(170, Col(16, 6, 14), Col(66, 30, 46), 26)(x, y);
    // Is 1 at (324, 300) and falls to 0 on an ellipse of 300 by 280 around it, so the rock keeps
    // 0.4 of its brightness in the middle and all of it outside.
    const float depth = Clamp01(1 - std::hypot((x - kW / 2) / 300, (y - 300) / 280));
    return Scale(rock, 1 - 0.6f * depth);
  });
  Glow(c, 324, 600, 460, Col(255, 70, 20, 0.55f), 1.5f, Blend::Add);
  Dice d(171);
  for (int i = 0; i < 20; ++i) {  // stalactites, lit from below
    const float x = d.Range(-10, 658), h = d.Range(40, 150), w = d.Range(10, 22);
    Fill(
        c,
        [=](float px, float py) {
          return SdPolygon(px, py, {x - w, -2, x + w, -2, x, h});
        },
        [=](float px, float py) {
          Rgba col = StoneShader(172 + i, Col(24, 8, 14), Col(90, 44, 54), 7)(px, py);
          // The red tint grows towards the tip, nearest the lava, and fades from the axis to the
          // sides, with 0.35 as its upper limit.
          return Mix(col, Col(255, 110, 60),
                     Clamp01(py / h) * 0.35f * Clamp01(1 - std::fabs(px - x) / w));
        });
  }
  for (int side = 0; side < 2; ++side)  // stalagmites at the sides
    for (int k = 0; k < 3; ++k) {
      // Mirrors three stalagmites on each side at 20, 54 and 88 pixels from the edge, with heights
      // of 160, 120 and 80. Their feet at y = 560 are later covered by the lava, which starts at
      // 520.
      const float x = side ? 648 - 20 - k * 34.0f : 20 + k * 34.0f, h = 160 - k * 40.0f;
      Fill(
          c,
          [=](float px, float py) {
            return SdPolygon(px, py, {x - 22, 560, x + 22, 560, x, 560 - h});
          },
          StoneShader(180 + k + side * 3, Col(20, 6, 12), Col(70, 30, 40), 8));
    }
  // Zevir's rune circle on the far wall.
  Fill(
      c, [](float x, float y) { return std::fabs(std::hypot(x - 324, y - 220) - 86) - 2.0f; },
      Col(255, 90, 50, 0.55f), Blend::Add);
  Fill(
      c, [](float x, float y) { return std::fabs(std::hypot(x - 324, y - 220) - 70) - 1.0f; },
      Col(255, 90, 50, 0.4f), Blend::Add);
  for (int k = 0; k < 12; ++k) {
    const float a = k * 3.14159265f / 6, rx = 324 + 78 * std::cos(a), ry = 220 + 78 * std::sin(a);
    Fill(
        c,
        [=](float px, float py) {
          return SdUnion(SdSegment(px, py, rx - 3, ry - 4, rx + 3, ry + 4, 0.8f),
                         SdSegment(px, py, rx + 3, ry - 4, rx, ry, 0.8f));
        },
        Col(255, 140, 80, 0.7f), Blend::Add);
  }
  Fill(
      c, [](float x, float y) { return SdEllipse(x, y, 324, 220, 26, 12); },
      Col(255, 120, 60, 0.35f), Blend::Add);
  Fill(
      c, [](float x, float y) { return SdCircle(x, y, 324, 220, 7); }, Col(255, 200, 120, 0.6f),
      Blend::Add);
  // Lava running along the floor.
  Paint(c, [](float x, float y) {
    if (y < 520) return Rgba{};
    const float n = Fbm(x / 30, y / 8, 190, 4);
    return Mix(Col(120, 20, 10), Col(255, 170, 60), Smooth(0.45f, 0.75f, n));
  });
  for (int i = 0; i < 40; ++i) {
    // Drawn last first, so the picture stays as it was.
    const float r = d.Range(1.5f, 4);
    const float y = d.Range(300, 540);
    const float x = d.Range(0, kW);
    Glow(c, x, y, r, Col(255, 150, 60, 0.8f), 1.5f, Blend::Add);
  }
  Shore(c, Col(30, 12, 16), 173);
  Settle(c, 0.1f);
}

}  // namespace

// The scenes take their layout from fixed coordinates, so the entry passed to the painter is
// ignored. The canvas has to match the field size for the objects to land in the right places.
void AddBackgroundPainters(PainterMap& m) {
  m["data/bg0"] = [](Canvas& c, const PictureEntry&) { CastleYard(c); };
  m["data/bg1"] = [](Canvas& c, const PictureEntry&) { FairyLake(c); };
  m["data/bg2"] = [](Canvas& c, const PictureEntry&) { MistyForest(c); };
  m["data/bg3"] = [](Canvas& c, const PictureEntry&) { OldTree(c); };
  m["data/bg4"] = [](Canvas& c, const PictureEntry&) { RockyForest(c); };
  m["data/bg5"] = [](Canvas& c, const PictureEntry&) { TrollStone(c); };
  m["data/bg6"] = [](Canvas& c, const PictureEntry&) { CaveRiver(c); };
  m["data/bg7"] = [](Canvas& c, const PictureEntry&) { ZevirsCave(c); };
}

}  // namespace PictureGen

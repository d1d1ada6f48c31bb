/*
 * Draws the generator's reusable art, from surface textures and boards to creatures, props and
 * scenery, by handing Fill a signed-distance shape together with a flat colour or a shader. A
 * shape function returns a negative value inside the figure, and a shader returns the colour at a
 * pixel; both work in canvas pixels with y growing downward. Figures are painted back to front, so
 * the order of the Fill calls decides what covers what. Most sizes are fractions of a size
 * argument, with small pixel constants that keep fine details visible when a figure is tiny.
 * Nothing is kept between calls: variation comes from the seeds and pose arguments.
 */
#include "tools/picturegen/Motifs.h"

namespace PictureGen {

namespace {
constexpr float kPi = 3.14159265f;
}

// The returned lambda outlives this call, so it captures its parameters by value. Swapping x and y
// is all that vertical does: u always runs along the grain and v across it.
Shader WoodShader(uint32_t seed, Rgba dark, Rgba light, float grainScale, bool vertical) {
  return [=](float x, float y) {
    const float u = vertical ? y : x, v = vertical ? x : y;
    // Noise sampled more coarsely along u than along v bends the rings in long, slow waves instead
    // of round blotches.
    const float warp = Fbm(u / 40, v / 12, seed, 3) * 6;
    // One light and dark cycle spans 2 * grainScale pixels across the grain, so a grainScale of 3
    // repeats every 6 pixels before warping. A grainScale of zero would divide by zero.
    const float rings = 0.5f + 0.5f * std::sin((v + warp) / grainScale * kPi);
    const float fibre = Fbm(u / 25, v / 2.5f, seed + 7, 3);
    // With fibre at its neutral 0.5, t swings from 0.25 to 0.70 as rings goes from 0 to 1; the
    // fibre noise then pushes it either way, and the clamp keeps the mix between dark and light.
    const float t = Clamp01(0.25f + rings * 0.45f + (fibre - 0.5f) * 0.6f);
    return Mix(dark, light, t);
  };
}

Shader StoneShader(uint32_t seed, Rgba dark, Rgba light, float scale) {
  return [=](float x, float y) {
    const float n = Fbm(x / scale, y / scale, seed, 5);
    // The distance of a second, coarser noise from its middle value is zero along thin winding
    // contour lines, and those lines become the cracks.
    const float cracks =
        std::fabs(ValueNoise(x / (scale * 1.7f), y / (scale * 1.7f), seed + 3) - 0.5f);
    float t = Clamp01(n * 1.2f - 0.1f);
    // On a contour the stone drops to 60% of its tone, and by a distance of 0.02 it is back to
    // full. Raising 0.02 widens the cracks.
    t *= 0.6f + 0.4f * Smooth(0.0f, 0.02f, cracks);
    return Mix(dark, light, t);
  };
}

Shader ParchmentShader(uint32_t seed) {
  return [=](float x, float y) {
    const float n = Fbm(x / 60, y / 60, seed, 5);
    // The coarse noise picks the paper tone, while this fine one only changes brightness slightly:
    // a value of 0 gives a factor of 0.93 and 1 gives 1.03.
    const float fine = Fbm(x / 4, y / 4, seed + 9, 2);
    Rgba c = Mix(Col(196, 166, 118), Col(236, 218, 178), Clamp01(n * 1.3f - 0.1f));
    return Scale(c, 0.93f + fine * 0.1f);
  };
}

// Above y0 the colour stays top and below y1 it stays bottom, because the ratio is clamped. The
// two heights must differ, since their difference is the divisor.
Shader VerticalGradient(float y0, Rgba top, float y1, Rgba bottom) {
  return [=](float, float y) { return Mix(top, bottom, Clamp01((y - y0) / (y1 - y0))); };
}

// Shades a flat circle as a ball by rebuilding the surface normal at each pixel. The light comes
// from the upper left and towards the viewer. A mark with zero alpha leaves the ball plain, and r
// must not be zero.
void Sphere(Canvas& c, float cx, float cy, float r, Rgba base, float spin, Rgba mark) {
  Fill(
      c, [=](float x, float y) { return SdCircle(x, y, cx, cy, r); },
      [=](float x, float y) {
        const float nx = (x - cx) / r, ny = (y - cy) / r;
        // Pixels on the antialiased rim can lie just outside the radius, where the expression
        // under the root turns negative; the max keeps NaN out of the colour.
        const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
        const float diffuse = Clamp01(-0.45f * nx - 0.55f * ny + 0.7f * nz);
        Rgba col = Scale(base, 0.35f + 0.75f * diffuse);
        if (mark.a > 0) {
          // A band around the ball turning with spin shows the rotation.
          const float a = std::atan2(ny, nx) + spin;
          // The absolute sine of 1.5 times the angle peaks three times per turn and has no seam
          // where atan2 wraps. Multiplying by nz confines the marks to the middle: passing 0.82
          // needs nz above 0.82, which means within about 0.57 of the radius.
          const float band = std::fabs(std::sin(a * 1.5f)) * nz;
          if (band > 0.82f) col = Mix(col, Scale(mark, 0.5f + 0.5f * diffuse), mark.a);
        }
        // The high power leaves a small, sharp highlight where the normal nearly faces the light;
        // elsewhere the value falls quickly to almost nothing.
        const float shine = std::pow(Clamp01(-0.4f * nx - 0.5f * ny + 0.77f * nz), 24.0f);
        col = Mix(col, Col(255, 255, 255), shine * 0.9f);
        // Alpha is set last so that the ball is opaque whatever alpha base had or the mixing steps
        // produced.
        col.a = 1;
        return col;
      },
      Blend::Over, cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1);
}

// x and y are the top left corner, while the box shape wants a centre and half sizes, hence cx, cy
// and the halving. The edge argument sets both the bevel and the width of the dark rim.
void WoodBoard(Canvas& c, float x, float y, float w, float h, float radius, uint32_t seed,
               Rgba dark, Rgba light, float edge) {
  // Bevel takes a whole canvas, so the board gets one of its own and the picture already in c
  // stays out of the effect. It has the same size as c, which lets the same coordinates be used
  // and the result be drawn back at 0, 0.
  Canvas board(c.Width(), c.Height());
  const float cx = x + w / 2, cy = y + h / 2;
  Fill(
      board, [=](float px, float py) { return SdBox(px, py, cx, cy, w / 2, h / 2, radius); },
      WoodShader(seed, dark, light));
  Bevel(board, edge, 0.9f);
  // Darker rim just inside the edge.
  Fill(
      board,
      [=](float px, float py) {
        // Taking the larger of d and -d - k keeps only the strip from the outline to k pixels
        // inside it. With edge 5, k is 4: a point 2 pixels inside gives max(-2, -2) and is
        // painted, while one 6 pixels inside gives 2 and is not.
        const float d = SdBox(px, py, cx, cy, w / 2, h / 2, radius);
        return std::max(d, -d - edge * 0.8f);
      },
      WithAlpha(Palette::DarkBark, 0.55f));
  DrawAt(c, board, 0, 0);
}

// Works like WoodBoard, with its own canvas for the bevel, but with fixed stone colours and no
// extra rim.
void StoneBoard(Canvas& c, float x, float y, float w, float h, float radius, uint32_t seed) {
  Canvas board(c.Width(), c.Height());
  const float cx = x + w / 2, cy = y + h / 2;
  Fill(
      board, [=](float px, float py) { return SdBox(px, py, cx, cy, w / 2, h / 2, radius); },
      StoneShader(seed, Col(58, 60, 72), Col(128, 126, 136)));
  Bevel(board, 3, 1.0f);
  DrawAt(c, board, 0, 0);
}

// Paints the body first, then the eyes, beak and feet over it. cy is the middle of the figure: the
// tufts reach s * 0.5 above it and the feet slightly more than that below. glowEyes changes only
// the iris colour.
void Owl(Canvas& c, float cx, float cy, float s, Rgba body, bool glowEyes) {
  // Body and head as one soft shape; s is the owl's height.
  const float bw = s * 0.36f, bh = s * 0.40f;
  auto shape = [=](float x, float y) {
    const float torso = SdEllipse(x, y, cx, cy + s * 0.12f, bw, bh);
    const float head = SdEllipse(x, y, cx, cy - s * 0.22f, bw * 0.95f, s * 0.22f);
    // The smooth union rounds the neck where head and torso meet, while the tufts are added with a
    // plain union so that they stay pointed.
    float d = SdSmoothUnion(torso, head, s * 0.06f);
    // Ear tufts.
    d = SdUnion(d, SdPolygon(x, y,
                             {cx - bw * 0.9f, cy - s * 0.30f, cx - bw * 0.55f, cy - s * 0.5f,
                              cx - bw * 0.35f, cy - s * 0.33f}));
    d = SdUnion(d, SdPolygon(x, y,
                             {cx + bw * 0.9f, cy - s * 0.30f, cx + bw * 0.55f, cy - s * 0.5f,
                              cx + bw * 0.35f, cy - s * 0.33f}));
    return d;
  };
  Fill(c, shape, [=](float x, float y) {
    const float t = Clamp01((y - (cy - s * 0.5f)) / s);
    Rgba col = Mix(Scale(body, 1.15f), Scale(body, 0.7f), t);
    // Feather scallops on the chest.
    const float belly = SdEllipse(x, y, cx, cy + s * 0.16f, bw * 0.62f, bh * 0.75f);
    if (belly < 0) {
      // The product of two sines forms a staggered grid of spots, and only the peaks above 0.55
      // are darkened. The phase comes from canvas coordinates, so the pattern depends on where the
      // owl is drawn.
      const float scallop = std::sin(x / (s * 0.05f)) * std::sin(y / (s * 0.045f));
      col = Mix(col, Col(230, 206, 160), 0.55f);
      if (scallop > 0.55f) col = Scale(col, 0.8f);
    }
    col.a = 1;
    return col;
  });
  // Facial disc and eyes.
  for (int side = -1; side <= 1; side += 2) {
    // Each eye is a stack of shrinking discs, from pale surround to iris to pupil to highlight, so
    // these fills must stay in this order.
    const float ex = cx + side * bw * 0.45f, ey = cy - s * 0.22f;
    Fill(
        c, [=](float x, float y) { return SdCircle(x, y, ex, ey, s * 0.13f); }, Col(236, 220, 190));
    Fill(
        c, [=](float x, float y) { return SdCircle(x, y, ex, ey, s * 0.09f); },
        glowEyes ? Col(255, 210, 60) : Col(240, 180, 40));
    Fill(
        c, [=](float x, float y) { return SdCircle(x, y, ex, ey, s * 0.045f); }, Col(20, 14, 10));
    Fill(
        c,
        [=](float x, float y) {
          // The highlight is shifted up and to the left in both eyes rather than mirrored, as if
          // one light caught them. The added 0.3 pixel keeps it from vanishing on a small owl.
          return SdCircle(x, y, ex - s * 0.02f, ey - s * 0.025f, s * 0.015f + 0.3f);
        },
        Col(255, 255, 255));
  }
  Fill(
      c,
      [=](float x, float y) {
        return SdPolygon(
            x, y,
            {cx - s * 0.04f, cy - s * 0.14f, cx + s * 0.04f, cy - s * 0.14f, cx, cy - s * 0.05f});
      },
      Col(210, 150, 50));
  // Feet.
  for (int side = -1; side <= 1; side += 2)
    Fill(
        c,
        [=](float x, float y) {
          return SdSegment(x, y, cx + side * s * 0.1f, cy + s * 0.5f, cx + side * s * 0.16f,
                           cy + s * 0.52f, s * 0.03f);
        },
        Col(200, 150, 60));
}

// dir is 1 facing right and -1 facing left, and it multiplies the horizontal offsets that give her
// a facing, so one set of numbers serves both directions. The wings are painted first so that the
// body covers their roots.
void Fairy(Canvas& c, float cx, float cy, float s, bool right, int wing, bool striking) {
  const float dir = right ? 1.0f : -1.0f;
  // Wings behind: two pairs of translucent ellipses, opening by the beat.
  const float open[3] = {1.0f, 0.62f, 0.28f};
  // Clamping keeps a wing frame outside 0 to 2 from reading past the array; such values use the
  // nearest frame.
  const float k = open[std::clamp(wing, 0, 2)];
  for (int pair = 0; pair < 2; ++pair) {
    const float wx = cx - dir * s * 0.10f, wy = cy - s * (pair ? -0.02f : 0.12f);
    // Pair 0 is the larger upper wing and pair 1 the smaller lower one. Closing the wing narrows
    // it but never to nothing: the factor is 1 at k = 1 and about 0.57 at k = 0.28.
    const float len = s * (pair ? 0.28f : 0.38f),
                wid = s * (pair ? 0.12f : 0.16f) * (0.4f + 0.6f * k);
    const float ang = -dir * (pair ? 0.35f : 0.9f) * (0.5f + 0.5f * k) - (right ? 0 : 0);
    const float ax = wx - dir * std::cos(ang) * len * 0.6f,
                ay = wy - std::sin(std::fabs(ang)) * len * 0.6f;
    Fill(
        c,
        [=](float x, float y) {
          // Rotate into the wing's frame.
          const float ca = std::cos(ang), sa = std::sin(ang);
          const float lx = (x - ax) * ca + (y - ay) * sa, ly = -(x - ax) * sa + (y - ay) * ca;
          return SdEllipse(lx, ly, 0, 0, len * 0.6f, wid);
        },
        [=](float x, float y) {
          // The tint depends on the distance from the wing root, near white there and bluer
          // towards one wing length away.
          const float d = std::hypot(x - wx, y - wy) / len;
          return WithAlpha(Mix(Col(230, 250, 255), Col(150, 210, 255), Clamp01(d)), 0.55f);
        });
  }
  // Dress.
  Fill(
      c,
      [=](float x, float y) {
        return SdPolygon(x, y,
                         {cx - s * 0.05f, cy - s * 0.08f, cx + s * 0.05f, cy - s * 0.08f,
                          cx + s * 0.14f, cy + s * 0.26f, cx - s * 0.14f, cy + s * 0.26f});
      },
      VerticalGradient(cy - s * 0.1f, Col(140, 230, 170), cy + s * 0.26f, Col(50, 150, 110)));
  // Legs.
  for (int side = -1; side <= 1; side += 2)
    Fill(
        c,
        [=](float x, float y) {
          return SdSegment(x, y, cx + side * s * 0.04f, cy + s * 0.25f,
                           cx + side * s * 0.05f - dir * s * 0.04f, cy + s * 0.42f,
                           s * 0.025f + 0.2f);
        },
        Col(250, 214, 180));
  // Arm: forward, raised when striking.
  const float hx = cx + dir * s * (striking ? 0.22f : 0.16f),
              hy = cy + (striking ? -s * 0.2f : s * 0.08f);
  Fill(
      c,
      [=](float x, float y) {
        return SdSegment(x, y, cx + dir * s * 0.03f, cy - s * 0.03f, hx, hy, s * 0.025f + 0.2f);
      },
      Col(250, 214, 180));
  if (striking)
    Fill(
        c,
        [=](float x, float y) {
          return SdSegment(x, y, hx, hy, hx + dir * s * 0.1f, hy - s * 0.12f, 0.7f);
        },
        Col(255, 240, 150));
  // Head and hair.
  const float headX = cx + dir * s * 0.01f, headY = cy - s * 0.17f;
  // The hair is a larger disc set slightly behind and above the face. It has to be painted before
  // the face, which leaves only its outer part showing.
  Fill(
      c,
      [=](float x, float y) {
        return SdCircle(x, y, headX - dir * s * 0.02f, headY - s * 0.02f, s * 0.11f);
      },
      Col(250, 200, 80));
  Fill(
      c, [=](float x, float y) { return SdCircle(x, y, headX, headY, s * 0.085f); },
      Col(252, 220, 190));
  Fill(
      c,
      [=](float x, float y) {
        // She is seen from the side, so there is a single eye, moved towards the facing direction.
        return SdCircle(x, y, headX + dir * s * 0.035f, headY - s * 0.01f, s * 0.015f + 0.3f);
      },
      Col(40, 40, 80));
}

void Pot(Canvas& c, float cx, float bottom, float w, float h, Rgba glaze, uint32_t seed) {
  const float top = bottom - h;
  // The belly's centre lies h * 0.42 above bottom with the same vertical radius, so the pot just
  // touches its baseline. The neck overlaps the belly and blends into it, while the rim joins by a
  // hard union and keeps its edge.
  auto body = [=](float x, float y) {
    const float belly = SdEllipse(x, y, cx, bottom - h * 0.42f, w * 0.5f, h * 0.42f);
    const float neck = SdBox(x, y, cx, top + h * 0.16f, w * 0.27f, h * 0.13f, 1.5f);
    const float rim = SdBox(x, y, cx, top + h * 0.05f, w * 0.34f, h * 0.06f, 2.0f);
    return SdUnion(SdSmoothUnion(belly, neck, 3), rim);
  };
  Fill(c, body, [=](float x, float y) {
    const float nx = (x - cx) / (w * 0.5f);
    const float light = Clamp01(0.75f - nx * 0.55f - (y - top) / h * 0.2f);
    Rgba col = Scale(glaze, 0.45f + 0.8f * light);
    // A painted band of leaves around the belly.
    const float band = std::fabs(y - (bottom - h * 0.45f));
    // Inside a strip h * 0.07 either side of the belly line, the sine paints alternate patches
    // about 3.5 pixels wide. The remainder of seed shifts their phase, giving seven possible
    // placements.
    if (band < h * 0.07f && std::sin(x * 0.9f + seed % 7) > 0)
      col = Mix(col, Col(240, 220, 150), 0.6f);
    // The highlight is 1 at its centre and reaches 0 at w * 0.18 away; the clamp stops it growing
    // again beyond that once the value is squared.
    const float shine = std::pow(
        Clamp01(1 - std::hypot(x - (cx - w * 0.2f), y - (bottom - h * 0.6f)) / (w * 0.18f)), 2.0f);
    col = Mix(col, Col(255, 255, 240), shine * 0.6f);
    col.a = 1;
    return col;
  });
  // The dark opening goes on last, over the rim, which makes the pot look hollow.
  Fill(
      c,
      [=](float x, float y) {
        return SdEllipse(x, y, cx, top + h * 0.05f, w * 0.24f, h * 0.035f + 0.6f);
      },
      Col(30, 20, 14));
}

// Fakes a spinning coin by squeezing its width. turn acts as the horizontal scale, 1 or -1 face on
// and 0 edge on, and its sign makes no difference.
void Coin(Canvas& c, float cx, float cy, float r, float turn) {
  // The floor of 1.2 pixels keeps an edge-on coin visible as a thin sliver and protects the later
  // division by rx.
  const float rx = std::max(1.2f, r * std::fabs(turn));
  Fill(
      c, [=](float x, float y) { return SdEllipse(x, y, cx, cy, rx, r); },
      [=](float x, float y) {
        const float nx = (x - cx) / rx, ny = (y - cy) / r;
        const float light = Clamp01(0.7f - 0.4f * nx - 0.5f * ny);
        return Mix(Col(150, 96, 20), Col(255, 236, 130), light);
      });
  // Details appear only when there is room for them. With r = 10, a turn of 0.2 gives rx 2 and a
  // bare disc, 0.35 gives 3.5 and adds the ring, and 0.5 gives 5 and adds the star as well.
  if (rx > 3)
    Fill(
        c,
        [=](float x, float y) {
          const float d = SdEllipse(x, y, cx, cy, rx * 0.7f, r * 0.7f);
          return std::max(d, -d - 1.0f);
        },
        Col(190, 130, 30, 0.8f));
  if (rx > 4)
    Star(c, cx, cy, r * 0.38f * std::fabs(turn) + 0.5f, 5, 0.45f, Col(255, 244, 190, 0.9f));
}

void Mushroom(Canvas& c, float cx, float bottom, float s, Rgba cap, Rgba spots, bool bomb) {
  Fill(
      c,
      [=](float x, float y) {
        return SdBox(x, y, cx, bottom - s * 0.22f, s * 0.13f, s * 0.22f, s * 0.08f);
      },
      VerticalGradient(bottom - s * 0.45f, Col(250, 240, 220), bottom, Col(200, 180, 150)));
  const float capY = bottom - s * 0.45f;
  auto capShape = [=](float x, float y) {
    // The second term is negative above a line just below the cap's centre, so the intersection
    // cuts the ellipse into a dome with a flat underside.
    return SdIntersect(SdEllipse(x, y, cx, capY, s * 0.48f, s * 0.38f), y - (capY + s * 0.06f));
  };
  Fill(c, capShape, [=](float x, float y) {
    const float light = Clamp01(0.9f - (x - cx) / s * 0.8f - (y - (capY - s * 0.38f)) / s * 0.7f);
    Rgba col = Scale(cap, 0.5f + 0.7f * light);
    col.a = 1;
    return col;
  });
  // Spot centres are fractions of s measured from the middle of the cap, with negative y upwards.
  // The two arrays are read in step by the loop below.
  const float sx[5] = {-0.25f, 0.05f, 0.28f, -0.08f, 0.2f},
              sy[5] = {-0.1f, -0.25f, -0.08f, 0.0f, -0.2f};
  for (int i = 0; i < 5; ++i)
    Fill(
        c,
        [=](float x, float y) {
          // Intersecting with capShape keeps a spot from spilling off the cap. The fourth spot, at
          // height 0 with radius s * 0.06, reaches exactly to the flat underside.
          return SdIntersect(
              SdCircle(x, y, cx + sx[i] * s, capY + sy[i] * s, s * (bomb ? 0.04f : 0.06f)),
              capShape(x, y));
        },
        spots);
  if (bomb) {  // fuse
    Fill(
        c,
        [=](float x, float y) {
          return SdSegment(x, y, cx, capY - s * 0.36f, cx + s * 0.1f, capY - s * 0.5f, 1.0f);
        },
        Col(60, 50, 40));
  }
}

void Bottle(Canvas& c, float cx, float bottom, float w, float h, Rgba liquid) {
  const float top = bottom - h;
  // Shared by the glass and the liquid fills, so a change to the outline carries over to the
  // contents.
  auto glass = [=](float x, float y) {
    const float body = SdBox(x, y, cx, bottom - h * 0.32f, w * 0.45f, h * 0.32f, w * 0.3f);
    const float neck = SdBox(x, y, cx, top + h * 0.25f, w * 0.16f, h * 0.22f, 1.0f);
    return SdSmoothUnion(body, neck, 3);
  };
  Fill(c, glass, Col(200, 230, 240, 0.45f));
  // Adding 1.5 to the distance shrinks the outline by 1.5 pixels, which leaves a glass wall around
  // the liquid. The second term is negative only below half the bottle's height, giving a level
  // surface there.
  Fill(
      c, [=](float x, float y) { return SdIntersect(glass(x, y) + 1.5f, (bottom - h * 0.5f) - y); },
      [=](float x, float) {
        const float light = Clamp01(0.8f - (x - cx) / w);
        Rgba col = Scale(liquid, 0.55f + 0.6f * light);
        col.a = 0.95f;
        return col;
      });
  Fill(
      c,
      [=](float x, float y) {
        return SdBox(x, y, cx, top + h * 0.05f, w * 0.18f, h * 0.06f, 1.0f);
      },
      Col(150, 100, 60));
  Fill(
      c,
      [=](float x, float y) {
        return SdSegment(x, y, cx - w * 0.22f, bottom - h * 0.5f, cx - w * 0.22f,
                         bottom - h * 0.15f, 1.0f);
      },
      Col(255, 255, 255, 0.6f));
}

void Twinkle(Canvas& c, float cx, float cy, float r, Rgba colour) {
  Glow(c, cx, cy, r, colour, 2.5f);
  for (int i = 0; i < 2; ++i) {
    // The first pass gives a horizontal ray and the second a vertical one, each reaching r to both
    // sides of the centre.
    const float ax = i ? 0 : r, ay = i ? r : 0;
    Fill(
        c,
        [=](float x, float y) { return SdSegment(x, y, cx - ax, cy - ay, cx + ax, cy + ay, 0.2f); },
        [=](float x, float y) {
          // The rays fade evenly from full strength at the centre to nothing at distance r; r is
          // the divisor and must not be zero.
          const float d = std::hypot(x - cx, y - cy) / r;
          return WithAlpha(Col(255, 255, 255), Clamp01(1 - d));
        },
        Blend::Add);
  }
}

// Stacks three flames on one base and centre line, each smaller and paler than the last. Additive
// blending makes the overlap brightest, so the core glows. A phase step of 1 is a full sway, so
// frames covering 0 to 1 loop without a jump.
void Flame(Canvas& c, float cx, float baseY, float w, float h, float phase, float brightness) {
  auto layer = [&](float scale, Rgba inner, Rgba outer) {
    const float fw = w * scale, fh = h * scale;
    Fill(
        c,
        [=](float x, float y) {
          const float t = Clamp01((baseY - y) / fh);  // 0 at the base, 1 at the tip
          // Multiplying by t pins the base and lets the tip move most. The t * 3.5 term delays the
          // wave with height, so the flame bends rather than tilting as a whole.
          const float sway = std::sin(phase * 2 * kPi + t * 3.5f) * fw * 0.25f * t;
          // The half width runs from fw / 2 at the base to 0 at the tip; halfway up it is about
          // 0.27 * fw. The max guards the square root.
          const float half =
              fw * 0.5f * std::sqrt(std::max(0.0f, 1 - t)) * (0.55f + 0.45f * (1 - t));
          const float dx = std::fabs(x - cx - sway) - half;
          const float dy = std::max(y - baseY, baseY - fh - y);
          return std::max(dx, dy);
        },
        [=](float, float y) {
          const float t = Clamp01((baseY - y) / fh);
          return Scale(Mix(inner, outer, t), brightness);
        },
        Blend::Add);
  };
  layer(1.0f, Col(255, 120, 20, 0.7f), Col(180, 30, 0, 0.3f));
  layer(0.7f, Col(255, 200, 60, 0.8f), Col(255, 110, 10, 0.5f));
  layer(0.4f, Col(255, 250, 200, 0.9f), Col(255, 210, 90, 0.6f));
}

// inner is the ratio of the notch radius to r, and turn is an angle in radians. Coin uses this for
// its emblem.
void Star(Canvas& c, float cx, float cy, float r, int points, float inner, Rgba colour,
          float turn) {
  std::vector<float> v;
  for (int i = 0; i < points * 2; ++i) {
    // Starting at minus a quarter turn puts the first point at the top when turn is 0. Five points
    // give ten vertices 36 degrees apart, alternating between r and r * inner.
    const float a = turn - kPi / 2 + i * kPi / points;
    const float rr = (i % 2) ? r * inner : r;
    v.push_back(cx + rr * std::cos(a));
    v.push_back(cy + rr * std::sin(a));
  }
  Fill(
      c, [v](float x, float y) { return SdPolygon(x, y, v); }, colour);
}

// bottom is the ground line under the frog. Back legs come first so that the body hides their
// inner parts; belly, eyes, front feet and mouth then go on top.
void Frog(Canvas& c, float cx, float bottom, float s, Rgba skin, bool mouthOpen) {
  const float cy = bottom - s * 0.36f;
  // Back legs, body, head.
  for (int side = -1; side <= 1; side += 2)
    Fill(
        c,
        [=](float x, float y) {
          return SdEllipse(x, y, cx + side * s * 0.3f, bottom - s * 0.16f, s * 0.18f, s * 0.14f);
        },
        Scale(skin, 0.75f));
  Fill(
      c, [=](float x, float y) { return SdEllipse(x, y, cx, cy, s * 0.36f, s * 0.3f); },
      [=](float x, float y) {
        const float light =
            Clamp01(0.9f - (y - (cy - s * 0.3f)) / (s * 0.6f) * 0.6f - (x - cx) / s * 0.5f);
        Rgba col = Scale(skin, 0.55f + 0.6f * light);
        col.a = 1;
        return col;
      });
  Fill(
      c,
      [=](float x, float y) { return SdEllipse(x, y, cx, cy + s * 0.12f, s * 0.24f, s * 0.16f); },
      Mix(skin, Col(250, 240, 190), 0.6f));
  for (int side = -1; side <= 1; side += 2) {
    const float ex = cx + side * s * 0.2f, ey = cy - s * 0.26f;
    Fill(
        c, [=](float x, float y) { return SdCircle(x, y, ex, ey, s * 0.12f); }, Scale(skin, 1.05f));
    Fill(
        c, [=](float x, float y) { return SdCircle(x, y, ex, ey, s * 0.08f); }, Col(250, 240, 200));
    // The pupil is taller than it is wide on larger frogs, which gives the upright slit.
    Fill(
        c, [=](float x, float y) { return SdEllipse(x, y, ex, ey, s * 0.03f + 0.3f, s * 0.06f); },
        Col(20, 20, 20));
    // Front feet.
    Fill(
        c,
        [=](float x, float y) {
          return SdEllipse(x, y, cx + side * s * 0.16f, bottom - s * 0.04f, s * 0.1f, s * 0.05f);
        },
        Scale(skin, 0.85f));
  }
  const float my = cy + s * 0.0f;
  if (mouthOpen) {
    Fill(
        c, [=](float x, float y) { return SdEllipse(x, y, cx, my, s * 0.22f, s * 0.13f); },
        Col(120, 20, 30));
    Fill(
        c,
        [=](float x, float y) { return SdEllipse(x, y, cx, my + s * 0.05f, s * 0.12f, s * 0.06f); },
        Col(230, 90, 110));
  } else {
    Fill(
        c,
        [=](float x, float y) {
          // The absolute value turns the ellipse into an outline 0.7 pixel either side of its
          // edge, and the second term drops what lies above a line near the mouth's centre. The
          // remaining lower arc is the smile.
          const float d = SdEllipse(x, y, cx, my - s * 0.06f, s * 0.24f, s * 0.1f);
          return std::max(std::fabs(d) - 0.7f, my - s * 0.02f - y);
        },
        Col(30, 30, 20));
  }
}

// s is the full height from the hem to the tip of the hat. laughing only adds an open mouth.
void Witch(Canvas& c, float cx, float bottom, float s, Rgba robe, float arm, bool laughing) {
  const float top = bottom - s;
  Fill(
      c,
      [=](float x, float y) {
        return SdPolygon(x, y,
                         {cx - s * 0.1f, top + s * 0.4f, cx + s * 0.1f, top + s * 0.4f,
                          cx + s * 0.3f, bottom, cx - s * 0.3f, bottom});
      },
      VerticalGradient(top + s * 0.4f, Scale(robe, 1.2f), bottom, Scale(robe, 0.6f)));
  // Arm with wand.
  const float hx = cx + s * 0.28f, hy = top + s * (0.62f - 0.3f * arm);
  Fill(
      c,
      [=](float x, float y) {
        return SdSegment(x, y, cx + s * 0.06f, top + s * 0.5f, hx, hy, s * 0.045f);
      },
      robe);
  Fill(
      c,
      [=](float x, float y) {
        return SdSegment(x, y, hx, hy, hx + s * 0.1f, hy - s * 0.16f, 1.0f);
      },
      Col(90, 60, 30));
  // Face.
  Fill(
      c,
      [=](float x, float y) { return SdEllipse(x, y, cx, top + s * 0.33f, s * 0.1f, s * 0.11f); },
      Col(170, 210, 130));
  Fill(
      c,
      [=](float x, float y) {
        return SdPolygon(x, y,
                         {cx + s * 0.06f, top + s * 0.32f, cx + s * 0.17f, top + s * 0.37f,
                          cx + s * 0.06f, top + s * 0.37f});
      },
      Col(150, 190, 110));
  for (int side = -1; side <= 1; side += 2)
    Fill(
        c,
        [=](float x, float y) {
          return SdCircle(x, y, cx + side * s * 0.04f, top + s * 0.31f, s * 0.018f + 0.3f);
        },
        Col(255, 230, 60));
  if (laughing)
    Fill(
        c,
        [=](float x, float y) {
          return SdEllipse(x, y, cx, top + s * 0.39f, s * 0.04f, s * 0.025f);
        },
        Col(60, 10, 20));
  // Hair and hat.
  Fill(
      c,
      [=](float x, float y) { return SdEllipse(x, y, cx, top + s * 0.25f, s * 0.22f, s * 0.04f); },
      Col(30, 20, 40));
  // The hat covers the upper part of the hair, which itself was painted over the forehead; drawn
  // earlier, the hat would have hair lying across its brim.
  Fill(
      c,
      [=](float x, float y) {
        return SdPolygon(x, y,
                         {cx - s * 0.12f, top + s * 0.24f, cx + s * 0.12f, top + s * 0.24f,
                          cx + s * 0.08f, top + s * 0.02f, cx - s * 0.02f, top});
      },
      VerticalGradient(top, Col(60, 40, 80), top + s * 0.25f, Col(30, 20, 45)));
  Fill(
      c,
      [=](float x, float y) { return SdBox(x, y, cx, top + s * 0.2f, s * 0.11f, s * 0.02f, 0.5f); },
      Col(200, 160, 60));
}

// Layers curtain wall, towers and gate from back to front. s is the scale rather than the total
// height: the middle tower is 0.92 * s, and its roof and flagpole bring the top to about 1.32 * s
// above bottom, so leave headroom.
void Castle(Canvas& c, float cx, float bottom, float s, Rgba wall, Rgba roof, bool lit) {
  // Offset from the castle's centre, full width and wall height, all as fractions of s. Towers are
  // painted in array order, so a later one covers an earlier one where they overlap.
  struct Tower {
    float dx, w, h;
  };
  const Tower towers[] = {
      {-0.36f, 0.16f, 0.62f}, {0.36f, 0.16f, 0.62f}, {0, 0.22f, 0.92f}, {-0.16f, 0.12f, 0.72f}};
  // Dressed stone: noise with mortar courses.
  const float course = std::max(2.5f, s * 0.035f);
  // Builds a shader for a given noise seed. Courses are laid out in canvas coordinates, so the
  // joints line up between the wall and the towers.
  auto masonry = [=](uint32_t seed) {
    const Shader stone = StoneShader(seed, Scale(wall, 0.6f), wall, std::max(3.0f, s * 0.04f));
    return [=](float x, float y) {
      Rgba col = stone(x, y);
      const int row = int(std::floor(y / course));
      // u counts bricks, each two courses wide, and odd rows shift by half a brick so that the
      // upright joints are staggered.
      const float u = x / (course * 2) + (row % 2) * 0.5f;
      const bool mortar =
          std::fmod(y, course) < 0.8f || std::fabs(u - std::round(u)) * course * 2 < 0.6f;
      return mortar ? Scale(col, 0.7f) : col;
    };
  };
  const float wallTop = bottom - s * 0.4f;
  Fill(
      c,
      [=](float x, float y) {
        float d = SdBox(x, y, cx, bottom - s * 0.2f, s * 0.42f, s * 0.2f, 0);
        // Nine merlons stand s * 0.09 apart and are s * 0.05 wide, leaving gaps of s * 0.04. They
        // dip slightly into the wall top so that no seam shows.
        for (int k = -4; k <= 4; ++k)
          d = SdUnion(
              d, SdBox(x, y, cx + k * s * 0.09f, wallTop - s * 0.02f, s * 0.025f, s * 0.03f, 0));
        return d;
      },
      masonry(11));
  for (const Tower& t : towers) {
    const float tx = cx + t.dx * s, tw = t.w * s, th = t.h * s;
    Fill(
        c, [=](float x, float y) { return SdBox(x, y, tx, bottom - th / 2, tw / 2, th / 2, 0); },
        masonry(13));
    // Shade the tower's left side for roundness.
    Fill(
        c, [=](float x, float y) { return SdBox(x, y, tx, bottom - th / 2, tw / 2, th / 2, 0); },
        [=](float x, float) {
          // The shadow's alpha is about 0.32 at the left edge and 0.09 on the centre line, and it
          // ends at a fifth of the width to the right.
          return WithAlpha(Col(0, 0, 10), 0.45f * Clamp01((tx - x) / tw + 0.2f));
        });
    Fill(
        c,
        [=](float x, float y) {
          return SdPolygon(x, y,
                           {tx - tw * 0.65f, bottom - th, tx + tw * 0.65f, bottom - th, tx,
                            bottom - th - tw * 1.3f});
        },
        [=](float x, float y) {
          const Rgba base = Mix(Scale(roof, 1.2f), Scale(roof, 0.7f),
                                Clamp01((y - (bottom - th - tw * 1.3f)) / (tw * 1.3f)));
          return Scale(base, 0.75f + 0.5f * Clamp01(0.5f + (x - tx) / tw));
        });
    // Pennant on the spire.
    const float tipY = bottom - th - tw * 1.3f;
    Fill(
        c,
        [=](float x, float y) {
          return SdSegment(x, y, tx, tipY, tx, tipY - tw * 0.5f, std::max(0.5f, s * 0.004f));
        },
        Col(60, 50, 40));
    Fill(
        c,
        [=](float x, float y) {
          return SdPolygon(
              x, y,
              {tx, tipY - tw * 0.5f, tx + tw * 0.5f, tipY - tw * 0.38f, tx, tipY - tw * 0.26f});
        },
        Col(200, 40, 50));
    // Window, roof and flag sizes follow the tower's width, while the window's height above ground
    // follows the tower's height.
    const float wx = tx, wy = bottom - th * 0.7f, ww = tw * 0.15f, wh = tw * 0.25f;
    Fill(
        c,
        [=](float x, float y) {
          return SdUnion(SdBox(x, y, wx, wy, ww, wh, 0), SdCircle(x, y, wx, wy - wh, ww));
        },
        lit ? Col(255, 210, 110) : Col(30, 24, 30));
    if (lit) Glow(c, wx, wy, tw * 0.9f, Col(255, 190, 90, 0.35f), 1.8f, Blend::Add);
  }
  // The gate is painted after the loop because the middle tower stands on the same centre line and
  // would otherwise cover it.
  Fill(
      c,
      [=](float x, float y) {
        return SdUnion(SdBox(x, y, cx, bottom - s * 0.07f, s * 0.07f, s * 0.07f, 0),
                       SdCircle(x, y, cx, bottom - s * 0.14f, s * 0.07f));
      },
      Col(40, 26, 18));
}

void Bat(Canvas& c, float cx, float cy, float w, float h, float lean, uint32_t seed) {
  // The player's bat: a log of mossy wood with golden caps, leaning by lean (-1..1).
  Canvas log(c.Width(), c.Height());
  const float hw = w / 2, hh = h / 2;
  Fill(
      log,
      [=](float x, float y) {
        // The lean is a vertical shear, not a rotation: both ends keep their x position. At lean
        // 1, a point 50 pixels right of centre sits 6 pixels lower. The shapes and shaders below
        // repeat this formula and must agree, or the colouring slides off the wood.
        const float yy = y - lean * (x - cx) * 0.12f;
        return SdBox(x, yy, cx, cy, hw, hh, hh);
      },
      [=](float x, float y) {
        const float yy = y - lean * (x - cx) * 0.12f;
        const float t = Clamp01((yy - (cy - hh)) / h);
        Rgba wood = WoodShader(seed, Col(92, 58, 32), Col(176, 124, 70), 3.0f)(x, yy);
        // Brightest at 1.25 a little above the middle, at t = 0.3, falling to about 0.91 at the
        // top and 0.47 at the bottom, which makes the log look round.
        const float shade = 1.25f - 0.7f * std::fabs(t - 0.3f) * 1.6f;
        wood = Scale(wood, shade);
        if (t < 0.28f)
          wood =
              Mix(wood, Col(110, 170, 80), Smooth(0.28f, 0.05f, t) * 0.7f);  // moss along the top
        wood.a = 1;
        return wood;
      });
  for (int side = -1; side <= 1; side += 2) {
    // The caps begin hh * 0.7 in from each end. A bat 100 wide and 20 high has its cap edges 43
    // pixels from the centre, so each cap is 7 pixels wide.
    const float ex = cx + side * (hw - hh * 0.7f);
    Fill(
        log,
        [=](float x, float y) {
          const float yy = y - lean * (x - cx) * 0.12f;
          // Multiplying by side flips the half plane, so one expression keeps the outer end on
          // both the left and the right.
          return SdIntersect(SdBox(x, yy, cx, cy, hw, hh, hh), side * (ex - x));
        },
        [=](float x, float y) {
          const float yy = y - lean * (x - cx) * 0.12f;
          return Mix(Col(255, 230, 130), Col(170, 110, 30), Clamp01((yy - (cy - hh)) / h));
        });
  }
  DrawAt(c, log, 0, 0);
}

// Paints over the whole canvas with opaque colour, so it belongs before anything else in the
// scene.
void NightSky(Canvas& c, Rgba top, Rgba bottom, uint32_t seed, int stars) {
  const float h = float(c.Height());
  Paint(c, [=](float x, float y) {
    Rgba col = Mix(top, bottom, Clamp01(y / h));
    // The larger divisor for x stretches the noise sideways into flat cloud banks.
    const float cloud = Fbm(x / 180, y / 60, seed, 4);
    col = Mix(col, Scale(bottom, 1.2f), Smooth(0.55f, 0.8f, cloud) * 0.35f);
    col.a = 1;
    return col;
  });
  // Stars take their values from one sequence in the order x, y, radius, brightness. Adding or
  // reordering a draw changes the stars that follow it.
  Dice d(seed);
  for (int i = 0; i < stars; ++i) {
    // Stars stay in the upper 70% of the canvas, leaving the horizon clear.
    const float x = d.Range(0, float(c.Width())), y = d.Range(0, h * 0.7f);
    const float r = d.Range(0.6f, 1.6f);
    Glow(c, x, y, r * 2.2f, Col(255, 250, 230, d.Range(0.3f, 0.9f)), 2.0f);
  }
}

void Moon(Canvas& c, float cx, float cy, float r) {
  // The halo reaches well beyond the disc and is laid down first, so the moon's face covers its
  // centre.
  Glow(c, cx, cy, r * 3.2f, Col(200, 210, 255, 0.35f), 2.0f);
  Fill(
      c, [=](float x, float y) { return SdCircle(x, y, cx, cy, r); },
      [=](float x, float y) {
        const float n = Fbm(x / 6, y / 6, 77, 3);
        return Mix(Col(230, 230, 210), Col(255, 252, 236), n);
      });
}

// ground is the y of the trunk's foot. The trunk rises to 0.6 of height and the leaf clumps centre
// between 0.55 and 0.95 of it, so even the lowest clump meets the trunk.
void TreeSilhouette(Canvas& c, float x, float ground, float height, float r, Rgba colour,
                    uint32_t seed) {
  const float trunkW = std::max(2.0f, r * 0.18f);
  const Shader flat = [colour](float, float) { return colour; };
  Fill(
      c,
      [=](float px, float py) {
        return SdBox(px, py, x, ground - height * 0.3f, trunkW, height * 0.3f, 1);
      },
      flat, Blend::Over, x - trunkW - 2, ground - height * 0.6f - 2, x + trunkW + 2, ground + 2);
  Dice d(seed);
  for (int i = 0; i < 7; ++i) {
    const float bx = x + d.Range(-r * 0.6f, r * 0.6f),
                by = ground - height * 0.55f - d.Range(0, height * 0.4f);
    const float br = r * d.Range(0.45f, 0.75f);
    Fill(
        c,
        [=](float px, float py) {
          // Noise pushes the circle's edge in or out by up to a quarter of br if Fbm stays within
          // 0 to 1. A clump with br 20 then reaches 25 pixels, inside the 28 pixel fill box;
          // stronger noise would need a larger box to avoid cut edges.
          return SdCircle(px, py, bx, by, br) +
                 (Fbm(px / 5, py / 5, seed + i, 2) - 0.5f) * br * 0.5f;
        },
        flat, Blend::Over, bx - br * 1.4f, by - br * 1.4f, bx + br * 1.4f, by + br * 1.4f);
  }
}

void Hills(Canvas& c, float y, float amplitude, float scale, Rgba colour, uint32_t seed) {
  Fill(
      c,
      [=](float px, float py) {
        // Holding the second noise coordinate fixed makes the height depend on px alone, giving a
        // single ridge line. The noise lifts it above y in proportion to amplitude.
        const float edge = y - Fbm(px / scale, 0.5f, seed, 3) * amplitude;
        // Negative for everything below the ridge, so the hill fills down to the bottom of the
        // canvas and nearer hills have to be drawn later.
        return edge - py;
      },
      [=](float px, float py) {
        return Scale(colour, 0.85f + 0.25f * Fbm(px / 20, py / 20, seed + 5, 3));
      });
}

}  // namespace PictureGen

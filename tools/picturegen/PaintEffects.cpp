// Lights, sparks, flames, smoke, splashes and flashes. Everything drawn additively is painted as
// light on nothing; the generator turns it into colour times brightness.
#include "tools/picturegen/Motifs.h"
#include "tools/picturegen/Registry.h"

namespace PictureGen {

namespace {

constexpr float kPi = 3.14159265f;

// The radius is half the shorter side, so the light fits the canvas in both directions. The core
// is a fraction of that radius: 0.3 on a 64 by 64 canvas gives a white centre of radius 9.6, and
// the default 0 leaves it out.
Painter RoundGlow(Rgba colour, float power, float core = 0) {
  return [=](Canvas& c, const PictureEntry&) {
    const float cx = c.Width() / 2.0f, cy = c.Height() / 2.0f, r = std::min(cx, cy);
    Glow(c, cx, cy, r, colour, power);
    if (core > 0) Glow(c, cx, cy, r * core, Col(255, 255, 255, 0.8f), 2.0f);
  };
}

// Half the width serves as radius and as both centre coordinates, so the picture is expected to be
// square.
Painter FireflyGlow(Rgba colour) {
  return [=](Canvas& c, const PictureEntry&) {
    const float cx = c.Width() / 2.0f, r = cx;
    Glow(c, cx, cx, r, colour, 1.8f);
    // The floor of 1.5 takes over below r = 5, keeping a bright point in the smallest pictures.
    // With r = 4 the plain product would be 1.2.
    Glow(c, cx, cx, std::max(1.5f, r * 0.3f), Col(255, 255, 230), 1.5f);
  };
}

// A sheet of sparkles growing and fading across its cels.
Painter SparkleCels(Rgba colour, bool grow) {
  return [=](Canvas& sheet, const PictureEntry& e) {
    PaintCels(sheet, e, [&](Canvas& c, int col, int) {
      // A sheet with one column takes the middle value, because dividing by columns - 1 would
      // divide by zero.
      const float t = e.columns > 1 ? col / float(e.columns - 1) : 0.5f;
      const float r = c.Width() / 2.0f;
      // With grow, k starts at about 0.45, peaks at 1 around t = 0.41 and drops to 0 on the last
      // cel. Without it, k falls evenly from 1 to 0.4.
      const float k = grow ? std::sin((0.15f + 0.85f * t) * kPi) : 1 - 0.6f * t;
      // Size and alpha both keep half their value at k = 0, so even the last cel of a growing
      // sheet still shows a sparkle.
      Twinkle(c, r, c.Height() / 2.0f, std::max(1.5f, r * (0.5f + 0.5f * k)),
              WithAlpha(colour, 0.5f + 0.5f * k));
    });
  };
}

Painter FlameCels(float brightness) {
  return [=](Canvas& sheet, const PictureEntry& e) {
    PaintCels(sheet, e, [&](Canvas& c, int col, int) {
      const float t = col / float(e.columns);
      // Dividing by columns + 1 keeps the last cel above zero: with 8 columns life runs from 1
      // down to 2 / 9. The flame's anchor stays on the bottom row while its width and height
      // shrink.
      const float life = 1 - col / float(e.columns + 1);  // flames shrink as they play
      Flame(c, c.Width() / 2.0f, c.Height() - 1.0f, c.Width() * 0.8f * life,
            c.Height() * 0.95f * life, t, brightness);
    });
  };
}

void Motes(Canvas& sheet, const PictureEntry& e, Rgba colour, uint32_t seed) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    // Each cel seeds its own dice, so a rerun gives the same sheet. Seeds one apart overlap:
    // column 1 of seed 8 draws the same numbers as column 0 of seed 9.
    Dice d(seed + col);
    const float r = c.Width() / 2.0f;
    // Drawn last first, so the motes stay as they were.
    const float size = d.Range(0.7f, 1.0f);
    // Only the coloured halo is shifted, by up to half a pixel; the white core stays centred.
    const float shift = d.Range(-0.5f, 0.5f);
    Glow(c, r + shift, c.Height() / 2.0f, r * size, colour, 1.6f);
    Glow(c, r, c.Height() / 2.0f, r * 0.35f, Col(255, 255, 255, 0.7f), 1.5f);
  });
}

void ChainBallLight(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    Glow(c, 24, 24, 22, Col(255, 150, 40, 0.6f), 1.6f);
    for (int k = 0; k < 6; ++k) {
      // The flames stand 60 degrees apart and the ring turns 15 degrees per cel, so after four
      // cels each flame has reached its neighbour's place.
      const float a = k * kPi / 3 + col * kPi / 12;
      // The k * 0.3 offset puts the six flames at different phases, so they do not flicker in
      // step.
      Flame(c, 24 + 9 * std::cos(a), 24 + 9 * std::sin(a) + 6, 10, 18, col / 8.0f + k * 0.3f, 0.8f);
    }
    // This is painted after the flames, so its light lies over the middle where they meet.
    Glow(c, 24, 24, 12, Col(255, 230, 150, 0.8f), 1.4f);
  });
}

void Explosion(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    // Counting from col + 1 gives the first cel a visible blast. With 4 columns it starts at r =
    // 13.5 and fade 0.825, and the last cel ends at r = 30 and fade 0.3.
    const float t = (col + 1) / float(e.columns);
    const float r = 8 + 22 * t;
    const float fade = 1 - 0.7f * t;
    Glow(c, 32, 32, r + 8, Col(255, 120, 30, 0.9f * fade), 1.3f);
    Glow(c, 32, 32, r * 0.7f, Col(255, 230, 140, fade), 1.2f);
    Dice d(90 + col);
    for (int k = 0; k < 10; ++k) {
      // Angle, distance and then size are drawn for each puff. Changing that order, or adding a
      // draw, would rearrange the explosion.
      const float a = d.Range(0, 2 * kPi), rr = r * d.Range(0.6f, 1.1f);
      Glow(c, 32 + rr * std::cos(a), 32 + rr * std::sin(a), d.Range(4, 9),
           Col(255, 170, 60, 0.7f * fade), 1.5f);
    }
  });
}

void StickySmoke(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    // Given two or more columns, t runs from 0 on the first cel to 1 on the last.
    const float t = col / float(e.columns - 1);
    Dice d(5 + col);
    for (int k = 0; k < 4; ++k) {
      // Scaling by t makes the four discs share one centre at first and drift up to 3 pixels apart
      // by the end. Meanwhile they grow, and their alpha falls from 0.35 to 0.14.
      const float ox = d.Range(-3, 3) * t, oy = d.Range(-3, 3) * t;
      Fill(
          c, [=](float x, float y) { return SdCircle(x, y, 8 + ox, 8 + oy, 3 + 3 * t + k * 0.3f); },
          Col(220, 180, 255, 0.35f * (1 - 0.6f * t)));
    }
    // The blur needs the finished discs, so it comes after the loop.
    BoxBlur(c, 1, 1);
  });
}

void PileSmoke(Canvas& c, const PictureEntry&) {
  for (int k = 0; k < 3; ++k)
    Fill(
        c,
        [k](float x, float y) {
          // Each disc is 2 further right, 2 higher and 0.6 smaller than the one before, so the
          // smoke trails up to the right.
          return SdCircle(x, y, 6.0f + k * 2, 10.0f - k * 2, 4.0f - k * 0.6f);
        },
        Col(200, 190, 220, 0.35f));
  BoxBlur(c, 1, 2);
}

void WaterSplash(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    // The drop grows by 0.35 per cel around a fixed centre and stays narrower than it is tall.
    const float r = 1.5f + col * 0.35f;
    Fill(
        c, [=](float x, float y) { return SdEllipse(x, y, 4, 4, r * 0.8f, r); },
        [=](float, float y) {
          return Mix(Col(230, 250, 255), Col(90, 160, 220), Clamp01((y - 1) / 6));
        });
  });
}

void WaterPuff(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    const float t = (col + 1) / float(e.columns);
    const float fade = 1 - t * 0.85f;
    Fill(
        c,
        [=](float x, float y) {
          // The absolute value turns the ellipse into a band about 1.5 to either side of its
          // outline. A distance of -1 gives -0.5, inside the band, while -4 gives 2.5, outside it.
          const float ring = std::fabs(SdEllipse(x, y, 16, 26, 4 + 11 * t, 2 + 4 * t)) - 1.5f;
          return ring;
        },
        Col(220, 240, 255, 0.8f * fade));
    Dice d(44 + col);
    for (int k = 0; k < 7; ++k) {
      // Seven drops fan out from 18 to 162 degrees. Their height follows a half sine over the
      // sheet, up to 20 at t = 0.5 and back to 0 on the last cel, so they rise and fall again.
      const float a = kPi * (0.1f + 0.8f * k / 6.0f),
                  h = 20 * std::sin(t * kPi) * d.Range(0.6f, 1.0f);
      // Multiplying by sin(a) lets the middle drops fly highest, while the spread widens from the
      // centre as t grows.
      const float x = 16 - std::cos(a) * (4 + 10 * t), y = 26 - h * std::sin(a);
      Fill(
          c, [=](float px, float py) { return SdCircle(px, py, x, y, 1.6f * fade + 0.4f); },
          Col(200, 230, 255, 0.9f * fade));
    }
  });
}

void WitchPuff(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    // The halo loses 1.5 of radius per cel while the core stays at 4. The radius is positive only
    // up to column 7, where it is 0.5.
    Glow(c, 12, 12, 11 - col * 1.5f, Col(170, 90, 255, 0.7f), 1.6f);
    Glow(c, 12, 12, 4, Col(255, 200, 255, 0.6f), 1.4f);
  });
}

// The flag back chooses between the warm light behind the fairy and the cool light in front. The
// sign dir mirrors the offsets, so both facings share the same numbers.
void FairyGlow(Canvas& c, bool right, bool back) {
  const float dir = right ? 1.0f : -1.0f;
  if (back) {
    // Warm wing light behind the fairy, wider on the wing side.
    GlowEllipse(c, 24 - dir * 6, 24, 22, 24, Col(255, 210, 140, 0.8f), 1.6f);
    Glow(c, 24, 30, 14, Col(255, 240, 200, 0.5f), 1.5f);
  } else {
    // The small light leans 2 towards the facing side and the wide one 8 away from it: x is 26 and
    // 16 when facing right, 22 and 32 when facing left.
    Glow(c, 24 + dir * 2, 22, 10, Col(200, 245, 255, 0.9f), 1.6f);
    GlowEllipse(c, 24 - dir * 8, 20, 14, 18, Col(150, 220, 255, 0.5f), 2.0f);
  }
}

Painter FlashShape(std::function<void(Canvas&)> shape, Rgba glow) {
  return [=](Canvas& c, const PictureEntry&) {
    GlowEllipse(c, c.Width() / 2.0f, c.Height() / 2.0f, c.Width() / 2.0f, c.Height() / 2.0f, glow,
                1.8f);
    // The shape gets its own canvas so that the blur softens it alone and not the glow. The sizes
    // match, so the shape's coordinates hold when it is drawn back at (0, 0).
    Canvas s(c.Width(), c.Height());
    shape(s);
    BoxBlur(s, 1, 1);
    // Adding the shape brightens the glow beneath instead of covering it.
    DrawAt(c, s, 0, 0, Blend::Add);
  };
}

void OwlLight(Canvas& sheet, const PictureEntry& e, Rgba colour) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    // The pulse repeats every six cels, with k between about 0.25 and 0.95.
    const float k = 0.6f + 0.4f * std::sin(col * kPi / 3);
    const float r = c.Width() / 2.0f;
    Glow(c, r, r, r * (0.8f + 0.2f * k), WithAlpha(colour, 0.6f * k), 1.7f);
    for (int ray = 0; ray < 4; ++ray) {
      // Four lines through the centre look like eight rays 45 degrees apart. They turn 7.5 degrees
      // per cel, so after six cels the pattern matches itself just as the pulse completes its
      // cycle; changing one step without the other would break that loop.
      const float a = ray * kPi / 4 + col * kPi / 24;
      Fill(
          c,
          [=](float x, float y) {
            return SdSegment(x, y, r - std::cos(a) * r * 0.9f, r - std::sin(a) * r * 0.9f,
                             r + std::cos(a) * r * 0.9f, r + std::sin(a) * r * 0.9f, 0.6f);
          },
          [=](float x, float y) {
            // The ray fades evenly to nothing at distance r, and the clamp stops the alpha from
            // going negative beyond it.
            return WithAlpha(colour, 0.5f * k * Clamp01(1 - std::hypot(x - r, y - r) / r));
          },
          Blend::Add);
    }
  });
}

}  // namespace

void AddEffectPainters(PainterMap& m) {
  m["data/redglow"] = RoundGlow(Col(255, 90, 40, 0.9f), 1.7f);
  m["data/blueglow"] = RoundGlow(Col(80, 160, 255, 0.9f), 1.7f);
  m["data/wackyballprt"] = [](Canvas& c, const PictureEntry&) {
    Twinkle(c, 6, 6, 6, Col(255, 120, 120));
  };
  // Passing true makes the sparkle swell before it fades; the entries that pass false start at
  // full size and only shrink.
  m["data/dust"] = SparkleCels(Col(255, 255, 255), true);
  m["data/smallflame"] = FlameCels(0.9f);
  m["data/flame"] = FlameCels(1.0f);
  m["data/chainball_light"] = ChainBallLight;
  m["data/stickysmoke"] = StickySmoke;
  m["data/coins_glow"] = RoundGlow(Col(255, 210, 80, 0.9f), 1.6f, 0.3f);
  m["data/owl_glow"] = RoundGlow(Col(255, 230, 160, 0.9f), 1.5f, 0.25f);
  m["data/board_firefly0"] = FireflyGlow(Col(200, 255, 120, 0.9f));
  m["data/board_firefly1"] = FireflyGlow(Col(255, 230, 120, 0.9f));
  m["data/board_firefly2"] = FireflyGlow(Col(150, 230, 255, 0.8f));
  m["data/board_firefly3"] = FireflyGlow(Col(255, 255, 200, 0.9f));
  m["data/firefly0"] = FireflyGlow(Col(210, 255, 140, 0.9f));
  m["data/firefly1"] = FireflyGlow(Col(255, 220, 130, 0.9f));
  m["data/firefly2"] = FireflyGlow(Col(170, 240, 200, 0.8f));
  m["data/firefly3"] = FireflyGlow(Col(255, 255, 210, 0.9f));
  m["data/map_firefly1"] = FireflyGlow(Col(255, 240, 150, 0.9f));
  m["data/pilepart0"] = [](Canvas& c, const PictureEntry&) {
    Twinkle(c, 6, 6, 6, Col(255, 230, 120));
  };
  m["data/pilesmoke0"] = PileSmoke;
  m["data/pot0glow"] = [](Canvas& c, const PictureEntry&) {
    GlowEllipse(c, 20, 24, 20, 30, Col(255, 200, 120, 0.7f), 1.8f);
  };
  // The wrapper supplies the colour and seed, which the painter signature has no room for.
  m["data/pot0dust"] = [](Canvas& s, const PictureEntry& e) {
    Motes(s, e, Col(255, 220, 150, 0.9f), 3);
  };
  m["data/lamplight0"] = RoundGlow(Col(255, 170, 70, 0.85f), 1.6f);
  m["data/lamplight1"] = RoundGlow(Col(255, 230, 150, 0.95f), 1.5f, 0.3f);
  m["data/explosion"] = Explosion;
  m["data/bonusglow"] = RoundGlow(Col(140, 255, 140, 0.8f), 1.8f);
  m["data/badbonusglow"] = RoundGlow(Col(255, 90, 90, 0.8f), 1.8f);
  m["data/1upglow"] = RoundGlow(Col(255, 240, 170, 0.85f), 1.7f);
  m["data/scrollglow"] = RoundGlow(Col(255, 220, 120, 0.85f), 1.7f);
  m["data/bonus0glow"] = RoundGlow(Col(200, 200, 255, 0.8f), 1.8f);
  m["data/bonus1glow"] = RoundGlow(Col(160, 255, 200, 0.8f), 1.8f);
  m["data/bonus2glow"] = RoundGlow(Col(255, 200, 120, 0.8f), 1.8f);
  m["data/bonus14glow"] = RoundGlow(Col(255, 40, 40, 0.9f), 1.6f);
  m["data/bonusdust"] = [](Canvas& s, const PictureEntry& e) {
    Motes(s, e, Col(150, 255, 150, 0.9f), 8);
  };
  m["data/badbonusdust"] = [](Canvas& s, const PictureEntry& e) {
    Motes(s, e, Col(255, 110, 110, 0.9f), 9);
  };
  m["data/fairyparticle"] = SparkleCels(Col(190, 240, 255), false);
  m["data/fairyleft_glow0"] = [](Canvas& c, const PictureEntry&) { FairyGlow(c, false, false); };
  m["data/fairyleft_glow1"] = [](Canvas& c, const PictureEntry&) { FairyGlow(c, false, true); };
  m["data/fairyright_glow0"] = [](Canvas& c, const PictureEntry&) { FairyGlow(c, true, false); };
  m["data/fairyright_glow1"] = [](Canvas& c, const PictureEntry&) { FairyGlow(c, true, true); };
  m["data/witchparticle"] = [](Canvas& s, const PictureEntry& e) {
    // Column 0 is green and any later column pink, so the column is a colour choice here, not a
    // step in time.
    PaintCels(s, e, [](Canvas& c, int col, int) {
      Twinkle(c, 6, 6, 6, col ? Col(255, 120, 220) : Col(140, 255, 140));
    });
  };
  m["data/witchparticlesmall"] = [](Canvas& s, const PictureEntry& e) {
    PaintCels(s, e, [](Canvas& c, int col, int) {
      Glow(c, 3, 3, 3, col ? Col(255, 140, 230) : Col(160, 255, 160), 1.3f);
    });
  };
  m["data/witchspark"] = [](Canvas& s, const PictureEntry& e) {
    PaintCels(s, e, [](Canvas& c, int col, int row) {
      // The row selects the colour and the column the moment of the animation.
      const Rgba colour = row ? Col(255, 90, 200) : Col(110, 255, 120);
      // The pulse takes seven columns per cycle, and k stays between 0.5 and 1, so the glow's
      // radius stays between 7.5 and 15.
      const float k = 0.75f + 0.25f * std::sin(col * 2 * kPi / 7);
      Glow(c, 16, 16, 15 * k, WithAlpha(colour, 0.8f), 1.6f);
      Star(c, 16, 16, 10 * k, 5, 0.45f, WithAlpha(Mix(colour, Col(255, 255, 255), 0.6f), 0.9f),
           col * kPi / 7);
      Glow(c, 16, 16, 5, Col(255, 255, 255, 0.9f), 1.4f);
    });
  };
  m["data/watersplash"] = WaterSplash;
  m["data/waterpuff"] = WaterPuff;
  m["data/witchpuff"] = WitchPuff;
  m["data/bonuspoff"] = SparkleCels(Col(255, 240, 170), false);
  m["data/fx_key"] = FlashShape(
      [](Canvas& s) {
        Fill(
            s,
            [](float x, float y) {
              // The bow's hole ends at x = 27 and the shank starts at 28, so the hole stays open,
              // while the shank still overlaps the ring, which reaches 32. The last box is the bit
              // below the shank.
              float d = SdCircle(x, y, 22, 32, 10);
              d = SdCut(d, SdCircle(x, y, 22, 32, 5));
              d = SdUnion(d, SdBox(x, y, 40, 32, 12, 2.5f, 0));
              return SdUnion(d, SdBox(x, y, 48, 37, 2.5f, 5, 0));
            },
            Col(255, 230, 140));
      },
      Col(255, 200, 80, 0.5f));
  m["data/fx_fairy"] =
      FlashShape([](Canvas& s) { Fairy(s, 32, 34, 52, true, 0); }, Col(160, 230, 255, 0.55f));
  m["data/fx_owl"] = FlashShape([](Canvas& s) { Owl(s, 32, 44, 56, Col(255, 230, 170)); },
                                Col(255, 220, 150, 0.5f));
  m["data/fx_witch"] = FlashShape(
      [](Canvas& s) {
        // The star goes first so that the witch stands in front of it.
        Star(s, 48, 48, 40, 7, 0.35f, Col(220, 120, 255, 0.8f));
        Witch(s, 48, 80, 62, Col(200, 120, 255), 0.8f, true);
      },
      Col(180, 80, 255, 0.5f));
  m["data/fx_devil"] = FlashShape(
      [](Canvas& s) {
        Fill(
            s,
            [](float x, float y) {
              // The two horns mirror each other around the head's centre at x = 48, for example 30
              // and 66, so a change to one needs the matching change in the other.
              float d = SdCircle(x, y, 48, 54, 22);
              d = SdUnion(d, SdPolygon(x, y, {30, 40, 26, 14, 40, 34}));
              return SdUnion(d, SdPolygon(x, y, {66, 40, 70, 14, 56, 34}));
            },
            Col(255, 80, 50));
      },
      Col(255, 40, 20, 0.55f));
  m["data/mapowllight0"] = [](Canvas& s, const PictureEntry& e) {
    OwlLight(s, e, Col(255, 220, 130));
  };
  m["data/mapowllight1"] = [](Canvas& s, const PictureEntry& e) {
    OwlLight(s, e, Col(200, 240, 255));
  };
  m["data/mapowlglow"] = RoundGlow(Col(255, 230, 150, 0.9f), 1.5f, 0.25f);
}

}  // namespace PictureGen

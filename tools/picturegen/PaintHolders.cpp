// Bonus holders (pots, lamps, mushrooms, bottles, bubbles, fire), their shards and the treasure
// piles of the last level.
#include "tools/picturegen/Motifs.h"
#include "tools/picturegen/Registry.h"

namespace PictureGen {

namespace {

constexpr float kPi = 3.14159265f;
// Indexed by column in PotCels and by row in HangingPotCels, so neither sheet may have more than
// four along that direction; an index of 4 would read past the end.
const Rgba kPotGlaze[4] = {Col(196, 104, 56), Col(70, 120, 200), Col(80, 160, 90),
                           Col(180, 130, 220)};

void PotCels(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int row) {
    // The pot is painted upright on its own canvas so that it can be copied straight or turned as
    // a whole. The fixed turn of 0.35 radians is about 20 degrees, and it applies to any row after
    // the first.
    Canvas pot(36, 41);
    Pot(pot, 18, 41, 32, 38, kPotGlaze[col], 3 + col);
    if (row == 0) {
      DrawAt(c, pot, 0, 0);
    } else {
      DrawTransformed(c, pot, 18, 22, 18, 21, 0.35f);  // tumbling as it falls
    }
  });
}

void HangingPotCels(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int row) {
    Canvas upright(40, 55);
    // Rope from the hook to the pot's neck, then the pot itself from y 14.
    Fill(
        upright, [](float x, float y) { return SdSegment(x, y, 19, 2, 19, 16, 1.2f); },
        Col(150, 120, 80));
    Fill(
        upright,
        [](float x, float y) {
          const float d = SdCircle(x, y, 19, 4, 3.5f);
          // Keeps a band 1.5 thick just inside the circle, which makes a ring with an open middle,
          // from radius 2 to 3.5.
          return std::max(d, -d - 1.5f);
        },
        Col(140, 140, 150));
    Pot(upright, 20, 55, 32, 38, kPotGlaze[row], 7 + row);
    // Turns a column into a swing in radians: column 0 gives 4.5 degrees, column 6 hangs straight
    // and column 12 gives -4.5, so thirteen columns make one even sweep from side to side.
    const float a = (6 - col) * 0.75f * kPi / 180;
    // Both points are (19, 6), close to the hook, so that spot stays put while the pot below it
    // swings. A different pair would make the hook slide from cel to cel.
    DrawTransformed(c, upright, 19, 6, 19, 6, a);
  });
}

void ChainPotCels(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    Canvas upright(40, 56);
    // Column 13 comes after the thirteen swing positions and is the pot broken loose: it has no
    // chain and a fixed tilt of 0.3 radians in place of the swing angle.
    const bool falling = col == 13;
    if (!falling)
      for (int k = 0; k < 4; ++k)
        Fill(
            upright,
            [k](float x, float y) {
              // Links alternate between rings seen from the front and narrow bars seen edge on, 5
              // pixels apart. They overlap a little, the first ending at 6.5 and the second
              // starting at 5, so the chain looks joined.
              const float d = (k % 2) ? SdBox(x, y, 20, 3 + k * 5.0f, 1, 3, 1)
                                      : SdEllipse(x, y, 20, 3 + k * 5.0f, 3, 3.5f);
              return (k % 2) ? d : std::max(d, -d - 1.3f);
            },
            Col(190, 190, 200));
    // A round iron pot brimming with gold.
    Fill(
        upright, [](float x, float y) { return SdEllipse(x, y, 20, 40, 15, 14); },
        [](float x, float) {
          // Light falls from the left: the factor is 1.15 up to x 8 and drops to 0.45 at x 34. The
          // clamp keeps the strip left of 8 from growing brighter still.
          return Scale(Col(150, 120, 90), 0.45f + 0.7f * Clamp01(1 - (x - 8) / 26));
        });
    Fill(
        upright, [](float x, float y) { return SdBox(x, y, 20, 27, 16, 3, 2); }, Col(190, 150, 80));
    // The coins come after the rim so that they heap over it. They stand at x 10 to 30 in steps of
    // 5, the odd ones 2 pixels higher.
    for (int k = 0; k < 5; ++k) Coin(upright, 10 + k * 5.0f, 24 - (k % 2) * 2.0f, 3.2f, 0.9f);
    Fill(
        upright, [](float x, float y) { return SdSegment(x, y, 8, 26, 20, 20, 1.0f); },
        Col(150, 150, 160));
    Fill(
        upright, [](float x, float y) { return SdSegment(x, y, 32, 26, 20, 20, 1.0f); },
        Col(150, 150, 160));
    // Two degrees a column, so the swing runs from 12 to -12 degrees about the top of the chain,
    // wider than the hanging pot's.
    const float a = falling ? 0.3f : (6 - col) * 2.0f * kPi / 180;
    DrawTransformed(c, upright, 20, 0, 20, 0, a);
  });
}

void ChainLampCels(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    Canvas upright(32, 48);
    // The same layout as the chain pot: columns 0 to 12 swing, here by one degree each from 6 to
    // -6, and column 13 is the lamp falling without its chain.
    const bool falling = col == 13;
    if (!falling)
      Fill(
          upright, [](float x, float y) { return SdSegment(x, y, 15, 0, 15, 14, 1.0f); },
          Col(170, 170, 180));
    // Lantern: a cap, glass sides with a flame at (16, 28), a base.
    Fill(
        upright,
        [](float x, float y) {
          return SdPolygon(x, y, {8, 17, 24, 17, 20, 11, 12, 11});
        },
        Col(60, 50, 40));
    Fill(
        upright, [](float x, float y) { return SdBox(x, y, 16, 29, 7, 11, 2); },
        Col(255, 220, 140, 0.45f));
    Fill(
        upright,
        [](float x, float y) {
          float d = SdBox(x, y, 16, 29, 7.5f, 11.5f, 2);
          d = std::max(d, -d - 1.4f);
          return SdUnion(d, SdBox(x, y, 16, 29, 0.6f, 11, 0));
        },
        Col(70, 56, 40));
    // Painted after the tinted glass and the middle bar, so neither dims the flame. Dividing by
    // 13.0f keeps the fraction; whole number division would give 0 for columns 0 to 12.
    Flame(upright, 16, 34, 6, 12, col / 13.0f);
    Fill(
        upright, [](float x, float y) { return SdBox(x, y, 16, 42, 9, 2.5f, 1.5f); },
        Col(70, 56, 40));
    const float a = falling ? 0.4f : (6 - col) * 1.0f * kPi / 180;
    DrawTransformed(c, upright, 15, 6, 15, 6, a);
  });
}

void FireCels(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    for (int k = 0; k < 2; ++k)
      Fill(
          c,
          [k](float x, float y) {
            // The two logs cross: the first runs from (4, 37) to (28, 33), the second from (6, 35)
            // to (26, 37).
            return SdSegment(x, y, 4 + k * 2.0f, 37 - k * 2.0f, 28 - k * 2.0f, 33 + k * 4.0f, 3.0f);
          },
          WoodShader(4 + k, Col(70, 40, 24), Col(130, 84, 50), 2));
    for (int k = 0; k < 5; ++k)
      Fill(
          c, [k](float x, float y) { return SdCircle(x, y, 4 + k * 6.0f, 38, 2.4f); },
          Col(110, 106, 100));
    // The three flames share the column's phase but start 0, 0.4 and 0.7 along, so they do not
    // flicker in step. They come last, in front of the logs and stones.
    Flame(c, 16, 35, 20, 30, col / 6.0f);
    Flame(c, 10, 35, 9, 16, col / 6.0f + 0.4f, 0.8f);
    Flame(c, 22, 35, 9, 18, col / 6.0f + 0.7f, 0.8f);
  });
}

void Bucket(Canvas& c, const PictureEntry&) {
  Fill(
      c,
      [](float x, float y) {
        return SdPolygon(x, y, {4, 9, 28, 9, 25, 31, 7, 31});
      },
      WoodShader(12, Col(100, 62, 34), Col(170, 120, 70), 2.5f, true));
  for (float by : {13.0f, 26.0f})
    Fill(
        c,
        [by](float x, float y) {
          // The half width shrinks as the hoop sits lower, following the bucket's taper: 12.26 at
          // y 13 and 11.48 at y 26.
          return SdBox(x, y, 16, by, 12.5f - (by - 9) * 0.06f, 1.3f, 0.5f);
        },
        Col(120, 120, 130));
  Fill(
      c, [](float x, float y) { return SdEllipse(x, y, 16, 9, 12, 2.5f); }, Col(40, 70, 110));
  Fill(
      c,
      [](float x, float y) {
        const float d = SdEllipse(x, y, 16, 9, 12, 9);
        // The inner max makes a thin ring, and y - 9 cuts away what lies below the rim, leaving
        // the upper half as the handle.
        return std::max(std::max(d, -d - 1.2f), y - 9);
      },
      Col(130, 130, 140));
}

void FairyBubble(Canvas& c, const PictureEntry&) {
  // The fairy goes first because the bubble's film must lie over her.
  Fairy(c, 20, 21, 28, true, 1);
  Fill(
      c, [](float x, float y) { return SdCircle(x, y, 20, 20, 18.5f); },
      [](float x, float y) {
        const float d = std::hypot(x - 20, y - 20) / 18.5f;
        // The fourth power keeps the middle clear and gathers the colour at the rim: halfway out
        // the opacity is about 0.11, at the edge 0.6.
        return Mix(Col(200, 240, 255, 0.08f), Col(170, 220, 255, 0.6f), std::pow(d, 4.0f));
      });
  Fill(
      c, [](float x, float y) { return SdEllipse(x, y, 13, 11, 5, 3); }, Col(255, 255, 255, 0.7f));
}

void BombMush(Canvas& c, const PictureEntry&) {
  Mushroom(c, 20, 36, 34, Col(90, 80, 100), Col(255, 170, 60), true);
}

void BombMushLight(Canvas& c, const PictureEntry&) {
  // 20, 36 and 34 are the numbers BombMush gives its mushroom, so the lights are placed relative
  // to it and must change along with it. capY comes to 20.7, and the first light lands at (11.5,
  // 17.3).
  const float capY = 36 - 34 * 0.45f;
  const float sx[5] = {-0.25f, 0.05f, 0.28f, -0.08f, 0.2f},
              sy[5] = {-0.1f, -0.25f, -0.08f, 0.0f, -0.2f};
  for (int i = 0; i < 5; ++i)
    Glow(c, 20 + sx[i] * 34, capY + sy[i] * 34, 5, Col(255, 180, 60), 1.5f);
  Glow(c, 20 + 3.4f, capY - 17, 5, Col(255, 240, 150), 1.5f);
}

// Frame 0 has no drip, frame 1 hangs it at y 24 and frame 2 drops it to 29. The frame is copied
// into the painter, so the three entries below stay independent.
Painter PoisonMush(int frame) {
  return [=](Canvas& c, const PictureEntry&) {
    Mushroom(c, 18, 34, 32, Col(150, 70, 180), Col(170, 255, 90));
    if (frame > 0) {  // a drip of poison forming and falling
      const float dy = frame == 1 ? 0 : 5;
      Fill(
          c, [=](float x, float y) { return SdEllipse(x, y, 8, 24 + dy, 1.8f, 2.4f); },
          Col(150, 255, 80, 0.9f));
    }
  };
}

void Shards(Canvas& sheet, const PictureEntry& e, Rgba colour, float alpha) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    // Seeding by column gives each column its own shard that is the same on every run, and the
    // same in each row.
    Dice d(20 + col);
    const float w = float(c.Width()), h = float(c.Height());
    std::vector<float> poly;
    for (int k = 0; k < 4; ++k) {
      // Corners lie a quarter turn apart and stray by at most 0.5 radians, so neighbours stay at
      // least 0.57 apart and keep their order round the centre; the outline cannot cross itself.
      // The radius stays below half the shorter side, which holds the shard within its cel.
      const float a = k * kPi / 2 + d.Range(-0.5f, 0.5f),
                  r = d.Range(0.25f, 0.48f) * std::min(w, h);
      poly.push_back(w / 2 + r * std::cos(a));
      poly.push_back(h / 2 + r * std::sin(a));
    }
    Fill(
        c, [poly](float x, float y) { return SdPolygon(x, y, poly); },
        WithAlpha(Scale(colour, d.Range(0.8f, 1.2f)), alpha));
  });
}

void Spores(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    Fill(
        c, [col](float x, float y) { return SdCircle(x, y, 4, 4, 1.4f + col * 0.4f); },
        Col(240, 220, 140, 0.9f));
  });
}

// A heap of gold coins and gems filling the picture's lower part.
Painter Pile(uint32_t seed) {
  return [=](Canvas& c, const PictureEntry&) {
    const float w = float(c.Width()), h = float(c.Height());
    // Gives the height of the heap's surface at x, with y growing downwards: 4 in the middle and h
    // at both ends. For h = 100 it is about 24 a quarter of the way along. The max with 0 matters
    // because a fractional power of a negative number is not a number.
    auto mound = [=](float x) {
      return h - (h - 4) * std::pow(std::max(0.0f, 1 - std::pow(2 * x / w - 1, 2.0f)), 0.8f);
    };
    // Bright gold throughout, in a soft light of its own: the pile fades in over the dark field,
    // and a darker heap would read brown long before it read as gold.
    Glow(c, w / 2, h, std::min(w / 2, h), Col(255, 226, 130, 0.45f), 1.6f, Blend::Over);
    Fill(
        c, [=](float x, float y) { return mound(x) - y; },
        [=](float x, float y) {
          return Mix(Col(214, 150, 40), Col(255, 214, 96), Fbm(x / 5, y / 5, seed, 3));
        });
    // One generator serves the coins and then the gems, so a change in the number of coins, or in
    // the draws a coin takes, also moves every gem.
    Dice d(seed);
    const int coins = int(w * h / 30);
    for (int k = 0; k < coins; ++k) {
      const float x = d.Range(4, w - 4);
      const float y = d.Range(mound(x) + 2, h - 2);
      // Towards the ends the heap can be too low for the range above, and a coin may then fall
      // under the picture's edge. Skipping it here, before turn and radius are drawn, is part of
      // the sequence: a later test would shift the coins that follow.
      if (y > h - 1) continue;
      // Drawn last first, so the piles stay as they were.
      const float turn = d.Range(0.5f, 1.0f);
      const float r = d.Range(3, 4.5f);
      Coin(c, x, y, r, turn);
    }
    for (int k = 0; k < int(w / 20); ++k) {
      const float x = d.Range(10, w - 10), y = d.Range(mound(x) + 6, h - 4);
      const Rgba gems[3] = {Col(220, 40, 60), Col(60, 120, 240), Col(60, 200, 110)};
      // Drawn last first, so the piles stay as they were.
      const Rgba gem = gems[d.Int(3)];
      const float r = d.Range(2.5f, 3.5f);
      Sphere(c, x, y, r, gem);
    }
  };
}

}  // namespace

void AddHolderPainters(PainterMap& m) {
  m["data/pot0"] = PotCels;
  m["data/hpot"] = HangingPotCels;
  m["data/chainpot"] = ChainPotCels;
  m["data/chainlamp"] = ChainLampCels;
  m["data/fire"] = FireCels;
  m["data/bucket"] = Bucket;
  m["data/fairybubble0"] = FairyBubble;
  m["data/fairybubble0_glow"] = [](Canvas& c, const PictureEntry&) {
    Fill(
        c,
        [](float x, float y) {
          const float d = SdCircle(x, y, 20, 20, 19);
          return std::max(d, -d - 3.0f);
        },
        Col(160, 230, 255, 0.7f), Blend::Add);
    // The blur comes between the two lights so that it softens the ring, while the glow in the
    // middle is added afterwards and is not blurred.
    BoxBlur(c, 1, 2);
    Glow(c, 20, 20, 12, Col(255, 240, 200, 0.6f));
  };
  m["data/mush0"] = [](Canvas& c, const PictureEntry&) {
    Mushroom(c, 17, 34, 32, Col(220, 60, 50), Col(255, 245, 235));
  };
  m["data/bombmush"] = BombMush;
  m["data/bombmush_light"] = BombMushLight;
  m["data/poisonmush0"] = PoisonMush(0);
  m["data/poisonmush1"] = PoisonMush(1);
  m["data/poisonmush2"] = PoisonMush(2);
  m["data/redbottle"] = [](Canvas& c, const PictureEntry&) {
    Bottle(c, 12, 35, 20, 33, Col(220, 40, 50));
  };
  m["data/bluebottle"] = [](Canvas& c, const PictureEntry&) {
    Bottle(c, 12, 35, 20, 33, Col(60, 110, 240));
  };
  m["data/firebottle"] = [](Canvas& c, const PictureEntry&) {
    Bottle(c, 12, 35, 20, 33, Col(255, 150, 30));
    Glow(c, 12, 26, 6, Col(255, 230, 120, 0.6f));
  };
  // Shards needs a colour and an opacity that a painter is not given, so a lambda supplies them:
  // solid for pottery here, 0.7 for the glass below.
  m["data/goodholderprt"] = [](Canvas& s, const PictureEntry& e) {
    Shards(s, e, Col(200, 120, 70), 1);
  };
  m["data/bottleglass.png"] = [](Canvas& s, const PictureEntry& e) {
    Shards(s, e, Col(200, 235, 255), 0.7f);
  };
  m["data/mushprt"] = Spores;
  const char* piles[6] = {"data/pile0", "data/pile1", "data/pile2",
                          "data/pile3", "data/pile4", "data/pile5"};
  // Seeds 60 to 65 give the six piles different heaps that come out the same on each run.
  for (int i = 0; i < 6; ++i) m[piles[i]] = Pile(60 + i);
}

}  // namespace PictureGen

// The brick pictures, painted from the brick types in "bricks.tps": for every type one picture per
// hit point (the fewer points left, the more cracked), and for every debris name a debris sheet and
// a dust sheet of 6 cels in one row. A type's look comes from the words of its picture name.
#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "game/BrickTypeFile.h"
#include "game/TextScanner.h"
#include "tools/picturegen/Motifs.h"
#include "tools/picturegen/Registry.h"

namespace PictureGen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kDebrisCel = 12;
constexpr int kDustCel = 16;
// Used both for the sheet width and for the column count of its entry, so the two stay in step:
// debris sheets are 72 by 12 pixels and dust sheets 96 by 16.
constexpr int kSheetCels = 6;

// Chooses the shader in Surface and also the edge treatment in BrickPainter: Ghost gets a thin
// outline instead of a bevel, and Glazed, Ice and Glass get an extra shine.
enum class Finish { Glazed, Stone, Wood, Leaf, Ice, Ghost, Metal, Glass };

// The mark painted over the surface. Switch and Lever differ from the rest: for them a picture
// index means a state, not damage, so BrickPainter draws no cracks on them.
enum class Emblem {
  None,
  Switch,
  Lever,
  Rune,
  Chest,
  Troll,
  Goblin,
  Jewel,
  Devil,
  Witch,
  Star,
  Heart
};

// The look of a brick or its debris. word is a bare pointer that owns nothing, so the text behind
// it must outlive each painter that holds a copy, and it must end in a zero because it is passed
// on as a C string.
struct Material {
  const char* word;  // the start of the picture's base name
  Rgba dark, light;
  Finish finish;
  Emblem emblem;
};

// Longer words first where one starts another ("runestone" before "rune", "redglide" is red).
const Material kMaterials[] = {
    {"runestone", Col(60, 50, 90), Col(150, 130, 200), Finish::Stone, Emblem::Rune},
    {"rune", Col(40, 70, 110), Col(120, 190, 230), Finish::Stone, Emblem::Rune},
    {"signal", Col(40, 70, 110), Col(120, 190, 230), Finish::Stone, Emblem::Rune},
    {"relay", Col(150, 170, 220), Col(230, 240, 255), Finish::Ghost, Emblem::None},
    {"unlock", Col(90, 60, 30), Col(230, 190, 90), Finish::Metal, Emblem::Switch},
    {"mover", Col(40, 80, 60), Col(140, 220, 160), Finish::Metal, Emblem::Switch},
    {"lever", Col(70, 60, 60), Col(170, 160, 150), Finish::Stone, Emblem::Lever},
    {"crystal", Col(120, 60, 150), Col(240, 190, 255), Finish::Ice, Emblem::None},
    {"chest", Palette::DarkBark, Palette::Wood, Finish::Wood, Emblem::Chest},
    {"troll", Col(60, 80, 50), Col(140, 170, 100), Finish::Stone, Emblem::Troll},
    {"goblin", Col(70, 100, 30), Col(170, 210, 80), Finish::Glazed, Emblem::Goblin},
    {"keyjewel", Col(20, 90, 110), Col(120, 240, 255), Finish::Ice, Emblem::Jewel},
    {"devil", Col(90, 10, 20), Col(220, 60, 50), Finish::Glazed, Emblem::Devil},
    {"witch", Col(40, 20, 60), Col(130, 80, 170), Finish::Stone, Emblem::Witch},
    {"gold", Col(130, 80, 20), Palette::Gold, Finish::Metal, Emblem::Star},
    {"score", Col(130, 80, 20), Palette::Gold, Finish::Metal, Emblem::Star},
    {"granite", Col(40, 40, 46), Col(110, 110, 120), Finish::Stone, Emblem::None},
    {"stone", Col(70, 70, 80), Col(160, 160, 170), Finish::Stone, Emblem::None},
    {"rock", Col(90, 76, 64), Col(180, 160, 136), Finish::Stone, Emblem::None},
    {"wood", Palette::DarkBark, Palette::Wood, Finish::Wood, Emblem::None},
    {"moss", Palette::DeepMoss, Palette::Moss, Finish::Leaf, Emblem::None},
    {"leaf", Col(40, 90, 30), Col(130, 190, 70), Finish::Leaf, Emblem::None},
    {"icegate", Col(60, 110, 160), Col(200, 235, 255), Finish::Ice, Emblem::None},
    {"ice", Col(60, 120, 170), Col(210, 240, 255), Finish::Ice, Emblem::None},
    {"jar", Col(80, 120, 140), Col(200, 235, 240), Finish::Glass, Emblem::Heart},
    {"glass", Col(80, 120, 140), Col(200, 235, 240), Finish::Glass, Emblem::None},
    {"jewel", Col(20, 90, 110), Col(120, 240, 255), Finish::Ice, Emblem::Jewel},
    {"red", Col(120, 20, 24), Col(236, 80, 70), Finish::Glazed, Emblem::None},
    {"yellow", Col(140, 100, 10), Col(250, 220, 90), Finish::Glazed, Emblem::None},
    {"green", Col(20, 90, 40), Col(110, 210, 110), Finish::Glazed, Emblem::None},
    {"blue", Col(20, 40, 120), Col(90, 150, 240), Finish::Glazed, Emblem::None},
    {"purple", Col(70, 20, 100), Col(190, 110, 230), Finish::Glazed, Emblem::None},
};

// Takes the first table row whose word starts the given name, so "red1" and "redglide" both get
// red. The order of the rows is therefore part of the logic. A name that matches no row still gets
// a stable look of its own, derived from its seed.
Material MaterialOf(std::string_view word) {
  for (const Material& m : kMaterials) {
    if (word.substr(0, std::string_view(m.word).size()) == m.word) return m;
  }
  const uint32_t seed = NameSeed(std::string(word).c_str());
  // Splits the seed into three digits of base 150 (22500 is 150 * 150) and adds 80 to each, so the
  // channels stay within 80 to 229. A seed of 23000 gives the digits 50, 3 and 1, hence the colour
  // 130, 83, 81.
  const Rgba base = Col(80 + seed % 150, 80 + (seed / 150) % 150, 80 + (seed / 22500) % 150);
  return {"", Scale(base, 0.5f), base, Finish::Glazed, Emblem::None};
}

// The part of a base name after its folder ("bricks/red1" -> "red1").
std::string_view LastPart(std::string_view name) {
  // The result is a view into name, so the caller's string must live as long as the result is
  // used. Without a slash the whole name comes back.
  const size_t slash = name.find_last_of('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// Turns a finish into a shader that works out a colour per pixel. The lambdas copy the material,
// so they don't depend on the caller's variable. h is the picture height, which Ice, Glass, Metal
// and Glazed need for their vertical shading; it must not be zero.
Shader Surface(const Material& m, uint32_t seed, float h) {
  switch (m.finish) {
    case Finish::Stone: return StoneShader(seed, m.dark, m.light, 9);
    case Finish::Wood: return WoodShader(seed, m.dark, m.light, 4);
    case Finish::Leaf:
      return [=](float x, float y) {
        const float veins = 0.5f + 0.5f * std::sin((x * 0.7f + y * 1.3f) * 0.9f);
        return Mix(m.dark, m.light, Clamp01(Fbm(x / 7, y / 7, seed, 3) * 0.8f + veins * 0.3f));
      };
    case Finish::Ice:
    case Finish::Glass:
      return [=](float x, float y) {
        // The value depends only on x - y, so the streaks run diagonally and repeat about every 18
        // pixels along a row. The term with 1 - y / h below brightens the top.
        const float streak = 0.5f + 0.5f * std::sin((x - y) * 0.35f);
        return WithAlpha(Mix(m.dark, m.light, Clamp01(0.35f + 0.4f * streak + 0.3f * (1 - y / h))),
                         0.85f);
      };
    case Finish::Ghost: return [=](float, float) { return WithAlpha(m.light, 0.28f); };
    case Finish::Metal:
      return [=](float, float y) {
        // The cosine makes a band of reflection: full light at the top, darkest at 0.625 of the
        // height, then lighter again towards the bottom, where t is about 0.65.
        const float t = 0.5f + 0.5f * std::cos(y / h * kPi * 1.6f);
        return Mix(m.dark, m.light, Clamp01(0.2f + 0.8f * t));
      };
    case Finish::Glazed:
    default:
      return [=](float x, float y) {
        const Rgba base = Mix(m.light, m.dark, Clamp01(y / h * 0.9f));
        return Scale(base, 0.92f + 0.16f * Fbm(x / 6, y / 6, seed, 2));
      };
  }
}

// Draws the mark around the centre, with most sizes taken from the shorter side s so that it keeps
// its proportions on long bricks. Only Switch and Lever look at state; for the other emblems the
// caller passes 1.
void PaintEmblem(Canvas& c, const Material& m, int state, float w, float h) {
  const float cx = w / 2, cy = h / 2, s = std::min(w, h);
  const Rgba ink = Col(20, 14, 18, 0.85f);
  switch (m.emblem) {
    case Emblem::Switch: {
      // Armed (2 points) glows; disarmed (1 point) is dark.
      const bool armed = state >= 1;
      Fill(
          c, [=](float x, float y) { return SdCircle(x, y, cx, cy, s * 0.28f); }, Col(30, 24, 20));
      Fill(
          c, [=](float x, float y) { return SdCircle(x, y, cx, cy, s * 0.2f); },
          armed ? Col(255, 220, 110) : Col(70, 60, 50));
      if (armed) Glow(c, cx, cy, s * 0.45f, Col(255, 200, 90, 0.6f), 2.0f);
      break;
    }
    case Emblem::Lever: {
      const bool ready = state >= 1;
      // The tip is on the left while ready and on the right once thrown. On a brick 40 wide it
      // stands at x = 8 or x = 32.
      const float tipX = cx + (ready ? -0.3f : 0.3f) * w, tipY = cy - 0.3f * h;
      Fill(
          c,
          [=](float x, float y) {
            return SdSegment(x, y, cx, cy + 0.25f * h, tipX, tipY, s * 0.07f);
          },
          Col(200, 190, 170));
      Fill(
          c, [=](float x, float y) { return SdCircle(x, y, tipX, tipY, s * 0.12f); },
          ready ? Col(230, 60, 50) : Col(110, 60, 60));
      // The base is painted after the arm so that it hides the arm's foot.
      Fill(
          c,
          [=](float x, float y) { return SdBox(x, y, cx, cy + 0.3f * h, s * 0.22f, s * 0.08f, 1); },
          Col(50, 44, 40));
      break;
    }
    case Emblem::Rune:
      Fill(
          c,
          [=](float x, float y) {
            // An upright stroke with two branches, one rising to the right from above the centre
            // and one to the left from just below it.
            float d = SdSegment(x, y, cx, cy - s * 0.3f, cx, cy + s * 0.3f, 0.9f);
            d = SdUnion(d, SdSegment(x, y, cx, cy - s * 0.1f, cx + s * 0.22f, cy - s * 0.3f, 0.9f));
            return SdUnion(
                d, SdSegment(x, y, cx, cy + s * 0.05f, cx - s * 0.22f, cy - s * 0.15f, 0.9f));
          },
          Col(200, 240, 255, 0.9f));
      Glow(c, cx, cy, s * 0.5f, Col(120, 200, 255, 0.35f), 2.0f);
      break;
    case Emblem::Chest:
      for (float bx : {0.25f, 0.75f})
        Fill(
            c, [=](float x, float y) { return SdBox(x, y, w * bx, cy, 1.5f, h / 2, 0); },
            Col(60, 50, 40, 0.9f));
      Fill(
          c, [=](float x, float y) { return SdBox(x, y, cx, cy, s * 0.12f, s * 0.15f, 1); },
          Palette::Gold);
      break;
    case Emblem::Troll:
    case Emblem::Goblin: {
      // Trolls get slightly larger eyes than goblins; the rest of the face is shared. Each pupil
      // is 0.45 of the eye and sits a little lower.
      const float eye = s * (m.emblem == Emblem::Troll ? 0.1f : 0.08f);
      for (float ex : {-0.18f, 0.18f}) {
        Fill(
            c,
            [=](float x, float y) {
              return SdCircle(x, y, cx + ex * w * 0.6f, cy - s * 0.1f, eye);
            },
            Col(255, 240, 160));
        Fill(
            c,
            [=](float x, float y) {
              return SdCircle(x, y, cx + ex * w * 0.6f, cy - s * 0.08f, eye * 0.45f);
            },
            ink);
      }
      Fill(
          c,
          [=](float x, float y) {
            return SdSegment(x, y, cx - s * 0.2f, cy + s * 0.2f, cx + s * 0.2f, cy + s * 0.2f,
                             1.0f);
          },
          ink);
      break;
    }
    case Emblem::Jewel:
      Star(c, cx, cy, s * 0.3f, 4, 0.45f, Col(255, 255, 255, 0.8f));
      Glow(c, cx, cy, s * 0.5f, Col(160, 255, 255, 0.4f), 2.0f);
      break;
    case Emblem::Devil:
      // hx mirrors one horn triangle to both sides of the centre.
      for (float hx : {-1.0f, 1.0f})
        Fill(
            c,
            [=](float x, float y) {
              return SdPolygon(x, y,
                               {cx + hx * s * 0.12f, cy - s * 0.05f, cx + hx * s * 0.34f,
                                cy - s * 0.38f, cx + hx * s * 0.3f, cy - s * 0.02f});
            },
            Col(255, 200, 120));
      for (float ex : {-0.12f, 0.12f})
        Glow(c, cx + ex * s, cy + s * 0.05f, s * 0.12f, Col(255, 230, 80, 0.9f), 1.5f);
      break;
    case Emblem::Witch:
      Fill(
          c,
          [=](float x, float y) {
            // A hat made of a cone and a flat brim; the brim overlaps the foot of the cone, so no
            // gap shows between them.
            return SdUnion(SdPolygon(x, y,
                                     {cx, cy - s * 0.38f, cx + s * 0.18f, cy + s * 0.12f,
                                      cx - s * 0.18f, cy + s * 0.12f}),
                           SdBox(x, y, cx, cy + s * 0.14f, s * 0.32f, s * 0.04f, 1));
          },
          Col(20, 10, 30, 0.9f));
      Glow(c, cx + s * 0.25f, cy - s * 0.25f, s * 0.15f, Col(180, 255, 120, 0.7f), 1.5f);
      break;
    case Emblem::Star: Star(c, cx, cy, s * 0.3f, 5, 0.45f, Col(255, 250, 210, 0.9f)); break;
    case Emblem::Heart:
      Fill(
          c,
          [=](float x, float y) {
            const float r = s * 0.14f;
            // Two circles form the lobes, and a triangle pointing down closes the heart. Its upper
            // corners at 1.75 r nearly reach the outer edge of the lobes at 1.8 r.
            float d = SdUnion(SdCircle(x, y, cx - r * 0.8f, cy - r * 0.3f, r),
                              SdCircle(x, y, cx + r * 0.8f, cy - r * 0.3f, r));
            return SdUnion(d, SdPolygon(x, y,
                                        {cx - r * 1.75f, cy - r * 0.05f, cx + r * 1.75f,
                                         cy - r * 0.05f, cx, cy + r * 1.9f}));
          },
          Col(230, 40, 70));
      break;
    case Emblem::None: break;
  }
}

// One picture of a type: picture index j shows the brick with j + 1 hit points left.
Painter BrickPainter(const Moss::BrickTypeRecord& type, int index) {
  // The shape and the word are copied out of the record because the painter outlives it: the
  // records sit in a local vector of BrickPictures.
  const Moss::BrickType shape = type.Shape;
  const std::string word(LastPart(type.PictureName));
  return [=](Canvas& c, const PictureEntry&) {
    const Material m = MaterialOf(word);
    // The seed comes from the name and not from the index, so the pictures of one type share the
    // same surface grain.
    const uint32_t seed = NameSeed(word.c_str());
    std::vector<float> xy;
    for (int v = 0; v < shape.VertexCount; ++v) {
      xy.push_back(shape.Vertices[v][0]);
      xy.push_back(shape.Vertices[v][1]);
    }
    const float w = float(c.Width()), h = float(c.Height());
    // Half a pixel inside the polygon, so neighbouring bricks keep a hairline between them.
    const Sdf body = [xy](float x, float y) { return SdPolygon(x, y, xy) + 0.5f; };
    Fill(c, body, Surface(m, seed, h));
    if (m.finish != Finish::Ghost) {
      Bevel(c, 2.5f, 0.7f);
      if (m.finish == Finish::Glazed || m.finish == Finish::Ice || m.finish == Finish::Glass) {
        // A soft shine along the top edge.
        Fill(
            c, [=](float x, float y) { return SdCut(body(x, y), -(y - h * 0.3f)); },
            Col(255, 255, 255, 0.18f));
      }
    } else {
      Fill(
          c, [=](float x, float y) { return std::fabs(body(x, y) + 1) - 0.6f; },
          WithAlpha(m.light, 0.6f));
    }
    // For these emblems the index selects the state: 0 is disarmed or thrown, 1 is armed or ready.
    // The other emblems get a fixed 1.
    const bool stateful = m.emblem == Emblem::Switch || m.emblem == Emblem::Lever;
    PaintEmblem(c, m, stateful ? index : 1, w, h);
    // Damage: each point lost adds cracks and a little darkness.
    const int lost = stateful ? 0 : shape.HitPoints - 1 - index;
    // The dice start from the same seed for each picture of the type, so a more damaged picture
    // repeats the earlier cracks and adds new ones. Seeding by index would make the cracks jump
    // about with every hit. For the same reason the order of the draws below matters.
    Dice d(seed * 7 + 3);
    for (int k = 0; k < lost * 3; ++k) {
      float x0 = d.Range(w * 0.15f, w * 0.85f), y0 = d.Range(h * 0.15f, h * 0.85f);
      float a = d.Range(0, 2 * kPi);
      for (int seg = 0; seg < 3; ++seg) {
        // The lower limit of 4 keeps the range valid on very small bricks, where 0.35 of the
        // shorter side could drop below 3.
        const float len = d.Range(3, std::max(4.0f, std::min(w, h) * 0.35f));
        const float x1 = x0 + std::cos(a) * len, y1 = y0 + std::sin(a) * len;
        Fill(
            c,
            [=](float x, float y) {
              // Intersecting with the shrunken body stops a crack 1.5 pixels short of the body's
              // edge, however far the segment runs.
              return SdIntersect(SdSegment(x, y, x0, y0, x1, y1, 0.55f), body(x, y) + 1.5f);
            },
            Col(15, 10, 12, 0.85f));
        // A fainter white line shifted by 0.8 pixels to the lower right makes the crack look
        // carved in.
        Fill(
            c,
            [=](float x, float y) {
              return SdIntersect(SdSegment(x, y, x0 + 0.8f, y0 + 0.8f, x1 + 0.8f, y1 + 0.8f, 0.35f),
                                 body(x, y) + 1.5f);
            },
            Col(255, 255, 255, 0.22f));
        // The next segment starts where this one ended and turns by at most 0.9 radians, so the
        // three form one bent crack.
        x0 = x1, y0 = y1;
        a += d.Range(-0.9f, 0.9f);
      }
    }
    // Darkening comes last so that it also dims the emblem and the cracks. Two lost points scale
    // each pixel by 0.84.
    if (lost > 0) {
      for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
          Rgba& p = c.At(x, y);
          p = Scale(p, 1 - 0.08f * lost);
        }
    }
  };
}

// Paints one random chip per cel. The material is taken by value because the painter is kept after
// BrickPictures returns, but its word stays a pointer, which is why that text is put into
// NameStore.
Painter DebrisPainter(const Material m) {
  return [=](Canvas& sheet, const PictureEntry& e) {
    PaintCels(sheet, e, [&](Canvas& c, int col, int) {
      // Seeding from the name and the column gives each cel its own chip and the same sheet on
      // every run.
      Dice d(NameSeed(m.word) + col * 31);
      const float r = kDebrisCel * 0.42f, cx = kDebrisCel / 2.0f, cy = kDebrisCel / 2.0f;
      std::vector<float> xy;
      const int corners = 3 + d.Int(3);
      float a = d.Range(0, 2 * kPi);
      // Corners are placed around the centre in rising angle. The jitter of 0.3 is smaller than
      // the even step, so the angle keeps growing and the outline stays in order.
      for (int k = 0; k < corners; ++k, a += 2 * kPi / corners + d.Range(-0.3f, 0.3f)) {
        // Each corner lies at 55 to 100 percent of r, which is about 5 pixels, so the chip fits
        // the cel's half width of 6.
        const float rr = r * d.Range(0.55f, 1.0f);
        xy.push_back(cx + std::cos(a) * rr);
        xy.push_back(cy + std::sin(a) * rr);
      }
      Fill(
          c, [xy](float x, float y) { return SdPolygon(x, y, xy); }, Surface(m, col, kDebrisCel));
      Bevel(c, 1.5f, 0.8f);
    });
  };
}

// Builds each cel from four overlapping soft puffs, with centres kept 5 pixels away from the cel's
// edges. The tint is the material's light colour mixed half and half with a pale grey, so the dust
// is duller than the brick.
Painter DustPainter(const Material m) {
  return [=](Canvas& sheet, const PictureEntry& e) {
    PaintCels(sheet, e, [&](Canvas& c, int col, int) {
      Dice d(NameSeed(m.word) + col * 17 + 5);
      const Rgba tint = Mix(m.light, Col(220, 210, 200), 0.5f);
      for (int k = 0; k < 4; ++k) {
        const float x = d.Range(5, kDustCel - 5.0f), y = d.Range(5, kDustCel - 5.0f);
        Glow(c, x, y, d.Range(3.5f, 6.5f), WithAlpha(tint, 0.7f), 1.2f, Blend::Over);
      }
    });
  };
}

// Names live here for the life of the program; the entries only look at them.
std::deque<std::string>& NameStore() {
  // A deque leaves its existing elements in place when one is added at the end. In a vector,
  // growth would move the strings and leave earlier views dangling.
  static std::deque<std::string> names;
  return names;
}

// Takes over the string and returns a view of the stored copy. The view covers the whole string,
// so its data() also works as a zero-terminated C string. Equal names are stored again, not
// shared.
std::string_view Keep(std::string name) {
  NameStore().push_back(std::move(name));
  return NameStore().back();
}

}  // namespace

// Reads the brick types and returns an entry and a painter for each picture, linked by the same
// name. The painters hold copies of what they need, since types and text end with this call. If
// reading or parsing fails, the error is printed and the result is empty.
ExtraPictures BrickPictures() {
  ExtraPictures out;
  std::string text, error;
  std::vector<Moss::BrickTypeRecord> types;
  // The parser runs only if reading succeeded, so error holds the message of the step that failed.
  if (!Moss::ReadDataFile(MOSS_BRICK_TYPES, text, error) ||
      !Moss::ParseBrickTypes(text, types, error)) {
    std::fprintf(stderr, "picturegen: %s: %s\n", MOSS_BRICK_TYPES, error.c_str());
    return out;
  }
  // Several types may name the same debris. This set makes sure its two sheets are made once, from
  // the first type that uses it.
  std::set<std::string> debrisDone;
  for (size_t i = 0; i < types.size(); ++i) {
    const Moss::BrickTypeRecord& type = types[i];
    // Types that show a bonus picture get no brick pictures here, but they still go on to the
    // debris part below. The lookup uses the position in the list, so the order of the types
    // matters.
    if (Moss::BonusPictureOfType(int(i)) == Moss::BonusKind::None) {
      // The size is the largest vertex coordinate in each direction, at least 1, so shapes are
      // expected to start near the origin. Fractions are rounded up later: a height of 18.5 gives
      // a picture 19 high.
      float w = 1, h = 1;
      for (int v = 0; v < type.Shape.VertexCount; ++v) {
        w = std::max(w, type.Shape.Vertices[v][0]);
        h = std::max(h, type.Shape.Vertices[v][1]);
      }
      for (int j = 0; j < type.Shape.HitPoints; ++j) {
        // The number in the name is the hit points left minus one, so "bricks/red1" with 2 points
        // gives "data/bricks/red1_0" and "data/bricks/red1_1".
        const std::string_view name = Keep("data/" + type.PictureName + "_" + std::to_string(j));
        out.entries.push_back({name, int(std::ceil(w)), int(std::ceil(h)), 1, 1, Look::Alpha,
                               "brick picture, one per hit point left"});
        out.painters[std::string(name)] = BrickPainter(type, j);
      }
    }
    // The count is tested first, so a type without debris doesn't claim the name and block a later
    // type that does have some.
    if (type.Shape.DebrisCount <= 0 || !debrisDone.insert(type.DebrisName).second) continue;
    std::string word(LastPart(type.DebrisName));
    // Removes the 7 letters of the prefix so that the material word stands at the start:
    // "debris_red" is looked up as "red".
    if (word.rfind("debris_", 0) == 0) word.erase(0, 7);
    Material m = MaterialOf(word);
    // The full word replaces the one from the table, because the debris and dust seeds come from
    // it; otherwise words that share a material would get identical chips. It has to go through
    // Keep, as the local word dies at the end of this pass while the painters still hold the
    // pointer.
    m.word = Keep(word).data();
    const std::string_view debris = Keep("data/" + type.DebrisName);
    const std::string_view dust = Keep("data/" + type.DebrisName + "dust");
    out.entries.push_back(
        {debris, kDebrisCel * kSheetCels, kDebrisCel, kSheetCels, 1, Look::Alpha, "brick debris"});
    out.entries.push_back(
        {dust, kDustCel * kSheetCels, kDustCel, kSheetCels, 1, Look::Alpha, "brick dust"});
    out.painters[std::string(debris)] = DebrisPainter(m);
    out.painters[std::string(dust)] = DustPainter(m);
  }
  return out;
}

}  // namespace PictureGen

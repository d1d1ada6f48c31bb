// The renderer's speed against references measured in the same run: SDL2's software blitter and
// pixman on the draws a frame of the game is made of (sprites, tinted additive sprites, glows) on
// an opaque 800 x 600 target; and the board's kept picture put back under its sprites each frame
// (MirrorCopy, copying only what was drawn over) against copying it whole. Goals, one PASS or
// FAIL line each at the end: every kind of sprite (plain, tinted additive, glows) at least 4x SDL
// and 1.5x pixman, putting back only what the sprites covered at least 2x faster than the whole
// copy. Exits 1 when a goal is missed.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchGoals.h"
#include "bench/Fastest.h"
#include "framework/Compositor.h"
#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/Random.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr int kSprites = 320, kGlows = 24;
// The three tinted cases share this pen, so Moss, SDL and pixman do the same work. Its alpha of
// 180 weakens the sprite as well as colouring it.
const Moss::Color kTint(200, 150, 100, 180);

struct Point {
  int x, y;
};

// A round sprite: opaque middle, soft edge, transparent corners, coloured by position.
Moss::MemoryImage MakeSprite(int size) {
  Moss::MemoryImage image(size, size);
  const double r = size / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The distance of the pixel's centre from the image's centre, as a share of the radius. In a
      // 32 pixel sprite the corner pixel is at about 1.37, outside the circle, and the pixel at
      // (16, 16) at about 0.04.
      double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
      // Alpha falls evenly from 255 at 0.6 of the radius to 0 at the rim: at 0.8 it is 255 * 0.2 /
      // 0.4, cut to 127. The three ranges give a blitter transparent, solid and blended pixels in
      // one image.
      int a = d >= 1 ? 0 : (d < 0.6 ? 255 : int(255 * (1 - d) / 0.4));
      image.SetPixel(x, y, Moss::Color(40 + x * 6, 90 + y * 4, 200 - x * 3, a).ToArgb());
    }
  }
  return image;
}

// The pictures and places that the Moss cases draw, and from which the SDL and pixman scenes are
// copied. The target is not reset between cases, so a case must not count on what it holds at the
// start.
struct Scene {
  Moss::MemoryImage frame{kW, kH}, target{kW, kH}, sprite = MakeSprite(32), glow = MakeSprite(64);
  std::vector<Point> spriteAt, glowAt;
  Scene() {
    // The pattern's largest value is 799 * 977 + 599 * 131 = 859092, which fits in the lower 24
    // bits, so the alpha byte stays 255 everywhere.
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) frame.SetPixel(x, y, 0xff000000u | uint32_t(x * 977 + y * 131));
    frame.FixAlphaKind(false, false);
    target = frame;
    // A fixed seed gives the same places in each run, and the three libraries draw at the same
    // ones. The remainder is at most 767 across for a sprite and 735 for a glow, so neither runs
    // past the right edge; the same holds for the bottom.
    Moss::RandomGenerator rng(5);
    for (int i = 0; i < kSprites; ++i)
      spriteAt.push_back({rng.Next() % (kW - 32), rng.Next() % (kH - 32)});
    for (int i = 0; i < kGlows; ++i)
      glowAt.push_back({rng.Next() % (kW - 64), rng.Next() % (kH - 64)});
  }
};

// Built on the first call. The SDL and pixman scenes call it while they are being built
// themselves, so it is ready whichever case runs first.
Scene& TheScene() {
  static Scene scene;
  return scene;
}

// ---- Moss ----

void Moss_OpaqueFrame(benchmark::State& state) {
  Scene& s = TheScene();
  Moss::Graphics g(s.target);
  for (auto _ : state) {
    g.BlitAt(&s.frame, 0, 0);
    benchmark::DoNotOptimize(s.target.Bits());
  }
}

void Moss_Sprites(benchmark::State& state) {
  Scene& s = TheScene();
  Moss::Graphics g(s.target);
  for (auto _ : state) {
    for (const Point& p : s.spriteAt) g.BlitAt(&s.sprite, p.x, p.y);
    benchmark::DoNotOptimize(s.target.Bits());
  }
}

void Moss_TintedAdditive(benchmark::State& state) {
  Scene& s = TheScene();
  // Made before the timed loop, so setting the blend mode and pen is not measured. The settings
  // are made on this local object, so each case sets up its own.
  Moss::Graphics g(s.target);
  g.UseBlendMode(Moss::kBlendAdditive);
  g.TintImagesWithPen(true);
  g.UsePenColor(kTint);
  for (auto _ : state) {
    for (const Point& p : s.spriteAt) g.BlitAt(&s.sprite, p.x, p.y);
    benchmark::DoNotOptimize(s.target.Bits());
  }
}

void Moss_Glows(benchmark::State& state) {
  Scene& s = TheScene();
  Moss::Graphics g(s.target);
  g.UseBlendMode(Moss::kBlendAdditive);
  for (auto _ : state) {
    for (const Point& p : s.glowAt) g.BlitAt(&s.glow, p.x, p.y);
    benchmark::DoNotOptimize(s.target.Bits());
  }
}

// A frame of the board in the 2-D path: its kept picture of the standing bricks put back, then
// the moving things drawn over it (a tenth of the sprites: balls, bat, sparks).
template <bool kWhole>
void RestoreUnderSprites(benchmark::State& state) {
  // Both variants draw the same sprites after putting the picture back, and that time counts in
  // both. The measured ratio is therefore for a whole board frame, not for the copying alone.
  Scene& s = TheScene();
  Moss::Graphics g(s.target);
  // Kept across the iterations, because what has to be put back depends on what the frame before
  // drew over the picture.
  Moss::MirrorCopy mirror;
  for (auto _ : state) {
    if (kWhole) {
      g.BlitAt(&s.frame, 0, 0);
    } else {
      mirror.Draw(g, s.frame, 0, 0);
    }
    // Every tenth place of the 320, so 32 sprites a frame.
    for (size_t i = 0; i < s.spriteAt.size(); i += 10)
      g.BlitAt(&s.sprite, s.spriteAt[i].x, s.spriteAt[i].y);
    benchmark::DoNotOptimize(s.target.Bits());
  }
}
void Moss_RestoreChanged(benchmark::State& state) { RestoreUnderSprites<false>(state); }
void Moss_RestoreWhole(benchmark::State& state) { RestoreUnderSprites<true>(state); }

// ---- SDL ----

SDL_Surface* SdlSurface(const Moss::MemoryImage& image) {
  // ARGB8888 has alpha in the top byte of each 32-bit pixel, as the Moss images do, so rows can be
  // copied without converting.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  // Copied row by row because SDL may pad its rows: pitch is in bytes and can be more than four
  // times the width.
  for (int y = 0; y < image.Height(); ++y) {
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                image.Bits() + size_t(y) * image.Width(), size_t(image.Width()) * 4);
  }
  return surface;
}

// SDL's own copies, so its cases never draw into the Moss target. The target starts as a copy of
// the frame.
struct SdlScene {
  SDL_Surface* frame = SdlSurface(TheScene().frame);
  SDL_Surface* target = SdlSurface(TheScene().frame);
  SDL_Surface* sprite = SdlSurface(TheScene().sprite);
  SDL_Surface* glow = SdlSurface(TheScene().glow);
};

SdlScene& TheSdl() {
  static SdlScene scene;
  return scene;
}

void SdlDraw(SDL_Surface* image, const std::vector<Point>& at) {
  for (const Point& p : at) {
    // Made anew for each sprite, since SDL_BlitSurface writes the clipped rectangle back into it.
    SDL_Rect dst{p.x, p.y, image->w, image->h};
    SDL_BlitSurface(image, nullptr, TheSdl().target, &dst);
  }
}

void SDL_OpaqueFrame(benchmark::State& state) {
  SdlScene& s = TheSdl();
  // A surface with an alpha channel starts out in blend mode; without this the opaque copy would
  // be measured as a blend.
  SDL_SetSurfaceBlendMode(s.frame, SDL_BLENDMODE_NONE);
  for (auto _ : state) {
    SDL_BlitSurface(s.frame, nullptr, s.target, nullptr);
    benchmark::DoNotOptimize(s.target->pixels);
  }
}

void SDL_Sprites(benchmark::State& state) {
  SdlScene& s = TheSdl();
  // The tinted case uses this same surface and leaves its mode, colour and alpha on it, so all
  // three are set again here and the order of the cases does not matter.
  SDL_SetSurfaceBlendMode(s.sprite, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceColorMod(s.sprite, 255, 255, 255);
  SDL_SetSurfaceAlphaMod(s.sprite, 255);
  for (auto _ : state) SdlDraw(s.sprite, TheScene().spriteAt);
}

void SDL_TintedAdditive(benchmark::State& state) {
  SdlScene& s = TheSdl();
  SDL_SetSurfaceBlendMode(s.sprite, SDL_BLENDMODE_ADD);
  // SDL multiplies each channel by its modulator over 255, so with the pen's red of 200 a sprite's
  // red of 100 counts as about 78.
  SDL_SetSurfaceColorMod(s.sprite, kTint.r, kTint.g, kTint.b);
  SDL_SetSurfaceAlphaMod(s.sprite, kTint.a);
  for (auto _ : state) SdlDraw(s.sprite, TheScene().spriteAt);
}

void SDL_Glows(benchmark::State& state) {
  SdlScene& s = TheSdl();
  SDL_SetSurfaceBlendMode(s.glow, SDL_BLENDMODE_ADD);
  for (auto _ : state) SdlDraw(s.glow, TheScene().glowAt);
}

// ---- pixman (premultiplied pixels, as pixman wants them) ----

pixman_image_t* PixmanImage(const Moss::MemoryImage& image, pixman_format_code_t format) {
  // Given no pixels and a stride of 0, pixman allocates the memory and chooses the stride itself.
  // It reports the stride in bytes, hence the division by 4 to step in pixels.
  pixman_image_t* out = pixman_image_create_bits(format, image.Width(), image.Height(), nullptr, 0);
  auto* bits = reinterpret_cast<uint32_t*>(pixman_image_get_data(out));
  int stride = pixman_image_get_stride(out) / 4;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      uint32_t p = image.GetPixel(x, y), a = p >> 24;
      // Multiplies one channel by alpha, rounds to nearest and shifts it back into place: 200 at
      // alpha 128 gives (25600 + 127) / 255 = 100. The result never exceeds 255, so it cannot
      // spill into the next channel.
      auto pm = [&](int shift) { return (((p >> shift) & 255) * a + 127) / 255 << shift; };
      bits[y * stride + x] = (a << 24) | pm(16) | pm(8) | pm(0);
    }
  }
  return out;
}

struct PixmanScene {
  pixman_image_t* frame = PixmanImage(TheScene().frame, PIXMAN_x8r8g8b8);
  pixman_image_t* target = PixmanImage(TheScene().frame, PIXMAN_x8r8g8b8);
  pixman_image_t* sprite = PixmanImage(TheScene().sprite, PIXMAN_a8r8g8b8);
  pixman_image_t* glow = PixmanImage(TheScene().glow, PIXMAN_a8r8g8b8);
  pixman_image_t* tint = nullptr;
  PixmanScene() {
    // The pen as a per-channel mask, premultiplied by its alpha.
    auto c = [](int v) { return uint16_t(v * kTint.a / 255 * 257); };
    // Pixman's colours have 16 bits a channel, and 257 widens 8 bits to that range (255 * 257 =
    // 65535). The red is 200 * 180 / 255 = 141, then 141 * 257 = 36237.
    pixman_color_t pen{c(kTint.r), c(kTint.g), c(kTint.b), uint16_t(kTint.a * 257)};
    tint = pixman_image_create_solid_fill(&pen);
    // Without this pixman would use only the mask's alpha, and the tint's colour would be lost.
    pixman_image_set_component_alpha(tint, 1);
  }
};

PixmanScene& ThePixman() {
  static PixmanScene scene;
  return scene;
}

// The size is the side of the square image and must match it, 32 for the sprite and 64 for the
// glow. A null mask draws untinted.
void PixmanDraw(pixman_op_t op, pixman_image_t* image, pixman_image_t* mask, int size,
                const std::vector<Point>& at) {
  for (const Point& p : at) {
    pixman_image_composite32(op, image, mask, ThePixman().target, 0, 0, 0, 0, p.x, p.y, size, size);
  }
}

// The frame's x8r8g8b8 format has no alpha, so pixman takes it as opaque and OVER comes down to a
// copy.
void Pixman_OpaqueFrame(benchmark::State& state) {
  PixmanScene& s = ThePixman();
  for (auto _ : state)
    pixman_image_composite32(PIXMAN_OP_OVER, s.frame, nullptr, s.target, 0, 0, 0, 0, 0, 0, kW, kH);
}

void Pixman_Sprites(benchmark::State& state) {
  for (auto _ : state)
    PixmanDraw(PIXMAN_OP_OVER, ThePixman().sprite, nullptr, 32, TheScene().spriteAt);
}

void Pixman_TintedAdditive(benchmark::State& state) {
  for (auto _ : state)
    PixmanDraw(PIXMAN_OP_ADD, ThePixman().sprite, ThePixman().tint, 32, TheScene().spriteAt);
}

void Pixman_Glows(benchmark::State& state) {
  for (auto _ : state) PixmanDraw(PIXMAN_OP_ADD, ThePixman().glow, nullptr, 64, TheScene().glowAt);
}

// Each case is registered under its function's name, and main looks the times up by that text, so
// a renamed function needs its name changed there too.
#define MOSS_CASE(fn) \
  BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", MossBench::Fastest)
MOSS_CASE(Moss_RestoreChanged);
MOSS_CASE(Moss_RestoreWhole);
// The three opaque frame cases are timed for the report; main sets no goal on them.
MOSS_CASE(Moss_OpaqueFrame);
MOSS_CASE(SDL_OpaqueFrame);
MOSS_CASE(Pixman_OpaqueFrame);
MOSS_CASE(Moss_Sprites);
MOSS_CASE(SDL_Sprites);
MOSS_CASE(Pixman_Sprites);
MOSS_CASE(Moss_TintedAdditive);
MOSS_CASE(SDL_TintedAdditive);
MOSS_CASE(Pixman_TintedAdditive);
MOSS_CASE(Moss_Glows);
MOSS_CASE(SDL_Glows);
MOSS_CASE(Pixman_Glows);

}  // namespace

int main(int argc, char** argv) {
  // --baseline measures the plain SSE2 build of the blend loops instead of the machine's best.
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    // The flag belongs to this program, so it is kept out of the arguments passed on. The switch
    // is made before RunFastest, so it holds for all the cases.
    if (i > 0 && std::strcmp(argv[i], "--baseline") == 0) {
      Moss::Compositor::UseBaselineLoopsOnly(true);
    } else {
      args.push_back(argv[i]);
    }
  }
  MossBench::FastestReporter reporter;
  MossBench::RunFastest(args, reporter);
  auto t = [&](const std::string& name) { return reporter.Time(name); };
  MossBench::Goals goals;
  std::printf("\n");
  const double changed = t("Moss_RestoreChanged"), whole = t("Moss_RestoreWhole");
  // A time of zero or less counts as not measured, which also keeps it out of the division. With
  // 100 us for the whole copy and 40 us for the changed parts the ratio is 2.5, which meets the
  // goal of 2.
  if (changed > 0 && whole > 0) {
    goals.AtLeast("putting back only what sprites covered, over the whole copy", whole / changed,
                  2.0, "x");
  } else {
    goals.Unmeasured("putting back only what sprites covered", "filtered out");
  }
  // The name is the part the three libraries' cases share: "Glows" stands for Moss_Glows,
  // SDL_Glows and Pixman_Glows.
  struct SpriteGoal {
    const char* name;
    double overSdl, overPixman;
  };
  for (const SpriteGoal& c :
       {SpriteGoal{"Sprites", 4.0, 1.5}, SpriteGoal{"TintedAdditive", 4.0, 1.5},
        SpriteGoal{"Glows", 4.0, 1.5}}) {
    const double moss = t(std::string("Moss_") + c.name);
    const double sdl = t(std::string("SDL_") + c.name), pix = t(std::string("Pixman_") + c.name);
    // If one of the three times is missing, both comparisons for this kind of sprite are dropped
    // and a single unmeasured line takes their place.
    if (moss <= 0 || sdl <= 0 || pix <= 0) {
      goals.Unmeasured(c.name, "filtered out");
      continue;
    }
    // The reference's time over Moss's, so larger is better: 400 us against 80 us is 5x and passes
    // a goal of 4.
    goals.AtLeast(std::string(c.name) + " speed-up over SDL_BlitSurface", sdl / moss, c.overSdl,
                  "x");
    goals.AtLeast(std::string(c.name) + " speed-up over pixman", pix / moss, c.overPixman, "x");
  }
  benchmark::Shutdown();
  return goals.ExitCode();
}

// Presenting a frame in full screen: the 800 x 600 frame scaled smoothly to a 1024 x 768 screen,
// whole, as the changed tiles of a frame of play and as the main menu's many small runs of tiles,
// against pixman's bilinear filter and SDL's linear stretch, and against the plain loops, all in
// the same run. Goals, one PASS or FAIL line each: a whole frame in at most 0.35 ms and at least
// twice as fast as pixman and SDL; a frame's changed third in no more than its share of the whole
// frame's time, the menu's runs in not much more than theirs; the fast loops paying over the
// plain ones (and AVX2 over SSE2 where the processor has it); the same pixels as the plain loops;
// the taps worked out once; a frame of play handed over in a few rectangles, not dozens of tiles.
// Exits 1 when a goal is missed.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/BenchGoals.h"
#include "bench/Fastest.h"
#include "framework/DisplayLayout.h"
#include "framework/FrameDiff.h"
#include "framework/FrameScaler.h"
#include "framework/Random.h"

namespace {

using Moss::FrameScaler;
using Moss::Rect;

constexpr int kW = 800, kH = 600, kOutW = 1024, kOutH = 768;
constexpr int kTile = 16;

struct Scene {
  std::vector<uint32_t> frame = std::vector<uint32_t>(size_t(kW) * kH);
  std::vector<uint32_t> output = std::vector<uint32_t>(size_t(kOutW) * kOutH);
  Moss::DisplayLayout layout = Moss::DisplayLayout::Fit(kW, kH, kOutW, kOutH);
  FrameScaler fast;
  // The changed tiles of a frame of play: the bat's row, three balls with their trails, sparks
  // and the score, about a quarter of the frame.
  std::vector<Rect> tiles, bands;
  Scene() {
    Moss::RandomGenerator rng(3);
    for (uint32_t& p : frame) p = 0xff000000u | (uint32_t(rng.Next()) << 9 ^ rng.Next());
    auto tileRun = [&](int column, int row, int columns, int rows) {
      for (int r = row; r < row + rows; ++r)
        tiles.push_back(Rect(column * kTile, r * kTile, columns * kTile, kTile));
    };
    tileRun(0, 34, 50, 3);  // the bat's rows, swept end to end
    tileRun(38, 0, 12, 2);  // the score
    for (int ball = 0; ball < 3; ++ball) tileRun(8 + ball * 13, 12 + ball * 5, 3, 3);
    for (int spark = 0; spark < 40; ++spark)
      tileRun(int(rng.Next() % 50), 6 + int(rng.Next() % 24), 1 + int(rng.Next() % 2), 1);
    // The display scales the changed runs of tiles and hands X the row bands around them.
    std::vector<Rect> covering;
    for (const Rect& tile : tiles) covering.push_back(layout.OutputCovering(tile));
    Moss::RowBands(covering, bands);
  }
};

// What the main menu passes on in a frame: its fireflies, fairies and the glow of the buttons
// change short runs of one to four 16 x 16 tiles (mostly two) all over the frame, about 13 % of
// it, named row of tiles by row of tiles as the change tiles are found.
struct MenuPieces {
  std::vector<Rect> pieces;
  double area = 0;
  MenuPieces() {
    Moss::RandomGenerator rng(11);
    constexpr int kColumns = kW / kTile, kRows = kH / kTile;
    std::vector<bool> taken(size_t(kColumns) * kRows, false);
    constexpr int kLengths[] = {1, 1, 1, 2, 2, 2, 2, 2, 3, 4};
    while (area < 0.13 * kW * kH) {
      const int length = kLengths[rng.Next() % 10];
      const int column = int(rng.Next() % unsigned(kColumns - length + 1));
      const int row = int(rng.Next() % unsigned(kRows));
      // A run stands apart from its neighbours in the row, or it would be part of them.
      bool free = true;
      for (int c = std::max(column - 1, 0); c <= std::min(column + length, kColumns - 1); ++c)
        free = free && !taken[size_t(row) * kColumns + c];
      if (!free) continue;
      for (int c = column; c < column + length; ++c) taken[size_t(row) * kColumns + c] = true;
      area += double(length) * kTile * kTile;
    }
    for (int row = 0; row < kRows; ++row) {
      for (int c = 0; c < kColumns;) {
        if (!taken[size_t(row) * kColumns + c]) {
          ++c;
          continue;
        }
        const int start = c;
        while (c < kColumns && taken[size_t(row) * kColumns + c]) ++c;
        pieces.push_back(Rect(start * kTile, row * kTile, (c - start) * kTile, kTile));
      }
    }
  }
};

MenuPieces& TheMenuPieces() {
  static MenuPieces menu;
  return menu;
}

Scene& TheScene() {
  static Scene scene;
  return scene;
}

double AreaOf(const std::vector<Rect>& rects) {
  double area = 0;
  for (const Rect& r : rects) area += double(r.w) * r.h;
  return area;
}

void Scale_Whole(benchmark::State& state, FrameScaler::Loops loops) {
  Scene& s = TheScene();
  FrameScaler scaler;
  scaler.UseLoops(loops);
  for (auto _ : state) {
    scaler.Scale(s.layout, s.frame.data(), kW, Rect(0, 0, kW, kH), s.output.data(), kOutW);
    benchmark::DoNotOptimize(s.output.data());
  }
}

void Moss_WholeFrame(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    s.fast.Scale(s.layout, s.frame.data(), kW, Rect(0, 0, kW, kH), s.output.data(), kOutW);
    benchmark::DoNotOptimize(s.output.data());
  }
}
void Sse2_WholeFrame(benchmark::State& state) { Scale_Whole(state, FrameScaler::Loops::Sse2); }
void Avx2_WholeFrame(benchmark::State& state) { Scale_Whole(state, FrameScaler::Loops::Avx2); }

void Plain_WholeFrame(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    ScaleFrameArea(s.layout, s.frame.data(), kW, Rect(0, 0, kW, kH), s.output.data(), kOutW);
    benchmark::DoNotOptimize(s.output.data());
  }
}

// The lower third of the frame, where the bat and the balls are, as one part.
constexpr Rect kThird(0, 400, kW, 200);
void Moss_LowerThird(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    s.fast.Scale(s.layout, s.frame.data(), kW, kThird, s.output.data(), kOutW);
    benchmark::DoNotOptimize(s.output.data());
  }
}

void Moss_PlayTiles(benchmark::State& state) {
  Scene& s = TheScene();
  std::vector<Rect> written;
  for (auto _ : state) {
    written.clear();
    s.fast.ScaleParts(s.layout, s.frame.data(), kW, s.tiles, s.output.data(), kOutW, written);
    benchmark::DoNotOptimize(s.output.data());
  }
}

void Moss_MenuPieces(benchmark::State& state) {
  Scene& s = TheScene();
  const MenuPieces& menu = TheMenuPieces();
  std::vector<Rect> written;
  for (auto _ : state) {
    written.clear();
    s.fast.ScaleParts(s.layout, s.frame.data(), kW, menu.pieces, s.output.data(), kOutW, written);
    benchmark::DoNotOptimize(s.output.data());
  }
}

void Pixman_WholeFrame(benchmark::State& state) {
  Scene& s = TheScene();
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, s.frame.data(), kW * 4);
  std::vector<uint32_t> out(size_t(kOutW) * kOutH);
  pixman_image_t* dst =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, kOutW, kOutH, out.data(), kOutW * 4);
  pixman_transform_t t;
  pixman_transform_init_scale(&t, pixman_double_to_fixed(double(kW) / kOutW),
                              pixman_double_to_fixed(double(kH) / kOutH));
  pixman_image_set_transform(src, &t);
  pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kOutW, kOutH);
    benchmark::DoNotOptimize(out.data());
  }
  pixman_image_unref(src);
  pixman_image_unref(dst);
}

void SDL_WholeFrame(benchmark::State& state) {
  Scene& s = TheScene();
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(s.frame.data(), kW, kH, 32, kW * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kOutW, kOutH, 32, SDL_PIXELFORMAT_ARGB8888);
  for (auto _ : state) {
    SDL_SoftStretchLinear(src, nullptr, dst, nullptr);
    benchmark::DoNotOptimize(dst->pixels);
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

// What the renderer wrote in a frame of play on the 3-D path, as the display sees it: the bricks'
// rows, the panel and the water drawn again every frame (about a third of the frame), of which
// only the balls, the bat and a few sparks really changed (about 8 %). Two frames taking turns,
// so that each present finds the same changes.
struct WrittenFrame {
  std::vector<uint32_t> frames[2];
  std::vector<uint32_t> copy;
  std::vector<Rect> written, changed;
  double writtenArea = 0;
  WrittenFrame() {
    Moss::RandomGenerator rng(5);
    frames[0].resize(size_t(kW) * kH);
    for (uint32_t& p : frames[0]) p = 0xff000000u | (uint32_t(rng.Next()) << 9 ^ rng.Next());
    frames[1] = frames[0];
    auto run = [&](std::vector<Rect>& to, int column, int row, int columns, int rows) {
      for (int r = row; r < row + rows; ++r)
        to.push_back(Rect(column * kTile, r * kTile, columns * kTile, kTile));
    };
    run(written, 1, 4, 41, 7);   // the bricks
    run(written, 43, 2, 7, 32);  // the panel
    run(written, 0, 34, 42, 4);  // the water
    std::vector<Rect> moved;
    run(moved, 12, 33, 8, 2);  // the bat
    for (int ball = 0; ball < 3; ++ball) run(moved, 8 + ball * 11, 12 + ball * 6, 2, 2);
    for (int spark = 0; spark < 60; ++spark)
      run(moved, int(rng.Next() % 42), 2 + int(rng.Next() % 34), 1, 1);
    for (const Rect& r : moved) {
      for (int y = r.y; y < r.Bottom(); ++y)
        frames[1][size_t(y) * kW + r.x + int(rng.Next() % unsigned(r.w))] ^= 0x00ffffffu;
      written.push_back(r);
    }
    for (const Rect& r : written) writtenArea += double(r.w) * r.h;
    copy = frames[0];
  }
};

WrittenFrame& TheWrittenFrame() {
  static WrittenFrame frame;
  return frame;
}

void Moss_FindChangedTiles(benchmark::State& state) {
  WrittenFrame& f = TheWrittenFrame();
  int turn = 0;
  for (auto _ : state) {
    turn ^= 1;
    Moss::TakeChangedTiles(f.frames[turn].data(), f.copy.data(), kW, kH, f.written, f.changed);
    benchmark::DoNotOptimize(f.copy.data());
  }
}

// The least it can cost: reading the written parts of both once, as memcmp does.
void Memcmp_WrittenParts(benchmark::State& state) {
  WrittenFrame& f = TheWrittenFrame();
  const std::vector<uint32_t>& a = f.frames[0];
  const std::vector<uint32_t> b = a;
  for (auto _ : state) {
    int same = 0;
    for (const Rect& r : f.written) {
      for (int y = r.y; y < r.Bottom(); ++y) {
        const size_t at = size_t(y) * kW + r.x;
        same += std::memcmp(a.data() + at, b.data() + at, size_t(r.w) * 4) == 0;
      }
    }
    benchmark::DoNotOptimize(same);
  }
}

#define MOSS_CASE(fn) \
  BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", MossBench::Fastest)
MOSS_CASE(Moss_WholeFrame);
MOSS_CASE(Sse2_WholeFrame);
MOSS_CASE(Avx2_WholeFrame);
MOSS_CASE(Plain_WholeFrame);
MOSS_CASE(Pixman_WholeFrame);
MOSS_CASE(SDL_WholeFrame);
MOSS_CASE(Moss_LowerThird);
MOSS_CASE(Moss_PlayTiles);
MOSS_CASE(Moss_MenuPieces);
MOSS_CASE(Moss_FindChangedTiles);
MOSS_CASE(Memcmp_WrittenParts);

}  // namespace

int main(int argc, char** argv) {
  MossBench::FastestReporter reporter;
  MossBench::RunFastest(std::vector<char*>(argv, argv + argc), reporter);
  auto t = [&](const char* name) { return reporter.Time(name); };
  MossBench::Goals goals;
  Scene& s = TheScene();

  const double whole = t("Moss_WholeFrame");
  if (whole > 0) {
    goals.AtMost("a whole frame scaled to 1024 x 768", whole / 1000.0, 0.35, " ms");
  } else {
    goals.Unmeasured("a whole frame scaled to 1024 x 768", "filtered out");
  }
  for (const char* reference : {"Pixman_WholeFrame", "SDL_WholeFrame"}) {
    const std::string what =
        std::string("speed-up over ") +
        (reference[0] == 'P' ? "pixman's bilinear filter" : "SDL's linear stretch");
    if (whole > 0 && t(reference) > 0) {
      goals.AtLeast(what, t(reference) / whole, 2.0, "x");
    } else {
      goals.Unmeasured(what, "filtered out");
    }
  }
  if (whole > 0 && t("Plain_WholeFrame") > 0) {
    goals.AtLeast("fast loops over the plain loops", t("Plain_WholeFrame") / whole, 2.0, "x");
  }
  if (FrameScaler::BestLoops() == FrameScaler::Loops::Avx2 && t("Avx2_WholeFrame") > 0 &&
      t("Sse2_WholeFrame") > 0) {
    goals.AtLeast("AVX2 loops over SSE2", t("Sse2_WholeFrame") / t("Avx2_WholeFrame"), 1.15, "x");
  }
  const double third = t("Moss_LowerThird");
  if (whole > 0 && third > 0) {
    goals.AtMost("a third of the frame against its share of a whole frame", third / (whole / 3),
                 1.15, "x");
  } else {
    goals.Unmeasured("a third of the frame", "filtered out");
  }
  // The menu's many small pieces cost more than their share: each one's output reaches half a
  // frame pixel past it on every side and its rows end in a whole group of eight, which makes
  // their work 1.2x their share, and their rows lie all over the screen (the same pieces packed
  // into one corner take 15 % less). They cost 2.8x before they were scaled a block at a time.
  const MenuPieces& menu = TheMenuPieces();
  const double pieces = t("Moss_MenuPieces"), menuShare = menu.area / (double(kW) * kH);
  std::printf("the main menu's frame: %zu runs of tiles (%.1f %% of the frame) scaled in %.1f us\n",
              menu.pieces.size(), 100 * menuShare, pieces);
  if (whole > 0 && pieces > 0) {
    goals.AtMost("the menu's runs of tiles against their share of a whole frame",
                 pieces / (whole * menuShare), 1.75, "x");
  } else {
    goals.Unmeasured("the menu's runs of tiles", "filtered out");
  }
  std::printf(
      "a frame of play: %zu runs of tiles (%.0f %% of the frame) scaled in %.1f us, handed "
      "over as %zu bands (%.0f %% of the screen)\n",
      s.tiles.size(), 100 * AreaOf(s.tiles) / (double(kW) * kH), t("Moss_PlayTiles"),
      s.bands.size(), 100 * AreaOf(s.bands) / (double(kOutW) * kOutH));
  goals.AtMost("rectangles a frame of play hands over", double(s.bands.size()), 20.0);

  // Finding what really changed of what was written, against reading it once.
  WrittenFrame& written = TheWrittenFrame();
  const double find = t("Moss_FindChangedTiles"), least = t("Memcmp_WrittenParts");
  std::printf(
      "a frame of play's written parts (%.0f %% of the frame): changed tiles found in %.1f us, "
      "read by memcmp in %.1f us\n",
      100 * written.writtenArea / (double(kW) * kH), find, least);
  if (find > 0 && least > 0) {
    goals.AtMost("finding the changed tiles against reading the written parts", find / least, 1.5,
                 "x");
  } else {
    goals.Unmeasured("finding the changed tiles", "filtered out");
  }

  // The pixels: every loop against the plain ones, whole and in bands.
  std::vector<uint32_t> plain(size_t(kOutW) * kOutH, 0), fast(plain.size(), 0);
  ScaleFrameArea(s.layout, s.frame.data(), kW, Rect(0, 0, kW, kH), plain.data(), kOutW);
  bool same = true;
  for (FrameScaler::Loops loops : {FrameScaler::Loops::Sse2, FrameScaler::Loops::Avx2}) {
    FrameScaler scaler;
    scaler.UseLoops(loops);
    std::fill(fast.begin(), fast.end(), 0u);
    for (const Rect& tile : s.tiles)
      scaler.Scale(s.layout, s.frame.data(), kW, tile, fast.data(), kOutW);
    scaler.Scale(s.layout, s.frame.data(), kW, Rect(0, 0, kW, kH), fast.data(), kOutW);
    same = same && fast == plain;
  }
  goals.Holds("the fast loops give the plain loops' pixels", same);
  goals.Holds("taps worked out once for the layout", s.fast.TapsWorkedOut() == 1,
              std::to_string(s.fast.TapsWorkedOut()) + " times");
  benchmark::Shutdown();
  return goals.ExitCode();
}

#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/DrawRegion.h"
#include "framework/Graphics.h"
#include "framework/MemoryImage.h"

namespace Moss {

// The menu's still trees over its background, with what flies between them drawn in between.
// Drawn again through a draw region, most of that work is wasted: the trees hide what lies behind
// them wherever they are opaque and show nothing over most of their boxes. So, worked out once
// for each cell of the region's grid: the cells wholly under opaque tree pixels are put back
// finished (the background with the trees on it is the same there whatever flies behind), only
// the other cells get the background and what lies behind, and the trees are laid only over the
// cells where they are partly see-through. The pixels are those of drawing each layer whole.
class TreeCover {
 public:
  struct Tree {
    const MemoryImage* Picture;  // none: nothing drawn
    int X, Y;
  };

  // The background at (0, 0), then behind(g), then the trees in their order, all as placed
  // relative to g's translation.
  template <typename Behind>
  void Draw(Graphics& g, const MemoryImage* background, std::span<const Tree> trees,
            Behind&& behind) {
    const DrawRegion* region = g.Region();
    if (region && background && Split(g, *background, trees)) {
      g.BlitAt(&mPutBack, 0, 0);
      mBackgroundCopy.Forget();
      g.DrawThrough(&mBehind);
      behind(g);
      g.DrawThrough(&mSeeThrough);
      DrawTrees(g, trees);
      g.DrawThrough(region);
      return;
    }
    if (background) mBackgroundCopy.Draw(g, *background, 0, 0);
    behind(g);
    DrawTrees(g, trees);
  }

 private:
  static constexpr size_t kMostTrees = 8;
  // What the cells were worked out from; any change works them out again.
  struct Source {
    uint64_t Identity = 0, Serial = 0;
    int X = 0, Y = 0;
    bool operator==(const Source&) const = default;
  };
  struct Look {
    int Width = 0, Height = 0, TranslationX = 0, TranslationY = 0;
    size_t Trees = 0;
    std::array<Source, kMostTrees + 1> Sources{};  // the background first
    bool operator==(const Look&) const = default;
  };

  static void DrawTrees(Graphics& g, std::span<const Tree> trees);
  // Makes the two parts of g's region for this draw; false when the whole layers must be drawn.
  bool Split(const Graphics& g, const MemoryImage& background, std::span<const Tree> trees);
  void WorkOutCells(const Look& look, const MemoryImage& background, std::span<const Tree> trees);

  Look mLook;
  bool mKnown = false;
  // The cells where the background and what lies behind are drawn (those not wholly under
  // opaque tree pixels), and those where the trees are laid (where they show and are partly
  // see-through), over the whole target.
  DrawRegion mBehindCells, mSeeThroughCells;
  // The background with, over the cells wholly under opaque tree pixels, the trees as drawn.
  MemoryImage mPutBack;
  DrawRegion mBehind, mSeeThrough;
  MirrorCopy mBackgroundCopy;  // drawing whole, only what was drawn over is put back
};

}  // namespace Moss

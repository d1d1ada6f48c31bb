#pragma once
#include <cstdint>
#include <vector>

#include "framework/DisplayLayout.h"
#include "framework/Rect.h"

namespace Moss {

// The smooth scale of ScaleFrameArea, the same pixels to the bit, made fast for presenting every
// frame: the taps of every output column and row are worked out once per layout, and the blends
// run four (SSE2) or eight (AVX2) pixels at a time, also for the many small pieces a menu passes
// on (a row that is no whole number of groups ends in a group overlapping the one before). Whole
// scales are copies as before. One scaler per display, used from one thread.
class FrameScaler {
 public:
  // The loops it runs; Best picks the widest the processor has. The others are for the tests
  // and the bench, which compare them.
  enum class Loops { Best, Plain, Sse2, Avx2 };

  // Draws the frame rectangle `area` as ScaleFrameArea does; returns the output rectangle
  // written. A new layout is taken up on the way (its taps worked out then, once).
  Rect Scale(const DisplayLayout& layout, const uint32_t* frame, int framePitch, const Rect& area,
             uint32_t* output, int outputPitch);
  // Draws every rectangle of `areas` the same way, in one go (a frame's changed pieces), and
  // appends the output rectangles written, the empty ones left out, to `written`.
  void ScaleParts(const DisplayLayout& layout, const uint32_t* frame, int framePitch,
                  const std::vector<Rect>& areas, uint32_t* output, int outputPitch,
                  std::vector<Rect>& written);

  void UseLoops(Loops loops) { mLoops = loops; }
  // The loops Best means on this processor.
  static Loops BestLoops();
  // How often taps were worked out (once per layout taken up).
  int TapsWorkedOut() const { return mTapsWorkedOut; }

  // One output column's or row's two frame neighbours: the pair starting at `at` and the weight
  // of the second, 0 .. 256 (256 at the far edge, so the pair never reaches past the frame).
  struct Tap {
    int at;
    uint32_t weight;
  };

 private:
  struct RowLoops;  // the loops of one kind, picked once a call
  const RowLoops& ChosenLoops() const;
  bool PlainWay(const DisplayLayout& layout) const;
  void Prepare(const DisplayLayout& layout);
  Rect ScaleOne(const RowLoops& loops, const uint32_t* frame, int framePitch, const Rect& area,
                uint32_t* output, int outputPitch);

  Loops mLoops = Loops::Best;
  DisplayLayout mLayout;
  bool mPrepared = false;
  int mTapsWorkedOut = 0;
  // Per output column, padded past the place's width by a group of eight (the last column's
  // taps again), so that a group may start at any column: its taps, the weights of its pair
  // (twice over, one per 16-bit half: the second's and the first's), and for a group of eight
  // columns starting there, the first of the eight frame pixels their pairs lie in, or -1 when
  // they lie further apart (a strong shrink).
  std::vector<Tap> mColumns;
  std::vector<int32_t> mAt, mGroupBase;
  std::vector<uint32_t> mWeight, mOther;
  std::vector<Tap> mRows;
  static constexpr int kBlockColumns = 256, kBlockRows = 64;
  std::vector<uint32_t> mAcross;
};

}  // namespace Moss

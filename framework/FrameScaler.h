#pragma once
#include <cstdint>
#include <vector>

#include "framework/DisplayLayout.h"
#include "framework/Rect.h"

namespace Moss {

// The smooth scale of ScaleFrameArea, the same pixels to the bit, made fast for presenting every
// frame: the taps of every output column and row are worked out once per layout, and the blends
// run four (SSE2) or eight (AVX2) pixels at a time. Whole scales are copies as before. One
// scaler per display, used from one thread.
class FrameScaler {
 public:
  // The loops it runs; Best picks the widest the processor has. The others are for the tests
  // and the bench, which compare them.
  enum class Loops { Best, Plain, Sse2, Avx2 };

  // Draws the frame rectangle `area` as ScaleFrameArea does; returns the output rectangle
  // written. A new layout is taken up on the way (its taps worked out then, once).
  Rect Scale(const DisplayLayout& layout, const uint32_t* frame, int framePitch, const Rect& area,
             uint32_t* output, int outputPitch);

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
  void Prepare(const DisplayLayout& layout);
  void ScaleRowAcross(const uint32_t* src, int from, int to, uint32_t* out) const;
  void BlendDown(const uint32_t* top, const uint32_t* bottom, uint32_t weight, uint32_t* out,
                 int n) const;
  Loops Chosen() const;

  Loops mLoops = Loops::Best;
  DisplayLayout mLayout;
  bool mPrepared = false;
  int mTapsWorkedOut = 0;
  std::vector<Tap> mColumns;  // padded to whole groups of eight
  std::vector<Tap> mRows;
  // Each group of eight columns read from eight frame pixels in a row from `base` on: the lanes
  // to take for each pair, or base -1 when its pairs lie further apart (a strong shrink).
  struct Group {
    int base;
    int32_t first[8];
    uint32_t weight[8];  // the second's, twice over (one per 16-bit half)
    uint32_t other[8];   // the first's, 256 - weight, twice over
  };
  std::vector<Group> mGroups;
  static void AcrossGroupAvx2(const uint32_t* src, const Group& group, uint32_t* out);
  std::vector<uint32_t> mAcross[2];
};

}  // namespace Moss

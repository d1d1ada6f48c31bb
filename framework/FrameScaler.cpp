#include "framework/FrameScaler.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define MOSS_SCALER_X86 1
#include <immintrin.h>
#endif

namespace Moss {
namespace {

// A blend of two pixels, two channels at a time in 16-bit halves, weights summing to 256 and the
// sum rounded down: the blend of ScaleFrameArea.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb = (((a & 0xff00ffu) * g + (b & 0xff00ffu) * f) >> 8) & 0xff00ffu;
  const uint32_t ag = (((a >> 8) & 0xff00ffu) * g + ((b >> 8) & 0xff00ffu) * f) & 0xff00ff00u;
  return rb | ag;
}

inline uint32_t Twice(uint32_t w) { return w | w << 16; }

// A frame pixel's neighbours along one axis, as the plain scale picks them, made into a pair
// that always lies inside the frame (the far edge takes all of the second).
FrameScaler::Tap PairTap(int rel, int frame, int place) {
  const int64_t u = (2 * int64_t(rel) + 1) * frame * 256 / (2 * int64_t(place)) - 128;
  if (u <= 0) return {0, 0};
  const int first = int(u >> 8);
  if (first >= frame - 1) return {frame - 2, 256};
  return {first, uint32_t(u & 255)};
}

#ifdef MOSS_SCALER_X86
// Lerp on the lanes of a register, with a weight (twice over, see Twice) per lane.
inline __m128i Lerp4(__m128i a, __m128i b, __m128i g, __m128i f) {
  const __m128i m = _mm_set1_epi32(0x00ff00ff);
  const __m128i rb = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(a, m), g),
                                                  _mm_mullo_epi16(_mm_and_si128(b, m), f)),
                                    8);
  const __m128i ag = _mm_andnot_si128(m, _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(a, 8), g),
                                                       _mm_mullo_epi16(_mm_srli_epi16(b, 8), f)));
  return _mm_or_si128(rb, ag);
}

[[gnu::target("avx2")]] inline __m256i Lerp8(__m256i a, __m256i b, __m256i g, __m256i f) {
  const __m256i m = _mm256_set1_epi32(0x00ff00ff);
  const __m256i rb =
      _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(a, m), g),
                                         _mm256_mullo_epi16(_mm256_and_si256(b, m), f)),
                        8);
  const __m256i ag =
      _mm256_andnot_si256(m, _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(a, 8), g),
                                              _mm256_mullo_epi16(_mm256_srli_epi16(b, 8), f)));
  return _mm256_or_si256(rb, ag);
}

// Four columns from their pairs, each pair one 64-bit load.
inline __m128i Across4(const uint32_t* src, const FrameScaler::Tap* taps, const uint32_t* g,
                       const uint32_t* f) {
  auto pair = [&](int k) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + taps[k].at));
  };
  const __m128 lo = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(0), pair(1)));
  const __m128 hi = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(2), pair(3)));
  const __m128i firsts = _mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)));
  const __m128i seconds = _mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1)));
  return Lerp4(firsts, seconds, _mm_loadu_si128(reinterpret_cast<const __m128i*>(g)),
               _mm_loadu_si128(reinterpret_cast<const __m128i*>(f)));
}

// The blends down run in whole groups from the row's start; a row that is not a whole number of
// groups ends with a group that overlaps the one before (those pixels get the same values twice)
// rather than finishing pixel by pixel. Rows narrower than a group end in the plain loop, or (AVX2)
// a masked store: the pixels beside a row are someone else's and are never written.
inline void BlendDownSse2(const uint32_t* top, const uint32_t* bottom, uint32_t weight,
                          uint32_t* out, int n) {
  if (n < 4) {
    for (int i = 0; i < n; ++i) out[i] = Lerp(top[i], bottom[i], weight);
    return;
  }
  const __m128i f = _mm_set1_epi32(int(Twice(weight))),
                g = _mm_set1_epi32(int(Twice(256 - weight)));
  for (int i = 0;;) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Lerp4(a, b, g, f));
    i += 4;
    if (i >= n) break;
    if (i + 4 > n) i = n - 4;
  }
}

// Reads a whole group from `top` and `bottom` even when fewer pixels are asked for: the rows across
// are padded.
[[gnu::target("avx2"), gnu::always_inline]] inline void BlendDownAvx2(const uint32_t* top,
                                                                      const uint32_t* bottom,
                                                                      uint32_t weight,
                                                                      uint32_t* out, int n) {
  const __m256i f = _mm256_set1_epi32(int(Twice(weight)));
  const __m256i g = _mm256_set1_epi32(int(Twice(256 - weight)));
  if (n < 8) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    _mm256_maskstore_epi32(
        reinterpret_cast<int*>(out), _mm256_cmpgt_epi32(_mm256_set1_epi32(n), lanes),
        Lerp8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(top)),
              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom)), g, f));
    return;
  }
  for (int i = 0;;) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), Lerp8(a, b, g, f));
    i += 8;
    if (i >= n) break;
    if (i + 8 > n) i = n - 8;
  }
}
#endif

}  // namespace

// The loops across and down of one kind. A block of frame rows is scaled across into rows of our
// own, a group of columns at a time down all of its rows, so that a group's taps are read once;
// those rows are padded, so their groups may reach past what is asked. Blends down write exactly
// what is asked.
struct FrameScaler::RowLoops {
  // Columns [from, to) of `rows` frame rows from `src` on, into `out` (column `from` at its
  // start, `stride` pixels a row).
  void (*across)(const FrameScaler& scaler, const uint32_t* src, int framePitch, int rows, int from,
                 int to, uint32_t* out, int stride);
  // Output rows, each a blend of two rows across: its pair, from the block's first frame row on.
  struct Down {
    const Tap* taps;  // the rows'
    int rows;
    const uint32_t* across;
    int stride, firstRow;
    uint32_t* out;
    int outputPitch, n;
  };
  void (*down)(const Down& job);

  static void AcrossPlain(const FrameScaler& scaler, const uint32_t* src, int framePitch, int rows,
                          int from, int to, uint32_t* out, int stride) {
    for (int r = 0; r < rows; ++r) {
      const uint32_t* row = src + size_t(r) * framePitch;
      uint32_t* across = out + size_t(r) * stride - from;
      for (int i = from; i < to; ++i) {
        const Tap& tap = scaler.mColumns[size_t(i)];
        across[i] = Lerp(row[tap.at], row[tap.at + 1], tap.weight);
      }
    }
  }
  // Each kind's blend of one row, over every row of a block.
  template <typename Blend>
  static void EachRow(const Down& job, Blend blend) {
    for (int y = 0; y < job.rows; ++y) {
      const Tap tap = job.taps[y];
      const uint32_t* top = job.across + size_t(tap.at - job.firstRow) * job.stride;
      blend(top, top + job.stride, tap.weight, job.out + size_t(y) * job.outputPitch, job.n);
    }
  }
  static void DownPlain(const Down& job) {
    EachRow(job,
            [](const uint32_t* top, const uint32_t* bottom, uint32_t weight, uint32_t* out, int n) {
              for (int i = 0; i < n; ++i) out[i] = Lerp(top[i], bottom[i], weight);
            });
  }
#ifdef MOSS_SCALER_X86
  static void AcrossSse2(const FrameScaler& scaler, const uint32_t* src, int framePitch, int rows,
                         int from, int to, uint32_t* out, int stride) {
    for (int i = from;;) {
      const Tap* taps = &scaler.mColumns[size_t(i)];
      const uint32_t* g = &scaler.mOther[size_t(i)];
      const uint32_t* f = &scaler.mWeight[size_t(i)];
      for (int r = 0; r < rows; ++r) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + size_t(r) * stride + (i - from)),
                         Across4(src + size_t(r) * framePitch, taps, g, f));
      }
      i += 4;
      if (i >= to) break;
      if (i + 4 > to) i = to - 4;
    }
  }
  static void DownSse2(const Down& job) { EachRow(job, BlendDownSse2); }
  [[gnu::target("avx2")]] static void DownAvx2(const Down& job) {
    int y = 0;
    if (job.n >= 8) {
      // Rows two at a time: a short row's loop then ends half as often.
      for (; y + 2 <= job.rows; y += 2) {
        const Tap t0 = job.taps[y], t1 = job.taps[y + 1];
        const uint32_t* a0 = job.across + size_t(t0.at - job.firstRow) * job.stride;
        const uint32_t* a1 = job.across + size_t(t1.at - job.firstRow) * job.stride;
        uint32_t* o0 = job.out + size_t(y) * job.outputPitch;
        uint32_t* o1 = o0 + job.outputPitch;
        const __m256i f0 = _mm256_set1_epi32(int(Twice(t0.weight)));
        const __m256i g0 = _mm256_set1_epi32(int(Twice(256 - t0.weight)));
        const __m256i f1 = _mm256_set1_epi32(int(Twice(t1.weight)));
        const __m256i g1 = _mm256_set1_epi32(int(Twice(256 - t1.weight)));
        const int stride = job.stride, n = job.n;
        for (int i = 0;;) {
          const __m256i p0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a0 + i));
          const __m256i q0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a0 + stride + i));
          const __m256i p1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a1 + i));
          const __m256i q1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a1 + stride + i));
          _mm256_storeu_si256(reinterpret_cast<__m256i*>(o0 + i), Lerp8(p0, q0, g0, f0));
          _mm256_storeu_si256(reinterpret_cast<__m256i*>(o1 + i), Lerp8(p1, q1, g1, f1));
          i += 8;
          if (i >= n) break;
          if (i + 8 > n) i = n - 8;
        }
      }
    }
    for (; y < job.rows; ++y) {
      const Tap tap = job.taps[y];
      const uint32_t* top = job.across + size_t(tap.at - job.firstRow) * job.stride;
      BlendDownAvx2(top, top + job.stride, tap.weight, job.out + size_t(y) * job.outputPitch,
                    job.n);
    }
  }
  // A group of eight columns from one load of the eight frame pixels their pairs lie in: the
  // lanes to take from there and the weights, the same down all the rows of a block.
  struct Group {
    __m256i first, second, g, f;
  };
  [[gnu::target("avx2"), gnu::always_inline]] static inline Group GroupAt(const FrameScaler& scaler,
                                                                          int i, int base) {
    const __m256i first = _mm256_sub_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&scaler.mAt[size_t(i)])),
        _mm256_set1_epi32(base));
    return {first, _mm256_add_epi32(first, _mm256_set1_epi32(1)),
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&scaler.mOther[size_t(i)])),
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&scaler.mWeight[size_t(i)]))};
  }
  [[gnu::target("avx2"), gnu::always_inline]] static inline __m256i AcrossGroup(
      const uint32_t* row, const Group& group) {
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row));
    return Lerp8(_mm256_permutevar8x32_epi32(pixels, group.first),
                 _mm256_permutevar8x32_epi32(pixels, group.second), group.g, group.f);
  }
  [[gnu::target("avx2")]] static void AcrossAvx2(const FrameScaler& scaler, const uint32_t* src,
                                                 int framePitch, int rows, int from, int to,
                                                 uint32_t* out, int stride) {
    const int32_t* bases = scaler.mGroupBase.data();
    // The groups start every eight columns, the last one ending at `to`.
    auto next = [to](int i) { return i + 8 >= to ? to : std::min(i + 8, to - 8); };
    for (int i = from; i < to;) {
      const int j = next(i);
      uint32_t* column = out + (i - from);
      if (j < to && bases[i] >= 0 && bases[j] >= 0) {
        // Two groups down the rows together: a narrow block's loop then ends half as often.
        const Group a = GroupAt(scaler, i, bases[i]), b = GroupAt(scaler, j, bases[j]);
        const uint32_t* rowA = src + bases[i];
        const uint32_t* rowB = src + bases[j];
        uint32_t* columnB = out + (j - from);
        for (int r = 0; r < rows; ++r) {
          _mm256_storeu_si256(reinterpret_cast<__m256i*>(column), AcrossGroup(rowA, a));
          _mm256_storeu_si256(reinterpret_cast<__m256i*>(columnB), AcrossGroup(rowB, b));
          rowA += framePitch;
          rowB += framePitch;
          column += stride;
          columnB += stride;
        }
        i = next(j);
        continue;
      }
      const int base = bases[i];
      if (base < 0) {
        for (int half = 0; half < 8; half += 4) {
          const Tap* taps = &scaler.mColumns[size_t(i + half)];
          const uint32_t* g = &scaler.mOther[size_t(i + half)];
          const uint32_t* f = &scaler.mWeight[size_t(i + half)];
          for (int r = 0; r < rows; ++r) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(column + size_t(r) * stride + half),
                             Across4(src + size_t(r) * framePitch, taps, g, f));
          }
        }
      } else {
        const Group a = GroupAt(scaler, i, base);
        const uint32_t* row = src + base;
        for (int r = 0; r < rows; ++r, row += framePitch, column += stride)
          _mm256_storeu_si256(reinterpret_cast<__m256i*>(column), AcrossGroup(row, a));
      }
      i = j;
    }
  }
#endif
};

FrameScaler::Loops FrameScaler::BestLoops() {
#ifdef MOSS_SCALER_X86
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  return hasAvx2 ? Loops::Avx2 : Loops::Sse2;
#else
  return Loops::Plain;
#endif
}

const FrameScaler::RowLoops& FrameScaler::ChosenLoops() const {
  const Loops best = BestLoops();
  Loops loops = mLoops == Loops::Best ? best : mLoops;
  // Never loops the processor lacks: AVX2 falls back to SSE2, which every x86-64 has.
  if (loops == Loops::Avx2 && best != Loops::Avx2) loops = best;
  if (loops == Loops::Sse2 && best == Loops::Plain) loops = best;
  static constexpr RowLoops kPlain{RowLoops::AcrossPlain, RowLoops::DownPlain};
#ifdef MOSS_SCALER_X86
  static constexpr RowLoops kSse2{RowLoops::AcrossSse2, RowLoops::DownSse2};
  static constexpr RowLoops kAvx2{RowLoops::AcrossAvx2, RowLoops::DownAvx2};
  if (loops == Loops::Avx2) return kAvx2;
  if (loops == Loops::Sse2) return kSse2;
#endif
  return kPlain;
}

void FrameScaler::Prepare(const DisplayLayout& layout) {
  mLayout = layout;
  mPrepared = true;
  ++mTapsWorkedOut;
  const Rect& p = layout.place;
  const int fw = layout.frameWidth, fh = layout.frameHeight;
  const size_t padded = size_t(p.w) + 8;
  mColumns.resize(padded);
  mAt.resize(padded);
  mWeight.resize(padded);
  mOther.resize(padded);
  for (size_t i = 0; i < padded; ++i) {
    const Tap tap = PairTap(std::min(int(i), p.w - 1), fw, p.w);
    mColumns[i] = tap;
    mAt[i] = tap.at;
    mWeight[i] = Twice(tap.weight);
    mOther[i] = Twice(256 - tap.weight);
  }
  mGroupBase.assign(padded, -1);
  for (int i = 0; i < p.w; ++i) {
    const int base = std::min(mAt[size_t(i)], fw - 8);
    bool fits = true;
    // Both of each pair must lie among the eight pixels read.
    for (int k = 0; k < 8; ++k)
      fits = fits && mAt[size_t(i + k)] - base >= 0 && mAt[size_t(i + k)] - base <= 6;
    if (fits) mGroupBase[size_t(i)] = base;
  }
  mRows.resize(size_t(p.h));
  for (int i = 0; i < p.h; ++i) mRows[size_t(i)] = PairTap(i, fh, p.h);
}

bool FrameScaler::PlainWay(const DisplayLayout& layout) const {
  // Copies, and frames too small for the groups of eight, go the plain way.
  return layout.IsEmpty() || layout.IsWholeScale() || layout.frameWidth < 8 ||
         layout.frameHeight < 2;
}

Rect FrameScaler::ScaleOne(const RowLoops& loops, const uint32_t* frame, int framePitch,
                           const Rect& area, uint32_t* output, int outputPitch) {
  const Rect out = mLayout.OutputCovering(area);
  if (out.IsEmpty()) return out;
  const Rect& p = mLayout.place;
  // In blocks of at most kBlockColumns x kBlockRows output pixels, so that the rows across they
  // need stay in the nearest cache; a wide area's blocks are of even widths, none narrower than
  // a group.
  const int from = out.x - p.x, to = out.Right() - p.x;
  const int blocksAcross = (out.w + kBlockColumns - 1) / kBlockColumns;
  const int blockWidth = (out.w + blocksAcross - 1) / blocksAcross;
  for (int x0 = from; x0 < to; x0 += blockWidth) {
    const int x1 = std::min(x0 + blockWidth, to);
    const int stride = std::max(x1 - x0, 8);
    for (int y0 = out.y - p.y; y0 < out.Bottom() - p.y; y0 += kBlockRows) {
      const int y1 = std::min(y0 + kBlockRows, out.Bottom() - p.y);
      // Every output row blends the two frame rows of its pair, at and at + 1.
      const int firstRow = mRows[size_t(y0)].at, rows = mRows[size_t(y1 - 1)].at + 2 - firstRow;
      mAcross.resize(std::max(mAcross.size(), size_t(rows) * stride + 8));
      loops.across(*this, frame + size_t(firstRow) * framePitch, framePitch, rows, x0, x1,
                   mAcross.data(), stride);
      loops.down({&mRows[size_t(y0)], y1 - y0, mAcross.data(), stride, firstRow,
                  output + size_t(y0 + p.y) * outputPitch + p.x + x0, outputPitch, x1 - x0});
    }
  }
  return out;
}

Rect FrameScaler::Scale(const DisplayLayout& layout, const uint32_t* frame, int framePitch,
                        const Rect& area, uint32_t* output, int outputPitch) {
  if (PlainWay(layout)) return ScaleFrameArea(layout, frame, framePitch, area, output, outputPitch);
  if (!mPrepared || !(layout == mLayout)) Prepare(layout);
  return ScaleOne(ChosenLoops(), frame, framePitch, area, output, outputPitch);
}

void FrameScaler::ScaleParts(const DisplayLayout& layout, const uint32_t* frame, int framePitch,
                             const std::vector<Rect>& areas, uint32_t* output, int outputPitch,
                             std::vector<Rect>& written) {
  const bool plain = PlainWay(layout);
  if (!plain && (!mPrepared || !(layout == mLayout))) Prepare(layout);
  const RowLoops& loops = ChosenLoops();
  for (const Rect& area : areas) {
    const Rect out = plain ? ScaleFrameArea(layout, frame, framePitch, area, output, outputPitch)
                           : ScaleOne(loops, frame, framePitch, area, output, outputPitch);
    if (!out.IsEmpty()) written.push_back(out);
  }
}

}  // namespace Moss

#include "framework/MemoryImage.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "framework/CellRuns.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/PictureFile.h"

#if defined(__x86_64__) || defined(__i386__)
#define MOSS_IMAGE_X86 1
#include <immintrin.h>
#endif

namespace Moss {
namespace {

std::atomic<LiveImageHook> gAdded{nullptr};
std::atomic<LiveImageHook> gRemoved{nullptr};
std::atomic<uint64_t> gNextIdentity{1};

// Bits of mAlphaKind: 0 means fully opaque, 3 that both kinds of pixel occur.
constexpr uint8_t kHasTransparent = 1;
constexpr uint8_t kHasPartial = 2;

// One row of change tiles as marks: the bit of each tile written after `serial` set.
void MarkRow(const uint64_t* tiles, int columns, uint64_t serial, uint64_t* words) {
  for (int c = 0; c < columns; ++c) words[c >> 6] |= uint64_t(tiles[c] > serial) << (c & 63);
}

// The same four tiles at a time (serials stay far below 2^63, so the signed compare holds).
#ifdef MOSS_IMAGE_X86
[[gnu::target("avx2")]] void MarkRowAvx2(const uint64_t* tiles, int columns, uint64_t serial,
                                         uint64_t* words) {
  const __m256i since = _mm256_set1_epi64x(int64_t(serial));
  int c = 0;
  for (; c + 4 <= columns; c += 4) {
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tiles + c));
    const uint64_t four =
        uint64_t(_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(t, since))));
    words[c >> 6] |= four << (c & 63);  // four bits never straddle a word: c is a multiple of 4
  }
  for (; c < columns; ++c) words[c >> 6] |= uint64_t(tiles[c] > serial) << (c & 63);
}
#endif

using MarkRowFn = void (*)(const uint64_t*, int, uint64_t, uint64_t*);

MarkRowFn BestMarkRow() {
#ifdef MOSS_IMAGE_X86
  if (__builtin_cpu_supports("avx2")) return &MarkRowAvx2;
#endif
  return &MarkRow;
}

bool SizeAllowed(int width, int height) {
  return width >= 0 && height >= 0 && width <= MemoryImage::kMaxSide &&
         height <= MemoryImage::kMaxSide;
}

}  // namespace

void SetLiveImageHooks(LiveImageHook added, LiveImageHook removed) {
  gAdded.store(added);
  gRemoved.store(removed);
}

MemoryImage::MemoryImage() {
  NewIdentity();
  if (auto hook = gAdded.load()) hook(this);
}

// The added hook has already run in the delegated constructor, so it sees the image while it is
// still 0 x 0.
MemoryImage::MemoryImage(int width, int height) : MemoryImage() { SetPixelSize(width, height); }

MemoryImage::MemoryImage(const MemoryImage& other)
    : Image(other),
      mPixels(other.mPixels),
      mAlphaKind(other.mAlphaKind),
      mAlphaKnown(other.mAlphaKnown) {
  // Pixels and alpha knowledge are copied, but not the identity: from here on the two images
  // change separately.
  NewIdentity();
  if (auto hook = gAdded.load()) hook(this);
}

MemoryImage& MemoryImage::operator=(const MemoryImage& other) {
  if (this != &other) {
    Image::operator=(other);
    mPixels = other.mPixels;
    mAlphaKind = other.mAlphaKind;
    mAlphaKnown = other.mAlphaKnown;
    NewIdentity();
  }
  return *this;
}

MemoryImage::~MemoryImage() {
  // Runs before the members are destroyed, so the hook still gets an image with its pixels.
  if (auto hook = gRemoved.load()) hook(this);
}

bool MemoryImage::SetPixelSize(int width, int height) {
  bool allowed = SizeAllowed(width, height);
  if (!allowed) {
    LogLine("image: refused size " + std::to_string(width) + " x " + std::to_string(height));
    width = height = 0;
  }
  mPixels.assign(size_t(width) * size_t(height), 0u);
  SetSize(width, height);
  // New pixels are all 0, hence transparent. An image without pixels counts as opaque.
  mAlphaKind = width > 0 && height > 0 ? kHasTransparent : 0;
  mAlphaKnown = AlphaKnowledge::Exact;
  NewIdentity();
  return allowed;
}

bool MemoryImage::SetPixels(std::vector<uint32_t> pixels, int width, int height) {
  // The sides are checked first, so a negative one never reaches the size_t product.
  if (!SizeAllowed(width, height) || pixels.size() != size_t(width) * size_t(height)) {
    LogLine("image: pixel data does not match its size");
    SetPixelSize(0, 0);
    return false;
  }
  mPixels = std::move(pixels);
  SetSize(width, height);
  mAlphaKnown = AlphaKnowledge::Unknown;
  NewIdentity();
  return true;
}

bool MemoryImage::SetPixels(Picture&& picture) {
  return SetPixels(std::move(picture.pixels), picture.width, picture.height);
}

// Takes the caller's word for the alpha instead of scanning. With both flags false it also forces
// each alpha to 255, which changes pixels and so must be recorded; otherwise the pixels stay as
// they are.
void MemoryImage::FixAlphaKind(bool hasTransparent, bool hasPartlyTransparent) {
  if (!hasTransparent && !hasPartlyTransparent) {
    for (uint32_t& p : mPixels) p |= 0xff000000u;
  }
  if (!hasTransparent && !hasPartlyTransparent) ChangedAll();
  mAlphaKind =
      uint8_t((hasTransparent ? kHasTransparent : 0) | (hasPartlyTransparent ? kHasPartial : 0));
  mAlphaKnown = AlphaKnowledge::Exact;
}

void MemoryImage::ScanAlpha() const {
  // Opaque images are the common answer: one AND over all pixels, which vectorises.
  uint32_t all = 0xffffffffu;
  for (uint32_t p : mPixels) all &= p;
  uint8_t kind = 0;
  // The AND proves opacity but cannot tell the other kinds apart: alphas 0x0f and 0xf0 also give
  // 0. Hence the second pass.
  if ((all >> 24) != 255) {
    for (uint32_t p : mPixels) {
      uint32_t a = p >> 24;
      if (a == 0)
        kind |= kHasTransparent;
      else if (a != 255)
        kind |= kHasPartial;
    }
  }
  mAlphaKind = kind;
  mAlphaKnown = AlphaKnowledge::Exact;
}

bool MemoryImage::HasTransparentPixels() const {
  // In the Raised state drawing may have covered the last such pixel, so the stored kind is only a
  // guess until a new scan.
  if (mAlphaKnown != AlphaKnowledge::Exact) ScanAlpha();
  return mAlphaKind & kHasTransparent;
}

bool MemoryImage::HasPartlyTransparentPixels() const {
  if (mAlphaKnown != AlphaKnowledge::Exact) ScanAlpha();
  return mAlphaKind & kHasPartial;
}

bool MemoryImage::IsOpaque() const {
  // Raised means the image was not opaque before it was drawn on. Answering false spares a scan
  // after each drawing, though the drawing may have made it opaque by now.
  if (mAlphaKnown == AlphaKnowledge::Raised) return false;
  if (mAlphaKnown == AlphaKnowledge::Unknown) ScanAlpha();
  return mAlphaKind == 0;
}

void MemoryImage::NotePainted(const Rect& area, bool opaque) {
  const Rect r = area.Intersect(Rect(0, 0, Width(), Height()));
  if (r.IsEmpty()) return;
  ++mSerial;
  if (!mTileSerials.empty()) {
    const int c0 = r.x / kChangeTile, c1 = (r.Right() - 1) / kChangeTile;
    const int r0 = r.y / kChangeTile, r1 = (r.Bottom() - 1) / kChangeTile;
    for (int row = r0; row <= r1; ++row) {
      std::fill_n(mTileSerials.begin() + size_t(row) * mTileColumns + c0, c1 - c0 + 1, mSerial);
      mRowSerials[size_t(row)] = mSerial;
    }
  }
  const bool exactlyOpaque = mAlphaKnown == AlphaKnowledge::Exact && mAlphaKind == 0;
  if (exactlyOpaque) return;  // drawing keeps an opaque image opaque
  if (opaque && r == Rect(0, 0, Width(), Height())) {
    mAlphaKind = 0;
    mAlphaKnown = AlphaKnowledge::Exact;
  } else if (mAlphaKnown == AlphaKnowledge::Exact) {
    mAlphaKnown = AlphaKnowledge::Raised;
  }
}

const std::vector<MemoryImage::RowSpan>& MemoryImage::VisibleRows() const {
  // Every write moves the serial on (and a new size gives a new identity): a kept answer is
  // still true while both stand.
  if (mVisibleIdentity == mIdentity && mVisibleSerial == mSerial &&
      mVisibleRows.size() == size_t(Height())) {
    return mVisibleRows;
  }
  mVisibleRows.assign(size_t(Height()), RowSpan{0, 0});
  for (int y = 0; y < Height(); ++y) {
    const uint32_t* row = mPixels.data() + size_t(y) * Width();
    int first = 0, last = Width();
    while (first < last && (row[first] >> 24) == 0) ++first;
    while (last > first && (row[last - 1] >> 24) == 0) --last;
    mVisibleRows[size_t(y)] = RowSpan{first, last};
  }
  mVisibleIdentity = mIdentity;
  mVisibleSerial = mSerial;
  return mVisibleRows;
}

// Leaves the tile stamps alone: ChangedSince compares with mAllChangedAt before it looks at them.
void MemoryImage::ChangedAll() { mAllChangedAt = ++mSerial; }

void MemoryImage::NewIdentity() {
  mIdentity = gNextIdentity.fetch_add(1, std::memory_order_relaxed);
  mTileSerials.clear();
  mRowSerials.clear();
  mTileColumns = mTileRows = 0;
  // The visible rows are worked out at the first draw; their room is taken now, with the pixels',
  // so that drawing allocates nothing.
  mVisibleRows.reserve(size_t(std::max(Height(), 0)));
  ChangedAll();
}

bool MemoryImage::StartTiles() const {
  if (!mTileSerials.empty()) return false;
  mTileColumns = ChangeColumns();
  mTileRows = ChangeRows();
  mTileSerials.assign(size_t(mTileColumns) * mTileRows, mSerial);
  mRowSerials.assign(size_t(mTileRows), mSerial);
  return true;
}

bool MemoryImage::MarkChangedSince(uint64_t serial, std::vector<uint64_t>& marks) const {
  const int columns = ChangeColumns();
  const size_t words = size_t(CellWords(columns));
  marks.assign(words * size_t(ChangeRows()), 0);
  // From the first ask on the tiles are kept; until then nothing is known.
  if (StartTiles() || serial < mAllChangedAt || serial > mSerial) {
    for (int row = 0; row < ChangeRows(); ++row)
      MarkCells(marks.data() + row * words, 0, columns - 1);
    return false;
  }
  static const MarkRowFn markRow = BestMarkRow();
  for (size_t row = 0; row < size_t(mTileRows); ++row) {
    if (mRowSerials[row] > serial)
      markRow(mTileSerials.data() + row * size_t(columns), columns, serial,
              marks.data() + row * words);
  }
  return true;
}

void MemoryImage::ChangedSince(uint64_t serial, std::vector<Rect>& out, int maxRects) const {
  out.clear();
  const Rect whole(0, 0, Width(), Height());
  if (whole.IsEmpty()) return;
  // From the first ask on the tiles are kept; until then nothing is known.
  if (StartTiles() || serial < mAllChangedAt || serial > mSerial) {
    out.push_back(whole);
    return;
  }
  // Runs of changed tiles along each tile row; a run with the same span as a rectangle ending
  // just above lengthens that rectangle instead. Those are among the rectangles the row above
  // made or lengthened, in order of their columns.
  thread_local std::vector<size_t> above, here;
  thread_local std::vector<uint64_t> marks;
  // Room for the most there can be, once: the board's frame allocates nothing.
  above.reserve(size_t(mTileColumns));
  here.reserve(size_t(mTileColumns));
  if (maxRects > kMaxChangedRects) out.reserve(size_t(mTileColumns) * mTileRows);
  marks.resize(size_t(CellWords(mTileColumns)));
  static const MarkRowFn markRow = BestMarkRow();
  above.clear();
  for (int row = 0; row < mTileRows; ++row) {
    if (mRowSerials[size_t(row)] <= serial) {
      above.clear();  // nothing here to lengthen, and nothing in this row
      continue;
    }
    std::fill(marks.begin(), marks.end(), uint64_t{0});
    markRow(mTileSerials.data() + size_t(row) * mTileColumns, mTileColumns, serial, marks.data());
    AddMarkedRuns(row, marks.data(), mTileColumns, kChangeTile, whole, out, above, here);
    std::swap(above, here);
    if (out.size() > size_t(maxRects)) {
      // Too many pieces to hand on one by one: the box around all that changed.
      int top = whole.Bottom(), bottom = 0, left = whole.Right(), right = 0;
      for (int rr = 0; rr < mTileRows; ++rr) {
        for (int cc = 0; cc < mTileColumns; ++cc) {
          if (mTileSerials[size_t(rr) * mTileColumns + cc] <= serial) continue;
          top = std::min(top, rr * kChangeTile);
          bottom = std::max(bottom, (rr + 1) * kChangeTile);
          left = std::min(left, cc * kChangeTile);
          right = std::max(right, (cc + 1) * kChangeTile);
        }
      }
      out.clear();
      out.push_back(Rect(left, top, right - left, bottom - top).Intersect(whole));
      return;
    }
  }
}

uint32_t MemoryImage::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  return mPixels[size_t(y) * size_t(Width()) + size_t(x)];
}

void MemoryImage::SetPixel(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  mPixels[size_t(y) * size_t(Width()) + size_t(x)] = argb;
  // The old pixel may have been the only transparent one, so the alpha must be scanned again.
  mAlphaKnown = AlphaKnowledge::Unknown;
  ChangedAll();
}

void MemoryImage::Clear(uint32_t argb) {
  std::fill(mPixels.begin(), mPixels.end(), argb);
  mAlphaKind = (argb >> 24) == 255 ? 0 : (argb >> 24) == 0 ? kHasTransparent : kHasPartial;
  mAlphaKnown = mPixels.empty() ? AlphaKnowledge::Unknown : AlphaKnowledge::Exact;
  ChangedAll();
}

// The change is recorded when the pointer is handed out, not when it is written through. Ask again
// for each round of writes, or a reader that took the serial in between misses the later ones.
uint32_t* MemoryImage::MutableBits() {
  mAlphaKnown = AlphaKnowledge::Unknown;
  ChangedAll();
  return mPixels.empty() ? nullptr : mPixels.data();
}

void MirrorCopy::Draw(Graphics& g, const MemoryImage& source, int x, int y) {
  if (g.Region()) {
    // The region is all that is drawn again, so all of it is put back; outside it the target
    // keeps what was drawn over the copy, so the next draw without a region copies it whole.
    g.BlitAt(&source, x, y);
    Forget();
    return;
  }
  auto* target = dynamic_cast<MemoryImage*>(g.Target());
  const int tx = x + g.TranslationX(), ty = y + g.TranslationY();
  // Copying only the changed parts is a restore only when the copy covers what lay below it.
  const bool same = target != nullptr && source.IsOpaque() &&
                    target->Identity() == mTargetIdentity && source.Identity() == mSourceIdentity &&
                    tx == mX && ty == mY && g.ClipBox() == mClip;
  if (!same) {
    g.BlitAt(&source, x, y);
  } else {
    // Every changed run, never the box around them: a copy piece by piece costs little more.
    target->ChangedSince(mTargetSerial, mRects, MemoryImage::kAllChangedRects);
    for (Rect& r : mRects) {
      r.x -= tx;
      r.y -= ty;
    }
    source.ChangedSince(mSourceSerial, mSourceRects, MemoryImage::kAllChangedRects);
    // Room for both at their most (a rectangle per tile of each), once: a frame allocates nothing.
    auto tiles = [](const MemoryImage& image) {
      constexpr int t = MemoryImage::kChangeTile;
      return size_t((image.Width() + t - 1) / t) * size_t((image.Height() + t - 1) / t);
    };
    mRects.reserve(tiles(*target) + tiles(source));
    mRects.insert(mRects.end(), mSourceRects.begin(), mSourceRects.end());
    const Rect bounds(0, 0, source.Width(), source.Height());
    for (const Rect& r : mRects) {
      const Rect part = r.Intersect(bounds);
      if (!part.IsEmpty()) g.BlitPartAt(&source, x + part.x, y + part.y, part);
    }
  }
  if (target == nullptr || !source.IsOpaque()) {
    Forget();
    return;
  }
  mTargetIdentity = target->Identity();
  // Asking now starts the tiles of an image that kept none yet.
  target->ChangedSince(target->ChangeSerial(), mRects);
  source.ChangedSince(source.ChangeSerial(), mSourceRects);
  mTargetSerial = target->ChangeSerial();
  mSourceIdentity = source.Identity();
  mSourceSerial = source.ChangeSerial();
  mX = tx;
  mY = ty;
  mClip = g.ClipBox();
}

}  // namespace Moss

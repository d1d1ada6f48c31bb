#pragma once
#include <cstdint>
#include <vector>

#include "framework/Color.h"
#include "framework/Image.h"

namespace Moss {

class Graphics;
struct Picture;

// An image whose pixels live in memory. Each pixel is one uint32_t 0xAARRGGBB with straight
// (not premultiplied) alpha: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7. On a
// little-endian machine the bytes in memory are B, G, R, A, which is SDL's ARGB8888, so a finished
// frame is handed to the display as it stands.
class MemoryImage : public Image {
 public:
  MemoryImage();
  MemoryImage(int width, int height);     // transparent black
  MemoryImage(const MemoryImage& other);  // same pixels and cel layout
  MemoryImage& operator=(const MemoryImage& other);
  ~MemoryImage() override;

  // The largest side an image may have; larger requests make an empty image and log a line.
  static constexpr int kMaxSide = 16384;

  // New size; every pixel transparent black. False (and an empty image) for a size out of range.
  bool SetPixelSize(int width, int height);
  // Takes the pixels of a decoded picture (width x height, row after row).
  bool SetPixels(std::vector<uint32_t> pixels, int width, int height);
  bool SetPixels(Picture&& picture);

  // Declares what the image holds: any fully transparent pixels, any partly transparent ones.
  // Declaring neither makes every pixel opaque at once, so the promise holds for later copies.
  void FixAlphaKind(bool hasTransparent, bool hasPartlyTransparent);
  bool HasTransparentPixels() const;
  bool HasPartlyTransparentPixels() const;

  uint32_t GetPixel(int x, int y) const;       // 0 outside the image
  void SetPixel(int x, int y, uint32_t argb);  // ignored outside the image
  Color GetColor(int x, int y) const { return Color::FromArgb(GetPixel(x, y)); }
  void SetColor(int x, int y, const Color& c) { SetPixel(x, y, c.ToArgb()); }
  void Clear(uint32_t argb = 0);

  // Direct pixel access; writing through MutableBits() or PaintBits() makes the image check its
  // alpha again and count itself changed all over.
  uint32_t* MutableBits();
  const std::vector<uint32_t>& PixelVector() const { return mPixels; }

  const uint32_t* Bits() const override { return mPixels.empty() ? nullptr : mPixels.data(); }
  uint32_t* PaintBits() override { return MutableBits(); }
  uint32_t* RendererBits() override { return mPixels.empty() ? nullptr : mPixels.data(); }
  void NotePainted(const Rect& area, bool opaque) override;
  bool IsOpaque() const override;

  // What changed, for copying only that: every write gets the next number of the image's change
  // serial, and the image keeps, per tile of kChangeTile x kChangeTile pixels, the number of the
  // last write there. Tiles are only kept once someone asks.
  // The tiles are the draw region's cells, so that what a walk through the region writes is
  // marked as it is.
  static constexpr int kChangeTile = 8;
  uint64_t ChangeSerial() const { return mSerial; }
  // Differs between any two images, and after a resize or an assignment.
  uint64_t Identity() const { return mIdentity; }
  // The parts written after `serial` (a ChangeSerial() of this image), as whole tiles clipped to
  // the image, in at most maxRects rectangles (beyond that the box around them all); the whole
  // image when that is not known. kAllChangedRects never falls back to the box.
  static constexpr int kMaxChangedRects = 64;
  static constexpr int kAllChangedRects = 1 << 30;
  void ChangedSince(uint64_t serial, std::vector<Rect>& out, int maxRects = kMaxChangedRects) const;
  // The same as one bit a tile (CellRuns.h), row after row of ChangeColumns() x ChangeRows()
  // tiles: set where written after `serial`. False, and every tile marked, when that is not known.
  bool MarkChangedSince(uint64_t serial, std::vector<uint64_t>& marks) const;
  int ChangeColumns() const { return (Width() + kChangeTile - 1) / kChangeTile; }
  int ChangeRows() const { return (Height() + kChangeTile - 1) / kChangeTile; }

  // For each row, the columns [first, last) between its first and last pixel that is not wholly
  // transparent (first == last when the row has none), worked out once for the image as it
  // stands: a draw changes nothing where the source is wholly transparent, so only the rest
  // needs marking.
  struct RowSpan {
    int first, last;
  };
  const std::vector<RowSpan>& VisibleRows() const;

  // Display bookkeeping walked over when the display is reset: the memory pixels always stay.
  virtual void DeleteNativeData() {}
  virtual void RebuildNativeData() {}

 private:
  // How much the image knows of its alpha: exactly (mAlphaKind), nothing (scanned when asked), or
  // that it was not opaque and the renderer has drawn into it since. Drawing only raises alpha,
  // so then it still counts as not opaque without a scan, while the finer questions scan.
  enum class AlphaKnowledge : uint8_t { Unknown, Exact, Raised };
  void ScanAlpha() const;
  void ChangedAll();
  void NewIdentity();
  // Starts the tiles, as written at the serial; false when they were kept already.
  bool StartTiles() const;

  std::vector<uint32_t> mPixels;
  // Bit 1: has fully transparent pixels; bit 2: has partly transparent ones.
  mutable uint8_t mAlphaKind = 0;
  mutable AlphaKnowledge mAlphaKnown = AlphaKnowledge::Unknown;

  uint64_t mIdentity = 0;
  uint64_t mSerial = 0;
  uint64_t mAllChangedAt = 0;  // the last write of the whole image; tiles tell only what is newer
  mutable int mTileColumns = 0;
  mutable int mTileRows = 0;
  mutable std::vector<uint64_t> mTileSerials;  // empty until the first ChangedSince
  mutable std::vector<uint64_t> mRowSerials;   // the newest of each row of tiles
  mutable std::vector<RowSpan> mVisibleRows;
  mutable uint64_t mVisibleIdentity = 0, mVisibleSerial = 0;
};

// Keeps a copy of a source image drawn at one place of a target image up to date by copying only
// what changed in either since the last time (what was drawn over the copy, and what changed in
// the source). Anything else about the copy that changed (the target, its place, the clip) makes
// it copy the whole again. Drawn through a region, it copies the source wherever the region
// lies.
class MirrorCopy {
 public:
  void Draw(Graphics& g, const MemoryImage& source, int x, int y);
  // The next Draw copies everything.
  void Forget() { mTargetIdentity = 0; }

 private:
  uint64_t mTargetIdentity = 0;
  uint64_t mTargetSerial = 0;
  uint64_t mSourceIdentity = 0;
  uint64_t mSourceSerial = 0;
  int mX = 0;
  int mY = 0;
  Rect mClip;
  std::vector<Rect> mRects;
  std::vector<Rect> mSourceRects;
};

// The application keeps a set of every live image (to rebuild display data after a display reset).
// Image constructors and the destructor report to these hooks; null hooks (the default) do nothing.
// Set them once before the loading thread starts; they must be safe to call from any thread.
using LiveImageHook = void (*)(MemoryImage* image);
void SetLiveImageHooks(LiveImageHook added, LiveImageHook removed);

}  // namespace Moss

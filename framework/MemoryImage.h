#pragma once
#include <cstdint>
#include <vector>

#include "framework/Color.h"
#include "framework/Image.h"

namespace Moss {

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

  // Direct pixel access; writing through MutableBits() makes the image check its alpha again.
  uint32_t* MutableBits();
  const std::vector<uint32_t>& PixelVector() const { return mPixels; }

  const uint32_t* Bits() const override { return mPixels.empty() ? nullptr : mPixels.data(); }
  uint32_t* PaintBits() override { return mPixels.empty() ? nullptr : mPixels.data(); }
  bool IsOpaque() const override;

  // Display bookkeeping walked over when the display is reset: the memory pixels always stay.
  virtual void DeleteNativeData() {}
  virtual void RebuildNativeData() {}

 private:
  void ScanAlpha() const;

  std::vector<uint32_t> mPixels;
  // Alpha knowledge: 0 unknown, else bit 1 = has transparent pixels, bit 2 = has partly
  // transparent.
  mutable uint8_t mAlphaKind = 0;
  mutable bool mAlphaKnown = false;
};

// The application keeps a set of every live image (to rebuild display data after a display reset).
// Image constructors and the destructor report to these hooks; null hooks (the default) do nothing.
// Set them once before the loading thread starts; they must be safe to call from any thread.
using LiveImageHook = void (*)(MemoryImage* image);
void SetLiveImageHooks(LiveImageHook added, LiveImageHook removed);

}  // namespace Moss

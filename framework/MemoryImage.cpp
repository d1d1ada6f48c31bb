#include "framework/MemoryImage.h"

#include <atomic>
#include <string>

#include "framework/Log.h"
#include "framework/PictureFile.h"

namespace Moss {
namespace {

std::atomic<LiveImageHook> gAdded{nullptr};
std::atomic<LiveImageHook> gRemoved{nullptr};

constexpr uint8_t kHasTransparent = 1;
constexpr uint8_t kHasPartial = 2;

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
  if (auto hook = gAdded.load()) hook(this);
}

MemoryImage::MemoryImage(int width, int height) : MemoryImage() { SetPixelSize(width, height); }

MemoryImage::MemoryImage(const MemoryImage& other)
    : Image(other),
      mPixels(other.mPixels),
      mAlphaKind(other.mAlphaKind),
      mAlphaKnown(other.mAlphaKnown) {
  if (auto hook = gAdded.load()) hook(this);
}

MemoryImage& MemoryImage::operator=(const MemoryImage& other) {
  if (this != &other) {
    Image::operator=(other);
    mPixels = other.mPixels;
    mAlphaKind = other.mAlphaKind;
    mAlphaKnown = other.mAlphaKnown;
  }
  return *this;
}

MemoryImage::~MemoryImage() {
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
  mAlphaKind = width > 0 && height > 0 ? kHasTransparent : 0;
  mAlphaKnown = true;
  return allowed;
}

bool MemoryImage::SetPixels(std::vector<uint32_t> pixels, int width, int height) {
  if (!SizeAllowed(width, height) || pixels.size() != size_t(width) * size_t(height)) {
    LogLine("image: pixel data does not match its size");
    SetPixelSize(0, 0);
    return false;
  }
  mPixels = std::move(pixels);
  SetSize(width, height);
  mAlphaKnown = false;
  return true;
}

bool MemoryImage::SetPixels(Picture&& picture) {
  return SetPixels(std::move(picture.pixels), picture.width, picture.height);
}

void MemoryImage::FixAlphaKind(bool hasTransparent, bool hasPartlyTransparent) {
  if (!hasTransparent && !hasPartlyTransparent) {
    for (uint32_t& p : mPixels) p |= 0xff000000u;
  }
  mAlphaKind =
      uint8_t((hasTransparent ? kHasTransparent : 0) | (hasPartlyTransparent ? kHasPartial : 0));
  mAlphaKnown = true;
}

void MemoryImage::ScanAlpha() const {
  uint8_t kind = 0;
  for (uint32_t p : mPixels) {
    uint32_t a = p >> 24;
    if (a == 0)
      kind |= kHasTransparent;
    else if (a != 255)
      kind |= kHasPartial;
  }
  mAlphaKind = kind;
  mAlphaKnown = true;
}

bool MemoryImage::HasTransparentPixels() const {
  if (!mAlphaKnown) ScanAlpha();
  return mAlphaKind & kHasTransparent;
}

bool MemoryImage::HasPartlyTransparentPixels() const {
  if (!mAlphaKnown) ScanAlpha();
  return mAlphaKind & kHasPartial;
}

bool MemoryImage::IsOpaque() const {
  if (!mAlphaKnown) ScanAlpha();
  return mAlphaKind == 0;
}

uint32_t MemoryImage::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  return mPixels[size_t(y) * size_t(Width()) + size_t(x)];
}

void MemoryImage::SetPixel(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  mPixels[size_t(y) * size_t(Width()) + size_t(x)] = argb;
  mAlphaKnown = false;
}

void MemoryImage::Clear(uint32_t argb) {
  std::fill(mPixels.begin(), mPixels.end(), argb);
  mAlphaKnown = false;
}

uint32_t* MemoryImage::MutableBits() {
  mAlphaKnown = false;
  return mPixels.empty() ? nullptr : mPixels.data();
}

}  // namespace Moss

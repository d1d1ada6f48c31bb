#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Font.h"
#include "framework/MemoryImage.h"

namespace Moss {

// A font drawn from a glyph picture, described by a text descriptor (see ImageFont.cpp for the
// format). Glyphs are drawn tinted by the pen, so white glyphs take the pen colour and coloured
// glyphs keep theirs under a white pen. Copies share the glyph picture and own their zoom.
class ImageFont : public Font {
 public:
  ImageFont() = default;
  // Reads "folder/NAME.txt" and its picture. IsLoaded() tells whether both were good.
  explicit ImageFont(const std::string& descriptorPath);

  bool Load(const std::string& descriptorPath);
  // Reads a descriptor held in memory; the picture is looked up beside descriptorPath.
  bool LoadFromText(std::string_view text, const std::string& descriptorPath);
  // For tests and tools: a descriptor whose picture is given rather than read from disk.
  bool LoadFromText(std::string_view text, std::shared_ptr<const MemoryImage> picture,
                    const std::string& label);
  bool IsLoaded() const { return mLoaded; }
  // The bytes its decoded picture holds.
  size_t PictureBytes() const;

  // Draws and measures at this scale; 1 is the picture's own size.
  void SetZoom(float zoom);
  float Zoom() const { return mZoom; }

  int Height() const override;
  int Ascent() const override;
  int MeasureText(std::string_view text) const override;
  int GlyphAdvance(char c) const override;
  std::unique_ptr<Font> Duplicate() const override;
  void DrawText(Graphics& g, int x, int y, std::string_view text) const override;
  void GlyphBoxes(std::string_view text, int x, int y, std::vector<Rect>& boxes) const override;

  struct Glyph {
    bool present = false;
    int x = 0, y = 0, w = 0, h = 0;  // rectangle in the picture
    int offsetX = 0, offsetY = 0;    // top-left relative to the pen point on the baseline
    int advance = 0;
  };
  const Glyph& GlyphFor(unsigned char code) const { return mGlyphs[code]; }
  int Kerning(unsigned char first, unsigned char second) const;

 private:
  float ScaledAdvance(unsigned char code, unsigned char next, bool hasNext) const;
  // Where the glyph's picture lands for a pen at (pen, y), at the zoom.
  Rect GlyphDest(const Glyph& glyph, float pen, int y) const;
  // The part of the glyph's rectangle in the picture that holds ink (empty when none does).
  Rect InkedPart(const Glyph& glyph) const;

  bool mLoaded = false;
  float mZoom = 1.0f;
  int mLineHeight = 0;
  int mAscent = 0;
  std::shared_ptr<const MemoryImage> mPicture;
  std::array<Glyph, 256> mGlyphs{};
  struct Kern {
    unsigned char first, second;
    int dx;
  };
  std::vector<Kern> mKerns;  // sorted by (first, second)
};

}  // namespace Moss

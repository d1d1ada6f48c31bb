#include "framework/ImageFont.h"

#include "framework/Graphics.h"

namespace Moss {

ImageFont::ImageFont(const std::string& descriptorPath) { Load(descriptorPath); }
bool ImageFont::Load(const std::string&) { return false; }
bool ImageFont::LoadFromText(std::string_view, const std::string&) { return false; }
bool ImageFont::LoadFromText(std::string_view, std::shared_ptr<const MemoryImage>, const std::string&) {
  return false;
}
void ImageFont::SetZoom(float zoom) { mZoom = zoom; }
int ImageFont::Height() const { return mLineHeight; }
int ImageFont::Ascent() const { return mAscent; }
int ImageFont::MeasureText(std::string_view) const { return 0; }
int ImageFont::GlyphAdvance(char) const { return 0; }
std::unique_ptr<Font> ImageFont::Duplicate() const { return std::make_unique<ImageFont>(*this); }
void ImageFont::DrawText(Graphics&, int, int, std::string_view) const {}
int ImageFont::Kerning(unsigned char, unsigned char) const { return 0; }
float ImageFont::ScaledAdvance(unsigned char, unsigned char, bool) const { return 0; }

}  // namespace Moss

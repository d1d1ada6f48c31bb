/*
 * Gives each byte the same advance, so text width is length times kAdvance: ten characters measure
 * 60 pixels.
 */
#include "framework/SysFont.h"

#include "framework/Graphics.h"

namespace Moss {

int SysFont::MeasureText(std::string_view text) const { return int(text.size()) * kAdvance; }
int SysFont::GlyphAdvance(char) const { return kAdvance; }
std::unique_ptr<Font> SysFont::Duplicate() const { return std::make_unique<SysFont>(*this); }
void SysFont::DrawText(Graphics&, int, int, std::string_view) const {}

}  // namespace Moss

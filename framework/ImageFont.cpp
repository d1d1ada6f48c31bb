/*
 * Turns a text descriptor and a glyph picture into a font that measures and draws text. Loading
 * goes through the three-argument LoadFromText, which first clears the object, gathers records,
 * checks them against the picture and fills the members last, so a failure leaves an empty,
 * unloaded font. Measuring, drawing and finding ink boxes walk the text in the same way, adding
 * ScaledAdvance to a float pen, so they agree on where each character stands. Zoom is applied on
 * use and never alters the stored metrics, but loading resets it to 1.
 */
#include "framework/ImageFont.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "framework/AtomicFile.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/PictureFile.h"

// The font descriptor, "data/fonts/NAME.txt": plain text, one record per line, fields separated by
// blanks; empty lines and lines starting with '#' are skipped.
//
//   image <picture name relative to the descriptor's folder, no extension>
//   lineheight <pixels>            distance between baselines
//   ascent <pixels>                baseline distance from the top of a line
//   glyph <code> <x> <y> <w> <h> <offx> <offy> <advance>
//       code 32..255; x y w h the glyph's rectangle in the picture; offx offy where that
//       rectangle's top-left goes relative to the pen point on the baseline (offy is usually
//       negative); advance how far the pen moves after the glyph
//   kern <code1> <code2> <dx>      optional extra advance between a pair
//
// image, lineheight and ascent appear once each. A character with no glyph line draws nothing and
// advances as '?' does (0 without a '?'). Any bad number, unknown record, rectangle outside the
// picture or missing picture rejects the whole descriptor.
namespace Moss {
namespace {

// Offsets and advances beyond this are damage, not design.
constexpr int kMaxMetric = 4096;
// 256 glyph lines and every kerning pair fit in far less.
constexpr size_t kMaxDescriptorBytes = 1 << 20;

// The whole token must be a number: "12x" and "+5" both fail. On failure out keeps its old value,
// so the -1 that marks a missing line height or ascent survives.
bool ParseInt(std::string_view token, int& out, int lo, int hi) {
  int v = 0;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
  if (ec != std::errc() || end != token.data() + token.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// A run of blanks counts as one separator, and no empty token is produced. The views point into
// line, so they last only as long as the descriptor text does.
std::vector<std::string_view> SplitBlanks(std::string_view line) {
  std::vector<std::string_view> tokens;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

}  // namespace

ImageFont::ImageFont(const std::string& descriptorPath) { Load(descriptorPath); }

// The sides are widened before multiplying so the product is not formed in int. At 4 bytes a
// pixel, a 256 x 128 picture counts as 131072.
size_t ImageFont::PictureBytes() const {
  return mPicture ? size_t(mPicture->Width()) * size_t(mPicture->Height()) * sizeof(uint32_t) : 0;
}

bool ImageFont::Load(const std::string& descriptorPath) {
  std::vector<uint8_t> bytes;
  const ReadFileResult read = ReadFileLimited(descriptorPath, kMaxDescriptorBytes, bytes);
  if (read != ReadFileResult::kRead || bytes.size() > kMaxDescriptorBytes) {
    LogLine("font: cannot open " + descriptorPath +
            (read == ReadFileResult::kRead ? " (too large)" : ""));
    *this = ImageFont();
    // The font held before is gone too: a failed load does not fall back to it.
    return false;
  }
  const std::string text(bytes.begin(), bytes.end());
  return LoadFromText(text, descriptorPath);
}

bool ImageFont::LoadFromText(std::string_view text, const std::string& descriptorPath) {
  return LoadFromText(text, nullptr, descriptorPath);
}

bool ImageFont::LoadFromText(std::string_view text, std::shared_ptr<const MemoryImage> picture,
                             const std::string& label) {
  *this = ImageFont();
  // With a picture supplied the image record becomes optional, and its name is not used if one is
  // present.
  bool havePicture = picture != nullptr;
  std::string imageName;
  int lineHeight = -1, ascent = -1;
  // Glyph records wait here because the image record may come after them, and their rectangles
  // can't be checked until the picture is known. The line number is kept so that a late failure
  // still names the right record.
  struct Pending {
    int code;
    Glyph glyph;
    int line;
  };
  std::vector<Pending> glyphs;
  std::vector<Kern> kerns;
  // Logs the reason, clears the font and yields false, so each error site can simply return its
  // result.
  auto fail = [&](int line, const std::string& why) {
    LogLine("font: " + label + " line " + std::to_string(line) + ": " + why);
    *this = ImageFont();
    return false;
  };

  int lineNo = 0;
  size_t pos = 0;
  // The bound is inclusive so that a last line without a newline is read. When no newline remains,
  // pos becomes size + 1 and the loop ends; text ending in a newline gives one more, empty, line.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto t = SplitBlanks(line);
    // Tokens are never empty, so t[0][0] exists once t is known not to be. An indented '#' also
    // starts a comment, since blanks are already gone.
    if (t.empty() || t[0][0] == '#') continue;
    const std::string_view key = t[0];
    if (key == "image") {
      if (t.size() != 2 || !imageName.empty()) return fail(lineNo, "bad image record");
      imageName = std::string(t[1]);
    } else if (key == "lineheight") {
      // A value of 0 or more means the record was already seen, so a second one is refused. Zero
      // itself is a valid height.
      if (t.size() != 2 || lineHeight >= 0 || !ParseInt(t[1], lineHeight, 0, kMaxMetric)) {
        return fail(lineNo, "bad line height");
      }
    } else if (key == "ascent") {
      if (t.size() != 2 || ascent >= 0 || !ParseInt(t[1], ascent, 0, kMaxMetric)) {
        return fail(lineNo, "bad ascent");
      }
    } else if (key == "glyph") {
      Pending p{0, {}, lineNo};
      Glyph& g = p.glyph;
      // The code range keeps the later index inside the 256 entries; codes 0 to 31 can never have
      // a glyph. Widths and heights of 0 are accepted, which suits a space that only advances.
      if (t.size() != 9 || !ParseInt(t[1], p.code, 32, 255) ||
          !ParseInt(t[2], g.x, 0, MemoryImage::kMaxSide) ||
          !ParseInt(t[3], g.y, 0, MemoryImage::kMaxSide) ||
          !ParseInt(t[4], g.w, 0, MemoryImage::kMaxSide) ||
          !ParseInt(t[5], g.h, 0, MemoryImage::kMaxSide) ||
          !ParseInt(t[6], g.offsetX, -kMaxMetric, kMaxMetric) ||
          !ParseInt(t[7], g.offsetY, -kMaxMetric, kMaxMetric) ||
          !ParseInt(t[8], g.advance, -kMaxMetric, kMaxMetric)) {
        return fail(lineNo, "bad glyph record");
      }
      g.present = true;
      glyphs.push_back(p);
    } else if (key == "kern") {
      int a = 0, b = 0, dx = 0;
      if (t.size() != 4 || !ParseInt(t[1], a, 32, 255) || !ParseInt(t[2], b, 32, 255) ||
          !ParseInt(t[3], dx, -kMaxMetric, kMaxMetric)) {
        return fail(lineNo, "bad kern record");
      }
      kerns.push_back({uint8_t(a), uint8_t(b), dx});
    } else {
      return fail(lineNo, "unknown record");
    }
  }
  if (imageName.empty() && !havePicture) return fail(lineNo, "no image record");
  // Both still hold -1 if their record never came. The line reported is the last one counted, as
  // no single record is to blame.
  if (lineHeight < 0 || ascent < 0) return fail(lineNo, "line height or ascent missing");

  if (!havePicture) {
    // In this branch label must be the descriptor's path, because the picture's folder is taken
    // from it; with a supplied picture it only serves the log.
    std::filesystem::path folder = std::filesystem::path(label).parent_path();
    std::string path = (folder / imageName).string();
    auto decoded = ImageLib::ReadPicture(path);
    if (!decoded) return fail(lineNo, "picture " + path + " did not load");
    auto image = std::make_shared<MemoryImage>();
    if (!image->SetPixels(std::move(*decoded)))
      return fail(lineNo, "picture " + path + " did not load");
    picture = std::move(image);
  }
  for (const Pending& p : glyphs) {
    const Glyph& g = p.glyph;
    // A rectangle may touch the edge: x 90 with w 10 fits a picture 100 wide, x 91 does not.
    if (int64_t(g.x) + g.w > picture->Width() || int64_t(g.y) + g.h > picture->Height()) {
      return fail(p.line, "glyph rectangle outside the picture");
    }
    // When two records give the same code, the later one replaces the earlier.
    mGlyphs[size_t(p.code)] = g;
  }
  // Kerning searches by halves, so the pairs must be in this same order, first character and then
  // second.
  std::sort(kerns.begin(), kerns.end(), [](const Kern& a, const Kern& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
  });
  mKerns = std::move(kerns);
  mPicture = std::move(picture);
  mLineHeight = lineHeight;
  mAscent = ascent;
  mLoaded = true;
  return true;
}

void ImageFont::SetZoom(float zoom) {
  // NaN, infinity, zero and negative values become 1, and larger zooms stop at 64, so the other
  // methods can rely on a finite positive scale.
  mZoom = std::isfinite(zoom) && zoom > 0.0f ? std::min(zoom, 64.0f) : 1.0f;
}

// Fractions are cut off: a line height of 15 at zoom 1.5 gives 22.
int ImageFont::Height() const { return int(mLineHeight * mZoom); }
int ImageFont::Ascent() const { return int(mAscent * mZoom); }

int ImageFont::Kerning(unsigned char first, unsigned char second) const {
  // Finds the first pair not below the one asked for, which may be a different pair or the end,
  // hence the check before its dx is used.
  auto it =
      std::lower_bound(mKerns.begin(), mKerns.end(), std::make_pair(first, second),
                       [](const Kern& k, const std::pair<unsigned char, unsigned char>& key) {
                         return k.first != key.first ? k.first < key.first : k.second < key.second;
                       });
  return it != mKerns.end() && it->first == first && it->second == second ? it->dx : 0;
}

// The shared step of measuring and drawing. A character without a glyph borrows the advance of
// '?', but kerning is still looked up under its own code. The result stays a float so that
// rounding does not build up along a line.
float ImageFont::ScaledAdvance(unsigned char code, unsigned char next, bool hasNext) const {
  const Glyph& g = mGlyphs[code].present ? mGlyphs[code] : mGlyphs['?'];
  int advance = g.present ? g.advance : 0;
  if (hasNext) advance += Kerning(code, next);
  return advance * mZoom;
}

int ImageFont::MeasureText(std::string_view text) const {
  float width = 0.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    bool hasNext = i + 1 < text.size();
    width += ScaledAdvance(uint8_t(text[i]), hasNext ? uint8_t(text[i + 1]) : 0, hasNext);
  }
  // Rounded down once, after the sum: two glyphs of advance 7 at zoom 1.5 measure 21, while
  // rounding each first would give 20.
  return int(width);
}

// Has no neighbour, so no kerning, and is cut to a whole number by itself; adding these up can
// differ from MeasureText.
int ImageFont::GlyphAdvance(char c) const { return int(ScaledAdvance(uint8_t(c), 0, false)); }

std::unique_ptr<Font> ImageFont::Duplicate() const { return std::make_unique<ImageFont>(*this); }

Rect ImageFont::GlyphDest(const Glyph& glyph, float pen, int y) const {
  if (mZoom == 1.0f) return Rect(int(pen) + glyph.offsetX, y + glyph.offsetY, glyph.w, glyph.h);
  // Pen and scaled offset are added before the fraction is dropped: pen 10.5 with offset 1 at zoom
  // 1.5 lands on 12, where cutting each first would give 11.
  return Rect(int(pen + glyph.offsetX * mZoom), int(y + glyph.offsetY * mZoom),
              int(glyph.w * mZoom), int(glyph.h * mZoom));
}

void ImageFont::DrawText(Graphics& g, int x, int y, std::string_view text) const {
  if (!mLoaded || !mPicture) return;
  // The caller's tint setting is remembered here and put back after the loop, so drawing text does
  // not change how its later images are drawn.
  const bool wasTinting = g.IsTintingImages();
  g.TintImagesWithPen(true);
  float pen = float(x);
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char code = uint8_t(text[i]);
    const Glyph& glyph = mGlyphs[code];
    // Unlike its advance, the picture of '?' is not borrowed: a missing glyph leaves a gap of that
    // width.
    if (glyph.present && glyph.w > 0 && glyph.h > 0) {
      Rect source(glyph.x, glyph.y, glyph.w, glyph.h);
      const Rect dest = GlyphDest(glyph, pen, y);
      if (mZoom == 1.0f) {
        g.BlitPartAt(mPicture.get(), dest.x, dest.y, source);
      } else {
        g.BlitScaledTo(mPicture.get(), dest, source);
      }
    }
    bool hasNext = i + 1 < text.size();
    pen += ScaledAdvance(code, hasNext ? uint8_t(text[i + 1]) : 0, hasNext);
  }
  g.TintImagesWithPen(wasTinting);
}

// A glyph's fringe fainter than this shows nothing a reader could see.
constexpr uint32_t kFaintestInk = 32;

// The bounds start inverted and grow around each pixel whose alpha, the top byte, is at least 32.
// If right is still -1, no pixel passed and the empty Rect tells GlyphBoxes to skip the glyph. The
// result is relative to the glyph's own corner, not the picture's.
Rect ImageFont::InkedPart(const Glyph& glyph) const {
  int left = glyph.w, right = -1, top = glyph.h, bottom = -1;
  for (int row = 0; row < glyph.h; ++row) {
    for (int col = 0; col < glyph.w; ++col) {
      if ((mPicture->GetPixel(glyph.x + col, glyph.y + row) >> 24) < kFaintestInk) continue;
      left = std::min(left, col), right = std::max(right, col);
      top = std::min(top, row), bottom = std::max(bottom, row);
    }
  }
  if (right < 0) return Rect();
  return Rect(left, top, right - left + 1, bottom - top + 1);
}

// Appends to boxes without clearing it. Characters with no visible ink add nothing, so box numbers
// need not match character positions.
void ImageFont::GlyphBoxes(std::string_view text, int x, int y, std::vector<Rect>& boxes) const {
  if (!mLoaded || !mPicture) return;
  float pen = float(x);
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char code = uint8_t(text[i]);
    const Glyph& glyph = mGlyphs[code];
    const Rect ink = glyph.present ? InkedPart(glyph) : Rect();
    // Ink can only be found in a glyph with width and height above 0, so the divisions below never
    // divide by zero.
    if (!ink.IsEmpty()) {
      const Rect dest = GlyphDest(glyph, pen, y);
      // The inked part scaled as the glyph is, rounded outward.
      const float sx = float(dest.w) / glyph.w, sy = float(dest.h) / glyph.h;
      // The left and top edges round down and the others up: at scale 1.5 a left edge of 1 becomes
      // 1 and a right edge of 8 becomes 12.
      const int left = dest.x + int(ink.x * sx), top = dest.y + int(ink.y * sy);
      const int right = dest.x + int(std::ceil(ink.Right() * sx));
      const int bottom = dest.y + int(std::ceil(ink.Bottom() * sy));
      boxes.push_back(Rect(left, top, right - left, bottom - top));
    }
    bool hasNext = i + 1 < text.size();
    pen += ScaledAdvance(code, hasNext ? uint8_t(text[i + 1]) : 0, hasNext);
  }
}

}  // namespace Moss

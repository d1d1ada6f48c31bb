/*
 * Shrinks pictures to labelled thumbnails and lays them out in a grid on numbered sheets.
 * MakeThumbnail fixes the size, label and additive flag; WriteContactSheets relies on that size
 * limit, because it paints the backgrounds without bounds checks.
 */
#include "tools/picturegen/ContactSheet.h"

#include <filesystem>

#include "tools/picturegen/Output.h"
#include "tools/picturegen/Text.h"

namespace PictureGen {

namespace {
constexpr int kCellW = 200, kCellH = 170, kThumbW = 190, kThumbH = 144, kColumns = 6, kRows = 6;
}

Thumbnail MakeThumbnail(const Canvas& picture, const PictureEntry& e) {
  Thumbnail t;
  // Drops the first five characters of the name, which must be at least that long, or substr
  // throws.
  t.label = std::string(e.name.substr(5)) + " " + std::to_string(e.width) + "x" +
            std::to_string(e.height);
  if (e.columns > 1 || e.rows > 1)
    t.label += " " + std::to_string(e.columns) + "x" + std::to_string(e.rows);
  t.additive = e.look == Look::Additive || e.look == Look::Glow;
  const float s =
      std::min({1.0f, float(kThumbW) / picture.Width(), float(kThumbH) / picture.Height()});
  // Never enlarges. A 640 x 480 picture gets s 0.296875 and becomes 190 x 142; the minimum of 1
  // keeps very thin pictures from vanishing.
  t.picture = Canvas(std::max(1, int(picture.Width() * s)), std::max(1, int(picture.Height() * s)));
  if (s >= 1) {
    DrawAt(t.picture, picture, 0, 0);
  } else {
    // Box-filter down so thin lines survive.
    for (int y = 0; y < t.picture.Height(); ++y)
      for (int x = 0; x < t.picture.Width(); ++x) {
        float r = 0, g = 0, b = 0, a = 0;
        int n = 0;
        // The source span of one thumbnail pixel: at s 0.5, x 3 averages columns 6 and 7. The span
        // holds at least one pixel.
        const int sx0 = int(x / s), sx1 = std::max(sx0 + 1, int((x + 1) / s));
        const int sy0 = int(y / s), sy1 = std::max(sy0 + 1, int((y + 1) / s));
        for (int j = sy0; j < sy1 && j < picture.Height(); ++j)
          for (int i = sx0; i < sx1 && i < picture.Width(); ++i) {
            const Rgba& p = picture.At(i, j);
            r += p.r * p.a;
            g += p.g * p.a;
            b += p.b * p.a;
            a += p.a;
            ++n;
          }
        // Colour is averaged by alpha, but alpha by pixel count, so transparent neighbours thin a
        // line without darkening it.
        if (a > 0) t.picture.At(x, y) = {r / a, g / a, b / a, a / n};
      }
  }
  return t;
}

bool WriteContactSheets(const std::vector<Thumbnail>& thumbs, const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  TextStyle label;
  label.font = FontFiles::Sans();
  label.size = 10;
  label.top = label.bottom = Col(230, 230, 230);
  const int perSheet = kColumns * kRows;
  bool ok = true;
  // Forty thumbnails give one sheet of 36 and one of 4; an empty list writes nothing and returns
  // true.
  for (size_t first = 0, sheetNo = 0; first < thumbs.size(); first += perSheet, ++sheetNo) {
    Canvas sheet(kColumns * kCellW, kRows * kCellH);
    sheet.Clear(Col(40, 40, 48));
    for (size_t k = first; k < thumbs.size() && k < first + perSheet; ++k) {
      const int cx = int(k - first) % kColumns * kCellW, cy = int(k - first) / kColumns * kCellH;
      const Thumbnail& t = thumbs[k];
      const int ox = cx + (kCellW - t.picture.Width()) / 2,
                oy = cy + 4 + (kThumbH - t.picture.Height()) / 2;
      for (int y = 0; y < t.picture.Height(); ++y)
        for (int x = 0; x < t.picture.Width(); ++x) {
          // Additive pictures show on black (as they add light); others on a checkerboard.
          const bool dark = ((x / 6) + (y / 6)) % 2 == 0;
          sheet.At(ox + x, oy + y) =
              t.additive ? Col(0, 0, 0) : (dark ? Col(96, 96, 104) : Col(150, 150, 160));
        }
      DrawAt(sheet, t.picture, ox, oy, t.additive ? Blend::Add : Blend::Over);
      DrawText(sheet, label, cx + kCellW / 2.0f, cy + kCellH - 8.0f, t.label, 0);
    }
    // StorePicture stands before ok, so later sheets are still written after one fails.
    ok = StorePicture(sheet, folder + "/sheet" + std::to_string(sheetNo) + ".png", true) && ok;
  }
  return ok;
}

}  // namespace PictureGen

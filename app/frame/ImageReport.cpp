/*
 * Turns a set of images into an HTML page with PNG copies and JPEG thumbnails. ImageReportRows
 * measures and sorts the images; WriteImageReport clears the old report, stores two files per row
 * and then writes the page from ImageReportHtml. A row's position is its only link to its files,
 * so page and pictures must come from the same rows in the same order. Rows point at images
 * without owning them, so the images must outlive the writing.
 */
#include "app/frame/ImageReport.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <system_error>

#include "app/players/NumberFormat.h"
#include "framework/AtomicFile.h"
#include "framework/DDImage.h"
#include "framework/Log.h"
#include "framework/PictureFile.h"

namespace Moss {

namespace {

constexpr int kThumbSide = 64;
constexpr const char* kEmptyCell = "<TD>&nbsp;</TD>";

std::string Commas(int64_t value) {
  // Capped before the cast, as int cannot hold more than 2,147,483,647: 3,000,000,000 bytes print
  // as 2,000,000,000.
  return FormatGroupedNumber(static_cast<int>(std::min<int64_t>(value, 2'000'000'000)), ',');
}

std::string Numbered(const char* pattern, size_t k) {
  char name[32];
  // Pads to four digits but does not cut: with "img%04d.png", 7 gives img0007.png and 12345 gives
  // img12345.png, a length IsReportFile also accepts.
  std::snprintf(name, sizeof name, pattern, static_cast<int>(k));
  return name;
}

std::string BytesCell(const char* label, int64_t bytes) {
  if (bytes <= 0) return kEmptyCell;
  return std::string("<TD>") + label + "<BR>" + Commas(bytes) + "</TD>";
}

std::string FlagCell(const char* label, bool on) {
  return on ? std::string("<TD>") + label + "</TD>" : kEmptyCell;
}

// The data kinds this renderer never makes: palette pixels, textures, native and run-length alpha.
std::string AbsentCells(int count) {
  std::string cells;
  for (int i = 0; i < count; ++i) cells += std::string(kEmptyCell) + "\n";
  return cells;
}

MemoryImage Thumbnail(const MemoryImage& image) {
  MemoryImage thumb(kThumbSide, kThumbSide);
  const int width = image.Width(), height = image.Height();
  for (int y = 0; y < kThumbSide; ++y) {
    for (int x = 0; x < kThumbSide; ++x) {
      // Samples the source pixel under the middle of each thumbnail pixel, scaling both sides to
      // 64 whatever the picture's shape. For a width of 640, x = 0 reads column 5 and x = 63 reads
      // column 635, so the index stays below the width.
      const int column = static_cast<int>((x + 0.5) * width) / kThumbSide;
      const int row = static_cast<int>((y + 0.5) * height) / kThumbSide;
      // Alpha is forced to 255, since JPEG stores none.
      thumb.SetPixel(x, y, image.GetPixel(column, row) | 0xFF000000u);
    }
  }
  return thumb;
}

// Only what a report writes: never a folder, never a link, never anyone else's file.
bool IsReportFile(const std::filesystem::directory_entry& entry) {
  static const std::regex kNames(R"(imagelist\.html|img[0-9]{4,}\.png|thumb[0-9]{4,}\.jpg)");
  // symlink_status looks at the link itself, so a link named img0001.png is not a regular file and
  // stays.
  std::error_code error;
  return entry.symlink_status(error).type() == std::filesystem::file_type::regular && !error &&
         std::regex_match(entry.path().filename().string(), kNames);
}

}  // namespace

std::vector<ImageReportRow> ImageReportRows(const std::vector<const MemoryImage*>& images) {
  std::vector<ImageReportRow> rows;
  for (const MemoryImage* image : images) {
    if (!image || image->Width() <= 0 || image->Height() <= 0) continue;
    const int64_t pixels = int64_t{image->Width()} * image->Height();
    ImageReportRow row;
    row.Image = image;
    if (image->Bits()) row.Bits = 4 * pixels;
    // The cast gives null for an image that is not a DDImage, which leaves Surface at 0.
    const auto* surface = dynamic_cast<const DDImage*>(image);
    if (surface && surface->HasSurface()) row.Surface = 4 * pixels;
    row.HasAlpha = image->HasPartlyTransparentPixels();
    row.HasTrans = image->HasTransparentPixels();
    rows.push_back(row);
  }
  // Stable, so images with equal totals keep the order they came in.
  std::stable_sort(rows.begin(), rows.end(), [](const ImageReportRow& a, const ImageReportRow& b) {
    return a.Total() > b.Total();
  });
  return rows;
}

std::string ImageReportHtml(const std::vector<ImageReportRow>& rows, const std::string& time) {
  int64_t bits = 0, surfaces = 0;
  for (const ImageReportRow& row : rows) {
    bits += row.Bits;
    surfaces += row.Surface;
  }
  std::string page =
      "<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>" + time + "</B></FONT><BR>\n";
  page += "Total Image Allocation: " + Commas(bits + surfaces) + " bytes<BR>";
  page += "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>\n";
  for (size_t k = 0; k < rows.size(); ++k) {
    const ImageReportRow& row = rows[k];
    page += "<TR>\n";
    page += "<TD><A HREF=" + Numbered("img%04d.png", k) +
            "><IMG SRC=" + Numbered("thumb%04d.jpg", k) + " WIDTH=64 HEIGHT=64></A></TD>\n";
    page += "<TD ALIGN=RIGHT>" + std::to_string(row.Image->Width()) + " x " +
            std::to_string(row.Image->Height()) + "<BR>" + Commas(row.Total()) + " bytes</TD>\n";
    page += BytesCell("mBits", row.Bits) + "\n";
    page += AbsentCells(1);  // Palletized
    page += BytesCell("DDSurface", row.Surface) + "\n";
    page += AbsentCells(3);  // Texture, Volatile, Forced
    page += FlagCell("HasAlpha", row.HasAlpha) + "\n";
    page += FlagCell("HasTrans", row.HasTrans) + "\n";
    page += AbsentCells(3);  // NativeAlpha, RLAlpha, RLAdditive
    page += "</TR>\n";
  }
  page += "<TR>\n<TD>Totals</TD>\n<TD ALIGN=RIGHT>" + Commas(bits + surfaces) + " bytes</TD>\n";
  // The totals row must fill 13 cells like the image rows above, or its sums slip under the wrong
  // column.
  page += BytesCell("mBits", bits) + "\n" + AbsentCells(1) + BytesCell("DDSurface", surfaces) +
          "\n" + AbsentCells(1);
  page += AbsentCells(4);  // the four flag columns
  page += AbsentCells(3);
  page += "</TR>\n</TABLE></CENTER></BODY></HTML>";
  return page;
}

bool WriteImageReport(const std::filesystem::path& folder, const std::vector<ImageReportRow>& rows,
                      const std::string& time) {
  std::error_code error;
  // Does not follow a link, so a link to a folder is refused below instead of having its target
  // cleared.
  const auto status = std::filesystem::symlink_status(folder, error);
  if (status.type() == std::filesystem::file_type::directory) {
    // Paths are gathered first and removed afterwards, so the folder does not change under the
    // iterator.
    std::vector<std::filesystem::path> old;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (IsReportFile(entry)) old.push_back(entry.path());
    }
    for (const auto& path : old) std::filesystem::remove(path, error);
  } else if (status.type() != std::filesystem::file_type::not_found) {
    LogLine("image report: " + folder.string() + " is not a plain folder; nothing written");
    return false;
  } else if (!std::filesystem::create_directory(folder, error)) {
    LogLine("image report: cannot make " + folder.string() + ": " + error.message());
    return false;
  }
  bool ok = true;
  for (size_t k = 0; k < rows.size(); ++k) {
    const MemoryImage& image = *rows[k].Image;
    // The call stands before "&& ok", so one failed picture is remembered without skipping the
    // rest.
    ok = ImageLib::StorePngFile((folder / Numbered("img%04d.png", k)).string(), image) && ok;
    ok = ImageLib::StoreJpegFile((folder / Numbered("thumb%04d.jpg", k)).string(), Thumbnail(image),
                                 80) &&
         ok;
  }
  const std::string page = ImageReportHtml(rows, time);
  std::FILE* file = OpenFileToWrite(folder / "imagelist.html", false);
  if (!file) return false;
  ok = std::fwrite(page.data(), 1, page.size(), file) == page.size() && ok;
  // fclose flushes what is still buffered, so a full disk may show up only here.
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

}  // namespace Moss

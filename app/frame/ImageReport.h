#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Moss {

class MemoryImage;

// What the image report says about one image in memory: the bytes of each kind of data it holds.
struct ImageReportRow {
  const MemoryImage* Image = nullptr;
  int64_t Bits = 0;     // its 32-bit pixels
  int64_t Surface = 0;  // its display surface
  bool HasAlpha = false;
  bool HasTrans = false;
  int64_t Total() const { return Bits + Surface; }
};

// The rows for a set of images, largest first; images of 0 x 0 have nothing to show and are left
// out.
std::vector<ImageReportRow> ImageReportRows(const std::vector<const MemoryImage*>& images);

// The report's page: a heading with the time, the total, and a table row per image linking its
// picture "img%04d.png" through its thumbnail "thumb%04d.jpg".
std::string ImageReportHtml(const std::vector<ImageReportRow>& rows, const std::string& time);

// Writes the report into folder: the page "imagelist.html", the pictures and the thumbnails. The
// folder's own earlier report is removed first: only the files of a report (never a folder or a
// link), so a folder that is a link or holds other files is not emptied. False when the folder is
// not a plain folder or cannot be made.
bool WriteImageReport(const std::filesystem::path& folder, const std::vector<ImageReportRow>& rows,
                      const std::string& time);

}  // namespace Moss

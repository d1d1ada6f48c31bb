/*
 * Converts between PNG data and 32-bit ARGB pixels through libpng, reading from memory and writing
 * to a file. Both directions keep their working state in a heap struct whose error string is
 * registered with libpng. A failure inside libpng goes to OnError, which stores the message there
 * and jumps back to the setjmp block of the running DecodePng or EncodePng; that block frees the
 * libpng structs and returns false with the reason.
 */
#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/AtomicFile.h"
#include "framework/PictureCodecs.h"

namespace Moss::ImageLib::Codecs {
namespace {

// Everything a libpng call may touch lives here, on the heap behind a pointer fixed before
// setjmp, so nothing the error jump skips over is left half-changed.
struct PngRead {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
  std::string error;
  std::vector<uint8_t> rgba;
  std::vector<png_bytep> rows;
};

void OnError(png_structp png, png_const_charp message) {
  auto* state = static_cast<std::string*>(png_get_error_ptr(png));
  if (state) *state = message ? message : "png error";
  // libpng requires that an error handler never return, so code after a png_error call does not
  // run.
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* r = static_cast<PngRead*>(png_get_io_ptr(png));
  // pos never passes size, so the subtraction cannot wrap, whereas pos + count could.
  if (count > r->size - r->pos) {
    png_error(png, "file ends early");
  }
  std::memcpy(out, r->data + r->pos, count);
  r->pos += count;
}

// The bytes of all IDAT chunks, walking the chunk list as stored (libpng checks each chunk as it
// reads it; a list that runs past the end simply ends the count).
size_t ImageDataBytes(const uint8_t* data, size_t size) {
  size_t total = 0;
  // Starts after the 8-byte signature, so size must be at least 8; DecodePng calls this once
  // libpng has read the header. Each chunk costs 12 bytes besides its data (length, type, CRC): a
  // 13-byte IHDR at 8 leads to 33.
  for (size_t pos = 8; size - pos >= 12;) {
    const size_t length = (size_t(data[pos]) << 24) | (size_t(data[pos + 1]) << 16) |
                          (size_t(data[pos + 2]) << 8) | size_t(data[pos + 3]);
    if (length > size - pos - 12) break;
    if (std::memcmp(data + pos + 4, "IDAT", 4) == 0) total += length;
    pos += 12 + length;
  }
  return total;
}

}  // namespace

bool IsPng(const uint8_t* data, size_t size) { return size >= 8 && png_sig_cmp(data, 0, 8) == 0; }

bool DecodePng(const uint8_t* data, size_t size, Picture& out, std::string& error) {
  auto r = std::make_unique<PngRead>();
  r->data = data;
  r->size = size;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r->error, OnError, OnWarning);
  if (!png) {
    error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  // Returns 0 when armed and nonzero after an error jump. The message is copied out before r is
  // destroyed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = r->error.empty() ? "damaged" : r->error;
    return false;
  }
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  png_set_chunk_malloc_max(png, 64u << 20);
  png_set_read_fn(png, r.get(), ReadBytes);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colorType = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
  if (!SizeAllowed(width, height)) png_error(png, "size out of range");
  // Deflate packs at most about 1032 bytes into one, so image data too short to fill every row is
  // damage, found before the rows are allocated.
  const size_t rowBytes = (size_t(width) * png_get_channels(png, info) * size_t(depth) + 7) / 8;
  // Each stored row has one filter byte besides its pixels. An 800 x 600 image of 8-bit RGBA needs
  // 600 * 3201 = 1920600 bytes, so fewer than 1861 bytes of IDAT data are refused.
  if (ImageDataBytes(data, size) * 1032 + 64 < size_t(height) * (rowBytes + 1))
    png_error(png, "data too short for its size");
  // Everything becomes 8-bit RGBA: palettes and grey expanded, tRNS to alpha, 255 where none.
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Must follow the transform requests: it applies them to info, so the row size checked next is
  // that of the output.
  png_read_update_info(png, info);
  // The buffer below has exactly four bytes per pixel; a wider row would be written past its end.
  if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected row layout");
  r->rgba.resize(size_t(width) * height * 4);
  r->rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) r->rows[y] = r->rgba.data() + size_t(y) * width * 4;
  png_read_image(png, r->rows.data());
  // Reads on to the end chunk, so a file cut off after its pixels still fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);

  // out is first touched here, after the last libpng call, so a decoding error leaves it
  // unchanged.
  out.width = int(width);
  out.height = int(height);
  out.pixels.resize(size_t(width) * height);
  const uint8_t* p = r->rgba.data();
  for (uint32_t& px : out.pixels) {
    px = Argb(p[0], p[1], p[2], p[3]);
    p += 4;
  }
  return true;
}

namespace {

struct PngWrite {
  std::FILE* file = nullptr;
  std::string error;
  std::vector<uint8_t> row;
};

}  // namespace

bool EncodePng(const std::string& path, const MemoryImage& image, std::string& error) {
  if (image.Width() <= 0 || image.Height() <= 0) {
    error = "empty image";
    return false;
  }
  auto w = std::make_unique<PngWrite>();
  w->file = OpenFileToWrite(path, false);  // never through a link
  if (!w->file) {
    error = "cannot create the file";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w->error, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(w->file);
    error = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    // What was already written stays at path.
    png_destroy_write_struct(&png, &info);
    std::fclose(w->file);
    error = w->error.empty() ? "write failed" : w->error;
    return false;
  }
  png_init_io(png, w->file);
  png_set_IHDR(png, info, png_uint_32(image.Width()), png_uint_32(image.Height()), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  w->row.resize(size_t(image.Width()) * 4);
  const uint32_t* bits = image.Bits();
  for (int y = 0; y < image.Height(); ++y) {
    const uint32_t* src = bits + size_t(y) * image.Width();
    for (int x = 0; x < image.Width(); ++x) {
      uint32_t p = src[x];
      // Shifts give the byte order R, G, B, A on any machine: 0x80102030 becomes 10 20 30 80.
      w->row[size_t(x) * 4 + 0] = uint8_t(p >> 16);
      w->row[size_t(x) * 4 + 1] = uint8_t(p >> 8);
      w->row[size_t(x) * 4 + 2] = uint8_t(p);
      w->row[size_t(x) * 4 + 3] = uint8_t(p >> 24);
    }
    png_write_row(png, w->row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered data, so a full disk may show only here.
  bool closed = std::fclose(w->file) == 0;
  if (!closed) error = "write failed";
  return closed;
}

}  // namespace Moss::ImageLib::Codecs

/*
 * Decodes JPEG data from memory into 32-bit pixels and encodes an image to a JPEG file through
 * libjpeg. Both directions share one error scheme: libjpeg's fatal errors jump back to the setjmp
 * in the running function, which releases what it holds and returns the message. Decoding also
 * checks size and plausibility between reading the header and starting decompression, and treats
 * warnings as failure.
 */
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "framework/AtomicFile.h"
#include "framework/PictureCodecs.h"

namespace Moss::ImageLib::Codecs {
namespace {

// libjpeg reports errors through this manager; the jump target and the reason live beside it.
// A warning (such as data ending early) counts as damage too: a picture is whole or refused.
struct JpegErrors {
  // Must stay the first member: the callbacks get a pointer to mgr and cast it to the whole
  // JpegErrors.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = {};
  bool warned = false;
};

[[noreturn]] void OnError(j_common_ptr info) {
  auto* e = reinterpret_cast<JpegErrors*>(info->err);
  e->mgr.format_message(info, e->message);
  // libjpeg requires that error_exit never returns, so control leaves through the jump.
  std::longjmp(e->jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
  auto* e = reinterpret_cast<JpegErrors*>(info->err);
  // Negative levels are warnings, the rest trace messages, which are dropped. The first warning's
  // text is kept, as later ones often follow from it.
  if (level < 0 && !e->warned) {
    e->warned = true;
    e->mgr.format_message(info, e->message);
  }
}

// Kept on the heap and owned by the decoding function: a longjmp runs no destructors on its way,
// but the row buffer is still freed when that function returns.
struct JpegRead {
  jpeg_decompress_struct cinfo;
  JpegErrors errors;
  std::vector<uint8_t> row;
};

}  // namespace

bool IsJpeg(const uint8_t* data, size_t size) {
  return size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

bool DecodeJpeg(const uint8_t* data, size_t size, Picture& out, std::string& error) {
  auto r = std::make_unique<JpegRead>();
  jpeg_decompress_struct& cinfo = r->cinfo;
  cinfo.err = jpeg_std_error(&r->errors.mgr);
  // Set after jpeg_std_error, which fills in every handler and would overwrite these.
  r->errors.mgr.error_exit = OnError;
  r->errors.mgr.emit_message = OnMessage;
  // Has to come before the first libjpeg call that may fail, or OnError would jump to a target
  // never set.
  if (setjmp(r->errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    error = r->errors.message;
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  // Progressive files keep every block of the picture; no picture of the game needs a tenth.
  cinfo.mem->max_memory_to_use = 64L << 20;
  jpeg_read_header(&cinfo, TRUE);
  if (!SizeAllowed(cinfo.image_width, cinfo.image_height)) {
    jpeg_destroy_decompress(&cinfo);
    error = "size out of range";
    return false;
  }
  // Huffman coding spends at least one bit on every 8 x 8 block of the first component, so a
  // short file claiming a large picture is damage, found before libjpeg allocates for it.
  const size_t blocks =
      size_t(cinfo.comp_info[0].width_in_blocks) * cinfo.comp_info[0].height_in_blocks;
  // For example, 4000 x 4000 pixels make 500 x 500 = 250000 blocks, so fewer than 31250 bytes are
  // refused. Arithmetic coding can spend less than a bit on a block, so it is exempt.
  if (!cinfo.arith_code && blocks > size * 8) {
    jpeg_destroy_decompress(&cinfo);
    error = "data too short for its size";
    return false;
  }
  // libjpeg turns YCCK into CMYK but not into RGB, so both come out as four channels and are
  // converted in the loop below.
  bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const int channels = cinfo.output_components;
  // The loop steps through the row by this count, so it must match the layout the loop reads.
  if (channels != (cmyk ? 4 : 3) || !SizeAllowed(cinfo.output_width, cinfo.output_height)) {
    jpeg_destroy_decompress(&cinfo);
    error = "unexpected colour layout";
    return false;
  }
  const int width = int(cinfo.output_width), height = int(cinfo.output_height);
  out.pixels.assign(size_t(width) * height, 0);
  r->row.resize(size_t(width) * channels);
  while (cinfo.output_scanline < cinfo.output_height) {
    int y = int(cinfo.output_scanline);
    JSAMPROW rowPtr = r->row.data();
    if (jpeg_read_scanlines(&cinfo, &rowPtr, 1) != 1) break;
    uint32_t* dst = out.pixels.data() + size_t(y) * width;
    const uint8_t* p = r->row.data();
    for (int x = 0; x < width; ++x, p += channels) {
      if (cmyk) {
        // Adobe writes CMYK inverted: each stored value is already 255 - ink.
        uint32_t k = p[3];
        // Adding 127 rounds to nearest: a stored 200 with k 128 gives 25727 / 255 = 100. A k of 0
        // gives black.
        dst[x] = Argb((p[0] * k + 127) / 255, (p[1] * k + 127) / 255, (p[2] * k + 127) / 255);
      } else {
        dst[x] = Argb(p[0], p[1], p[2]);
      }
    }
  }
  bool whole = cinfo.output_scanline == cinfo.output_height;
  // Finishing before all rows are read is an error in libjpeg. It also reads on to the end marker
  // and may warn there, so the warning flag is tested only afterwards.
  if (whole) jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  if (!whole || r->errors.warned) {
    error = r->errors.warned ? r->errors.message : "file ends early";
    out = Picture();
    return false;
  }
  out.width = width;
  out.height = height;
  return true;
}

namespace {

// Holds the open file as well, so the error branch can reach it and close it.
struct JpegWrite {
  jpeg_compress_struct cinfo;
  JpegErrors errors;
  std::FILE* file = nullptr;
  std::vector<uint8_t> row;
};

}  // namespace

bool EncodeJpeg(const std::string& path, const MemoryImage& image, int quality,
                std::string& error) {
  if (image.Width() <= 0 || image.Height() <= 0) {
    error = "empty image";
    return false;
  }
  auto w = std::make_unique<JpegWrite>();
  w->file = OpenFileToWrite(path, false);  // never through a link
  if (!w->file) {
    error = "cannot create the file";
    return false;
  }
  jpeg_compress_struct& cinfo = w->cinfo;
  cinfo.err = jpeg_std_error(&w->errors.mgr);
  w->errors.mgr.error_exit = OnError;
  w->errors.mgr.emit_message = OnMessage;
  if (setjmp(w->errors.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::fclose(w->file);
    error = w->errors.message;
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, w->file);
  cinfo.image_width = JDIMENSION(image.Width());
  cinfo.image_height = JDIMENSION(image.Height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; they also set a quality, so the
  // caller's comes after.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  w->row.resize(size_t(image.Width()) * 3);
  const uint32_t* bits = image.Bits();
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint32_t* src = bits + size_t(cinfo.next_scanline) * image.Width();
    for (int x = 0; x < image.Width(); ++x) {
      // Alpha is dropped, not blended: 0x80FF4020 is stored as FF, 40, 20.
      w->row[size_t(x) * 3 + 0] = uint8_t(src[x] >> 16);
      w->row[size_t(x) * 3 + 1] = uint8_t(src[x] >> 8);
      w->row[size_t(x) * 3 + 2] = uint8_t(src[x]);
    }
    JSAMPROW rowPtr = w->row.data();
    jpeg_write_scanlines(&cinfo, &rowPtr, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // The last buffered bytes may reach the disk only here, so a failed close counts as a failed
  // write.
  bool closed = std::fclose(w->file) == 0;
  if (!closed) error = "write failed";
  return closed;
}

}  // namespace Moss::ImageLib::Codecs

#include <gif_lib.h>

#include <cstring>
#include <vector>

#include "framework/PictureCodecs.h"

namespace Moss::ImageLib::Codecs {
namespace {

struct GifSource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int count) {
  auto* src = static_cast<GifSource*>(gif->UserData);
  if (count <= 0) return 0;
  size_t n = std::min(size_t(count), src->size - src->pos);
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
  return int(n);
}

// Closes the file on every way out.
struct GifHandle {
  GifFileType* gif = nullptr;
  ~GifHandle() {
    if (gif) {
      int err = 0;
      DGifCloseFile(gif, &err);
    }
  }
};

}  // namespace

bool IsGif(const uint8_t* data, size_t size) {
  return size >= 6 && std::memcmp(data, "GIF8", 4) == 0;
}

// The first image of the file on its logical screen; the transparent index of its graphic control
// block becomes alpha 0. Pixels the image does not cover are transparent.
bool DecodeGif(const uint8_t* data, size_t size, Picture& out, std::string& error) {
  GifSource src{data, size, 0};
  int err = 0;
  GifHandle h;
  h.gif = DGifOpen(&src, ReadBytes, &err);
  if (!h.gif) {
    error = "not a readable gif";
    return false;
  }
  GifFileType* gif = h.gif;
  if (!SizeAllowed(gif->SWidth, gif->SHeight)) {
    error = "size out of range";
    return false;
  }
  int transparent = -1;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
      error = "damaged record";
      return false;
    }
    if (type == TERMINATE_RECORD_TYPE) {
      error = "no image in the file";
      return false;
    }
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) {
        error = "damaged extension";
        return false;
      }
      // Graphic control block: flags, delay (2 bytes), transparent index.
      if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) {
        transparent = (ext[1] & 1) ? ext[4] : -1;
      }
      while (ext) {
        if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) {
          error = "damaged extension";
          return false;
        }
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
      error = "damaged image header";
      return false;
    }
    const GifImageDesc& d = gif->Image;
    if (!SizeAllowed(d.Width, d.Height) || d.Left < 0 || d.Top < 0) {
      error = "image size out of range";
      return false;
    }
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount <= 0) {
      error = "no colour table";
      return false;
    }
    std::vector<uint32_t> palette(256, 0);
    for (int i = 0; i < std::min(map->ColorCount, 256); ++i) {
      const GifColorType& c = map->Colors[i];
      palette[size_t(i)] = Argb(c.Red, c.Green, c.Blue);
    }
    if (transparent >= 0) palette[size_t(transparent)] = 0;

    // Rows are kept as they arrive, and the picture allocated only once they all have: data that
    // ends early costs no more memory than it held.
    const int sw = gif->SWidth, sh = gif->SHeight;
    std::vector<GifPixelType> indices;
    std::vector<int> rows;
    // Interlaced images arrive in four passes of rows.
    static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    const int passes = d.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
      int start = d.Interlace ? kStart[pass] : 0, step = d.Interlace ? kStep[pass] : 1;
      for (int row = start; row < d.Height; row += step) {
        indices.resize(indices.size() + size_t(d.Width));
        if (DGifGetLine(gif, indices.data() + indices.size() - size_t(d.Width), d.Width) ==
            GIF_ERROR) {
          error = "image data ends early";
          return false;
        }
        rows.push_back(row);
      }
    }
    out.pixels.assign(size_t(sw) * sh, 0);
    for (size_t k = 0; k < rows.size(); ++k) {
      int y = d.Top + rows[k];
      if (y >= sh) continue;
      const GifPixelType* line = indices.data() + k * size_t(d.Width);
      uint32_t* dst = out.pixels.data() + size_t(y) * sw;
      for (int col = 0; col < d.Width; ++col) {
        int x = d.Left + col;
        if (x < sw) dst[x] = palette[line[col]];
      }
    }
    out.width = sw;
    out.height = sh;
    return true;
  }
}

}  // namespace Moss::ImageLib::Codecs

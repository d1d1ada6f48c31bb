// Writes the soft edge of the screen-change curtain: a strip as wide as the window, black, fading
// from clear at the top to opaque at the bottom, where it meets the curtain's solid black.
//   fadeline <output.png>
#include <cstdio>

#include "framework/MemoryImage.h"
#include "framework/PictureFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fadeline <output.png>\n");
    return 2;
  }
  constexpr int kWidth = 800;
  constexpr int kHeight = 32;
  Moss::MemoryImage edge(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    // Smoothstep, so the edge has no visible band where it starts or where the black begins.
    const double t = (y + 0.5) / kHeight;
    const int alpha = static_cast<int>(t * t * (3.0 - 2.0 * t) * 255.0 + 0.5);
    for (int x = 0; x < kWidth; ++x) edge.SetPixel(x, y, static_cast<uint32_t>(alpha) << 24);
  }
  return Moss::ImageLib::StorePngFile(argv[1], edge) ? 0 : 1;
}

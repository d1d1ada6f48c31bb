/*
 * Converts between UTF-8 and text whose byte values are the code points themselves. Both
 * directions are stateless, and text without zero bytes survives a trip to UTF-8 and back
 * unchanged.
 */
#include "framework/TextEncoding.h"

#include <cstdint>

namespace Moss {

std::string Latin1FromUtf8(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    uint32_t code = 0;
    int extra = 0;
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      code = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      code = lead & 0x0F;
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      code = lead & 0x07;
      extra = 3;
    } else {
      ++i;  // a stray continuation byte
      continue;
    }
    ++i;
    bool complete = true;
    for (int k = 0; k < extra; ++k, ++i) {
      // The offending byte is not consumed, so decoding resumes with it as a new lead: C3 41
      // yields just 'A'.
      if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
        complete = false;
        break;
      }
      code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    }
    // Zero is dropped along with everything above 0xFF; E2 82 AC decodes to 0x20AC and leaves
    // nothing.
    if (complete && code != 0 && code <= 0xFF) out.push_back(static_cast<char>(code));
  }
  return out;
}

std::string Utf8FromLatin1(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      // Two bytes cover 0x80 to 0xFF: 0xE9 becomes C3 A9.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace Moss

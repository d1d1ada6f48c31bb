#pragma once
#include <string>
#include <string_view>

namespace Moss {

// The game's texts are 8-bit (each byte one character, as in Latin-1); the system's clipboard,
// typed text and window captions are UTF-8. Decoding drops what has no 8-bit form and any broken
// sequence.
std::string Latin1FromUtf8(std::string_view utf8);
std::string Utf8FromLatin1(std::string_view text);

}  // namespace Moss

#pragma once
#include <string>

namespace Moss {

// Digits with a separator every three from the right: 1234567 -> "1,234,567". A separator of 0
// gives the plain number.
std::string FormatGroupedNumber(int value, char separator);

// Seven digits in groups of one, three and three: 12345 -> "0,012,345" (the panel's score).
// A separator of 0 gives the seven digits alone.
std::string FormatSevenDigits(int value, char separator);

}  // namespace Moss

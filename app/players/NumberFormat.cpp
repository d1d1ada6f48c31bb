/*
 * Turns integers into digit text with a separator between groups of three.
 */
#include "app/players/NumberFormat.h"

#include <cstdio>

namespace Moss {

std::string FormatGroupedNumber(int value, char separator) {
  const std::string digits = std::to_string(value);
  if (separator == 0) return digits;
  std::string out;
  // The first group takes the digits left over, or three when none are: 1234567 has seven, so the
  // group is 1 and separators precede indices 1 and 4.
  const size_t firstGroup = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i >= firstGroup && (i - firstGroup) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string FormatSevenDigits(int value, char separator) {
  char digits[16];
  std::snprintf(digits, sizeof(digits), "%.7d", value);
  if (separator == 0) return digits;
  const std::string text(digits, 7);
  return text.substr(0, 1) + separator + text.substr(1, 3) + separator + text.substr(4, 3);
}

}  // namespace Moss

#pragma once
#include <climits>
#include <concepts>

namespace Moss {

// A float or double to int as static_cast truncates it, but defined for every value: beyond int's
// range it gives the nearer end, and NaN gives 0. Positions read from files pass through here on
// their way to whole pixels.
template <std::floating_point T>
constexpr int ClampToInt(T value) {
  if (!(value == value)) return 0;
  if (value >= T(2147483648.0)) return INT_MAX;
  if (value <= T(-2147483649.0)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace Moss

#pragma once
// Numeric conversions with the runtime's rules.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace engine {

// The cast (int)x: truncates toward zero; NaN or a value outside the int32
// range gives INT32_MIN, as the runtime's x86 conversion does (INT64_MIN for
// the 64-bit form).
int32_t ToInt32(double value);
int64_t ToInt64(double value);

// Convert.ToInt32(x) / ToInt64(x): round half to even; NaN or a result outside
// the range throws OverflowException.
int32_t ConvertToInt32(double value);
int64_t ConvertToInt64(double value);

// Math.Round: half to even, optionally to 0..15 fractional digits (others throw
// ArgumentOutOfRangeException). With digits the value is scaled by 10^digits,
// rounded and scaled back, as the runtime does: the rounding sees the scaled
// product, so Round(1.005, 2) is 1 (100.49999999999999) and Round(2.675, 2) is
// 2.68 (exactly 267.5). Values of 1e16 or more are returned as is.
double RoundHalfEven(double value);
double RoundHalfEven(double value, int digits);
// Math.Round with MidpointRounding.AwayFromZero, by the same scaling.
double RoundAwayFromZero(double value, int digits = 0);

namespace detail {
[[noreturn]] void ThrowOutOfRange(double value, int64_t lowest, uint64_t highest);
}  // namespace detail

// The one conversion of a number read from a file or a reply into an integer
// or the underlying type of an enumeration: the value truncated toward zero
// when the result lies in T's range. NaN, infinities and values outside throw
// OverflowException naming the value and the range; each reader reports it as
// its own format error.
template <class T>
T CheckedToInteger(double value) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  // 2^digits and its negative are exact in double, unlike T's own limits.
  constexpr double end = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
  constexpr double lowest = std::is_signed_v<T> ? -end : 0.0;
  const double whole = std::trunc(value);
  if (!(whole >= lowest && whole < end))
    detail::ThrowOutOfRange(value, static_cast<int64_t>(std::numeric_limits<T>::min()),
                            static_cast<uint64_t>(std::numeric_limits<T>::max()));
  return static_cast<T>(whole);
}

}  // namespace engine

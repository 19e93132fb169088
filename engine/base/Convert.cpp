/*
 * Converts doubles to integers and rounds them to a number of decimal digits. The plain casts
 * answer bad input with the smallest integer, while the ConvertTo forms throw. The ConvertTo forms
 * round through RoundHalfEven, and the forms with digits scale by a power of ten, round, and
 * divide back.
 */
#include "engine/base/Convert.h"

#include <cmath>
#include <limits>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"

namespace engine {
namespace {

constexpr double kRoundLimit = 1e16;  // at and above this a double has no fraction to round
constexpr int kMaxRoundingDigits = 15;
constexpr double kPower10[kMaxRoundingDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

void CheckDigits(int digits) {
  if (digits < 0 || digits > kMaxRoundingDigits)
    throw ArgumentOutOfRangeException("Rounding digits must be between 0 and 15, inclusive.");
}

double AwayFromZero(double value) {
  double whole = 0;
  // modf splits exactly, so 0.49999999999999994 stays 0; adding 0.5 and truncating would give 1.
  const double fraction = std::modf(value, &whole);
  if (std::fabs(fraction) >= 0.5) whole += fraction > 0 ? 1.0 : -1.0;
  return whole;
}

}  // namespace

namespace detail {
void ThrowOutOfRange(double value, int64_t lowest, uint64_t highest) {
  throw OverflowException("the number " + ToString(value) + " is outside the range " + ToString(lowest) + " to " +
                          ToString(highest));
}
}  // namespace detail

int32_t ToInt32(double value) {
  // Inside (-2^31 - 1, 2^31) the truncation fits; NaN fails both tests.
  if (value > -2147483649.0 && value < 2147483648.0) return static_cast<int32_t>(value);
  return std::numeric_limits<int32_t>::min();
}

int64_t ToInt64(double value) {
  // Both bounds are powers of two and exact as doubles. The upper test is strict because 2^63
  // itself does not fit; NaN fails both tests.
  if (value >= -9223372036854775808.0 && value < 9223372036854775808.0) return static_cast<int64_t>(value);
  return std::numeric_limits<int64_t>::min();
}

int32_t ConvertToInt32(double value) {
  // -2^31 - 0.5 rounds to even (-2^31); 2^31 - 0.5 rounds to 2^31, out of range.
  if (value >= -2147483648.5 && value < 2147483647.5) return static_cast<int32_t>(RoundHalfEven(value));
  throw OverflowException("Value was either too large or too small for an Int32.");
}

int64_t ConvertToInt64(double value) {
  const double r = RoundHalfEven(value);
  // The range is tested after rounding; NaN comes through the rounding unchanged and fails here.
  if (r >= -9223372036854775808.0 && r < 9223372036854775808.0) return static_cast<int64_t>(r);
  throw OverflowException("Arithmetic operation resulted in an overflow.");
}

double RoundHalfEven(double value) {
  const double r = std::round(value);  // halves away from zero
  // Halving a tie leaves a fraction of .25 or .75, never a new tie: 2.5 gives 1.25, then 1, then
  // 2, and 3.5 gives 1.75, then 2, then 4.
  if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
  return r;
}

double RoundHalfEven(double value, int digits) {
  CheckDigits(digits);
  // Written as a negated test so that NaN is returned here too, along with infinities.
  if (!(std::fabs(value) < kRoundLimit)) return value;
  const double p = kPower10[digits];
  return RoundHalfEven(value * p) / p;
}

double RoundAwayFromZero(double value, int digits) {
  CheckDigits(digits);
  if (!(std::fabs(value) < kRoundLimit)) return value;
  const double p = kPower10[digits];
  return AwayFromZero(value * p) / p;
}

}  // namespace engine

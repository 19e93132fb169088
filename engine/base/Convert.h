#pragma once
// Numeric conversions with the runtime's rules.
#include <cstdint>

namespace engine {

// The cast (int)x: truncates toward zero; NaN or a value outside the int32
// range gives INT32_MIN, as the runtime's x86 conversion does.
int32_t ToInt32(double value);
int64_t ToInt64(double value);

// Convert.ToInt32(x): rounds half to even; NaN or out of range throws OverflowException.
int32_t ConvertToInt32(double value);
int64_t ConvertToInt64(double value);

// Math.Round: half to even, optionally to a number of fractional digits.
double RoundHalfEven(double value);
double RoundHalfEven(double value, int digits);
// Math.Round with MidpointRounding.AwayFromZero.
double RoundAwayFromZero(double value, int digits = 0);

}  // namespace engine

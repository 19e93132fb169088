/*
 * Pins the numeric conversions at the places where they differ from one another: ties, the edges
 * of the integer ranges, NaN and infinities. Tables of cases drive the 32-bit casts, the 32-bit
 * conversions and the rounding with digits, and single checks cover the 64-bit forms and bad digit
 * counts.
 */
#include "engine/base/Convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(ConvertCast, TruncatesAndGivesIntMinOutsideTheRange) {
  struct Case {
    double value;
    int32_t result;
  };
  // The fraction is dropped before the range counts, so 2147483647.9 still fits. -2147483648.9
  // truncates to kMin32 itself, the same value that input outside the range gives.
  const std::vector<Case> cases = {
      {1.9, 1},           {-1.9, -1},           {0.5, 0},          {-0.0, 0},
      {2147483647.9, 2147483647},               {-2147483648.9, kMin32},
      {2147483648.0, kMin32},                   {-2147483649.0, kMin32},
      {1e20, kMin32},     {kNaN, kMin32},       {kInf, kMin32},    {-kInf, kMin32},
  };
  for (const auto& c : cases) EXPECT_EQ(ToInt32(c.value), c.result) << c.value;
  EXPECT_EQ(ToInt64(-1e10 - 0.5), -10000000000LL);
  // This literal is stored as exactly 2^63, the first value past the range.
  EXPECT_EQ(ToInt64(9.2233720368547758e18), kMin64);
  EXPECT_EQ(ToInt64(kNaN), kMin64);
}

TEST(ConvertToInt, RoundsHalfToEvenAndThrowsOutsideTheRange) {
  struct Case {
    double value;
    int32_t result;
  };
  // 0.49999999999999994 is the largest double below one half, so it must not be taken for a tie.
  const std::vector<Case> cases = {
      {0.5, 0},   {1.5, 2},   {2.5, 2},   {3.5, 4},   {-0.5, 0},  {-1.5, -2}, {-2.5, -2},
      {2.4, 2},   {2.6, 3},   {-2.6, -3}, {0.49999999999999994, 0},
      {2147483647.4, 2147483647},         {-2147483648.5, -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertToInt32(c.value), c.result) << c.value;
  // 2147483647.5 is a tie whose even neighbour is 2^31, just past the range; -2147483648.6 rounds
  // to -2147483649.
  for (double bad : {2147483647.5, 2147483648.0, -2147483648.6, -2147483649.0, kNaN, kInf, -kInf}) {
    try {
      ConvertToInt32(bad);
      // Reached only when nothing was thrown; the loop then goes on to the next value.
      ADD_FAILURE() << "no exception for " << bad;
    } catch (const OverflowException& e) {
      EXPECT_STREQ(e.what(), "Value was either too large or too small for an Int32.");
    }
  }
  EXPECT_EQ(ConvertToInt64(4.5), 4);
  EXPECT_EQ(ConvertToInt64(-1e15 - 0.5), -1000000000000000LL);
  EXPECT_THROW(ConvertToInt64(9.3e18), OverflowException);
  EXPECT_THROW(ConvertToInt64(kNaN), OverflowException);
}

TEST(ConvertRound, HalfEvenAndAwayFromZeroWithDigits) {
  struct Case {
    double value;
    int digits;
    double even;
    double away;
  };
  // The two modes part only on exact ties after scaling: 0.125 becomes 12.5 and gives 12 or 13,
  // while 0.375 becomes 37.5 and gives 38 both ways.
  const std::vector<Case> cases = {
      {2.5, 0, 2.0, 3.0},
      {-2.5, 0, -2.0, -3.0},
      {3.5, 0, 4.0, 4.0},
      {0.49999999999999994, 0, 0.0, 0.0},
      {0.125, 2, 0.12, 0.13},
      {0.375, 2, 0.38, 0.38},
      // The runtime scales, rounds and scales back: 2.675 * 100 is 267.5 exactly
      // (though 2.675 is stored below 2.675), 1.005 * 100 is 100.49999999999999.
      {2.675, 2, 2.68, 2.68},
      {1.005, 2, 1.0, 1.0},
      {1.23456, 3, 1.235, 1.235},
      {-1.2345, 3, -1.234, -1.235},  // -1234.5 exactly after scaling
      {12345.5, 15, 12345.5, 12345.5},
      {1e16 + 2, 2, 1e16 + 2, 1e16 + 2},  // past the rounding limit: unchanged
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value, c.digits), c.even) << c.value << " " << c.digits;
    EXPECT_EQ(RoundAwayFromZero(c.value, c.digits), c.away) << c.value << " " << c.digits;
  }
  EXPECT_EQ(RoundHalfEven(4.5), 4.0);
  EXPECT_EQ(RoundHalfEven(-4.5), -4.0);
  EXPECT_EQ(RoundHalfEven(5.5), 6.0);
  // The result is negative zero, which compares equal to 0.0, so the sign bit has to be tested.
  EXPECT_TRUE(std::signbit(RoundHalfEven(-0.4)));
  // NaN is unequal even to itself, so EXPECT_EQ could not check this.
  EXPECT_TRUE(std::isnan(RoundHalfEven(kNaN, 2)));
  EXPECT_EQ(RoundHalfEven(kInf, 2), kInf);
  EXPECT_THROW(RoundHalfEven(1.0, 16), ArgumentOutOfRangeException);
  EXPECT_THROW(RoundHalfEven(1.0, -1), ArgumentOutOfRangeException);
  EXPECT_THROW(RoundAwayFromZero(1.0, 16), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace engine

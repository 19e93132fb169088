/*
 * Runs tables of texts through the integer, floating-point and Boolean parsers, checking the
 * throwing and the Try form of most inputs side by side. Accepted texts must give the same value
 * from both. Rejected ones must throw the right exception type, in most tables with its exact
 * message, and make the Try form return false with a zeroed output. Output variables start at a
 * value other than the expected one, so a parser that leaves them untouched fails.
 */
#include "engine/base/Parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

using namespace std::string_literals;

TEST(ParseInt, AcceptsWhiteSpaceSignAndDigits) {
  struct Case {
    // A std::string and not a char pointer, because one case contains NULs that would end a C
    // string early.
    std::string text;
    int32_t value;
  };
  // The smallest Int32 is written as a subtraction because the literal 2147483648 does not fit an
  // int.
  const std::vector<Case> cases = {
      {"42", 42},         {"  42  ", 42},        {"\t-17\r\n", -17},           {"+7", 7},
      {"-0", 0},          {"007", 7},            {"2147483647", 2147483647},   {"-2147483648", -2147483647 - 1},
      {"12\0\0"s, 12},  // trailing NULs are allowed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseInt32(c.text), c.value) << c.text;
    int32_t out = -1;
    EXPECT_TRUE(TryParseInt32(c.text, out)) << c.text;
    EXPECT_EQ(out, c.value) << c.text;
  }
}

TEST(ParseInt, MalformedTextIsAFormatError) {
  // The last text is both too large for an Int32 and malformed, and must be reported as malformed.
  // "1,000" and "1.0" are errors here although the floating-point parsers accept them.
  for (const char* text : {"", " ", "+", "-", "1 2", "1.0", "1,000", "1e3", "0x10", "- 1", "++1", "12a", "a12",
                           "\xD9\xA3", "99999999999a"}) {
    try {
      ParseInt32(text);
      // Reached when nothing was thrown; an exception of another type escapes the handler and
      // fails the test as well.
      ADD_FAILURE() << "no exception for '" << text << "'";
    } catch (const FormatException& e) {
      EXPECT_STREQ(e.what(), "Input string was not in a correct format.") << text;
    }
    int32_t out = -1;
    EXPECT_FALSE(TryParseInt32(text, out)) << text;
    EXPECT_EQ(out, 0) << text;
  }
}

TEST(ParseInt, OutOfRangeIsAnOverflowError) {
  // The first two lie one past each end of the range. 4294967296 is 2 to the power 32, which would
  // turn into 0 if it were merely cut to 32 bits.
  for (const char* text : {"2147483648", "-2147483649", "99999999999999999999999999", " 4294967296 "}) {
    try {
      ParseInt32(text);
      ADD_FAILURE() << "no exception for " << text;
    } catch (const OverflowException& e) {
      EXPECT_STREQ(e.what(), "Value was either too large or too small for an Int32.") << text;
    }
    int32_t out = -1;
    EXPECT_FALSE(TryParseInt32(text, out));
    EXPECT_EQ(out, 0);
  }
}

TEST(ParseInt, Int64Range) {
  EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(ParseInt64(" 2147483648 "), 2147483648LL);
  // This value still fits the unsigned 64-bit accumulator and is refused by the range limit.
  // 18446744073709551616 below is 2 to the power 64, which overflows the accumulator itself.
  EXPECT_THROW(ParseInt64("9223372036854775808"), OverflowException);
  EXPECT_THROW(ParseInt64("-9223372036854775809"), OverflowException);
  EXPECT_THROW(ParseInt64("18446744073709551616"), OverflowException);
  EXPECT_THROW(ParseInt64("1.5"), FormatException);
  int64_t out = -1;
  EXPECT_FALSE(TryParseInt64("x", out));
  EXPECT_EQ(out, 0);
}

TEST(ParseReal, DoubleSyntax) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* text;
    double value;
  };
  // Commas before the point are skipped wherever they stand after a digit, so "1,,2" reads as 12.
  // "0e99999999999" has an exponent far beyond the cap, yet zero digits must stay zero and not
  // become infinity.
  const std::vector<Case> cases = {
      {"1.5", 1.5},
      {"  -2.5e3  ", -2500.0},
      {"+3", 3.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"-.25", -0.25},
      {"1,000.25", 1000.25},
      {"1,,2", 12.0},
      {"1E+2", 100.0},
      {"1e-2", 0.01},
      {"0.1", 0.1},
      {"000123.4500", 123.45},
      {"2.2250738585072011e-308", 2.2250738585072011e-308},
      {"4.9e-324", 4.9e-324},
      {"1e400", inf},
      {"-1e400", -inf},
      {"1e-400", 0.0},
      {"0e99999999999", 0.0},
      {"Infinity", inf},
      {"-Infinity", -inf},
      {" +infinity ", inf},
      {"INFINITY", inf},
      {"\xE2\x88\x9E", inf},
      {"-\xE2\x88\x9E", -inf},
  };
  for (const auto& c : cases) {
    // Compared exactly, without a tolerance: the result has to be the same double the compiler
    // makes from the literal.
    EXPECT_EQ(ParseDouble(c.text), c.value) << c.text;
    double out = -1;
    EXPECT_TRUE(TryParseDouble(c.text, out)) << c.text;
    EXPECT_EQ(out, c.value) << c.text;
  }
  // NaN compares unequal to itself, so these cases cannot stand in the table.
  EXPECT_TRUE(std::isnan(ParseDouble("NaN")));
  EXPECT_TRUE(std::isnan(ParseDouble(" nan ")));
  EXPECT_TRUE(std::isnan(ParseDouble("-NaN")));
  // Negative zero equals zero under ==, so the sign bit is tested instead.
  EXPECT_TRUE(std::signbit(ParseDouble("-0")));
  EXPECT_TRUE(std::signbit(ParseDouble("-1e-400")));
}

TEST(ParseReal, MalformedTextIsAFormatError) {
  // A comma needs a digit before it (",5") and may not follow the point ("1,5.0,1"). Infinity has
  // to be spelled out, so "Inf" fails, and an exponent takes whole digits, so "1e5.5" fails.
  for (const char* text : {"", " ", ".", "-", "e5", "1e", "1e+", "1 e5", ",5", "1.2.3", "abc", "1 0", "1.5f",
                           "0x1p3", "Inf", "- 1", "1,5.0,1", "(1)", "1-", "NaNa", "+-1", "1e5.5"}) {
    try {
      ParseDouble(text);
      ADD_FAILURE() << "no exception for '" << text << "'";
    } catch (const FormatException& e) {
      EXPECT_STREQ(e.what(), "Input string was not in a correct format.") << text;
    }
    double d = -1;
    EXPECT_FALSE(TryParseDouble(text, d)) << text;
    EXPECT_EQ(d, 0.0);
    float f = -1;
    EXPECT_FALSE(TryParseFloat(text, f)) << text;
    EXPECT_EQ(f, 0.0f);
  }
}

TEST(ParseReal, FloatRoundsOnceFromTheDecimalText) {
  EXPECT_EQ(ParseFloat("0.1"), 0.1f);
  EXPECT_EQ(ParseFloat(" -2.5 "), -2.5f);
  // Just above the midpoint between 1 and the next float. Read through a
  // double it would land exactly on the midpoint and round down to 1.
  EXPECT_EQ(ParseFloat("1.00000005960464477539062501"), std::nextafter(1.0f, 2.0f));
  EXPECT_EQ(ParseFloat("3.4028235e38"), std::numeric_limits<float>::max());
  // 3.5e38 is an ordinary double, so infinity here shows that the float's own range decides.
  EXPECT_EQ(ParseFloat("3.5e38"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseFloat("-1e39"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseFloat("1e-50"), 0.0f);
  EXPECT_EQ(ParseFloat("1,234.5"), 1234.5f);
  EXPECT_TRUE(std::isnan(ParseFloat("NaN")));
  EXPECT_THROW(ParseFloat("1..2"), FormatException);
}

TEST(ParseBool, TrueAndFalseInAnyCase) {
  struct Case {
    const char* text;
    bool value;
  };
  for (const Case& c : std::vector<Case>{{"True", true}, {"false", false}, {" TRUE ", true}, {"\tFaLsE\n", false}}) {
    EXPECT_EQ(ParseBool(c.text), c.value) << c.text;
    // Starts as the opposite of the expected value, so "false" cannot pass by leaving it alone.
    bool out = !c.value;
    EXPECT_TRUE(TryParseBool(c.text, out));
    EXPECT_EQ(out, c.value);
  }
  // Numbers and words such as "yes" are not Booleans here, and white space is allowed around the
  // word but not inside it.
  for (const char* text : {"", "yes", "1", "0", "Tru", "Truee", "T rue", "on"}) {
    try {
      ParseBool(text);
      ADD_FAILURE() << "no exception for '" << text << "'";
    } catch (const FormatException& e) {
      EXPECT_STREQ(e.what(), "String was not recognized as a valid Boolean.");
    }
    bool out = true;
    EXPECT_FALSE(TryParseBool(text, out));
    EXPECT_FALSE(out);
  }
}

}  // namespace
}  // namespace engine

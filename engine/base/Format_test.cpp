/*
 * Checks number-to-text conversion by comparing exact strings. Most tests hold a table of value,
 * format and expected text and loop over it with EXPECT_EQ, which lets the remaining rows run
 * after a mismatch; the streamed value or format names the failing row. Two rounding paths are
 * kept apart on purpose: standard formats round the exact binary value, custom patterns round a
 * shortened decimal. The composite tests build on the same number formats through Variant
 * arguments, and the error tests pin both the exception type and its message.
 */
#include "engine/base/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Variant.h"

namespace engine {
namespace {

// The FormatDefault tables leave format empty because their loops choose the conversion
// themselves; the other tables pass it to Format.
struct DoubleCase {
  double value;
  const char* format;
  const char* text;
};

// The value is int32_t so that the 32-bit overload is chosen; hexadecimal output of negative
// numbers depends on that width.
struct IntCase {
  int32_t value;
  const char* format;
  const char* text;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The rows fit one rule: plain digits are kept while the integer part is no longer than the larger
// of 15 and the count of significant digits. 1234567890123456 has 16 of both and stays plain,
// while 1e15 has 16 integer digits but one significant digit and becomes "1E+15". Small values
// switch between 1e-4 and 1.5e-5.
TEST(FormatDefault, DoubleIsShortestRoundTripWithRuntimeExponentRule) {
  const std::vector<DoubleCase> cases = {
      {0.1, "", "0.1"},
      {1.0, "", "1"},
      {-60, "", "-60"},
      {0.30000000000000004, "", "0.30000000000000004"},
      {1e14, "", "100000000000000"},
      {1e15, "", "1E+15"},
      {1e16, "", "1E+16"},
      {1234567890123456.0, "", "1234567890123456"},  // 16 digits: no exponent yet
      {123456789012345678.0, "", "1.2345678901234568E+17"},
      {1e-4, "", "0.0001"},
      {1.5e-5, "", "1.5E-05"},
      {5e-324, "", "5E-324"},
      {1.7976931348623157e308, "", "1.7976931348623157E+308"},
      {-0.0, "", "-0"},
      {kNaN, "", "NaN"},
      {kInf, "", "Infinity"},
      {-kInf, "", "-Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.value, "R"), c.text) << c.value;
    EXPECT_EQ(Format(c.value, "G"), c.text) << c.value;
  }
}

// Unlike "R", this form cuts to 15 digits before choosing the notation: 1234567890123456 becomes
// 1.23456789012346 with exponent 15, which no longer fits in 15 integer digits.
TEST(FormatDefault, ToStringIsTheGeneralFormWithFifteenDigits) {
  const std::vector<DoubleCase> cases = {
      {0.1, "", "0.1"},
      {1.0, "", "1"},
      {0.30000000000000004, "", "0.3"},
      {1.0 / 3.0, "", "0.333333333333333"},
      {1e14, "", "100000000000000"},
      {1e15, "", "1E+15"},
      {1234567890123456.0, "", "1.23456789012346E+15"},
      {1.5e-5, "", "1.5E-05"},
      {1.7976931348623157e308, "", "1.79769313486232E+308"},
      {-0.0, "", "-0"},
      {kNaN, "", "NaN"},
      {-kInf, "", "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToString(c.value), c.text) << c.value;
}

// 1234567 fits in seven digits, while 1e7 needs eight and takes an exponent. The largest float
// ends in 3.402823 rather than 3.402824 because its stored value is about 3.40282347e38, just
// below the literal's midpoint.
TEST(FormatDefault, FloatToStringIsTheGeneralFormWithSevenDigits) {
  struct Case {
    float value;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0.1f, "0.1"},      {0.3f, "0.3"},               {1.0f / 3.0f, "0.3333333"}, {1234567.0f, "1234567"},
      {1e7f, "1E+07"},    {12345678.0f, "1.234568E+07"}, {1e-5f, "1E-05"},         {3.4028235e38f, "3.402823E+38"},
      {-0.0f, "-0"},      {std::numeric_limits<float>::infinity(), "Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToString(c.value), c.text) << c.value;
}

TEST(FormatDefault, IntegersAndBools) {
  // The minimum is written as -max - 1 because a minus sign applies to an already complete
  // positive literal, and 9223372036854775808 does not fit int64_t. These values also have no
  // positive counterpart, so code that negates first would overflow.
  EXPECT_EQ(ToString(int32_t{-2147483647 - 1}), "-2147483648");
  EXPECT_EQ(ToString(int64_t{-9223372036854775807 - 1}), "-9223372036854775808");
  // The largest uint64_t would print as -1 if it passed through a signed type.
  EXPECT_EQ(ToString(uint64_t{18446744073709551615u}), "18446744073709551615");
  EXPECT_EQ(ToString(true), "True");
  EXPECT_EQ(ToString(false), "False");
}

TEST(FormatStandard, DoubleFormats) {
  // The currency sign is a separate literal because a hex escape takes in all hex digits that
  // follow, so "\xA4" joined to "1,234" would swallow the 1. G picks the exponent form when the
  // decimal exponent reaches the precision: 1234.5678 has exponent 3, so G3 gives "1.23E+03" but
  // G4 gives "1235". Rounding comes before grouping, so 999.5 with N0 carries into "1,000".
  const std::vector<DoubleCase> cases = {
      {3.14159, "F", "3.14"},
      {3.14159, "F0", "3"},
      {3.14159, "F4", "3.1416"},
      {1e-7, "F10", "0.0000001000"},
      {-1234.5, "F1", "-1234.5"},
      {42.5, "F", "42.50"},
      {1234567.891, "N", "1,234,567.89"},
      {1234567.0, "N0", "1,234,567"},
      {999.5, "N0", "1,000"},
      {-1234.0, "N0", "-1,234"},
      {0.5, "N0", "1"},
      {0.125, "P", "12.50 %"},
      {0.5, "P0", "50 %"},
      {12.345, "P1", "1,234.5 %"},
      {-0.25, "P0", "-25 %"},
      {1234.56, "E", "1.234560E+003"},
      {1234.56, "e2", "1.23e+003"},
      {0.00012, "E1", "1.2E-004"},
      {0.0, "E", "0.000000E+000"},
      {9.99, "E0", "1E+001"},
      {1234.5678, "G3", "1.23E+03"},
      {1234.5678, "G4", "1235"},
      {0.000012345, "G3", "1.23E-05"},
      {0.0001, "G2", "0.0001"},
      {1.5, "G5", "1.5"},
      {1234.5678, "g2", "1.2e+03"},
      {1.0 / 3.0, "G17", "0.33333333333333331"},
      {-1234.5, "C", "(\xC2\xA4" "1,234.50)"},
      {1234.5, "C0", "\xC2\xA4" "1,235"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST(FormatStandard, FixedFormatsRoundTheExactBinaryValue) {
  const std::vector<DoubleCase> cases = {
      {2.675, "F2", "2.67"},    // stored as 2.67499999...
      {1.005, "F2", "1.00"},    // stored as 1.00499999...
      {9.995, "F2", "9.99"},    // stored as 9.99499999...
      {0.0005, "F3", "0.001"},  // stored as 0.00050000000000000001...
      {0.125, "F2", "0.13"},    // exact midpoints round away from zero
      {0.375, "F2", "0.38"},
      {-0.125, "F2", "-0.13"},
      {2.5, "F0", "3"},
      {3.5, "F0", "4"},
      {99.5, "F0", "100"},
      {0.5, "F0", "1"},
      {0.4999999999999999, "F0", "0"},
      {1.0 / 3.0, "F20", "0.33333333333333331483"},
      {0.125, "E1", "1.3E-001"},
      {2.675, "N2", "2.67"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.format), c.text) << c.value << " " << c.format;
  // Huge values print every digit of the exact value.
  EXPECT_EQ(Format(1e23, "F0"), "99999999999999991611392");
  // The integer part has 301 digits; the other three characters are the point and two decimals.
  EXPECT_EQ(Format(1e300, "F2").size(), 301u + 3u);
}

// The sign has to come from the sign bit, since -0.0 < 0 is false, and it must survive rounding:
// -0.001 loses all its nonzero digits at two decimals but keeps the minus.
TEST(FormatStandard, NegativeResultsThatRoundToZeroKeepTheirSign) {
  EXPECT_EQ(Format(-0.001, "F2"), "-0.00");
  EXPECT_EQ(Format(-0.0, "F1"), "-0.0");
  EXPECT_EQ(Format(-0.0, "N0"), "-0");
  EXPECT_EQ(Format(0.0, "F2"), "0.00");
}

TEST(FormatStandard, NonFiniteValuesIgnoreTheFormat) {
  EXPECT_EQ(Format(kNaN, "F2"), "NaN");
  EXPECT_EQ(Format(-kInf, "N0"), "-Infinity");
  EXPECT_EQ(Format(kInf, "0.00"), "Infinity");
}

TEST(FormatStandard, FloatFormatsUseTheFloatsExactValue) {
  // The stored float is about 0.10000000149, so ten decimals show the error. Reformatting it as
  // the double 0.1 would give 0.1000000000.
  EXPECT_EQ(Format(0.1f, "F10"), "0.1000000015");
  EXPECT_EQ(Format(0.1f, "F2"), "0.10");
  EXPECT_EQ(Format(1.005f, "F2"), "1.00");  // 1.00499999523...
  EXPECT_EQ(Format(123.456f, "G5"), "123.46");
  EXPECT_EQ(Format(2.5f, "F0"), "3");
}

TEST(FormatStandard, IntegerFormats) {
  // The D precision counts digits without the sign, so -5 with D2 is "-05", and it never
  // truncates, so 123 stays "123". X prints the two's complement bits with no minus sign.
  const std::vector<IntCase> cases = {
      {5, "D2", "05"},
      {-5, "D2", "-05"},
      {123, "D2", "123"},
      {0, "D", "0"},
      {-2147483647 - 1, "D12", "-002147483648"},
      {255, "X", "FF"},
      {255, "x4", "00ff"},
      {-1, "X", "FFFFFFFF"},
      {-2147483647 - 1, "X", "80000000"},
      {1234567, "N0", "1,234,567"},
      {1234, "N", "1,234.00"},
      {1234, "F", "1234.00"},
      {1234, "F0", "1234"},
      {1234, "E", "1.234000E+003"},
      {1234567, "G3", "1.23E+06"},
      {1000000, "G", "1000000"},
      {123, "G5", "123"},
      {15, "P", "1,500.00 %"},
      {-1234, "C", "(\xC2\xA4" "1,234.00)"},
      {125, "E1", "1.3E+002"},  // integer digits are exact: midpoint away from zero
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.format), c.text) << c.value << " " << c.format;
  // The same -1 gives 16 hex digits here, as the width follows the argument's type.
  EXPECT_EQ(Format(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(Format(int64_t{-9223372036854775807 - 1}, "D"), "-9223372036854775808");
  EXPECT_EQ(Format(int64_t{-9223372036854775807 - 1}, "N0"), "-9,223,372,036,854,775,808");
}

TEST(FormatCustom, Patterns) {
  // A comma after the last digit placeholder divides by 1000: 1234567 with "#,##0," becomes
  // 1234.567 and prints "1,235". A negative section receives the magnitude, so the minus in "-5"
  // comes from the pattern "-0" itself. "#" drops a zero, which leaves 0.4 with no text.
  const std::vector<DoubleCase> cases = {
      {12.5, "0.00", "12.50"},
      {0.0, "0.00", "0.00"},
      {3.14159, "#0.0", "3.1"},
      {0.0, "#0.0", "0.0"},
      {0.05, "#0.0", "0.1"},
      {5.0, "#0", "5"},
      {1234567.0, "#,##0", "1,234,567"},
      {123.0, "#,##0", "123"},
      {-1234567.891, "#,##0.00", "-1,234,567.89"},
      {0.5, "0%", "50%"},
      {0.1234, "0.0%", "12.3%"},
      {0.4, "#", ""},
      {1.5, "00.000", "01.500"},
      {123.456, "00000.0000", "00123.4560"},
      {1.2, "0.0#", "1.2"},
      {1.234, "0.0#", "1.23"},
      {1234567.0, "0,,", "1"},
      {1234567.0, "#,##0,", "1,235"},
      {12345.678, "0.00E+00", "1.23E+04"},
      {0.00012, "0.0e0", "1.2e-4"},
      {42.0, "'#'0", "#42"},
      {42.0, "\\#0", "#42"},
      {42.0, "0 \"pts\"", "42 pts"},
      {-1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)"},
      {1234.5, "#,##0.00;(#,##0.00)", "1,234.50"},
      {0.0, "0.0;neg;zero", "zero"},
      {-0.004, "0.00;neg;zero", "zero"},  // rounds to zero: the zero section
      {-5.0, "0;-0;zero", "-5"},
      {0.5, "0\xE2\x80\xB0", "500\xE2\x80\xB0"},  // per mille
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST(FormatCustom, RoundsFifteenSignificantDigitsNotTheBinaryValue) {
  // At 15 digits the value reads 2.67500000000000, an exact midpoint that goes up; the stored
  // binary value lies just below it.
  EXPECT_EQ(Format(2.675, "0.00"), "2.68");
  EXPECT_EQ(Format(1.005, "0.00"), "1.01");
  EXPECT_EQ(Format(2.675, "F2"), "2.67");
  // Float patterns use 7 digits.
  EXPECT_EQ(Format(2.675f, "0.00"), "2.68");
  // Digits past the seventh are filled with zeros, so the float's binary error does not show as it
  // does with "F10".
  EXPECT_EQ(Format(0.1f, "0.000000000"), "0.100000000");
}

TEST(FormatCustom, SignOfZeroResults) {
  EXPECT_EQ(Format(-0.4, "0"), "-0");
  // With no digit written, the minus sign is dropped too.
  EXPECT_EQ(Format(-0.4, "#"), "");
  EXPECT_EQ(Format(-1234.0, "0"), "-1234");
  // The comma scales -400 to -0.4, which rounds to 0.
  EXPECT_EQ(Format(int32_t{-400}, "0,"), "0");  // integers have no negative zero
}

TEST(FormatCustom, IntegersUseTheirExactDigits) {
  EXPECT_EQ(Format(int32_t{0}, "#"), "");
  EXPECT_EQ(Format(int32_t{0}, "0.0"), "0.0");
  EXPECT_EQ(Format(int32_t{7}, "00"), "07");
  EXPECT_EQ(Format(int32_t{1234567}, "#,##0"), "1,234,567");
  // This value has 18 digits and exceeds 2^53, so a detour through double would change its last
  // digits.
  EXPECT_EQ(Format(int64_t{123456789012345678}, "#,##0"), "123,456,789,012,345,678");
  EXPECT_EQ(Format(int32_t{5}, "0%"), "500%");
}

TEST(FormatErrors, SpecifiersThatDoNotApplyThrow) {
  EXPECT_THROW(Format(1.5, "D2"), FormatException);
  EXPECT_THROW(Format(1.5, "X"), FormatException);
  EXPECT_THROW(Format(1.5f, "D"), FormatException);
  EXPECT_THROW(Format(int32_t{1}, "R"), FormatException);
  EXPECT_THROW(Format(int32_t{1}, "Q"), FormatException);
  EXPECT_THROW(Format(1.0, "T"), FormatException);
  // The precision has an upper bound; a billion decimals is refused instead of being produced.
  EXPECT_THROW(Format(1.0, "F1000000000"), FormatException);
  // EXPECT_THROW checks the type only, so the message is compared in a separate catch.
  try {
    Format(1.5, "D");
  } catch (const FormatException& e) {
    EXPECT_STREQ(e.what(), "Format specifier was invalid.");
  }
  // A letter followed by something other than digits is a custom pattern.
  EXPECT_EQ(Format(1.5, "F2x"), "F2x");
}

TEST(FormatComposite, Items) {
  struct Case {
    const char* format;
    const char* text;
  };
  // The argument types matter: 0.1f must stay a float to print "0.1" with seven digits, and the
  // int64_t -3 must keep its width to give 16 hex digits. The empty Variant stands for null.
  const std::vector<Variant> args = {Variant("abc"), Variant(int32_t{7}), Variant(42.5), Variant(true),
                                     Variant(),      Variant(0.1f),       Variant(int64_t{-3})};
  // The format applies before the width: 7 with "{1,5:D2}" becomes "07", then gets three spaces. A
  // width shorter than the text cuts nothing. In "{{{0}}}" the outer pairs are escaped braces
  // around a normal item.
  const std::vector<Case> cases = {
      {"{0}", "abc"},
      {"{0,-6}|", "abc   |"},
      {"{0,6}|", "   abc|"},
      {"{0,2}", "abc"},
      {"{1,5:D2}", "   07"},
      {"{1:D2}:{1:D3}", "07:007"},
      {"{2:F}", "42.50"},
      {"{2:F}%", "42.50%"},
      {"{2:0.00} kb/s", "42.50 kb/s"},
      {"{3}/{4}|", "True/|"},
      {"{5}", "0.1"},
      {"{6:X}", "FFFFFFFFFFFFFFFD"},
      {"{1:X}", "7"},
      {"{{{0}}}", "{abc}"},
      {"{0 , -4 :}|", "abc |"},
      {"{0,-15}'s child gameObject:{1,-15} is not found!", "abc            's child gameObject:7               is not found!"},
      {"{0},{1}|{2}", "abc,7|42.5"},
      {"no items", "no items"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatComposite(c.format, args), c.text) << c.format;
}

TEST(FormatComposite, WidthCountsUtf16CodeUnits) {
  // Two characters take six UTF-8 bytes but two UTF-16 units, so a width of 4 adds two spaces;
  // counting bytes would add none.
  EXPECT_EQ(FormatComposite("{0,-4}|", {Variant("\xE4\xB8\xAD\xE6\x96\x87")}), "\xE4\xB8\xAD\xE6\x96\x87  |");
  EXPECT_EQ(FormatComposite("{0,3}", {Variant("\xF0\x9F\x98\x80")}), " \xF0\x9F\x98\x80");  // emoji: 2 units
}

TEST(FormatComposite, MathValuesTakeTheFormatPerComponent) {
  EXPECT_EQ(FormatComposite("{0:F2}", {Variant(Vector3(1.0f, 2.5f, -3.0f))}), "(1.00, 2.50, -3.00)");
  // Without a format, components show one decimal, so 1 appears as "1.0" and not as the "1" a lone
  // float gives.
  EXPECT_EQ(FormatComposite("{0}", {Variant(Vector3(1.0f, 2.5f, -3.0f))}), "(1.0, 2.5, -3.0)");
}

TEST(FormatComposite, MalformedFormatsThrow) {
  const std::vector<Variant> args = {Variant(1), Variant(2)};
  // Spaces may follow the index but not precede it, and "{1000000}" counts as malformed rather
  // than as an index past the arguments.
  for (const char* bad : {"{", "}", "{0", "{0,", "{a}", "{-1}", "{ 0}", "{0,x}", "{0:F2", "a}b", "{0:{}", "{0,-}",
                          "{1000000}", "{0 1}"}) {
    try {
      FormatComposite(bad, args);
      // Reached only if nothing was thrown; it records the failure and lets the loop go on to the
      // next string.
      ADD_FAILURE() << "no exception for " << bad;
    } catch (const FormatException& e) {
      EXPECT_STREQ(e.what(), "Input string was not in a correct format.") << bad;
    }
  }
  try {
    // With two arguments the highest valid index is 1, so the syntax is fine and the other message
    // is expected.
    FormatComposite("{0}{2}", args);
    ADD_FAILURE() << "no exception";
  } catch (const FormatException& e) {
    EXPECT_STREQ(e.what(),
                 "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
  }
}

}  // namespace
}  // namespace engine

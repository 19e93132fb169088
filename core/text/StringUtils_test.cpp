/*
 * Pins the results of the StringUtils functions by example, from absent texts through splitting
 * and number parsing to display formats and widths. The tests pass no state to one another: each
 * calls static functions and compares the answer, or expects one exception type. Larger groups use
 * tables of cases whose rows name the input in a message. Where a table stores results, they are
 * computed while it is built, so an exception in one row ends that test before the comparing loop
 * starts. The last test also registers a type, which must happen before its object is dumped.
 */
#include <gtest/gtest.h>

#include "core/text/StringUtils.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TypeRegistry.h"
#include "engine/base/Variant.h"

namespace OmbrelClient::Utils {
namespace {

using S = StringUtils;
using Strings = std::vector<std::string>;
using Ints = std::vector<int32_t>;
using Floats = std::vector<float>;

TEST(StringUtils, CheckValidIsTheExactAbsentRule) {
  for (const char* absent : {"", "[]", "Null", "null"}) EXPECT_FALSE(S::CheckValid(absent)) << absent;
  EXPECT_FALSE(S::CheckValid(nullptr));
  EXPECT_FALSE(S::CheckValid(std::optional<std::string>()));
  // The comparison covers the whole text and respects case: "[ ]" and "[]x" differ from "[]" by
  // one character and "NULL" from "null" by case, so all of them count as valid.
  for (const char* valid : {" ", "NULL", "[ ]", "0", "nul", "[]x"}) EXPECT_TRUE(S::CheckValid(valid)) << valid;
  EXPECT_TRUE(S::CheckValid(std::string("1001")));

  EXPECT_TRUE(S::CheckValid(1));
  // The literal 0 matches the int32_t overload exactly, so it is tested as an id and not as a null
  // text. Ids are valid from 1 up.
  EXPECT_FALSE(S::CheckValid(0));
  EXPECT_FALSE(S::CheckValid(-5));

  EXPECT_FALSE(S::CheckValid(Strings{}));
  // A list is judged by its number of entries, not by their content, so a single empty string is
  // enough.
  EXPECT_TRUE(S::CheckValid(Strings{""}));
  EXPECT_FALSE(S::CheckValid(std::optional<Strings>()));
}

TEST(StringUtils, BlankAndEqualityTests) {
  EXPECT_TRUE(S::isEmpty(nullptr));
  EXPECT_TRUE(S::isEmpty(""));
  EXPECT_TRUE(S::isEmpty(" \t\r\n"));
  EXPECT_TRUE(S::isEmpty("\xE3\x80\x80")) << "U+3000 is white space";
  EXPECT_FALSE(S::isEmpty(" a "));

  EXPECT_TRUE(S::isEquals("a", "a"));
  EXPECT_FALSE(S::isEquals("a", "A"));
  EXPECT_FALSE(S::isEquals(nullptr, nullptr));
  EXPECT_FALSE(S::isEquals("", nullptr));

  EXPECT_FALSE(S::IsValidConfigParam(nullptr));
  EXPECT_FALSE(S::IsValidConfigParam("  "));
  EXPECT_FALSE(S::IsValidConfigParam("0"));
  // Nothing is trimmed before the comparison with "0", so a leading blank lets the text through.
  EXPECT_TRUE(S::IsValidConfigParam(" 0"));
  EXPECT_TRUE(S::IsValidConfigParam("00"));

  EXPECT_TRUE(S::CheckValidSeparator("a<w>b"));
  EXPECT_FALSE(S::CheckValidSeparator("a<W>b"));
  EXPECT_THROW(S::CheckValidSeparator(nullptr), engine::NullReferenceException);
}

TEST(StringUtils, TextSplitters) {
  struct Case {
    const char* name;
    Strings got, want;
  };
  // The order of the steps shows in " [1,2]": the leading blank shields the bracket from
  // stripping, and the blank goes afterwards, which leaves "[1". For SplitVoString,
  // "[[1,2],[3,4]]" is stripped to "1,2],[3,4", becomes "1,2:3,4" and is then cut at the colon.
  const Case cases[] = {
      {"Split keeps blanks and empty pieces", S::Split(" a,,b ,", ','), {" a", "", "b ", ""}},
      {"Split without separator", S::Split("abc", ','), {"abc"}},
      {"SplitArr at either", S::SplitArr("1|2,3", ',', '|'), {"1", "2", "3"}},
      {"GetStringValue removes blanks", S::GetStringValue("1, 2,,3", ','), {"1", "2", "", "3"}},
      {"GetStringValue single", S::GetStringValue("5", ','), {"5"}},
      {"GetStringValue keeps tabs", S::GetStringValue("\t1", ','), {"\t1"}},
      {"GetStringSubVo strips then removes blanks", S::GetStringSubVo("[[1, 2]]", ','), {"1", "2"}},
      {"GetStringSubVo strips before blanks go", S::GetStringSubVo(" [1,2]", ','), {"[1", "2"}},
      {"GetStringSubVo2", S::GetStringSubVo2("{{1 #2}}", '#'), {"1", "2"}},
      {"SplitVoString pairs", S::SplitVoString("[[1,2],[3,4]]", "],["), {"1,2", "3,4"}},
      {"SplitVoString splits at a colon too", S::SplitVoString("[1:2],[3]", "],["), {"1", "2", "3"}},
      {"GetStringVo", S::GetStringVo("[[1,2],[3,4]]"), {"1,2", "3,4"}},
      {"GetStringVo single", S::GetStringVo("[1,2]"), {"1,2"}},
      {"GetWaveString", S::GetWaveString("{1#2},{3#4}"), {"1#2", "3#4"}},
      {"GetMonsterList", S::GetMonsterList("[{1, 1001, 2}, {1, 1002, 3}]"), {"1001", "1002"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;

  // Here blanks go first, so the leading blank cannot shield the brackets as it does in
  // GetStringSubVo.
  EXPECT_EQ(S::GetValueString(" [[1, 2]] "), "1,2");
  // The cuts give "a", "b", "", "c" and "", and the two empty pieces are dropped.
  EXPECT_EQ(S::GetStringSeparator("a@sb@w@wc@s"), (Strings{"a", "b", "c"}));
  EXPECT_EQ(S::GetStringSeparator("@s@w"), Strings{}) << "valid text, every piece empty";
}

TEST(StringUtils, InvalidTextGivesNull) {
  for (NullableText absent : {NullableText(nullptr), NullableText(""), NullableText("null"), NullableText("[]")}) {
    EXPECT_TRUE(S::Split(absent, ',').empty());
    EXPECT_TRUE(S::GetStringValue(absent, ',').empty());
    EXPECT_TRUE(S::SplitVoString(absent, "],[").empty());
    EXPECT_TRUE(S::GetWaveString(absent).empty());
    EXPECT_TRUE(S::GetStringToInt(absent, ',').empty());
    EXPECT_TRUE(S::GetArrayStringToInt(absent).empty());
    // These return an optional because a valid text can give an empty result: "[ ]" is valid, yet
    // nothing remains once blanks and brackets are gone.
    EXPECT_FALSE(S::GetValueString(absent).has_value());
    EXPECT_FALSE(S::GetStringSeparator(absent).has_value());
    EXPECT_FALSE(S::GetStringValues(absent, 0, ',', '|').has_value());
    EXPECT_TRUE(S::GetMonsterList(absent).empty());
  }
}

TEST(StringUtils, NumericSplitters) {
  EXPECT_EQ(S::GetStringToInt(" 1 ,2", ','), (Ints{1, 2}));
  EXPECT_EQ(S::GetStringToInt("-3|+4,5", '|', ','), (Ints{-3, 4, 5}));
  EXPECT_EQ(S::GetStringToFloat("0.5,-2,1e2", ','), (Floats{0.5f, -2.0f, 100.0f}));
  EXPECT_EQ(S::GetStringValueListToInt("{1, 2}", ','), (Ints{1, 2}));
  // Dropping the ends gives "[1, 2],[3]", removing the brackets gives "1, 2,3", and the blank
  // before 2 does not disturb the parsing.
  EXPECT_EQ(S::GetArrayStringToInt("[[1, 2],[3]]"), (Ints{1, 2, 3}));
  EXPECT_EQ(S::GetArrayStringToFloat("{0.5,2}"), (Floats{0.5f, 2.0f}));
  // "{}" is not one of the absent texts, so it passes the validity rule and the empty result comes
  // from the missing content.
  EXPECT_TRUE(S::GetArrayStringToFloat("{}").empty()) << "nothing left to read";
}

TEST(StringUtils, MalformedNumbersFailTheWholeCall) {
  EXPECT_THROW(S::GetStringToInt("1,a", ','), engine::FormatException);
  EXPECT_THROW(S::GetStringToInt("1,2,", ','), engine::FormatException) << "empty last piece";
  EXPECT_THROW(S::GetStringToInt("1,,2", ','), engine::FormatException);
  EXPECT_THROW(S::GetStringToInt("1 2", ','), engine::FormatException);
  // One above the largest 32-bit value, 2147483647.
  EXPECT_THROW(S::GetStringToInt("2147483648", ','), engine::OverflowException);
  EXPECT_THROW(S::GetStringToFloat("1.5,x", ','), engine::FormatException);
  EXPECT_THROW(S::GetStringValuesToInt("1|a,2|3", 1, ',', '|'), engine::FormatException);
  EXPECT_THROW(S::GetArrayStringToInt("["), engine::ArgumentOutOfRangeException) << "one character";
  // Without its ends the text is "]", and without brackets it is "", which still splits into one
  // empty piece that is no number.
  EXPECT_THROW(S::GetArrayStringToInt("[]]"), engine::FormatException) << "nothing between the ends";
}

TEST(StringUtils, FieldPickers) {
  // Item "2" has no field 1 and adds nothing, so positions in the result need not match item
  // positions.
  EXPECT_EQ(S::GetStringValues("1|a,2,3|c", 1, ',', '|'), (Strings{"a", "c"}));
  EXPECT_EQ(S::GetStringValues(",1|a", 1, ',', '|'), Strings{}) << "first item empty";
  EXPECT_EQ(S::GetStringValues("1 | a", 1, ',', '|'), (Strings{"a"})) << "blanks removed";
  EXPECT_EQ(S::GetStringValuesToInt("301|5,302,303|7", 1, ',', '|'), (Ints{5, 7}));
  EXPECT_EQ(S::GetStringValuesToFloat("1|0.5,2|1", 1, ',', '|'), (Floats{0.5f, 1.0f}));
  EXPECT_EQ(S::GetStringValuesToInt("1|2,null,3|4", 0, ',', '|'), (Ints{1, 3})) << "an invalid item is skipped";
  EXPECT_THROW(S::GetStringValues("1|a", -1, ',', '|'), engine::ArgumentOutOfRangeException);
  // The index is checked only when an item is read, and the empty first item ends the call before
  // that.
  EXPECT_EQ(S::GetStringValues(",1|a", -1, ',', '|'), Strings{}) << "no item is read";
}

TEST(StringUtils, AttrRange) {
  struct Case {
    const char* text;
    int32_t min, max;
  };
  // The two bounds may come from different pairs: in the second case the firsts 1, 3, 0 give 0 and
  // the seconds 5, 9, 4 give 9.
  for (const Case& c : {Case{"[[1,5],[3,9]]", 1, 9}, Case{"[[1,5],[3,9],[0,4]]", 0, 9}, Case{"[2,7]", 2, 7},
                        Case{"[[ -2 , 3 ]]", -2, 3}}) {
    int32_t lo = -1, hi = -1;
    S::GetAttrRange(c.text, lo, hi);
    EXPECT_EQ(lo, c.min) << c.text;
    EXPECT_EQ(hi, c.max) << c.text;
  }
  int32_t lo = 7, hi = 7;
  EXPECT_THROW(S::GetAttrRange("null", lo, hi), engine::NullReferenceException);
  // Both outputs are reset before the text is examined, so a caller loses its earlier values even
  // when the call throws.
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 0);
  EXPECT_THROW(S::GetAttrRange("[[1],[2,3]]", lo, hi), engine::ArgumentOutOfRangeException);
}

TEST(StringUtils, OtherTexts) {
  EXPECT_EQ(S::GetNoSuffixString("a/b.c.png"), "a/b.c");
  EXPECT_THROW(S::GetNoSuffixString("abc"), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(S::GetNoSuffixString(nullptr), engine::NullReferenceException);

  EXPECT_EQ(S::GetRemoveStrString({"a:b", ":c"}, "ignored"), "abc");
  EXPECT_EQ(S::GetRemoveStrString({}, ","), std::nullopt);

  EXPECT_EQ(S::GetTailNoEnterStr(nullptr), std::nullopt);
  EXPECT_EQ(S::GetTailNoEnterStr("a"), "a");
  EXPECT_EQ(S::GetTailNoEnterStr("a\n\n\nb"), "a\nb");
  // The lines are "a", " ", two blanks, "b\r" and "". The second and last are dropped, which also
  // removes the final line break, while the carriage return stays as part of its line.
  EXPECT_EQ(S::GetTailNoEnterStr("a\n \n  \nb\r\n"), "a\n  \nb\r") << "only empty and single-blank lines go";

  EXPECT_EQ(S::ReplaceAll("a\\b\\c", "\\", "/"), "a/b/c");
  EXPECT_EQ(S::ReplaceAll("aaa", "a", "aa"), "aaaaaa") << "replacements are not searched again";
  EXPECT_EQ(S::ReplaceAll("abc", "", "x"), "abc") << "an empty pattern changes nothing";
}

TEST(StringUtils, NumberAndTimeTexts) {
  struct Case {
    std::string got, want;
  };
  // Currency units are cut, not rounded: 123456 / 10000 gives 12, and 99999999 stays at 9999万.
  // Amounts below 10000, negative ones included, print plainly. 3725 seconds are 3600 + 2 * 60 +
  // 5, hence "1:02:05", and 305 leaves 5 in a 300-second cycle.
  const Case cases[] = {
      {S::formatCurrency(9999), "9999"},
      {S::formatCurrency(10000), "1万"},
      {S::formatCurrency(123456), "12万"},
      {S::formatCurrency(99999999), "9999万"},
      {S::formatCurrency(100000000), "1亿"},
      {S::formatCurrency(250000000), "2亿"},
      {S::formatCurrency(-50000), "-50000"},
      {S::FormatNumber(1234567), "1,234,567"},
      {S::FormatNumber(-1000), "-1,000"},
      {S::FormatNumberPlus(0), ""},
      {S::FormatNumberPlus(12), "+12"},
      {S::FormatNumberPlus(-3), ""},
      {S::FormatTimeInMinutes(75, false), "01:15"},
      {S::FormatTimeInMinutes(59, false), "00:59"},
      {S::FormatTimeInMinutes(3725, false), "1:02:05"},
      {S::FormatTimeInMinutes(3600, false), "1:00:00"},
      {S::FormatTimeInMinutes(-5, true), "00:00"},
      {S::FormatTimeInMinutes(-65, false), "-01:-05"},
      {S::ReturnMinute(0), "0:00"},
      {S::ReturnMinute(300), "0:00"},
      {S::ReturnMinute(305), "0:05"},
      {S::ReturnMinute(299), "4:59"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(StringUtils, IsNumber) {
  struct Case {
    const char* text;
    int32_t precision, scale;
    bool want;
  };
  // Precision limits the digits before the point alone, so "12345.12" fits 5 and 2. The digits
  // after the point may be missing, as in "123.", and one trailing line break is tolerated.
  const Case cases[] = {
      {"12.5", 3, 1, true},   {"12.55", 3, 1, false}, {"123.", 3, 1, true},  {"1234", 3, 0, false},
      {"123", 3, 0, true},    {"", 3, 0, false},      {"12345.12", 5, 2, true}, {"a1", 5, 2, false},
      {"1", 0, 0, false},     {"12\n", 3, 0, true},
  };
  for (const auto& c : cases) EXPECT_EQ(S::IsNumber(c.text, c.precision, c.scale), c.want) << c.text;
  // With a scale above 0 a zero precision throws, whereas with scale 0 it merely gives false, as
  // in the table.
  EXPECT_THROW(S::IsNumber("1", 0, 2), engine::ArgumentException) << "a bound below its minimum";
}

TEST(StringUtils, DisplayWidths) {
  EXPECT_EQ(S::GetCharLength("ab中"), 4);
  EXPECT_EQ(S::GetCharLength("я"), 1);
  EXPECT_EQ(S::GetCharLength("\xE9\xBF\xBF"), 2) << "U+9FFF is the last ideograph counted";
  EXPECT_THROW(S::GetCharLength("a\xF0\x9F\x98\x80"), engine::ArgumentException) << "outside the basic plane";
  EXPECT_THROW(S::GetCharLength(nullptr), engine::NullReferenceException);

  EXPECT_FALSE(S::ChecklbLengh("ab中", 3));
  // The limit is inclusive: 1 + 1 + 2 just fits 4.
  EXPECT_TRUE(S::ChecklbLengh("ab中", 4));
  EXPECT_TRUE(S::ChecklbLengh("abé", 3));
  EXPECT_TRUE(S::ChecklbLengh("яяяя", 0)) << "Cyrillic adds nothing";
  // The same character counts 2 in GetCharLength, because the two ideograph ranges end at
  // different points.
  EXPECT_TRUE(S::ChecklbLengh("\xE9\xBF\xBF", 0)) << "U+9FFF is past the name range";
  EXPECT_THROW(S::ChecklbLengh(nullptr, 3), engine::NullReferenceException);
}

// The default values are part of the expectation: the dump below prints 7 and an empty name.
struct DumpRecord {
  int32_t id = 7;
  std::string name;
};

TEST(StringUtils, DumpObjectListsRegisteredFields) {
  engine::TypeRegistry::Class<DumpRecord>("Test.DumpRecord").Field("id", &DumpRecord::id).Field("name", &DumpRecord::name);
  EXPECT_EQ(S::DumpObject(engine::Variant()), std::nullopt);
  auto rec = std::make_shared<DumpRecord>();
  // An empty value still prints its label and separator, and the blank after the last ";" is kept.
  EXPECT_EQ(S::DumpObject(engine::Variant(rec)), "id: 7; name: ; ");
}

}  // namespace
}  // namespace OmbrelClient::Utils

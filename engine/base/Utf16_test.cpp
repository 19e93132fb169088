#include "engine/base/Utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

TEST(Utf16, LengthCountsCodeUnits) {
  struct Case {
    std::string text;
    size_t units;
  };
  const std::vector<Case> cases = {
      {"", 0},
      {"hello", 5},
      {"h\xC3\xA9llo", 5},                      // héllo
      {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", 3},  // three CJK characters
      {"\xF0\x9F\x98\x80", 2},                  // an emoji: a surrogate pair
      {"a\xF0\x9F\x98\x80" "b", 4},
      // Malformed input: each maximal invalid subsequence is one U+FFFD.
      {"\xFF", 1},
      {"\x80\x80", 2},           // stray continuation bytes
      {"\xE4\xB8", 1},           // truncated three-byte sequence
      {"\xE4\xB8x", 2},          // ... broken by an ASCII byte, which stays
      {"\xF0\x9F\x98", 1},       // truncated four-byte sequence
      {"\xC0\x80", 2},           // overlong form
      {"\xE0\x80\x80", 3},       // overlong three-byte form
      {"\xED\xA0\x80", 3},       // an encoded surrogate
      {"\xF4\x90\x80\x80", 4},   // above U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
    EXPECT_EQ(ToUtf16(c.text).size(), c.units) << c.text;
    // Well-formed exactly when no U+FFFD had to stand in for a byte.
    const bool wellFormed = ToUtf16(c.text).find(u'\uFFFD') == std::u16string::npos;
    EXPECT_EQ(IsValidUtf8(c.text), wellFormed) << c.text;
  }
  EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBD")) << "U+FFFD itself is a character";
}

TEST(Utf16, ConversionsRoundTripValidText) {
  const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z";
  const std::u16string units = ToUtf16(text);
  EXPECT_EQ(units, u"a\u00E9\u4E2D\U0001F600z");
  EXPECT_EQ(FromUtf16(units), text);
  EXPECT_EQ(ToUtf16("\xE4\xB8x"), u"\uFFFDx");
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(FromUtf16(std::u16string(1, char16_t(0xD83D))), kFffd);
  EXPECT_EQ(FromUtf16(std::u16string(1, char16_t(0xDE00))), kFffd);
  const std::u16string reversed = {char16_t(0xDE00), char16_t(0xD83D), u'x'};
  EXPECT_EQ(FromUtf16(reversed), kFffd + kFffd + "x");
  const std::u16string highThenText = {char16_t(0xD83D), u'x'};
  EXPECT_EQ(FromUtf16(highThenText), kFffd + "x");
}

TEST(Utf16, SubstringByCodeUnits) {
  struct Case {
    std::string text;
    size_t start;
    size_t length;
    std::string result;
  };
  const std::string emoji = "\xF0\x9F\x98\x80";
  const std::vector<Case> cases = {
      {"h\xC3\xA9llo", 1, 3, "\xC3\xA9ll"},
      {"h\xC3\xA9llo", 2, std::string::npos, "llo"},
      {"a" + emoji + "b", 1, 2, emoji},
      {"a" + emoji + "b", 1, std::string::npos, emoji + "b"},
      {"a" + emoji + "b", 2, 1, kFffd},  // half of the pair
      {"abc", 3, 0, ""},
      {"abc", 0, 3, "abc"},
      {"", 0, std::string::npos, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf16Substring(c.text, c.start, c.length), c.result) << c.text;
}

TEST(Utf16, SubstringOutsideTheTextThrows) {
  EXPECT_THROW(Utf16Substring("abc", 4), ArgumentOutOfRangeException);
  EXPECT_THROW(Utf16Substring("abc", 2, 2), ArgumentOutOfRangeException);
  EXPECT_THROW(Utf16Substring("\xF0\x9F\x98\x80", 1, 2), ArgumentOutOfRangeException);
  EXPECT_THROW(Utf16Substring("\xE4\xB8\xAD", 0, 2), ArgumentOutOfRangeException);  // one unit, not three bytes
}

}  // namespace
}  // namespace engine

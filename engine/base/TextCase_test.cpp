/*
 * Pins ASCII-only folding and the comparisons built on it, with UTF-8 bytes and the characters
 * beside the letter ranges as edge cases.
 */
#include "engine/base/TextCase.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TextCase, LowerCasesAsciiLettersOnly) {
  // UTF-8 sequences and punctuation pass unchanged: "Ä" stays two bytes of "Ä".
  EXPECT_EQ(ToLowerAscii("UI/Main_Panel.Prefab"), "ui/main_panel.prefab");
  // '@' and '[' border A to Z: a range check off by one would turn them into '`' and '{'.
  EXPECT_EQ(ToLowerAscii("\xC3\x84Z@[`{"), "\xC3\x84z@[`{");
  EXPECT_EQ(ToLowerAscii(""), "");
}

TEST(TextCase, CaseBlindComparisons) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
    bool startsWith;
  };
  const Case cases[] = {
      {"NaN", "nan", true, true},          {"Infinity", "INFINITY", true, true},
      {"HTTPS://x", "https://", false, true}, {"http", "https", false, false},
      {"@", "`", false, false},            {"", "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(EqualsIgnoreCase(c.a, c.b), c.equal);
    EXPECT_EQ(StartsWithIgnoreCase(c.a, c.b), c.startsWith);
  }
}

}  // namespace
}  // namespace engine

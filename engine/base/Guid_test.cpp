/*
 * Checks GUID creation, formatting and parsing against one fixed text in dashed lower-case form.
 * The formatting and parsing tests build their reference value with Parse, so a parsing fault
 * shows up in both. Malformed texts go through Parse and TryParse alike, which must reject the
 * same inputs.
 */
#include "engine/base/Guid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

// The leading 0 makes a text form that drops leading zeros fail.
const char* const kText = "0f8fad5b-d9cb-469f-a165-70867728950e";

TEST(Guid, NewGuidIsARandomVersion4Guid) {
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    const std::string s = Guid::NewGuid().ToString();
    ASSERT_EQ(s.size(), 36u);
    for (size_t k : {8u, 13u, 18u, 23u}) EXPECT_EQ(s[k], '-') << s;
    // In the dashed form index 14 opens the third group and holds the version digit. Index 19
    // opens the fourth group, whose top two bits are binary 10, which leaves 8, 9, a or b.
    EXPECT_EQ(s[14], '4') << s;
    EXPECT_NE(std::string("89ab").find(s[19]), std::string::npos) << s;
    EXPECT_EQ(s.find_first_not_of("0123456789abcdef-"), std::string::npos) << s;
    seen.insert(s);
  }
  EXPECT_EQ(seen.size(), 64u);
}

TEST(Guid, TextForms) {
  const Guid g = Guid::Parse(kText);
  EXPECT_EQ(g.ToString(), kText);
  EXPECT_EQ(g.ToString("D"), kText);
  EXPECT_EQ(g.ToString("N"), "0f8fad5bd9cb469fa16570867728950e");
  EXPECT_EQ(g.ToString("B"), std::string("{") + kText + "}");
  // The format letter is accepted in lower case too: "p" gives the "P" form.
  EXPECT_EQ(g.ToString("p"), std::string("(") + kText + ")");
  EXPECT_EQ(g.ToString("X"), "{0x0f8fad5b,0xd9cb,0x469f,{0xa1,0x65,0x70,0x86,0x77,0x28,0x95,0x0e}}");
  EXPECT_EQ(Guid::Empty.ToString(), "00000000-0000-0000-0000-000000000000");
  EXPECT_TRUE(Guid().IsEmpty());
  EXPECT_EQ(Guid(), Guid::Empty);
  EXPECT_THROW(g.ToString("Z"), FormatException);
  EXPECT_THROW(g.ToString("DD"), FormatException);
}

TEST(Guid, ParseAcceptsEveryFormAndCase) {
  const Guid g = Guid::Parse(kText);
  for (const char* text : {"0F8FAD5B-D9CB-469F-A165-70867728950E", "0f8fad5bd9cb469fa16570867728950e",
                           "{0f8fad5b-d9cb-469f-a165-70867728950e}", "(0f8fad5b-d9cb-469f-a165-70867728950e)",
                           "  0f8fad5b-d9cb-469f-a165-70867728950e\n"}) {
    EXPECT_EQ(Guid::Parse(text), g) << text;
  }
  EXPECT_NE(Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950f"), g);
}

TEST(Guid, ParseRejectsMalformedText) {
  for (const char* text : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5b-d9cb-469f-a165-70867728950e0",
                           "0f8fad5bd-9cb-469f-a165-70867728950e", "0f8fad5b-d9cb-469f-a165-70867728950g",
                           "{0f8fad5b-d9cb-469f-a165-70867728950e)", "0f8fad5b d9cb 469f a165 70867728950e",
                           "{0f8fad5bd9cb469fa16570867728950e}"}) {
    EXPECT_THROW(Guid::Parse(text), FormatException) << text;
    // Starting from a random GUID proves that a failed TryParse clears its output instead of
    // leaving it alone.
    Guid out = Guid::NewGuid();
    EXPECT_FALSE(Guid::TryParse(text, out)) << text;
    EXPECT_TRUE(out.IsEmpty());
  }
}

}  // namespace
}  // namespace engine

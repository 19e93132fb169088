/*
 * Samples both generators forty times and checks the length and alphabet of what they return, then
 * that the check codes vary.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <set>
#include <thread>

#include "core/text/GetRandomStr.h"

namespace {

TEST(GetRandomStr, CodesUseTheirAlphabetsOnly) {
  std::set<char> seen;
  // Generators are seeded from the millisecond clock: space the calls out.
  for (int i = 0; i < 40; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::string code = GetRandomStr::CreateCheckCode();
    ASSERT_EQ(code.size(), 5u);
    for (char c : code) {
      EXPECT_TRUE((c >= 'A' && c <= 'Z' && c != 'I') || (c >= '1' && c <= '9')) << code;
      seen.insert(c);
    }
    std::string number = GetRandomStr::CreateCheckNumber();
    ASSERT_EQ(number.size(), 9u);
    for (char c : number) EXPECT_TRUE(c >= '1' && c <= '9') << number;
  }
  // The set pools 40 codes of 5 characters; one code repeated throughout could supply at most 5
  // distinct ones.
  EXPECT_GT(seen.size(), 10u) << "codes vary between clock ticks";
}

}  // namespace

/*
 * Checks float colour arithmetic and the conversions to and from 8-bit channels. Equals is used
 * where the result must be exact, and == where rounding error is acceptable.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/math/Color32.h"
#include "engine/math/MathTesting.h"

namespace engine {
namespace {

TEST(Color, ArithmeticLerpAndApproximateEquality) {
  EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f) == Color(0.5f, 0.5f, 0.5f, 1));
  // t = 3 is clamped to 1, so the end colour comes back exactly.
  EXPECT_TRUE(Color::Lerp(Color::clear, Color::red, 3).Equals(Color::red));
  EXPECT_TRUE(Color::LerpUnclamped(Color::clear, Color(0.5f, 0, 0, 0.5f), 2) == Color::red);
  EXPECT_TRUE((Color::red * Color(0.5f, 1, 1, 0.25f)).Equals(Color(0.5f, 0, 0, 0.25f)));
  EXPECT_TRUE((Color::red + Color::blue).Equals(Color(1, 0, 1, 2)));
  EXPECT_TRUE((Color::white * 0.5f).Equals(Color(0.5f, 0.5f, 0.5f, 0.5f)));
  // Blue differs by 0.000004 here, which == accepts; the 0.01 on the next line is too much.
  EXPECT_TRUE(Color(0.2f, 0.4f, 0.6f) == Color(0.2f, 0.4f, 0.600004f, 1));
  EXPECT_FALSE(Color(0.2f, 0.4f, 0.6f) == Color(0.2f, 0.4f, 0.61f, 1));
  EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1);
  EXPECT_NEAR(Color::white.grayscale(), 1, 1e-6);
  EXPECT_EQ(Color(0.1f, 0.7f, 0.3f).maxColorComponent(), 0.7f);
  EXPECT_THROW(Color()[4], ArgumentOutOfRangeException);
}

TEST(Color, ThirtyTwoBitConversions) {
  struct Case {
    Color in;
    Color32 out;
  };
  const Case cases[] = {
      {{1, 0.5f, 0, 1}, {255, 128, 0, 255}},   // 127.5 rounds to even
      {{2, -1, 0.25f, 0.5f}, {255, 0, 64, 128}},  // clamped; 63.75 and 127.5
      {Color::clear, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_TRUE(Color32(c.in) == c.out) << ::testing::PrintToString(c.in);
  EXPECT_TRUE(Color(Color32(51, 102, 255, 0)) == Color(0.2f, 0.4f, 1, 0));
  // Lerp truncates 127.5 to 127, whereas converting a float channel of 0.5 rounds it to 128.
  EXPECT_TRUE(Color32::Lerp({0, 0, 0, 0}, {255, 255, 10, 255}, 0.5f) == Color32(127, 127, 5, 127));
  // Without the clamp, 255 * 7 would wrap when cut down to a byte.
  EXPECT_TRUE(Color32::Lerp({0, 0, 0, 0}, {255, 255, 10, 255}, 7) == Color32(255, 255, 10, 255));
}

}  // namespace
}  // namespace engine

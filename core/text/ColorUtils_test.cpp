#include <gtest/gtest.h>

#include "core/text/ColorUtils.h"
#include "core/text/MyColor.h"

namespace OmbrelClient::Utils {
namespace {

TEST(ColorUtils, EncodesTheNamedColoursAsUpperCaseHexWithoutAlpha) {
  struct Case {
    engine::Color color;
    const char* hex;
  };
  const Case cases[] = {
      {MyColor::Blue, "01B0E9"},       {MyColor::Red, "FF0000"},     {MyColor::White2, "FFDAB3"},
      {MyColor::Coffee_JiBan, "C09060"}, {MyColor::BROWN, "643C0A"}, {engine::Color(0, 0, 0, 0.5f), "000000"},
      // Channel x 255 rounds half to even: 0.5 x 255 = 127.5 gives 128, 2.5/255 gives 2.
      {engine::Color(0.5f, 2.5f / 255.0f, 1.0f, 1.0f), "8002FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorUtils::EncodeColor(c.color), c.hex);
  EXPECT_EQ(ColorUtils::GetColorString(MyColor::Red), "[FF0000]");
  EXPECT_EQ(MyColor::Red2.a, 1.0f);
  EXPECT_FLOAT_EQ(MyColor::Red2.g, 100.0f / 255.0f);
}

}  // namespace
}  // namespace OmbrelClient::Utils

/*
 * Checks that writes stay in the pixel copy until Apply, and that odd alphas and points off the
 * texture do no harm.
 */
#include "engine/render/AlphaTexture.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

// Writes go to the pixel copy, which the device sees only once uploaded.
TEST(AlphaTextureTest, PixelsReachTheUploadOnlyWhenApplied) {
  AlphaTexture tex(3, 2);
  EXPECT_EQ(tex.width(), 3);
  EXPECT_EQ(tex.height(), 2);
  tex.SetPixel(2, 1, Color(0, 0, 0, 0.5f));
  // 0.5 * 255 = 127.5 rounds up to 128, so the value read back is slightly above 0.5.
  EXPECT_NEAR(tex.GetPixelAlpha(2, 1), 128.0f / 255, 1e-6f) << "8 bits, rounded";
  EXPECT_FLOAT_EQ(tex.GetUploadedAlpha(2, 1), 0);
  EXPECT_EQ(tex.uploads(), 0);
  tex.Apply();
  EXPECT_EQ(tex.uploads(), 1);
  EXPECT_NEAR(tex.GetUploadedAlpha(2, 1), 128.0f / 255, 1e-6f);
  EXPECT_FLOAT_EQ(tex.GetPixelAlpha(1, 1), 0) << "other pixels untouched";
}

TEST(AlphaTextureTest, AlphaIsClampedAndPointsOutsideAreIgnored) {
  AlphaTexture tex(2, 2);
  // Alpha written and alpha expected back: above, below and on the limits, then NaN, which is
  // stored as 0.
  struct Case {
    float alpha, want;
  } cases[] = {{2, 1}, {-1, 0}, {1, 1}, {0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alpha);
    tex.SetPixel(0, 0, Color(1, 1, 1, c.alpha));
    EXPECT_FLOAT_EQ(tex.GetPixelAlpha(0, 0), c.want);
  }
  // One step off each side. Without the bounds check, (2, 0) would index 2, which is pixel (0, 1)
  // in a texture two wide.
  for (auto [x, y] : {std::pair{-1, 0}, {2, 0}, {0, 2}, {0, -1}}) {
    tex.SetPixel(x, y, Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(tex.GetPixelAlpha(x, y), 0);
  }
  EXPECT_FLOAT_EQ(tex.GetPixelAlpha(1, 1), 0) << "no write spilled over";
  EXPECT_THROW(AlphaTexture(0, 3), ArgumentException);
  EXPECT_THROW(AlphaTexture(3, -1), ArgumentException);
}

}  // namespace
}  // namespace engine

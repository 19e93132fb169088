/*
 * Checks the header reader and the texture built from it, using small images made by helpers. One
 * test covers sizes that must be found, the other covers input that must be refused without an
 * exception by ReadHeader and with one by FromImage.
 */
#include <gtest/gtest.h>

#include "engine/assets/Media_test.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Exceptions.h"

namespace engine::test {
namespace {

TEST(Texture2D, SizeComesFromThePngOrJpegHeader) {
  auto png = Texture2D::ReadHeader(Png(640, 2));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->format, Texture2D::ImageHeader::Format::Png);
  EXPECT_EQ(png->width, 640);
  EXPECT_EQ(png->height, 2);

  // Fill bytes and a restart marker before the frame header are skipped.
  Bytes jpeg = Jpeg(33, 19);
  // Inserted right after the two-byte start marker: the first 0xFF is skipped as fill, then FF D0
  // is passed as a marker without a length.
  jpeg.insert(jpeg.begin() + 2, {0xFF, 0xFF, 0xD0});
  auto j = Texture2D::ReadHeader(jpeg);
  ASSERT_TRUE(j);
  EXPECT_EQ(j->format, Texture2D::ImageHeader::Format::Jpeg);
  EXPECT_EQ(j->width, 33);
  EXPECT_EQ(j->height, 19);

  auto tex = Texture2D::FromImage("hero", Png(4, 8));
  EXPECT_EQ(tex->name(), "hero");
  EXPECT_EQ(tex->width(), 4);
  EXPECT_EQ(tex->height(), 8);
  EXPECT_EQ(tex->bytes(), Png(4, 8));
}

TEST(Texture2D, AnythingElseIsNoImage) {
  Bytes truncatedPng = Png(4, 4);
  // Cuts inside IHDR, after the width and before the height.
  truncatedPng.resize(20);
  Bytes zeroWidth = Png(0, 4);
  // A scan marker directly after the start marker ends the search.
  Bytes scanFirst = {0xFF, 0xD8, 0xFF, 0xDA, 0, 2};
  Bytes cutJpeg = Jpeg(8, 8);
  cutJpeg.resize(cutJpeg.size() - 8);
  const Bytes cases[] = {{}, {'G', 'I', 'F', '8', '9', 'a'}, truncatedPng, zeroWidth, scanFirst, cutJpeg, {0xFF, 0xD8}};
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_FALSE(Texture2D::ReadHeader(cases[i])) << "case " << i;
  EXPECT_THROW(Texture2D::FromImage("x", {1, 2, 3}), FormatException);
}

}  // namespace
}  // namespace engine::test

/*
 * Checks known digests both from memory and through a file, then the upper-case text with
 * separators and the error for a missing file.
 */
#include "engine/net/Md5.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

TEST(Md5, KnownDigestsOfBytesAndFiles) {
  struct Case {
    std::string bytes;
    const char* hex;
  };
  // The third case passes its length, since a plain literal would end at the zero byte and digest
  // only "a".
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
      {std::string(100000, 'x'), "d5816f35916d1d9482fb0f1ec201101d"},
  };
  TempFolder tmp{"md5"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(ToHexText(Md5(c.bytes), false), c.hex);
    // Each case overwrites the same file.
    FileSystem::WriteAllBytes(tmp / "f", c.bytes.data(), c.bytes.size());
    EXPECT_EQ(ToHexText(Md5OfFile(tmp / "f"), false), c.hex);
  }
  EXPECT_EQ(ToHexText(Md5("abc"), true, "-"), "90-01-50-98-3C-D2-4F-B0-D6-96-3F-7D-28-E1-7F-72");
  EXPECT_THROW(Md5OfFile(tmp / "missing"), IOException);
}

}  // namespace
}  // namespace engine

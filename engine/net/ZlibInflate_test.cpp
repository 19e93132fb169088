#include "engine/net/ZlibInflate.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

std::vector<uint8_t> Deflate(const std::string& text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::vector<uint8_t> out(size);
  compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 9);
  out.resize(size);
  return out;
}

std::string Inflate(const std::vector<uint8_t>& z, size_t limit = 1 << 20) {
  auto out = InflateZlib(z.data(), z.size(), limit);
  return std::string(out.begin(), out.end());
}

TEST(ZlibInflate, WholeStreamsInflateWhateverTheirRatio) {
  const std::string texts[] = {"hello", std::string(1000, '\0'), std::string(300000, 'a'), "x"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.size());
    EXPECT_EQ(Inflate(Deflate(text)), text);
  }
  EXPECT_LT(Deflate(std::string(1000, '\0')).size(), 20u) << "the window (10 x input) is far below the output";
  EXPECT_EQ(Inflate({}), "") << "no stream, nothing to inflate";
}

TEST(ZlibInflate, DamagedStreamsAndOversizedOutputAreFailuresNotPartialResults) {
  const std::vector<uint8_t> good = Deflate(std::string(5000, 'q') + "tail");
  std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<uint8_t> trailing = good;
  trailing.insert(trailing.end(), {'x', 'y'});
  const std::string notZlib = "not a zlib stream";
  struct Case {
    const char* name;
    std::vector<uint8_t> input;
    size_t limit;
    const char* message;
  } cases[] = {
      {"wrong header", {notZlib.begin(), notZlib.end()}, 1 << 20,
       "Unknown error. Error code : -3 and message : incorrect header check"},
      {"truncated", truncated, 1 << 20, "The zlib stream is truncated"},
      {"bytes behind the stream", trailing, 1 << 20, "2 bytes follow the end of the zlib stream"},
      {"output above the limit", good, 4096, "The inflated data exceeds 4096 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Inflate(c.input, c.limit);
      ADD_FAILURE() << "inflated";
    } catch (const IOException& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(Inflate(good, 5004).size(), 5004u) << "exactly the limit is allowed";
}

}  // namespace
}  // namespace engine

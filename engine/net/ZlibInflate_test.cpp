/*
 * Checks InflateZlib against streams built here with zlib itself, so the expected text is known
 * for every case. One helper makes finished streams and another makes streams that are flushed but
 * lack their final block; damaged, lengthened and halved inputs are derived from the finished
 * ones. The tests cover three outcomes: the full text, an IOException with a known message, or a
 * partial result with the end flag left false. No state is shared between the tests.
 */
#include "engine/net/ZlibInflate.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

// compressBound gives the worst-case size, so the buffer fits even text that does not shrink;
// compress2 then overwrites `size` with the length used, and the resize drops the unused tail.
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
  // The long runs shrink so far that the output needs many windows. The zeros are built with an
  // explicit length, so they count as text and do not end the string.
  const std::string texts[] = {"hello", std::string(1000, '\0'), std::string(300000, 'a'), "x"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.size());
    EXPECT_EQ(Inflate(Deflate(text)), text);
  }
  // Keeps the case above meaningful: at most 19 input bytes give a window of at most 190, so 1000
  // bytes need at least six fills.
  EXPECT_LT(Deflate(std::string(1000, '\0')).size(), 20u) << "the window (10 x input) is far below the output";
  EXPECT_EQ(Inflate({}), "") << "no stream, nothing to inflate";
}

TEST(ZlibInflate, DamagedStreamsAndOversizedOutputAreFailuresNotPartialResults) {
  const std::vector<uint8_t> good = Deflate(std::string(5000, 'q') + "tail");
  std::vector<uint8_t> trailing = good;
  trailing.insert(trailing.end(), {'x', 'y'});
  const std::string notZlib = "not a zlib stream";
  // The limit of 4096 lies below the 5004 bytes that `good` holds, so that case fails partway
  // through inflating.
  struct Case {
    const char* name;
    std::vector<uint8_t> input;
    size_t limit;
    const char* message;
  } cases[] = {
      {"wrong header", {notZlib.begin(), notZlib.end()}, 1 << 20,
       "Unknown error. Error code : -3 and message : incorrect header check"},
      {"bytes behind the stream", trailing, 1 << 20, "2 bytes follow the end of the zlib stream"},
      {"output above the limit", good, 4096, "The inflated data exceeds 4096 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Inflate(c.input, c.limit);
      // Reached only when nothing was thrown; it records a failure without throwing, so the
      // handler below does not swallow it.
      ADD_FAILURE() << "inflated";
    } catch (const IOException& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // The bound check is strict: 5004 produced bytes are not more than 5004.
  EXPECT_EQ(Inflate(good, 5004).size(), 5004u) << "exactly the limit is allowed";
}

// A deflate stream written with sync flushes and never finished: every byte
// written so far is in the input, but the final block is missing.
std::vector<uint8_t> SyncFlushed(const std::string& text, int level = 9) {
  z_stream z{};
  deflateInit(&z, level);
  // The sync flush adds an empty block of its own, hence the spare room: the single deflate call
  // must fit all its output.
  std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(text.size())) + 64);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_SYNC_FLUSH), Z_OK);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return out;
}

TEST(ZlibInflate, StreamsThatStopBeforeTheirEndYieldTheBytesInflatedSoFar) {
  const std::string text = std::string(5000, 'q') + "tail";
  const std::vector<uint8_t> good = Deflate(text);
  std::vector<uint8_t> half(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  struct Case {
    const char* name;
    std::vector<uint8_t> input;
    std::string expected;  // the whole text, or a prefix of it when empty
  } cases[] = {
      {"sync-flushed, never finished", SyncFlushed(text), text},
      {"sync-flushed, output far above the window", SyncFlushed(std::string(300000, 'a')), std::string(300000, 'a')},
      {"sync-flushed, stored blocks", SyncFlushed("plain", 0), "plain"},
      {"cut in the middle", half, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as the opposite of the expected answer, so the check proves that InflateZlib wrote
    // it.
    bool reachedEnd = true;
    const auto out = InflateZlib(c.input.data(), c.input.size(), 1 << 20, &reachedEnd);
    const std::string got(out.begin(), out.end());
    EXPECT_FALSE(reachedEnd);
    if (!c.expected.empty()) {
      EXPECT_EQ(got, c.expected);
    } else {
      // How much comes out of half a stream is up to zlib, so only agreement with the start of the
      // text is required; an empty result passes too.
      EXPECT_EQ(text.compare(0, got.size(), got), 0) << "a prefix of the text";
    }
  }
  bool reachedEnd = false;
  EXPECT_EQ(InflateZlib(good.data(), good.size(), 1 << 20, &reachedEnd).size(), text.size());
  EXPECT_TRUE(reachedEnd);
  const std::vector<uint8_t> big = SyncFlushed(std::string(300000, 'a'));
  EXPECT_THROW(InflateZlib(big.data(), big.size(), 4096), IOException) << "the bound holds without the end too";
}

}  // namespace
}  // namespace engine

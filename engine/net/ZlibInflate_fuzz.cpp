// libFuzzer target for InflateZlib, the reader of the game server's
// compressed replies: any input either inflates to at most the bound or fails
// with IOException, and what inflates comes back the same through a new stream.
#include "engine/net/ZlibInflate.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kBound = 1 << 20;
  std::vector<uint8_t> out;
  try {
    out = engine::InflateZlib(data, size, kBound);
  } catch (const engine::IOException&) {
    return 0;
  }
  if (out.size() > kBound) std::abort();
  if (out.empty()) return 0;
  uLongf zsize = compressBound(static_cast<uLong>(out.size()));
  std::vector<uint8_t> z(zsize);
  if (compress2(z.data(), &zsize, out.data(), static_cast<uLong>(out.size()), 6) != Z_OK) std::abort();
  if (engine::InflateZlib(z.data(), zsize, kBound) != out) std::abort();
  return 0;
}

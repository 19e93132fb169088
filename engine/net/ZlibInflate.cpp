#include "engine/net/ZlibInflate.h"

#include <zlib.h>

#include <algorithm>
#include <string>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {
// The output window: ten times the input, within bounds that keep one call's
// buffer small; the window is emptied into the result after every step, so
// its size never limits the output.
constexpr size_t kMinWindow = 64;
constexpr size_t kMaxWindow = 1 << 20;

struct Stream {
  z_stream z{};
  bool open = false;
  ~Stream() {
    if (open) inflateEnd(&z);
  }
};
}  // namespace

std::vector<uint8_t> InflateZlib(const uint8_t* data, size_t size, size_t maxOutput, bool* reachedEnd) {
  std::vector<uint8_t> result;
  if (reachedEnd) *reachedEnd = false;
  if (size == 0) return result;
  if (size > UINT32_MAX) throw IOException("The compressed data is too large to inflate");
  Stream s;
  if (inflateInit(&s.z) != Z_OK) throw IOException("Unknown error. Error code : " + std::to_string(Z_MEM_ERROR));
  s.open = true;
  std::vector<uint8_t> window(std::clamp(size * 10, kMinWindow, kMaxWindow));
  s.z.next_in = const_cast<Bytef*>(data);
  s.z.avail_in = static_cast<uInt>(size);
  bool ended = false;
  // Goes on while input remains, and while the last step filled the window:
  // inflate may hold more output of input it has already taken.
  bool windowFull = false;
  while (s.z.avail_in > 0 || windowFull) {
    s.z.next_out = window.data();
    s.z.avail_out = static_cast<uInt>(window.size());
    const uInt inBefore = s.z.avail_in;
    const int ret = inflate(&s.z, Z_SYNC_FLUSH);
    if (ret != Z_BUF_ERROR && ret != Z_OK && ret != Z_STREAM_END) {
      std::string message = "Unknown error. Error code : " + std::to_string(ret);
      if (s.z.msg) message += std::string(" and message : ") + s.z.msg;
      throw IOException(message);
    }
    const size_t produced = window.size() - s.z.avail_out;
    if (produced > maxOutput - std::min(maxOutput, result.size()))
      throw IOException("The inflated data exceeds " + std::to_string(maxOutput) + " bytes");
    result.insert(result.end(), window.data(), window.data() + produced);
    windowFull = s.z.avail_out == 0;
    if (ret == Z_STREAM_END) {
      ended = true;
      break;
    }
    // No input taken and no output made: inflate cannot go on (it would
    // answer the same again).
    if (produced == 0 && s.z.avail_in == inBefore) break;
  }
  if (reachedEnd) *reachedEnd = ended;
  if (ended && s.z.avail_in > 0)
    throw IOException(std::to_string(s.z.avail_in) + " bytes follow the end of the zlib stream");
  return result;
}

}  // namespace engine

#pragma once
// One packet from the game server as the receive loop fills it: the 8-byte
// head, then the body of the length the head announces (big-endian, unsigned).
// Head byte 5 is the compressed flag, byte 6 the flag handed to Lua. Filled on
// the I/O thread, then owned by its ReceivePacket event.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace OmbrelClient::Net {

struct NetPacket {
  static constexpr size_t HEAD_LENG = 8;
  static constexpr size_t ZIP_OFFSET = 5;
  static constexpr size_t MULTI_OFFSET = 6;
  // A body is held in one array: lengths from 2^31 on are refused.
  static constexpr uint64_t kLengthLimit = uint64_t{1} << 31;

  std::vector<uint8_t> headBuffer = std::vector<uint8_t>(HEAD_LENG);
  std::vector<uint8_t> bodyBuffer;  // sized by Decode
  size_t headOffset = 0;
  size_t bodyOffset = 0;

  // The body length in a head: bytes 0 to 3, most significant first.
  static uint32_t BodyLength(const uint8_t* head) {
    return (uint32_t{head[0]} << 24) | (uint32_t{head[1]} << 16) | (uint32_t{head[2]} << 8) | uint32_t{head[3]};
  }
  // Allocates the body of the announced length, when it is below both 2^31
  // and maxBody; false (nothing allocated) otherwise.
  bool Decode(size_t maxBody) {
    const uint32_t n = BodyLength(headBuffer.data());
    if (n >= kLengthLimit || n > maxBody) return false;
    bodyBuffer.assign(n, 0);
    return true;
  }
};

}  // namespace OmbrelClient::Net

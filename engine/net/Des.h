#pragma once
// Single DES in CBC mode with PKCS7 padding (OpenSSL). OpenSSL 3 keeps single
// DES in its "legacy" provider (ossl-modules/legacy.so of libssl3): the
// cipher is fetched from a library context of its own that loads the legacy
// and default providers once, so the process-wide context stays untouched.
// Any thread.
//
// Failures throw CryptographicException: the legacy provider missing, a key
// or IV that is not 8 bytes, cipher text that is not whole blocks, or padding
// that does not check out (wrong key, damaged or truncated data). No key
// material appears in a message.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Exceptions.h"

namespace engine {

class CryptographicException : public Exception {
 public:
  using Exception::Exception;
};

using DesBlock = std::array<uint8_t, 8>;

std::vector<uint8_t> DesCbcEncrypt(const DesBlock& key, const DesBlock& iv, const void* data, size_t size);
std::vector<uint8_t> DesCbcDecrypt(const DesBlock& key, const DesBlock& iv, const void* data, size_t size);

// Two upper-case hexadecimal digits per byte, no separators.
std::string HexUpper(const std::vector<uint8_t>& bytes);
// Pairs of hexadecimal digits (either case) to bytes; an odd last digit is
// ignored. A character that is not a hexadecimal digit throws FormatException
// naming its position.
std::vector<uint8_t> ParseHexPairs(std::string_view text);

}  // namespace engine

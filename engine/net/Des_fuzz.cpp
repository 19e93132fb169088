// libFuzzer target for the enciphered-text reader's two steps (the device's
// stored files go through them): hexadecimal text either reads as half as many
// bytes or throws the documented FormatException; cipher bytes either
// decipher or throw CryptographicException, and what deciphers enciphers back
// to the very same bytes (PKCS7 padding is canonical).
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/net/Des.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const engine::DesBlock key{'f', 'u', 'z', 'z', 'k', 'e', 'y', '1'};
  static const engine::DesBlock iv{'f', 'u', 'z', 'z', '-', 'i', 'v', '2'};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<uint8_t> cipher;
  try {
    cipher = engine::ParseHexPairs(text);
    if (cipher.size() != size / 2) std::abort();
  } catch (const engine::FormatException&) {
    cipher.assign(data, data + size);  // fuzz the cipher with the raw bytes instead
  }
  try {
    const auto plain = engine::DesCbcDecrypt(key, iv, cipher.data(), cipher.size());
    if (cipher.empty() || plain.size() >= cipher.size() || plain.size() + 8 < cipher.size()) std::abort();
    if (engine::DesCbcEncrypt(key, iv, plain.data(), plain.size()) != cipher) std::abort();
  } catch (const engine::CryptographicException&) {
  }
  return 0;
}

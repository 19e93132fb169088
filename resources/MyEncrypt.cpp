/*
 * Converts texts to and from DES-enciphered hexadecimal, and hashes text with MD5. Encrypt and
 * Decrypt share the key and IV cut from one build-time text, so output reads back only under the
 * same build setting.
 */
#include "resources/MyEncrypt.h"

#include <cstring>

#include "engine/base/Utf16.h"
#include "engine/net/Md5.h"

#ifndef OMBREL_TEXT_CIPHER_KEY
#error "OMBREL_TEXT_CIPHER_KEY (16 ASCII characters) is set by the build"
#endif

namespace OmbrelClient::Net {
namespace {

constexpr const char kKeyText[] = OMBREL_TEXT_CIPHER_KEY;
// 16 characters plus the terminator, so Slice's 8 bytes from offset 0 or 8 stay inside the text.
static_assert(sizeof(kKeyText) == 17, "the cipher key text has 16 characters");
constexpr const char kBom[] = "\xEF\xBB\xBF";

engine::DesBlock Slice(size_t from) {
  engine::DesBlock b{};
  std::memcpy(b.data(), kKeyText + from, b.size());
  return b;
}

// Malformed UTF-8 reads as U+FFFD per invalid sequence, as the runtime's decoder does.
std::string DecodeUtf8(std::string_view bytes) {
  if (engine::IsValidUtf8(bytes)) return std::string(bytes);
  return engine::FromUtf16(engine::ToUtf16(bytes));
}

}  // namespace

engine::DesBlock MyEncrypt::EncryptKey() { return Slice(0); }
engine::DesBlock MyEncrypt::EncryptIV() { return Slice(8); }

std::string MyEncrypt::Encrypt(const std::string& text) {
  // "abc" gives 3 + 3 + 1 = 7 bytes, padded to one 8-byte block, hence 16 digits.
  const std::string plain = kBom + text + "\n";
  return engine::HexUpper(engine::DesCbcEncrypt(EncryptKey(), EncryptIV(), plain.data(), plain.size()));
}

std::string MyEncrypt::Decrypt(const std::string& hexText) {
  const auto cipher = engine::ParseHexPairs(hexText);
  const auto plain = engine::DesCbcDecrypt(EncryptKey(), EncryptIV(), cipher.data(), cipher.size());
  std::string_view bytes(reinterpret_cast<const char*>(plain.data()), plain.size());
  if (bytes.starts_with(kBom)) bytes.remove_prefix(3);
  const std::string text = DecodeUtf8(bytes);
  // Drops the line feed Encrypt added; without a break, find_first_of gives npos and substr keeps
  // everything.
  return text.substr(0, text.find_first_of("\r\n"));
}

std::string MyEncrypt::Md5Encrypt(const std::string& text) { return engine::ToHexText(engine::Md5(text), false); }

}  // namespace OmbrelClient::Net

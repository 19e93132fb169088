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
static_assert(sizeof(kKeyText) == 17, "the cipher key text has 16 characters");
constexpr const char kBom[] = "\xEF\xBB\xBF";

engine::DesBlock Slice(size_t from) {
  engine::DesBlock b{};
  std::memcpy(b.data(), kKeyText + from, b.size());
  return b;
}

// Bytes that are not UTF-8 read as U+FFFD, one per bad byte.
std::string DecodeUtf8(std::string_view bytes) {
  if (engine::IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  for (size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n && i + n <= bytes.size() && engine::IsValidUtf8(bytes.substr(i, n))) {
      out.append(bytes.substr(i, n));
      i += n;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

}  // namespace

engine::DesBlock MyEncrypt::EncryptKey() { return Slice(0); }
engine::DesBlock MyEncrypt::EncryptIV() { return Slice(8); }

std::string MyEncrypt::Encrypt(const std::string& text) {
  const std::string plain = kBom + text + "\n";
  return engine::HexUpper(engine::DesCbcEncrypt(EncryptKey(), EncryptIV(), plain.data(), plain.size()));
}

std::string MyEncrypt::Decrypt(const std::string& hexText) {
  const auto cipher = engine::ParseHexPairs(hexText);
  const auto plain = engine::DesCbcDecrypt(EncryptKey(), EncryptIV(), cipher.data(), cipher.size());
  std::string_view bytes(reinterpret_cast<const char*>(plain.data()), plain.size());
  if (bytes.starts_with(kBom)) bytes.remove_prefix(3);
  const std::string text = DecodeUtf8(bytes);
  return text.substr(0, text.find_first_of("\r\n"));
}

std::string MyEncrypt::Md5Encrypt(const std::string& text) { return engine::ToHexText(engine::Md5(text), false); }

}  // namespace OmbrelClient::Net

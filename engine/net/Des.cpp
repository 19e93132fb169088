/*
 * Enciphers and deciphers byte buffers with DES-CBC through OpenSSL, and turns bytes into
 * hexadecimal text and back. Both cipher directions go through Run, which takes the cipher that
 * DesCipher fetched on first use and makes its own cipher context for every call, so concurrent
 * calls share nothing but that cipher. Run empties OpenSSL's error queue and reports failures as
 * exceptions.
 */
#include "engine/net/Des.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <mutex>
#include <string>

namespace engine {
namespace {

// The library context holding DES-CBC; made once, kept for the process.
class DesCipher {
 public:
  static const EVP_CIPHER* Get() {
    // The static is constructed once even if several threads arrive together. A failed load is
    // kept as well, so later calls throw again without another try.
    static DesCipher instance;
    if (!instance.cipher_)
      throw CryptographicException(
          "DES is not available: the OpenSSL legacy provider (ossl-modules/legacy.so) could not be loaded");
    return instance.cipher_;
  }

 private:
  DesCipher() {
    ctx_ = OSSL_LIB_CTX_new();
    if (!ctx_) return;
    legacy_ = OSSL_PROVIDER_load(ctx_, "legacy");
    // Loading a provider by hand turns off the automatic default one in that context, so it is
    // loaded by name too.
    default_ = OSSL_PROVIDER_load(ctx_, "default");
    if (legacy_ && default_) cipher_ = EVP_CIPHER_fetch(ctx_, "DES-CBC", nullptr);
    ERR_clear_error();
  }
  // The cipher goes before the providers that implement it, and those before their context.
  ~DesCipher() {
    EVP_CIPHER_free(cipher_);
    if (default_) OSSL_PROVIDER_unload(default_);
    if (legacy_) OSSL_PROVIDER_unload(legacy_);
    OSSL_LIB_CTX_free(ctx_);
  }
  OSSL_LIB_CTX* ctx_ = nullptr;
  OSSL_PROVIDER* legacy_ = nullptr;
  OSSL_PROVIDER* default_ = nullptr;
  EVP_CIPHER* cipher_ = nullptr;
};

std::vector<uint8_t> Run(bool encrypt, const DesBlock& key, const DesBlock& iv, const void* data, size_t size) {
  // Empty cipher text passes this check (0 % 8 is 0) and fails in the final step instead, where a
  // padding block is missing.
  if (!encrypt && size % 8 != 0)
    throw CryptographicException("DES cipher text of " + std::to_string(size) + " bytes is not whole 8-byte blocks");
  const EVP_CIPHER* cipher = DesCipher::Get();
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx || !EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr)) {
    ERR_clear_error();
    throw CryptographicException("DES cipher could not be set up");
  }
  // Padding adds 1 to 8 bytes, so 24 plain bytes need 32.
  std::vector<uint8_t> out(size + 8);
  int n = 0;
  int tail = 0;
  // When deciphering, the update holds back the last block until the final step has checked and
  // stripped its padding: 8 cipher bytes give n = 0, and the text arrives as tail.
  const bool ok =
      EVP_CipherUpdate(ctx.get(), out.data(), &n, static_cast<const unsigned char*>(data), static_cast<int>(size)) &&
      EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail);
  ERR_clear_error();
  if (!ok) {
    if (encrypt) throw CryptographicException("DES encryption failed");
    throw CryptographicException("DES decryption failed: bad padding (wrong key, or damaged or truncated data)");
  }
  out.resize(static_cast<size_t>(n + tail));
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::vector<uint8_t> DesCbcEncrypt(const DesBlock& key, const DesBlock& iv, const void* data, size_t size) {
  return Run(true, key, iv, data, size);
}

std::vector<uint8_t> DesCbcDecrypt(const DesBlock& key, const DesBlock& iv, const void* data, size_t size) {
  return Run(false, key, iv, data, size);
}

std::string HexUpper(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::vector<uint8_t> ParseHexPairs(std::string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() / 2);
  // Comparing i + 1 keeps empty text from wrapping below zero and leaves an odd last digit unread.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = HexValue(text[i]);
    const int lo = HexValue(text[i + 1]);
    if (hi < 0 || lo < 0)
      throw FormatException("not a hexadecimal digit at position " + std::to_string(hi < 0 ? i : i + 1));
    out.push_back(static_cast<uint8_t>(hi << 4 | lo));
  }
  return out;
}

}  // namespace engine

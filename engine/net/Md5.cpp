/*
 * Computes MD5 digests through OpenSSL, either in one call or piece by piece with Md5Builder, and
 * writes them as hexadecimal text. A file is read whole and then digested like any other buffer.
 * OpenSSL failures become InvalidOperationException.
 */
#include "engine/net/Md5.h"

#include <openssl/evp.h>

#include "engine/base/Exceptions.h"
#include "engine/platform/FileSystem.h"

namespace engine {

Md5Digest Md5(const void* data, size_t size) {
  Md5Digest digest{};
  unsigned int length = 0;
  if (!EVP_Digest(data, size, digest.data(), &length, EVP_md5(), nullptr) || length != digest.size())
    throw InvalidOperationException("MD5 digest failed");
  return digest;
}

Md5Builder::Md5Builder() : ctx_(EVP_MD_CTX_new()) {
  if (!ctx_ || !EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(ctx_), EVP_md5(), nullptr)) {
    // The destructor does not run when a constructor throws, so the context is freed here; freeing
    // null does nothing.
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(ctx_));
    throw InvalidOperationException("MD5 digest failed");
  }
}

Md5Builder::~Md5Builder() { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(ctx_)); }

void Md5Builder::Update(const void* data, size_t size) {
  // An empty piece never reaches OpenSSL, so its pointer may be null.
  if (size && !EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(ctx_), data, size))
    throw InvalidOperationException("MD5 digest failed");
}

Md5Digest Md5Builder::Final() {
  Md5Digest digest{};
  unsigned int length = 0;
  auto* ctx = static_cast<EVP_MD_CTX*>(ctx_);
  // Finishing uses up the context's state, so it is set up again at once for the next digest.
  if (!EVP_DigestFinal_ex(ctx, digest.data(), &length) || length != digest.size() ||
      !EVP_DigestInit_ex(ctx, EVP_md5(), nullptr))
    throw InvalidOperationException("MD5 digest failed");
  return digest;
}

Md5Digest Md5(std::string_view bytes) { return Md5(bytes.data(), bytes.size()); }

Md5Digest Md5OfFile(std::string_view path) {
  const std::vector<uint8_t> bytes = FileSystem::ReadAllBytes(path);
  return Md5(bytes.data(), bytes.size());
}

std::string ToHexText(const Md5Digest& digest, bool upperCase, std::string_view separator) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  // With a one-character separator this reserves 48 for the 47 characters written.
  out.reserve(digest.size() * (2 + separator.size()));
  for (size_t i = 0; i < digest.size(); ++i) {
    if (i) out += separator;
    out += digits[digest[i] >> 4];
    out += digits[digest[i] & 15];
  }
  return out;
}

}  // namespace engine

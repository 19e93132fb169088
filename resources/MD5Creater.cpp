#include "resources/MD5Creater.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <openssl/evp.h>

#include "engine/base/Exceptions.h"

namespace OmbrelClient::Core::Model {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
struct DigestFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw engine::IOException("Cannot read \"" + path + "\": " + reason);
}

}  // namespace

std::string MD5Creater::GenerateMd5Code(const std::string& filePathName) {
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(filePathName.c_str(), "rb"));
  if (!f) Fail(filePathName, std::strerror(errno));
  std::unique_ptr<EVP_MD_CTX, DigestFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) Fail(filePathName, "MD5 is unavailable");
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) EVP_DigestUpdate(ctx.get(), buf, n);
  if (std::ferror(f.get())) Fail(filePathName, std::strerror(errno));
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_DigestFinal_ex(ctx.get(), digest, &size);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    if (i) out += '-';
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace OmbrelClient::Core::Model

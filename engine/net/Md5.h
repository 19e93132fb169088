#pragma once
// MD5 digests (OpenSSL) of bytes in memory and of whole files, and their text
// forms: the one MD5 of the engine and the client. Any thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using Md5Digest = std::array<uint8_t, 16>;

Md5Digest Md5(const void* data, size_t size);
Md5Digest Md5(std::string_view bytes);
// One digest fed in pieces, for input that is never held whole in memory.
class Md5Builder {
 public:
  Md5Builder();
  ~Md5Builder();
  Md5Builder(const Md5Builder&) = delete;
  Md5Builder& operator=(const Md5Builder&) = delete;
  void Update(const void* data, size_t size);
  // The digest of everything fed; the builder then starts afresh.
  Md5Digest Final();

 private:
  void* ctx_;  // the OpenSSL digest context
};

// The digest of the file's whole content; a file that cannot be read throws
// the IOException of FileSystem::ReadAllBytes, naming the path.
Md5Digest Md5OfFile(std::string_view path);

// Two hexadecimal digits per byte, lower or upper case, `separator` between
// bytes: "900150983cd2..." or, upper case with "-", "90-01-50-98-3C-...".
std::string ToHexText(const Md5Digest& digest, bool upperCase, std::string_view separator = {});

}  // namespace engine

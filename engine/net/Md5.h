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
// The digest of the file's whole content; a file that cannot be read throws
// the IOException of FileSystem::ReadAllBytes, naming the path.
Md5Digest Md5OfFile(std::string_view path);

// Two hexadecimal digits per byte, lower or upper case, `separator` between
// bytes: "900150983cd2..." or, upper case with "-", "90-01-50-98-3C-...".
std::string ToHexText(const Md5Digest& digest, bool upperCase, std::string_view separator = {});

}  // namespace engine

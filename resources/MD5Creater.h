#pragma once
// The MD5 digest of a file as text.
#include <string>

namespace OmbrelClient::Core::Model {

class MD5Creater {
 public:
  // 16 upper-case hexadecimal byte pairs joined by "-" (47 characters). A
  // file that cannot be read raises engine::IOException.
  static std::string GenerateMd5Code(const std::string& filePathName);
};

}  // namespace OmbrelClient::Core::Model

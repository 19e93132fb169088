/*
 * Hashes a file's contents and gives the digest as dash-joined upper-case byte pairs.
 */
#include "resources/MD5Creater.h"

#include "engine/net/Md5.h"

namespace OmbrelClient::Core::Model {

std::string MD5Creater::GenerateMd5Code(const std::string& filePathName) {
  return engine::ToHexText(engine::Md5OfFile(filePathName), true, "-");
}

}  // namespace OmbrelClient::Core::Model

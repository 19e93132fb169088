#pragma once
// BundleFileData: one entry of the local file list: a file below the data
// bundle folder ("/" separators), its MD5 text and its size in bytes.
#include <cstdint>
#include <string>

namespace OmbrelClient::Resource {

class BundleFileData {
 public:
  std::string name;
  std::string md5;
  int64_t size = 0;

  BundleFileData() = default;
  BundleFileData(std::string name_, std::string md5_) : name(std::move(name_)), md5(std::move(md5_)) {}
  BundleFileData(std::string name_, std::string md5_, int64_t size_)
      : name(std::move(name_)), md5(std::move(md5_)), size(size_) {}

  void CalculateSize() {}
};

}  // namespace OmbrelClient::Resource

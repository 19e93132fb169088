#pragma once
// A text or binary file loaded as an asset.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class TextAsset : public Object {
 public:
  TextAsset() = default;
  TextAsset(std::string name, std::string data) : Object(std::move(name)), data_(std::move(data)) {}

  // The content as text (UTF-8) and as bytes; both are the file's exact bytes.
  const std::string& text() const { return data_; }
  std::vector<uint8_t> bytes() const { return std::vector<uint8_t>(data_.begin(), data_.end()); }
  size_t size() const { return data_.size(); }

 private:
  std::string data_;
};

}  // namespace engine

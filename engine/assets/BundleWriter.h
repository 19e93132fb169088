#pragma once
// Writes an asset bundle (the container described in AssetBundle.h): assets are
// added in memory with their lookup name, kind and member name, then the zip
// is written with the index first. The same assets always give the same bytes.
// The packer (tools/packer) builds every bundle through this class.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/assets/BundleIndex.h"

namespace engine {

class BundleWriter {
 public:
  // A bundle name that is not UTF-8 is an ArgumentException.
  explicit BundleWriter(std::string bundleName);

  // `file` is the member name inside the zip ("assets/ui/Main.prefab.json"). A
  // name or file used twice, an empty one, one that is not UTF-8, or a member
  // that is not a plain relative path is an ArgumentException, raised here
  // rather than when saving. Already compressed media are stored.
  void Add(std::string name, BundleAssetKind kind, std::string file, std::vector<uint8_t> bytes);
  void AddText(std::string name, BundleAssetKind kind, std::string file, std::string_view text);

  const BundleIndex& index() const { return index_; }
  std::vector<uint8_t> ToBytes() const;
  // Written atomically; IOException when the file cannot be written.
  void Save(const std::string& path) const;

 private:
  BundleIndex index_;
  std::vector<std::vector<uint8_t>> contents_;
  std::unordered_set<std::string> names_, files_;
};

}  // namespace engine

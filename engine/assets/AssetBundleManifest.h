#pragma once
// The manifest of a set of bundles, an asset of the main bundle: every bundle's
// name and its direct dependencies. Stored as JSON:
//   { "bundles": [ { "name": "ui.assetbundle", "dependencies": ["common.assetbundle"] }, ... ] }
// Names are kept as written (the packer writes them in lower case) and looked up
// exactly; an unknown name has no dependencies.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

namespace engine {

class AssetBundleManifest : public Object {
 public:
  struct Bundle {
    std::string name;
    std::vector<std::string> dependencies;
  };

  AssetBundleManifest() : Object("AssetBundleManifest") {}
  explicit AssetBundleManifest(std::vector<Bundle> bundles);

  // Every bundle, in manifest order.
  std::vector<std::string> GetAllAssetBundles() const;
  // The bundle's direct dependencies in manifest order.
  std::vector<std::string> GetDirectDependencies(std::string_view bundleName) const;
  // Direct and indirect dependencies without repeats, each after its own
  // dependencies (an order to open them in); the bundle itself is left out,
  // also when a cycle leads back to it. The walk keeps its own stack, so any
  // length of dependency chain is walked.
  std::vector<std::string> GetAllDependencies(std::string_view bundleName) const;

  const std::vector<Bundle>& bundles() const { return bundles_; }
  std::string ToJson() const;
  // FormatException (naming `sourceName`) for a malformed manifest.
  static Ref<AssetBundleManifest> Parse(std::string_view json, std::string_view sourceName);

 private:
  const Bundle* Find(std::string_view name) const;
  std::vector<Bundle> bundles_;
  std::unordered_map<std::string, size_t> byName_;  // the first bundle of each name
};

}  // namespace engine

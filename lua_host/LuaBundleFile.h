#pragma once
// One group of the Lua bundle index "bundlepath": the Lua files that one asset
// bundle holds. The bundle loader reads the index into these records; the Lua
// loader runs a script folder's files from them.
#include <memory>
#include <string>
#include <vector>

namespace OmbrelClient::Resource {

class LuaBundleFile {
 public:
  std::string bundleName;      // the group name, e.g. "model.assetbundle"
  std::string bundleFileName;  // file name of the asset bundle holding the group
  std::vector<std::string> files;  // the Lua file entries, in index order
};

// The whole index: the groups in order of first appearance.
using LuaBundleDes = std::vector<std::shared_ptr<LuaBundleFile>>;

// The group of that name, or null.
inline std::shared_ptr<LuaBundleFile> FindLuaBundle(const LuaBundleDes& des, const std::string& bundleName) {
  for (const auto& g : des)
    if (g && g->bundleName == bundleName) return g;
  return nullptr;
}

}  // namespace OmbrelClient::Resource

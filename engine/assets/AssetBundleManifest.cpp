#include "engine/assets/AssetBundleManifest.h"

#include <functional>
#include <unordered_set>

#include "engine/base/Exceptions.h"
#include "engine/data/JsonConvert.h"

namespace engine {

const AssetBundleManifest::Bundle* AssetBundleManifest::Find(std::string_view name) const {
  for (auto& b : bundles_)
    if (b.name == name) return &b;
  return nullptr;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> out;
  out.reserve(bundles_.size());
  for (auto& b : bundles_) out.push_back(b.name);
  return out;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundleName) const {
  const Bundle* b = Find(bundleName);
  return b ? b->dependencies : std::vector<std::string>();
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundleName) const {
  std::vector<std::string> out;
  std::unordered_set<std::string> seen{std::string(bundleName)};
  std::function<void(std::string_view)> visit = [&](std::string_view name) {
    const Bundle* b = Find(name);
    if (!b) return;
    for (auto& dep : b->dependencies) {
      if (!seen.insert(dep).second) continue;
      visit(dep);
      out.push_back(dep);
    }
  };
  visit(bundleName);
  return out;
}

std::string AssetBundleManifest::ToJson() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (auto& b : bundles_) {
    nlohmann::ordered_json e;
    e["name"] = b.name;
    e["dependencies"] = b.dependencies;
    list.push_back(std::move(e));
  }
  nlohmann::ordered_json j;
  j["bundles"] = std::move(list);
  return j.dump(1);
}

Ref<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view json, std::string_view sourceName) {
  const std::string where(sourceName);
  auto bad = [&](const std::string& what) { return FormatException(where + ": " + what); };
  nlohmann::json j = ParseJsonText(json, where);
  if (!j.is_object() || !j.contains("bundles") || !j["bundles"].is_array())
    throw bad("a manifest must be an object with a \"bundles\" array");
  std::vector<Bundle> bundles;
  for (auto& e : j["bundles"]) {
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
        e["name"].get_ref<const std::string&>().empty())
      throw bad("every bundle needs a non-empty \"name\"");
    Bundle b{e["name"].get<std::string>(), {}};
    if (e.contains("dependencies")) {
      if (!e["dependencies"].is_array()) throw bad("\"dependencies\" of \"" + b.name + "\" must be an array of names");
      for (auto& d : e["dependencies"]) {
        if (!d.is_string()) throw bad("\"dependencies\" of \"" + b.name + "\" must be an array of names");
        b.dependencies.push_back(d.get<std::string>());
      }
    }
    bundles.push_back(std::move(b));
  }
  return New<AssetBundleManifest>(std::move(bundles));
}

}  // namespace engine

/*
 * Reads a bundle manifest from JSON, answers dependency questions by name and writes the list back
 * in the form it reads. Parse checks the text and builds the list, the constructor indexes it by
 * name, and the dependency queries go through Find. No method changes the list afterwards, so
 * stored positions and pointers into it stay good.
 */
#include "engine/assets/AssetBundleManifest.h"

#include <unordered_set>

#include "engine/base/Exceptions.h"
#include "engine/data/JsonConvert.h"

namespace engine {

AssetBundleManifest::AssetBundleManifest(std::vector<Bundle> bundles)
    : Object("AssetBundleManifest"), bundles_(std::move(bundles)) {
  byName_.reserve(bundles_.size());
  // emplace leaves an existing key alone, so of two bundles with one name the later is listed but
  // never found.
  for (size_t i = 0; i < bundles_.size(); ++i) byName_.emplace(bundles_[i].name, i);
}

const AssetBundleManifest::Bundle* AssetBundleManifest::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : &bundles_[it->second];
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

// If app needs ui and common, and ui needs common, the walk goes down app, ui, common and returns
// common, then ui.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundleName) const {
  std::vector<std::string> out;
  std::unordered_set<std::string> seen{std::string(bundleName)};
  // Depth first with an explicit stack: a bundle is written once all of its
  // dependencies are. The first frame is the bundle asked about, never written.
  struct Frame {
    const std::string* name;
    const Bundle* bundle;
    size_t next;
  };
  std::vector<Frame> stack{{nullptr, Find(bundleName), 0}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.bundle && top.next < top.bundle->dependencies.size()) {
      const std::string& dep = top.bundle->dependencies[top.next++];
      // Marked when first met, not when written, which ends cycles: if a needs b and b needs a,
      // asking for a gives just b. A name the manifest lacks gets a null bundle and is written as
      // a leaf. The push may move the frames, so top is not used after it.
      if (seen.insert(dep).second) stack.push_back({&dep, Find(dep), 0});
      continue;
    }
    // Read before the pop, which ends the frame top refers to.
    const std::string* done = top.name;
    stack.pop_back();
    if (done) out.push_back(*done);
  }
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
  // The order matters: operator[] with a missing key would insert a null into j.
  if (!j.is_object() || !j.contains("bundles") || !j["bundles"].is_array())
    throw bad("a manifest must be an object with a \"bundles\" array");
  std::vector<Bundle> bundles;
  for (auto& e : j["bundles"]) {
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
        e["name"].get_ref<const std::string&>().empty())
      throw bad("every bundle needs a non-empty \"name\"");
    Bundle b{e["name"].get<std::string>(), {}};
    // A missing list means no dependencies; the names in it need not be bundles of this manifest.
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

/*
 * Turns a bundle's index into JSON text and back. ToJson writes what is in memory without checking
 * it, while Parse checks each member before reading it and throws at the first problem. Both go
 * through one table of kind names, so a kind written by one is understood by the other.
 */
#include "engine/assets/BundleIndex.h"

#include "engine/base/Exceptions.h"
#include "engine/data/JsonConvert.h"

namespace engine {

namespace {
// These names are stored in bundle files: changing one makes existing bundles unreadable. A new
// kind needs a row here, or KindName gives an empty text, which Parse refuses as a missing "type".
constexpr std::pair<BundleAssetKind, std::string_view> kKinds[] = {
    {BundleAssetKind::Template, "GameObject"}, {BundleAssetKind::TextAsset, "TextAsset"},
    {BundleAssetKind::Texture2D, "Texture2D"}, {BundleAssetKind::AudioClip, "AudioClip"},
    {BundleAssetKind::Shader, "Shader"},       {BundleAssetKind::Material, "Material"},
    {BundleAssetKind::Manifest, "AssetBundleManifest"}, {BundleAssetKind::Scene, "Scene"},
};
}  // namespace

std::string_view BundleIndex::KindName(BundleAssetKind kind) {
  for (auto& [k, n] : kKinds)
    if (k == kind) return n;
  return {};
}

std::optional<BundleAssetKind> BundleIndex::KindFromName(std::string_view name) {
  for (auto& [k, n] : kKinds)
    if (n == name) return k;
  return std::nullopt;
}

std::string BundleIndex::ToJson() const {
  // The ordered JSON type keeps members in the order they are set, so equal indexes give equal
  // text.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (auto& a : assets) {
    nlohmann::ordered_json e;
    e["name"] = a.name;
    e["type"] = std::string(KindName(a.kind));
    e["file"] = a.file;
    list.push_back(std::move(e));
  }
  nlohmann::ordered_json j;
  j["format"] = kFormat;
  j["name"] = name;
  j["assets"] = std::move(list);
  return j.dump(1);
}

BundleIndex BundleIndex::Parse(std::string_view json, std::string_view sourceName) {
  const std::string where(sourceName);
  auto bad = [&](const std::string& what) { return FormatException(where + ": " + what); };
  const nlohmann::json j = ParseJsonText(json, where);
  if (!j.is_object()) throw bad("the bundle index must be a JSON object");
  auto format = j.find("format");
  // Compared as 64 bits, because 4294967297 narrowed to 32 bits would pass as 1. A format of 1.0
  // is refused, being no integer.
  if (format == j.end() || !format->is_number_integer() || format->get<int64_t>() != kFormat)
    throw bad("unsupported bundle index format (expected " + std::to_string(kFormat) + ")");
  BundleIndex index;
  auto name = j.find("name");
  if (name == j.end() || !name->is_string()) throw bad("the bundle index has no \"name\"");
  index.name = name->get<std::string>();
  auto list = j.find("assets");
  if (list == j.end() || !list->is_array()) throw bad("the bundle index has no \"assets\" array");
  for (auto& e : *list) {
    // Reads a required text of the current entry; an empty one counts as missing.
    auto text = [&](const char* key) -> std::string {
      if (!e.is_object()) throw bad("every asset of the index must be an object");
      auto it = e.find(key);
      if (it == e.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        throw bad(std::string("an asset of the index has no \"") + key + "\"");
      return it->get<std::string>();
    };
    BundleIndexEntry entry;
    // The name is read first so that the unknown type error can mention it.
    entry.name = text("name");
    std::string type = text("type");
    auto kind = KindFromName(type);
    if (!kind) throw bad("asset \"" + entry.name + "\" has the unknown type \"" + type + "\"");
    entry.kind = *kind;
    entry.file = text("file");
    index.assets.push_back(std::move(entry));
  }
  return index;
}

}  // namespace engine

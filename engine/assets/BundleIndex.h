#pragma once
// The index of an asset bundle: the bundle's name and, for each asset, its
// lookup name, kind and zip member. Stored as the member "bundle.json":
//   { "format": 1, "name": "ui.assetbundle",
//     "assets": [ { "name": "panel/main.prefab", "type": "GameObject", "file": "assets/panel/Main.prefab.json" } ] }
// The container as a whole is described in AssetBundle.h.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class BundleAssetKind { Template, TextAsset, Texture2D, AudioClip, Shader, Material, Manifest, Scene };

struct BundleIndexEntry {
  std::string name;
  BundleAssetKind kind = BundleAssetKind::TextAsset;
  std::string file;
};

struct BundleIndex {
  static constexpr std::string_view kMember = "bundle.json";
  static constexpr int kFormat = 1;

  std::string name;
  std::vector<BundleIndexEntry> assets;

  std::string ToJson() const;
  // FormatException naming `sourceName` for a malformed index, an unknown
  // format or kind, or an entry without a name or file.
  static BundleIndex Parse(std::string_view json, std::string_view sourceName);

  // "GameObject", "TextAsset", "Texture2D", "AudioClip", "Shader", "Material",
  // "AssetBundleManifest", "Scene".
  static std::string_view KindName(BundleAssetKind kind);
  static std::optional<BundleAssetKind> KindFromName(std::string_view name);
};

}  // namespace engine

#pragma once
// Asset bundles: zip files holding an index of their assets and the asset
// files, opened from a file or from a member of an application package.
//
// Container (written by BundleWriter; tools/packer builds bundles from folders):
//   "bundle.json"  the index (BundleIndex.h): the bundle's name and, per asset,
//                  its lookup name, type and zip member
//   "assets/..."   one member per asset, by type:
//     GameObject           a template in the engine's template JSON (ObjectFile.h)
//     TextAsset            the file's exact bytes (Lua files: "<name>.lua.bytes")
//     Texture2D            a PNG or JPEG file; the size comes from its header
//     AudioClip            a WAV, Ogg or MP3 file; the length comes from its header
//     Shader, Material     JSON, see Shader.h and MaterialFile.h
//     AssetBundleManifest  JSON, see AssetBundleManifest.h (the main bundle's asset)
//     Scene                a scene in the engine's scene JSON; scenes are not
//                          assets: they are loaded by name through LoadScene
//
// Lookup: an asset is found by its index name ("ui/main.prefab"), by the last
// segment of it ("main.prefab") or by that segment without its extension
// ("main"), in that order of precedence, ignoring ASCII case; among several,
// the first in index order whose type fits. The type asked must be the asset's
// own type or a base of it (Object for any; Texture for a Texture2D); any
// other gives null, as does a name that is not there.
// A loaded asset is kept: loading it again gives the same object until it is
// destroyed, unloaded with UnloadAsset, released as unused, or the bundle is
// unloaded. References inside templates ({"$asset": name}) and materials
// (texture names) resolve in the same bundle first, then in the other loaded
// bundles in the order they were loaded.
//
// Paths: a file, or a member of a zip package: "jar:file://<zip>!/<member>",
// "<zip>!/<member>" or "<zip>!<member>". One bundle per file: loading a file
// again while a bundle of it is loaded fails.
//
// Failures (missing, corrupt or truncated file, an index naming a missing
// member, the same file loaded twice, a damaged asset, a member larger than
// kMaxMemberBytes) are error entries in the engine log and a null result; a
// bundle is either loaded whole or not at all. A member's size is checked
// against what the archive announces before it is inflated.
// Operations on an unloaded bundle throw MissingReferenceException. The loaded
// bundles belong to the current engine (NoEngineException without one), which
// unloads them when it goes. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

namespace engine {

class Scene;

class AssetBundle : public Object {
  struct Token {
    explicit Token() = default;
  };

 public:
  struct Impl;
  // Use LoadFromFile; public for make_shared only.
  AssetBundle(Token, std::string path, std::unique_ptr<Impl> impl);
  ~AssetBundle() override;

  // The largest index, asset or scene member read (far above any real asset).
  static constexpr uint64_t kMaxMemberBytes = 64ull << 20;

  // Null (with an error entry) when the bundle cannot be loaded.
  static Ref<AssetBundle> LoadFromFile(const std::string& path);
  // Done in the update phase of a later frame (AssetBundleCreateRequest.h).
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
  // Loaded bundles in the order they were loaded.
  static std::vector<Ref<AssetBundle>> GetAllLoadedAssetBundles();
  static void UnloadAllAssetBundles(bool unloadAllObjects);

  Ref<Object> LoadAsset(std::string_view name, const std::type_info& type = typeid(Object));
  template <class T>
  Ref<T> LoadAsset(std::string_view name) {
    return LoadAsset(name, typeid(T)).As<T>();
  }
  // Done in the update phase of a later frame (AssetBundleRequest.h).
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name,
                                                     const std::type_info& type = typeid(Object));
  template <class T>
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name) {
    return LoadAssetAsync(name, typeid(T));
  }
  // Every asset of the type, in index order (an asset that fails to load is left out).
  std::vector<Ref<Object>> LoadAllAssets(const std::type_info& type = typeid(Object));
  template <class T>
  std::vector<Ref<T>> LoadAllAssets() {
    std::vector<Ref<T>> out;
    for (auto& a : LoadAllAssets(typeid(T)))
      if (auto t = a.As<T>()) out.push_back(t);
    return out;
  }
  std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync(const std::type_info& type = typeid(Object));

  // Index names of the assets (scenes left out) and of the scenes, in index order.
  std::vector<std::string> GetAllAssetNames() const;
  std::vector<std::string> GetAllScenePaths() const;
  bool isStreamedSceneAssetBundle() const;
  // Whether an asset of any type answers to the name.
  bool Contains(std::string_view name) const;
  // Unloads the bundle (it reads as null afterwards, and its file may be loaded
  // again); with `unloadAllLoadedObjects` the assets loaded from it are
  // destroyed too, otherwise they stay as they are. Unloading twice does nothing.
  void Unload(bool unloadAllLoadedObjects);
  // The path the bundle was loaded from, as given.
  const std::string& path() const { return path_; }

  // Scenes of the loaded bundles, by scene name ("Battle" for the index name
  // "maps/battle.scene"), first in load order. LoadScene places the scene's
  // objects into `scene` (ObjectFile::ParseScene) and is false when no loaded
  // bundle has it; a malformed, damaged or oversized scene throws FormatException.
  static bool HasScene(std::string_view sceneName);
  static bool LoadScene(std::string_view sceneName, Scene& scene);

  // Forgets a loaded asset: its bundle makes a new object on the next load;
  // the object itself stays usable. False when no loaded bundle holds it.
  static bool UnloadAsset(const Ref<Object>& asset);
  // Drops the loaded assets that nothing but their bundle references (part of
  // the release of unused assets); returns how many.
  static size_t ReleaseUnusedAssets();

 private:
  void RequireLoaded() const;
  // Index of the first asset answering to the name whose kind fits, or -1.
  long Find(std::string_view name, const std::type_info* type) const;
  Ref<Object> LoadEntry(size_t i);
  Ref<Object> Make(size_t i);
  Ref<Object> Resolve(const std::string& name, const std::type_info& type);

  std::string path_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

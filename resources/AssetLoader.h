#pragma once
// AssetLoader: owns the client's open asset bundles. It opens the main bundle
// "assetbundles" and keeps its manifest (each bundle's direct dependencies),
// opens any other bundle after its dependencies (depth first), takes assets
// out of bundles synchronously or in step routines into the per-bundle asset
// caches, and closes bundles and clears caches.
//
// Keys: synchronous opens record a bundle under its lower-cased name, the
// asynchronous paths use names as given. A bundle file that cannot be opened
// is not recorded (the engine logs why; nothing of it is kept) and the next
// load tries the file again. Failures yield null or a callback with null;
// nothing is thrown. Main thread only.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/runtime/Routine.h"
#include "resources/AssetCache.h"
#include "resources/Callback.h"

namespace engine {
class AssetBundle;
class AssetBundleManifest;
class Object;
}  // namespace engine

namespace OmbrelClient::Resource {

class AssetLoader {
 public:
  using BundleRef = engine::Ref<engine::AssetBundle>;
  using ObjectRef = engine::Ref<engine::Object>;

  // The current client's single loader, made on first use.
  static const std::shared_ptr<AssetLoader>& Instance();

  // The current client's open bundles by name, and one cache per bundle name
  // ever opened (kept after the bundle closes).
  static std::unordered_map<std::string, BundleRef>& assetBundleDict();
  static std::unordered_map<std::string, std::shared_ptr<AssetCache>>& cacheTable();

  // The manifest of the main bundle; null until CreateMainBundle succeeds.
  engine::Ref<engine::AssetBundleManifest> mManifest;

  // (Re)opens "assetbundles" (data folder first, packaged content second)
  // and takes its manifest. A main bundle that cannot be opened, or that has
  // no manifest, is logged and leaves no manifest.
  void CreateMainBundle();
  // The manifest's direct dependencies; nullopt without a manifest.
  std::optional<std::vector<std::string>> GetDirectDependents(const std::string& bundleName) const;
  // The open bundle of exactly that name, or null.
  BundleRef GetBundle(const std::string& bundleName) const;
  // Records an opened bundle (the first of a name stays) and makes its cache.
  void AddBundle(const std::string& bundleName, const BundleRef& bundle);

  // Opens a bundle after its manifest dependencies; the open one when it is
  // open already. A path ending in ".orvane3d" opens the path without it.
  BundleRef LoadBundle(const std::string& bundleName, const std::string& bundlePath, bool clearbundle);
  // Synchronous load of one asset into the bundle's cache; a cached object
  // is returned at once. With clearbundle the bundle is closed afterwards
  // (the object stays in the cache). The asset is looked for with the
  // kind's object type.
  ObjectRef Load(const std::string& assetName, int32_t resType, const std::string& bundleName,
                 const std::string& bundlePath, bool clearbundle, bool clearasset);
  // The same, with the bundle path asked for only when the object is not
  // cached: finding a bundle file looks at the file system, which a cached
  // object does not need.
  ObjectRef Load(const std::string& assetName, int32_t resType, const std::string& bundleName,
                 const std::function<std::string()>& bundlePath, bool clearbundle, bool clearasset);

  // Asynchronous open of one bundle, without its dependencies. Calls back
  // with the bundle; with the current one (null while it opens) when another
  // open of it is in progress; not at all when the file cannot be opened.
  engine::Routine LoadBundleAsync(std::string bundleName, std::string bundlePath, bool clearbundle,
                                  Callback<BundleRef> finishCallback);
  // Asynchronous load of one asset; always calls back (null on failure, and
  // null when the object is not a T). The bundle it opens stays open.
  template <class T>
  engine::Routine LoadAsnyc(std::string assetName, int32_t resType, std::string bundleName, std::string bundlePath,
                            bool clearbundle, bool clearasset, Callback<engine::Ref<T>> finishCallback) {
    Callback<ObjectRef> forward = nullptr;
    if (finishCallback) forward = [finishCallback](ObjectRef obj) { finishCallback(obj.template As<T>()); };
    return LoadAsyncObject(std::move(assetName), resType, std::move(bundleName), std::move(bundlePath), clearbundle,
                           clearasset, std::move(forward));
  }
  engine::Routine LoadAsyncObject(std::string assetName, int32_t resType, std::string bundleName,
                                  std::string bundlePath, bool clearbundle, bool clearasset,
                                  Callback<ObjectRef> finishCallback);

  // Every asset of a bundle file, which is opened and closed again (the
  // objects stay); nullopt when it cannot be opened or holds none.
  std::optional<std::vector<ObjectRef>> LoadAll(const std::string& bundlePath);

  // The cached object of an asset (a hit stamps its last-request time); null
  // when absent or when its object was destroyed.
  ObjectRef GetCacheObject(const std::string& assetName, const std::string& bundleName);
  // Caches the object in the cache of asset.BundleName, when there is one.
  void AddCacheObject(const std::shared_ptr<Asset>& asset, const ObjectRef& obj);
  void ClearCacheObject(const std::string& assetName, const std::string& bundleName);
  void UnloadAsset(const std::shared_ptr<Asset>& asset, const BundleRef& bundle);
  // Removes the non-persistent entries of that bundle's cache.
  void ClearCache(const std::string& bundleName);
  // Removes every entry of that bundle's cache (its objects were destroyed).
  void ForceClearCache(const std::string& bundleName);

  // Closes one bundle (its loaded objects too when clearAll, and then its
  // cache's non-persistent entries); nothing when it is not open.
  void RemoveBundle(const std::string& bundleName, bool clearAll);
  void UnloadBundle(const BundleRef& bundle, bool clearAll);
  void RemoveAllBundles(bool clearAll);
  // Closes everything, clears the caches (all entries when clearAll, else the
  // non-persistent ones) and collects Lua garbage.
  void UnloadAllBundle(bool clearAll);
  void ClearAllCaches(bool clearPersistent);
  void ForceClearAllCaches();
  // A full collection of the Lua state, when a LuaManager is registered.
  void ClearLua();

 private:
  std::mutex lock_;
};

}  // namespace OmbrelClient::Resource

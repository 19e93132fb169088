#pragma once
// ResourceManager: the one door through which the client loads assets by
// resource id (a key of the resource table "game_res.txt"). It checks the id,
// resolves its row (kind, bundle, bundle kind), finds the bundle file (data
// folder first, packaged content second) and asks the bundle loader for the
// asset, which stays cached per bundle. Beside that: templates of the
// built-in resource folder, scene bundles, the Lua bundle index and the Lua
// bundles, the shared preload, effects under a parent, and unloading.
//
// A manager component of "GlobalObject"; every operation is static and runs
// on the main thread. The operations by resource id do nothing (yield null)
// until the component has woken. Failures are logged at Error and give null
// or no action; nothing is thrown. Bundle kind 0 closes the bundle as soon
// as its asset is taken; any other keeps it open and the asset persistent.
#include <memory>
#include <string>

#include "core/facade/Manager.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Routine.h"
#include "lua_host/LuaBundleFile.h"
#include "resources/Callback.h"
#include "resources/ResRecord.h"

namespace engine {
class AssetBundle;
class GameObject;
class Object;
class TextAsset;
class Texture;
}  // namespace engine
namespace OmbrelScript {
class LuaLoader;
}

namespace OmbrelClient::Resource {

class ResourceManager : public OmbrelClient::Framework::Manager {
 public:
  using ObjectRef = engine::Ref<engine::Object>;

  ResourceManager();

  // Bundle mode, from Main::useBundle at construction. Off: Load, LoadAsync
  // and UnLoad do nothing and UnLoadAll closes no bundle.
  bool isbundle = true;
  // The current client's; set when the component wakes, never cleared (it
  // reads as null once the component is destroyed).
  static engine::Ref<ResourceManager>& Instance();

  void Awake() override;

  static engine::Ref<ResourceManager> GetInstance() { return Instance(); }

  // Synchronous load by resource id; null when the object is not a T (it
  // stays cached).
  template <class T>
  static engine::Ref<T> Load(const std::string& resId) {
    return LoadAsset(resId).template As<T>();
  }
  static ObjectRef LoadAsset(const std::string& resId);
  static engine::Ref<engine::GameObject> LoadObject(const std::string& resId);
  static engine::Ref<engine::TextAsset> LoadText(const std::string& resId);
  static engine::Ref<engine::Texture> LoadTexture(const std::string& id);

  // Asynchronous load by resource id, a step routine on the manager. The
  // callback receives the asset (or null) when the load ends, at the earliest
  // within the call. An invalid id, a kind not loaded by id, a missing
  // instance or bundle mode off never call back.
  template <class T>
  static void LoadAsync(const std::string& resId, Callback<engine::Ref<T>> finishCallback) {
    Callback<ObjectRef> forward = nullptr;
    if (finishCallback) forward = [finishCallback](ObjectRef obj) { finishCallback(obj.template As<T>()); };
    LoadAsyncObject(resId, std::move(forward));
  }
  static void LoadAsyncObject(const std::string& resId, Callback<ObjectRef> finishCallback);

  // The template at the path (no extension) of the built-in resource folder;
  // null when missing or not a template.
  static engine::Ref<engine::GameObject> LoadPrefab(const std::string& fullName);
  // Opens the bundle of a scene resource id after its dependencies; it stays open.
  static engine::Ref<engine::AssetBundle> LoadScene(const std::string& sceneName);
  // (Re)opens the main bundle and its manifest.
  static void CreateMainAssetBundle();
  // Preloads the rows of bundle kind 1 (UI, atlases, fonts, textures), ten
  // loads per frame, then calls back.
  static void LoadShared(Callback<> finishCallback);
  void LoadShared_Internal(Callback<> finishCallback);
  static void UnLoadShared() {}

  // The Lua bundle index "bundlepath" (text asset "bundlepath" of the bundle
  // "bundlepath.assetbundle"), groups in order of first appearance; null
  // without an instance or an index.
  static std::shared_ptr<LuaBundleDes> LoadLuaBundleRef();
  // Opens every group's bundle (it stays open) and registers its files in
  // the loader's zipMap, also when the bundle could not be opened.
  static void LoadLuaBundle(OmbrelScript::LuaLoader& loader, const std::shared_ptr<LuaBundleDes>& bundleDes);
  // The text of a Lua bundle index split into its groups (see the .cpp).
  static LuaBundleDes ParseLuaBundleIndex(const std::string& text);

  // A clone of the template of resource id effectName under root, with the
  // template's local position, rotation and scale; null when it does not load.
  static engine::Ref<engine::GameObject> AddObject(const engine::Ref<engine::GameObject>& root,
                                                   const std::string& effectName);

  // Drops the id's cache entry (the object itself stays).
  static void UnLoad(const std::string& resId);
  // Closes the id's bundle with every object loaded from it, and drops the
  // bundle's cache entries (they would hold destroyed objects).
  static void UnLoadBundle(const std::string& resId);
  // Closes every bundle, clears the caches (all entries when clearAll, else
  // the non-persistent ones), collects Lua garbage, releases unused assets
  // and then calls back (in a later frame). Nothing without an instance.
  static void UnLoadAll(bool clearAll, Callback<> callback);

 private:
  // UnLoad of an id already resolved and checked.
  static void UnLoadResolved(const ResRecord& res);
  engine::Routine LoadSharedRoutine(Callback<> finishCallback);
  engine::Routine UnLoadAllRoutine(bool clearAll, Callback<> callback);
  static engine::Routine FreeMemory();
};

}  // namespace OmbrelClient::Resource

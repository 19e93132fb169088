/*
 * Opens asset bundles, takes assets out of them and keeps the results in one cache per bundle
 * name. A load asks the cache first, then the table of open bundles, and goes to the bundle file
 * last; a new object is put into the cache and handed out from there. Recording a bundle also
 * creates its cache, so a bundle has to be recorded before its assets can be cached. The tables
 * belong to the current client rather than to the loader object. Loading counters surround the
 * opens, so that an asynchronous open can tell that another one is running.
 */
#include "resources/AssetLoader.h"

#include <algorithm>
#include <unordered_set>

#include "core/context/ClientContext.h"
#include "core/facade/AppFacade.h"
#include "core/log/ClientLogger.h"
#include "core/settings/TimeUtils.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/TextCase.h"
#include "lua_host/LuaManager.h"
#include "resources/GameResTool.h"

namespace OmbrelClient::Resource {

namespace {

using OmbrelClient::Core::Model::GameResTool;

constexpr const char* kMainBundle = "assetbundles";
constexpr std::string_view kSceneSuffix = ".orvane3d";
constexpr const char* kEmptyName = "AssetLoader.LoadBundle_Coroutine() - asset name was null or empty";

// The object type a bundle is asked for; any asset for a kind without one.
const std::type_info& AskedType(const std::shared_ptr<Asset>& asset) {
  return asset->TypeOf ? *asset->TypeOf : typeid(engine::Object);
}

// The loader object itself holds just the manifest and a mutex; the bundles and caches live here,
// which is why static accessors can reach them without a loader.
struct AssetLoaderStatics : ClientContext::Part {
  const std::shared_ptr<AssetLoader> instance = std::make_shared<AssetLoader>();
  std::unordered_map<std::string, AssetLoader::BundleRef> assetBundleDict;
  std::unordered_map<std::string, std::shared_ptr<AssetCache>> cacheTable;
};

AssetLoaderStatics& Statics() { return ClientContext::Of<AssetLoaderStatics>(); }

}  // namespace

const std::shared_ptr<AssetLoader>& AssetLoader::Instance() { return Statics().instance; }

std::unordered_map<std::string, AssetLoader::BundleRef>& AssetLoader::assetBundleDict() {
  return Statics().assetBundleDict;
}

std::unordered_map<std::string, std::shared_ptr<AssetCache>>& AssetLoader::cacheTable() {
  return Statics().cacheTable;
}

// ---- bundles ----

void AssetLoader::CreateMainBundle() {
  // Unload(false) closes the old main bundle but leaves the objects loaded from it alive.
  if (auto open = GetBundle(kMainBundle)) open->Unload(false);
  assetBundleDict().erase(kMainBundle);
  // Cleared before the reopen, so a failure below leaves no manifest from the previous bundle;
  // later opens then run without dependencies.
  mManifest = nullptr;

  const std::string path = GameResTool::GetBundleFilePath(kMainBundle, false);
  // The raise must be taken back even when the open fails, hence StopLoading before the null
  // check. A count left at 1 would make each later LoadBundleAsync of this name reach 2 and give
  // way.
  AssetCache::StartLoading(kMainBundle);
  BundleRef bundle = engine::AssetBundle::LoadFromFile(path);
  AssetCache::StopLoading(kMainBundle);
  if (!bundle) {
    ClientLogger::Error("CreateMainBundle Error : cannot open the main bundle " + path);
    return;
  }
  AddBundle(kMainBundle, bundle);
  mManifest = bundle->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
  if (!mManifest) ClientLogger::Error("CreateMainBundle Error : no manifest in " + path);
}

std::optional<std::vector<std::string>> AssetLoader::GetDirectDependents(const std::string& bundleName) const {
  // No manifest (nullopt) differs from a manifest that lists no dependencies (an empty vector).
  if (!mManifest) return std::nullopt;
  return mManifest->GetDirectDependencies(bundleName);
}

AssetLoader::BundleRef AssetLoader::GetBundle(const std::string& bundleName) const {
  auto it = assetBundleDict().find(bundleName);
  return it == assetBundleDict().end() ? BundleRef() : it->second;
}

void AssetLoader::AddBundle(const std::string& bundleName, const BundleRef& bundle) {
  std::lock_guard<std::mutex> guard(lock_);
  if (!bundle) return;
  auto it = assetBundleDict().find(bundleName);
  // A closed bundle left under the name counts as absent.
  if (it == assetBundleDict().end())
    assetBundleDict().emplace(bundleName, bundle);
  else if (!it->second)
    it->second = bundle;
  // An existing cache is kept when its bundle is opened again, so objects cached before the bundle
  // was closed are still found.
  if (!cacheTable().count(bundleName)) cacheTable().emplace(bundleName, std::make_shared<AssetCache>());
}

AssetLoader::BundleRef AssetLoader::LoadBundle(const std::string& bundleName, const std::string& bundlePath, bool) {
  // Dependencies open depth first, each before its dependant, over an explicit
  // stack: a manifest chain of any length opens without deepening the call
  // stack. A dependency that leads back to a bundle being opened is skipped.
  struct Frame {
    std::string name;
    std::string path;
    std::vector<std::string> deps;
    // Index of the next dependency to visit; the bundle itself opens once this reaches
    // deps.size().
    size_t next = 0;
  };
  std::vector<Frame> stack;
  // Names that have a frame on the stack. Meeting one of them again means a cycle: with a needing
  // b and b needing a, the inner a is skipped, b opens, then a.
  std::unordered_set<std::string> opening;
  BundleRef result;  // the bundle of the frame that ended last
  // Either settles a bundle at once through result (already open, or part of a cycle) or pushes a
  // frame for it. Names are lower-cased here, so the table, the cycle check and the manifest
  // lookup use the same spelling.
  auto enter = [&](const std::string& given, const std::string& givenPath) {
    std::string name = engine::ToLowerAscii(given);
    if (auto open = GetBundle(name)) {
      result = open;
      return;
    }
    if (opening.count(name)) {
      result = BundleRef();
      return;
    }
    std::string path = givenPath;
    // The size check keeps the subtraction from wrapping around on paths shorter than the suffix.
    if (path.size() >= kSceneSuffix.size() &&
        path.compare(path.size() - kSceneSuffix.size(), kSceneSuffix.size(), kSceneSuffix) == 0)
      path.resize(path.size() - kSceneSuffix.size());
    opening.insert(name);
    std::vector<std::string> deps = GetDirectDependents(name).value_or(std::vector<std::string>());
    stack.push_back({std::move(name), std::move(path), std::move(deps)});
  };

  enter(bundleName, bundlePath);
  while (!stack.empty()) {
    // enter may push a frame and so move the stack's storage, after which this reference dangles.
    // The loop therefore continues right after that call and takes the top again.
    Frame& top = stack.back();
    if (top.next < top.deps.size()) {
      const std::string dep = top.deps[top.next++];
      enter(dep, GameResTool::GetBundleFilePath(dep, false));
      continue;
    }
    AssetCache::StartLoading(top.name);
    // A dependency that failed to open does not stop its dependant: result is simply overwritten
    // by each frame, and the requested bundle's frame ends last. AddBundle ignores a null result,
    // so a failed name is not recorded.
    result = engine::AssetBundle::LoadFromFile(top.path);
    AssetCache::StopLoading(top.name);
    AddBundle(top.name, result);
    opening.erase(top.name);
    stack.pop_back();
  }
  return result;
}

AssetLoader::ObjectRef AssetLoader::Load(const std::string& assetName, int32_t resType, const std::string& bundleName,
                                         const std::string& bundlePath, bool clearbundle, bool clearasset) {
  // The lambda may capture the path by reference because the other overload calls it before
  // returning and does not store it.
  return Load(assetName, resType, bundleName, std::function<std::string()>([&bundlePath] { return bundlePath; }),
              clearbundle, clearasset);
}

AssetLoader::ObjectRef AssetLoader::Load(const std::string& assetName, int32_t resType, const std::string& bundleName,
                                         const std::function<std::string()>& bundlePathOf, bool clearbundle, bool) {
  if (assetName.empty() || bundleName.empty()) {
    ClientLogger::Error(kEmptyName);
    return ObjectRef();
  }
  const std::string asset = engine::ToLowerAscii(assetName);
  // The same lower-casing as in LoadBundle, so that the cache and bundle lookups hit what it
  // recorded: "Hero_A" in "Heroes" becomes "hero_a" in "heroes".
  const std::string bundleKey = engine::ToLowerAscii(bundleName);
  // A hit returns before clearbundle is looked at, so a bundle that is open at this point stays
  // open.
  if (auto cached = GetCacheObject(asset, bundleKey)) return cached;

  const std::string bundlePath = bundlePathOf();
  BundleRef bundle = GetBundle(bundleKey);
  if (!bundle) bundle = LoadBundle(bundleKey, bundlePath, false);

  if (bundle) {
    auto record = std::make_shared<Asset>();
    record->Name = asset;
    record->BundleName = bundleKey;
    // An asset whose bundle stays open is persistent and survives ClearCache; one whose bundle is
    // closed right after the load is not.
    record->Persistent = !clearbundle;
    record->ResType = resType;
    record->BundlePath = bundlePath;
    record->TypeOf = GameResTool::GetObjectType(static_cast<ResourcesType>(resType));
    ObjectRef obj = bundle->LoadAsset(asset, AskedType(record));
    if (!obj) {
      ClientLogger::Error("LoadAsset Error : no assets " + asset);
      // Closed without its objects, so assets taken from this bundle earlier stay usable. The next
      // uncached load opens the file again.
      RemoveBundle(bundleKey, false);
      return ObjectRef();
    }
    AddCacheObject(record, obj);
  } else {
    engine::Debug::LogError("bundl加载失败:" + bundlePath + " :" + bundleKey + " :" + asset);
  }

  // Reading back through the cache also stamps the request time. After a failed open nothing is
  // cached and this yields null.
  ObjectRef result = GetCacheObject(asset, bundleKey);
  if (clearbundle) RemoveBundle(bundleKey, false);
  return result;
}

// The strings are taken by value because the routine goes on in later frames, when the caller's
// arguments may be gone.
engine::Routine AssetLoader::LoadBundleAsync(std::string bundleName, std::string bundlePath, bool,
                                             Callback<BundleRef> finishCallback) {
  if (auto open = GetBundle(bundleName)) {
    if (finishCallback) finishCallback(open);
    co_return;
  }
  AssetCache::StartLoading(bundleName);
  // The raise comes first, so the count includes this open: 1 means it is alone, 2 means another
  // one is running.
  if (!AssetCache::CanLoadBundle(bundleName)) {
    // Another open of this bundle is in progress: this one gives way and
    // takes its raise back, so the counter falls to 0 once that open ends.
    AssetCache::StopLoading(bundleName);
    if (finishCallback) finishCallback(GetBundle(bundleName));
    co_return;
  }
  auto request = engine::AssetBundle::LoadFromFileAsync(bundlePath);
  co_yield request;
  AssetCache::StopLoading(bundleName);
  BundleRef bundle = request->assetBundle();
  if (!bundle) {
    ClientLogger::Error("Failed to load AssetBundle! BundleName: " + bundleName);
    co_return;
  }
  AddBundle(bundleName, bundle);
  // Hands out the recorded bundle rather than the one just opened: a synchronous open during the
  // wait may have recorded its own first, and AddBundle keeps the first.
  if (finishCallback) finishCallback(GetBundle(bundleName));
}

engine::Routine AssetLoader::LoadAsyncObject(std::string assetName, int32_t resType, std::string bundleName,
                                             std::string bundlePath, bool clearbundle, bool,
                                             Callback<ObjectRef> finishCallback) {
  // Capturing by reference holds across the waits, since a coroutine keeps its parameters in its
  // own frame.
  auto finish = [&finishCallback](const ObjectRef& obj) {
    if (finishCallback) finishCallback(obj);
  };
  if (assetName.empty() || bundleName.empty()) {
    ClientLogger::Error(kEmptyName);
    finish(ObjectRef());
    co_return;
  }
  if (auto cached = GetCacheObject(assetName, bundleName)) {
    finish(cached);
    co_return;
  }
  // No callback is passed, because LoadBundleAsync stays silent when the file cannot be opened.
  // The table is asked afterwards instead, which covers success, failure and giving way to another
  // open alike.
  if (!GetBundle(bundleName)) co_yield LoadBundleAsync(bundleName, bundlePath, clearbundle, nullptr);
  BundleRef bundle = GetBundle(bundleName);
  if (!bundle) {
    finish(GetCacheObject(assetName, bundleName));
    co_return;
  }

  auto record = std::make_shared<Asset>();
  record->Name = assetName;
  record->BundleName = bundleName;
  record->BundlePath = bundlePath;
  record->ResType = resType;
  record->TypeOf = GameResTool::GetObjectType(static_cast<ResourcesType>(resType));
  // Not tied to clearbundle as in Load: entries from this path go with the next ClearCache of
  // their bundle.
  record->Persistent = false;
  auto request = bundle->LoadAssetAsync(assetName, AskedType(record));
  co_yield request;
  ObjectRef obj = request->asset();
  if (!obj) {
    ClientLogger::Error("LoadAsset Error : no assets " + assetName);
    RemoveBundle(bundleName, false);
    finish(ObjectRef());
    co_return;
  }
  AddCacheObject(record, obj);
  finish(GetCacheObject(assetName, bundleName));
}

std::optional<std::vector<AssetLoader::ObjectRef>> AssetLoader::LoadAll(const std::string& bundlePath) {
  if (bundlePath.empty()) {
    ClientLogger::Error(kEmptyName);
    return std::nullopt;
  }
  // Opened outside the table: no dependencies, no loading counter, no cache. Each path below that
  // got a bundle must therefore unload it itself.
  BundleRef bundle = engine::AssetBundle::LoadFromFile(bundlePath);
  if (!bundle) return std::nullopt;
  auto assets = bundle->LoadAllAssets();
  if (assets.empty()) {
    ClientLogger::Error("LoadAll Error : no assets");
    bundle->Unload(true);
    return std::nullopt;
  }
  bundle->Unload(false);
  return assets;
}

// ---- caches ----

AssetLoader::ObjectRef AssetLoader::GetCacheObject(const std::string& assetName, const std::string& bundleName) {
  auto& table = cacheTable();
  auto cache = table.find(bundleName);
  if (cache == table.end() || !cache->second) return ObjectRef();
  auto entry = cache->second->GetItem(assetName);
  // An entry can outlive its object, for instance a persistent one whose bundle was unloaded with
  // its objects. Reporting it as absent makes the caller load again, and AddItem then replaces the
  // dead entry.
  if (!entry || !entry->GetAssetObject()) return ObjectRef();
  entry->LastRequestTimestamp = OmbrelClient::Utils::TimeUtils::BinaryStamp();
  return entry->GetAssetObject();
}

void AssetLoader::AddCacheObject(const std::shared_ptr<Asset>& asset, const ObjectRef& obj) {
  if (!asset) return;
  auto cache = cacheTable().find(asset->BundleName);
  // AddBundle creates the caches, so an object for a bundle name that was never recorded is
  // silently not cached.
  if (cache == cacheTable().end() || !cache->second) return;
  cache->second->AddItem(asset->Name, std::make_shared<CachedAsset>(asset, obj));
}

void AssetLoader::ClearCacheObject(const std::string& assetName, const std::string& bundleName) {
  auto cache = cacheTable().find(bundleName);
  if (cache != cacheTable().end() && cache->second) cache->second->ClearItem(assetName);
}

void AssetLoader::UnloadAsset(const std::shared_ptr<Asset>& asset, const BundleRef&) {
  if (asset) ClearCacheObject(asset->Name, asset->BundleName);
}

void AssetLoader::ClearCache(const std::string& bundleName) {
  auto cache = cacheTable().find(bundleName);
  if (cache != cacheTable().end() && cache->second) cache->second->Clear(false);
}

void AssetLoader::ForceClearCache(const std::string& bundleName) {
  auto cache = cacheTable().find(bundleName);
  if (cache != cacheTable().end() && cache->second) cache->second->ForceClear();
}

// ---- closing ----

void AssetLoader::RemoveBundle(const std::string& bundleName, bool clearAll) {
  auto it = assetBundleDict().find(bundleName);
  if (it == assetBundleDict().end()) return;
  // The copy keeps the reference usable after the erase, and the name is already free when the
  // bundle unloads.
  BundleRef bundle = it->second;
  assetBundleDict().erase(it);
  if (bundle) bundle->Unload(clearAll);
  // Persistent entries stay in the cache although their objects went with the bundle;
  // GetCacheObject treats them as absent.
  if (clearAll) ClearCache(bundleName);
}

void AssetLoader::UnloadBundle(const BundleRef& bundle, bool clearAll) {
  if (!bundle) return;
  // Names are collected first because RemoveBundle erases from the table, which would invalidate
  // the iterator of a running loop.
  std::vector<std::string> names;
  for (const auto& [name, open] : assetBundleDict())
    if (open == bundle) names.push_back(name);
  // A bundle that is not in the table, such as one opened directly by a caller, is just unloaded;
  // no cache is touched.
  if (names.empty()) {
    bundle->Unload(clearAll);
    return;
  }
  for (const auto& name : names) RemoveBundle(name, clearAll);
}

void AssetLoader::RemoveAllBundles(bool clearAll) {
  // Copies of the names, not references to the keys: RemoveBundle still uses the name after
  // erasing the table entry that owns the key.
  std::vector<std::string> names;
  names.reserve(assetBundleDict().size());
  for (const auto& [name, bundle] : assetBundleDict()) names.push_back(name);
  for (const auto& name : names) RemoveBundle(name, clearAll);
}

void AssetLoader::UnloadAllBundle(bool clearAll) {
  // The main bundle is recorded like the others and is closed here too.
  RemoveAllBundles(clearAll);
  if (clearAll)
    ForceClearAllCaches();
  else
    ClearAllCaches(false);
  ClearLua();
}

void AssetLoader::ClearAllCaches(bool clearPersistent) {
  for (auto& [name, cache] : cacheTable())
    if (cache) cache->Clear(clearPersistent);
}

void AssetLoader::ForceClearAllCaches() {
  ClientLogger::Info("====> ForceClearAllCaches : " + engine::ToString(static_cast<int32_t>(cacheTable().size())));
  for (auto& [name, cache] : cacheTable())
    if (cache) cache->ForceClear();
}

void AssetLoader::ClearLua() {
  if (auto lua = Framework::AppFacade::Instance().GetManager<OmbrelScript::LuaManager>()) lua->LuaGC();
}

}  // namespace OmbrelClient::Resource

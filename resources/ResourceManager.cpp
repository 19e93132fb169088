#include "resources/ResourceManager.h"

#include "config_data/Model_configData.h"
#include "resources/ResTableFields.h"
#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "core/startup/Main.h"
#include "core/text/StringUtils.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/base/Format.h"
#include "engine/base/TextCase.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "lua_host/LuaBindingManager.h"
#include "lua_host/LuaLoader.h"
#include "resources/AssetLoader.h"
#include "resources/GameResTool.h"
#include "resources/ResourceWrapper.h"
#include "resources/ResourcesType.h"

namespace OmbrelClient::Resource {

namespace {

using OmbrelClient::Core::Model::GameResTool;
using OmbrelClient::Utils::StringUtils;

constexpr const char* kLuaIndexBundle = "bundlepath.assetbundle";
constexpr const char* kLuaIndexAsset = "bundlepath";

std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

// The row's bundle name when the table has one that CheckValid accepts.
std::optional<std::string> ValidBundleName(const ResRecord& res) {
  auto name = GameResTool::GetBundleName(res);
  if (!StringUtils::CheckValid(name)) return std::nullopt;
  return name;
}

// What a load by id hands the loader, from the id's one resolved record
// (made in place: no copy of its texts). The bundle path is found when asked
// (it looks at the file system).
struct LoadTarget {
  ResRecord res;
  int32_t kind = 0;
  bool clearbundle = false;  // bundle kind 0
  // The row's bundle name (checked valid by CheckLoad).
  const std::string& bundleName() const { return res.bundle; }
  std::string bundlePath() const { return GameResTool::GetBundlePath(res, false); }
};

// The checks shared by the synchronous and the asynchronous load after the
// instance and the id text: the kind must load by id (logged by the
// synchronous load only), bundle mode must be on, the bundle name valid.
// True with the target's kind and bundle kind set.
bool CheckLoad(LoadTarget& t, bool logKind) {
  const ResRecord& res = t.res;
  if (!GameResTool::CanResourceLoad(res)) {
    // Without a row the kind shows 0, after the lookup's own message.
    if (logKind) ClientLogger::Error("Cannot Load " + res.resId + " Error Type : " + engine::ToString(res.type));
    return false;
  }
  if (!ResourceManager::Instance()->isbundle) return false;
  // A kind that loads by id has a row, so the row's bundle name is the one
  // GetBundleName gives (without a copy).
  if (!StringUtils::CheckValid(res.bundle)) {
    ClientLogger::Error("error gameRes bundle=null " + res.resId);
    return false;
  }
  t.kind = GameResTool::GetResType(res);
  t.clearbundle = GameResTool::GetBundleType(res) == 0;
  return true;
}

}  // namespace

namespace {

struct ResourceManagerStatics : ClientContext::Part {
  engine::Ref<ResourceManager> Instance;
};

}  // namespace

engine::Ref<ResourceManager>& ResourceManager::Instance() {
  return ClientContext::Of<ResourceManagerStatics>().Instance;
}

ResourceManager::ResourceManager() : isbundle(OmbrelClient::Framework::Main::useBundle()) {}

void ResourceManager::Awake() { Instance() = engine::Ref<ResourceManager>(this); }

// ---- loading by resource id ----

ResourceManager::ObjectRef ResourceManager::LoadAsset(const std::string& resId) {
  if (!Instance()) return ObjectRef();
  if (!StringUtils::CheckValid(resId)) {
    ClientLogger::Error("error gameRes resId=null ");
    return ObjectRef();
  }
  LoadTarget t{GameResTool::Resolve(resId)};
  if (!CheckLoad(t, true)) return ObjectRef();
  ObjectRef obj = AssetLoader::Instance()->Load(
      resId, t.kind, t.bundleName(), std::function<std::string()>([&t] { return t.bundlePath(); }), t.clearbundle,
      false);
  if (!obj) {
    ClientLogger::Error("error gameRes obj=null " + resId);
    return ObjectRef();
  }
  return obj;
}

engine::Ref<engine::GameObject> ResourceManager::LoadObject(const std::string& resId) {
  return Load<engine::GameObject>(resId);
}

engine::Ref<engine::TextAsset> ResourceManager::LoadText(const std::string& resId) {
  return Load<engine::TextAsset>(resId);
}

engine::Ref<engine::Texture> ResourceManager::LoadTexture(const std::string& id) { return Load<engine::Texture>(id); }

void ResourceManager::LoadAsyncObject(const std::string& resId, Callback<ObjectRef> finishCallback) {
  if (!Instance() || !StringUtils::CheckValid(resId)) return;
  LoadTarget t{GameResTool::Resolve(resId)};
  if (!CheckLoad(t, false)) return;
  Instance()->StartCoroutine(AssetLoader::Instance()->LoadAsyncObject(
      resId, t.kind, t.bundleName(), t.bundlePath(), t.clearbundle, true,
      std::move(finishCallback)));
}

// ---- built-in templates, scenes, the main bundle ----

engine::Ref<engine::GameObject> ResourceManager::LoadPrefab(const std::string& fullName) {
  return ResourceWrapper::Load<engine::GameObject>(fullName);
}

engine::Ref<engine::AssetBundle> ResourceManager::LoadScene(const std::string& sceneName) {
  if (!Instance()) return engine::Ref<engine::AssetBundle>();
  auto bundleName = ValidBundleName(GameResTool::Resolve(sceneName));
  if (!bundleName) return engine::Ref<engine::AssetBundle>();
  const std::string path = GameResTool::GetBundlePath(ResourcesType::OrvaneScene, *bundleName, false);
  return AssetLoader::Instance()->LoadBundle(*bundleName, path, false);
}

void ResourceManager::CreateMainAssetBundle() { AssetLoader::Instance()->CreateMainBundle(); }

// ---- shared preload ----

void ResourceManager::LoadShared(Callback<> finishCallback) {
  if (Instance()) Instance()->LoadShared_Internal(std::move(finishCallback));
}

void ResourceManager::LoadShared_Internal(Callback<> finishCallback) {
  StartCoroutine(LoadSharedRoutine(std::move(finishCallback)));
}

engine::Routine ResourceManager::LoadSharedRoutine(Callback<> finishCallback) {
  ClientLogger::Info("====> 预加载通用资源......");
  int32_t count = 0;
  if (auto table = Model_configData::GetResData()) {
    for (const auto& [id, value] : *table) {
      if (!value.is<engine::VariantMap>()) continue;
      const engine::VariantMap& row = value.map();
      const auto kind = static_cast<ResourcesType>(ResTableInt(row, "type", id));
      const int32_t bundleKind = ResTableInt(row, "bundle_type", id);
      if (bundleKind != 1) continue;
      ObjectRef loaded;
      if (kind == ResourcesType::UI || kind == ResourcesType::Atlas || kind == ResourcesType::Fonts)
        loaded = Load<engine::GameObject>(id);
      else if (kind == ResourcesType::Texture)
        loaded = Load<engine::Texture>(id);
      else
        continue;
      if (!loaded) ClientLogger::Error("Error resVo id=" + id);
      if (++count % 10 == 0) co_yield engine::WaitForEndOfFrame{};
    }
  }
  ClientLogger::Info("====> 预加载通用资源" + engine::ToString(count) + "个......OK!");
  if (finishCallback) finishCallback();
}

// ---- Lua bundles ----

// The index: lines separated by a line feed (a carriage return stays in the
// text), empty lines skipped; each line "file|group|bundle file", further
// fields ignored. Lines of one group form it in order of appearance: its
// first line names the bundle file, every line adds its file. A line with
// fewer than three fields is logged and skipped.
LuaBundleDes ResourceManager::ParseLuaBundleIndex(const std::string& text) {
  LuaBundleDes des;
  for (const std::string& line : SplitAt(text, '\n')) {
    if (line.empty()) continue;
    const std::vector<std::string> fields = SplitAt(line, '|');
    if (fields.size() < 3) {
      ClientLogger::Error("bundlepath: a line needs three fields: " + line);
      continue;
    }
    auto group = FindLuaBundle(des, fields[1]);
    if (!group) {
      group = std::make_shared<LuaBundleFile>();
      group->bundleName = fields[1];
      group->bundleFileName = fields[2];
      des.push_back(group);
    }
    group->files.push_back(fields[0]);
  }
  return des;
}

std::shared_ptr<LuaBundleDes> ResourceManager::LoadLuaBundleRef() {
  if (!Instance()) return nullptr;
  const std::string path = GameResTool::GetBundlePath(ResourcesType::Lua, kLuaIndexBundle, false);
  auto text = AssetLoader::Instance()
                  ->Load(kLuaIndexAsset, static_cast<int32_t>(ResourcesType::Lua), kLuaIndexBundle, path, true, false)
                  .As<engine::TextAsset>();
  if (!text) return nullptr;
  return std::make_shared<LuaBundleDes>(ParseLuaBundleIndex(text->text()));
}

void ResourceManager::LoadLuaBundle(OmbrelScript::LuaLoader& loader, const std::shared_ptr<LuaBundleDes>& bundleDes) {
  if (!Instance() || !bundleDes) return;
  for (const auto& group : *bundleDes) {
    if (!group) continue;
    const std::string path = GameResTool::GetBundlePath(ResourcesType::Lua, group->bundleFileName, false);
    auto bundle = AssetLoader::Instance()->LoadBundle(group->bundleFileName, path, false);
    for (const std::string& file : group->files) {
      if (OmbrelScript::LuaBindingManager::isCustomFolder(file))
        loader.zipMap[group->bundleName + "/" + file] = bundle;
      else
        loader.zipMap[file.substr(file.rfind('/') + 1)] = bundle;
    }
  }
}

// ---- effects ----

engine::Ref<engine::GameObject> ResourceManager::AddObject(const engine::Ref<engine::GameObject>& root,
                                                           const std::string& effectName) {
  auto prefab = LoadObject(effectName);
  if (!prefab) return engine::Ref<engine::GameObject>();
  auto clone = engine::Instantiate(prefab);
  if (!clone) return clone;
  engine::Transform* t = clone->transform();
  if (root) t->SetParent(root->transform(), true);
  t->set_localPosition(prefab->transform()->localPosition());
  t->set_localRotation(prefab->transform()->localRotation());
  t->set_localScale(prefab->transform()->localScale());
  return clone;
}

// ---- unloading ----

void ResourceManager::UnLoad(const std::string& resId) {
  if (!Instance() || !StringUtils::CheckValid(resId) || !Instance()->isbundle) return;
  UnLoadResolved(GameResTool::Resolve(resId));
}

void ResourceManager::UnLoadResolved(const ResRecord& res) {
  const std::string& resId = res.resId;
  auto bundleName = ValidBundleName(res);
  if (!bundleName) {
    ClientLogger::Error("error gameRes bundle=null " + resId);
    return;
  }
  // The synchronous path caches under lower-cased names, the asynchronous
  // one under the names as given.
  auto& loader = *AssetLoader::Instance();
  loader.ClearCacheObject(resId, *bundleName);
  loader.ClearCacheObject(engine::ToLowerAscii(resId), engine::ToLowerAscii(*bundleName));
}

void ResourceManager::UnLoadBundle(const std::string& resId) {
  if (!Instance()) return;
  const ResRecord res = GameResTool::Resolve(resId);
  auto bundleName = ValidBundleName(res);
  if (!bundleName) return;
  auto& loader = *AssetLoader::Instance();
  for (const std::string& key : {*bundleName, engine::ToLowerAscii(*bundleName)}) {
    if (auto bundle = loader.GetBundle(key)) {
      bundle->Unload(true);
      // Every object of the bundle is destroyed: no entry of its cache is worth keeping.
      loader.ForceClearCache(key);
    }
  }
  if (StringUtils::CheckValid(resId) && Instance()->isbundle) UnLoadResolved(res);
  loader.RemoveBundle(*bundleName, false);
  loader.RemoveBundle(engine::ToLowerAscii(*bundleName), false);
}

void ResourceManager::UnLoadAll(bool clearAll, Callback<> callback) {
  if (!Instance()) return;
  ClientLogger::Info("========>>UnLoadAll : " + engine::ToString(Instance()->isbundle));
  Instance()->StartCoroutine(Instance()->UnLoadAllRoutine(clearAll, std::move(callback)));
}

engine::Routine ResourceManager::UnLoadAllRoutine(bool clearAll, Callback<> callback) {
  if (isbundle) AssetLoader::Instance()->UnloadAllBundle(clearAll);
  co_yield FreeMemory();
  if (callback) callback();
}

engine::Routine ResourceManager::FreeMemory() {
  const float start = engine::Time::realtimeSinceStartup();
  auto release = engine::Resources::UnloadUnusedAssetsAsync();
  while (!release->isDone()) co_yield engine::WaitForEndOfFrame{};
  const float elapsedMs = (engine::Time::realtimeSinceStartup() - start) * 1000.0f;
  ClientLogger::Info("========>FreeMemory : " + engine::ToString(elapsedMs));
}

}  // namespace OmbrelClient::Resource

namespace OmbrelClient::Framework {

// The bases' accessor of this manager.
engine::Ref<OmbrelClient::Resource::ResourceManager> Base::ResManager() { return CachedManager(m_ResMgr); }

}  // namespace OmbrelClient::Framework

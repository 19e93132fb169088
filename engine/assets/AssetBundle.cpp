/*
 * Opens zip bundles, keeps the loaded ones in a list per engine context, and turns their members
 * into engine objects on demand. LoadFromFile finds the archive, checks its index and lists the
 * bundle. A load by name then goes from Find to LoadEntry, which caches one object per index
 * entry, and on to Make, which parses the member. References met while parsing come back in
 * through Resolve, so a load can nest and can even unload the bundle it runs in. Code that touches
 * impl_ after such a step must test IsDestroyed first. The request classes call the same blocking
 * functions from a later frame.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/BundleIndex.h"
#include "engine/assets/MaterialFile.h"
#include "engine/assets/Shader.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/base/TextCase.h"
#include "engine/data/ObjectFile.h"
#include "engine/platform/Path.h"
#include "engine/platform/ZipArchive.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"

namespace engine {

namespace fs = std::filesystem;

struct AssetBundle::Impl {
  // State of one index entry. `loading` is true only while Make runs for it, which is how
  // LoadEntry notices an asset that leads back to itself.
  struct Slot {
    Ref<Object> loaded;
    bool loading = false;
  };

  // slots is sized from the member index, so index must stay declared before it. slots[i] belongs
  // to index.assets[i] from then on.
  Impl(std::string key_, ZipArchive zip_, BundleIndex index_)
      : key(std::move(key_)), zip(std::move(zip_)), index(std::move(index_)), slots(index.assets.size()) {}

  std::string key;  // the file's identity: one loaded bundle per key
  ZipArchive zip;
  BundleIndex index;
  std::vector<Slot> slots;
  // Lower-case lookup keys to asset indices in index order: the whole name,
  // its last segment, and that segment without its extension.
  std::unordered_map<std::string, std::vector<size_t>> byName, byFile, byStem;
};

namespace {

// The engine's loaded bundles, in load order (the engine unloads them before
// it goes).
struct BundlesPart : EngineContext::Part {
  // These references keep a bundle alive when the caller drops its own; Unload takes them out.
  std::vector<Ref<AssetBundle>> loaded;
};

// Gives the live list, not a copy. A loop whose body may load or unload bundles has to walk
// GetAllLoadedAssetBundles() instead.
std::vector<Ref<AssetBundle>>& Loaded() { return EngineContext::Of<BundlesPart>("AssetBundle").loaded; }

// Whether an asset of this kind is a `type` (Object: any asset; scenes are none).
bool KindIs(BundleAssetKind kind, const std::type_info& type) {
  // Tested before the Object case, which would otherwise let scenes through as assets.
  if (kind == BundleAssetKind::Scene) return false;
  if (type == typeid(Object)) return true;
  switch (kind) {
    case BundleAssetKind::Template: return type == typeid(GameObject);
    case BundleAssetKind::TextAsset: return type == typeid(TextAsset);
    // typeid compares exact types, so a base class that should match has to be listed by hand.
    case BundleAssetKind::Texture2D: return type == typeid(Texture2D) || type == typeid(Texture);
    case BundleAssetKind::AudioClip: return type == typeid(AudioClip);
    case BundleAssetKind::Shader: return type == typeid(Shader);
    case BundleAssetKind::Material: return type == typeid(Material);
    case BundleAssetKind::Manifest: return type == typeid(AssetBundleManifest);
    case BundleAssetKind::Scene: return false;
  }
  return false;
}

// Where a bundle's bytes are: a file, or a member of a zip package.
struct Location {
  std::string archive;
  std::string member;  // empty: the archive itself is the bundle
};

bool IsFile(const std::string& p) {
  // With an error code, a path that cannot be examined counts as no file instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// A member name without leading or repeated '/'.
std::string CleanMember(std::string_view m) {
  // For example, "//assets//a.bundle" becomes "assets/a.bundle"; a single trailing '/' is kept.
  std::string out;
  for (char c : m)
    if (c != '/' || (!out.empty() && out.back() != '/')) out += c;
  return out;
}

Location Locate(const std::string& path) {
  if (auto jar = ZipArchive::SplitJarUrl(path)) return {jar->first, CleanMember(jar->second)};
  // Comes before the '!' search, so an existing file with '!' in its own name is opened as itself.
  if (IsFile(path)) return {path, {}};
  // The shortest prefix that is a file wins. For "a!b.zip!/ui.bundle" with only "a!b.zip" on disk,
  // "a" is passed over at the first '!', and the second gives the member "ui.bundle".
  for (size_t bang = path.find('!'); bang != std::string::npos; bang = path.find('!', bang + 1)) {
    std::string archive = path.substr(0, bang);
    if (archive.empty() || !IsFile(archive)) continue;
    return {archive, CleanMember(std::string_view(path).substr(bang + 1))};
  }
  // Nothing matched: the path goes back unchanged, and LoadFromFile reports it as a file it can't
  // open.
  return {path, {}};
}

std::string KeyOf(const Location& loc) {
  std::error_code ec;
  // Resolves links, "." and "..", so different spellings of one path share a key. It also accepts
  // a path that does not exist, which matters because the key is made before the file is checked.
  fs::path canonical = fs::weakly_canonical(loc.archive, ec);
  std::string key = ec ? loc.archive : canonical.generic_string();
  if (!loc.member.empty()) key += "!/" + loc.member;
  return key;
}

std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

template <class Request>
void Start(const std::shared_ptr<Request>& r) {
  if (FrameLoop::Current()) {
    r->Begin();
  } else {
    // No frame loop to poll it: the work is done now.
    r->Poll();
    // Poll has already run Finish here, since LaterFrame is true whenever there is no loop.
    r->Complete();
  }
}

int64_t CurrentFrame() {
  FrameLoop* loop = FrameLoop::Current();
  return loop ? loop->frameCount() : 0;
}

// Polled requests finish in a later frame than the one that started them.
bool LaterFrame(int64_t startFrame) {
  FrameLoop* loop = FrameLoop::Current();
  // A request started in frame 7 is held back while the count is 7 and may finish from 8 on.
  return !loop || loop->frameCount() > startFrame;
}

}  // namespace

// The base class is initialised first, so it reads the name from impl before impl is moved into
// impl_. "ui/Main.prefab" is entered as "ui/main.prefab", "main.prefab" and "main". Positions are
// added in ascending order, and Find relies on that to return the first match in index order.
AssetBundle::AssetBundle(Token, std::string path, std::unique_ptr<Impl> impl)
    : Object(impl->index.name), path_(std::move(path)), impl_(std::move(impl)) {
  auto add = [](auto& map, std::string key, size_t i) { map[std::move(key)].push_back(i); };
  for (size_t i = 0; i < impl_->index.assets.size(); ++i) {
    const std::string& n = impl_->index.assets[i].name;
    std::string file = Path::GetFileName(n);
    add(impl_->byName, ToLowerAscii(n), i);
    add(impl_->byFile, ToLowerAscii(file), i);
    add(impl_->byStem, ToLowerAscii(Path::GetFileNameWithoutExtension(file)), i);
  }
}

// Defined here because destroying impl_ needs the complete Impl type.
AssetBundle::~AssetBundle() = default;

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
  if (path.empty()) {
    Debug::LogError("Unable to open asset bundle file: the path is empty");
    return Ref<AssetBundle>();
  }
  const Location loc = Locate(path);
  const std::string key = KeyOf(loc);
  // Reading impl_ is valid for a listed bundle: Unload takes it off the list before freeing impl_.
  for (auto& b : Loaded())
    if (b.raw()->impl_->key == key) {
      Debug::LogError("The asset bundle '" + path +
                      "' can't be loaded because another asset bundle with the same files is already loaded.");
      return Ref<AssetBundle>();
    }
  if (!IsFile(loc.archive)) {
    Debug::LogError("Unable to open asset bundle file: " + path);
    return Ref<AssetBundle>();
  }
  try {
    std::optional<ZipArchive> zip;
    if (loc.member.empty()) {
      zip.emplace(ZipArchive::Open(loc.archive));
    } else {
      // A bundle inside a package is read whole into memory and opened as a zip of its own; the
      // outer archive is not kept.
      auto bytes = ZipArchive::Open(loc.archive).TryRead(loc.member);
      if (!bytes) {
        Debug::LogError("Unable to open asset bundle file: " + path);
        return Ref<AssetBundle>();
      }
      zip.emplace(ZipArchive::FromBytes(std::move(*bytes), path));
    }
    auto indexBytes = zip->TryRead(BundleIndex::kMember, kMaxMemberBytes);
    if (!indexBytes) throw FormatException("it has no index (\"" + std::string(BundleIndex::kMember) + "\")");
    BundleIndex index = BundleIndex::Parse(Text(*indexBytes), BundleIndex::kMember);
    // Checks that the members exist, not what they hold. A damaged asset shows up only when it is
    // loaded.
    for (auto& a : index.assets)
      if (!zip->Contains(a.file))
        throw FormatException("its index names the missing member \"" + a.file + "\" (asset \"" + a.name + "\")");
    auto impl = std::make_unique<Impl>(key, std::move(*zip), std::move(index));
    Ref<AssetBundle> bundle(std::make_shared<AssetBundle>(Token(), path, std::move(impl)));
    // Listed last, after every step that can reject the file, so a failed open leaves no entry
    // behind.
    Loaded().push_back(bundle);
    return bundle;
  } catch (const std::exception& e) {
    Debug::LogError("Cannot load asset bundle '" + path + "': " + e.what());
    return Ref<AssetBundle>();
  }
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
  auto r = std::make_shared<AssetBundleCreateRequest>(path);
  Start(r);
  return r;
}

std::vector<Ref<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
  // Walks a copy, because Unload erases from the live list.
  for (auto& b : GetAllLoadedAssetBundles()) b->Unload(unloadAllObjects);
}

// Has to run before impl_ is used, since Unload leaves it null.
void AssetBundle::RequireLoaded() const {
  if (IsDestroyed()) throw MissingReferenceException("The asset bundle '" + name() + "' has been unloaded.");
}

// A null `type` looks for scenes, any other for assets. A key whose entries are all of the wrong
// kind does not end the search: with a text asset "main" and a template "ui/main.prefab", asking
// for a GameObject "main" fails in byName and byFile and finds the template in byStem.
long AssetBundle::Find(std::string_view name, const std::type_info* type) const {
  const std::string key = ToLowerAscii(name);
  for (auto* map : {&impl_->byName, &impl_->byFile, &impl_->byStem}) {
    auto it = map->find(key);
    if (it == map->end()) continue;
    for (size_t i : it->second) {
      BundleAssetKind kind = impl_->index.assets[i].kind;
      if (type ? KindIs(kind, *type) : kind == BundleAssetKind::Scene) return static_cast<long>(i);
    }
  }
  return -1;
}

Ref<Object> AssetBundle::LoadAsset(std::string_view name, const std::type_info& type) {
  RequireLoaded();
  long i = Find(name, &type);
  return i < 0 ? Ref<Object>() : LoadEntry(static_cast<size_t>(i));
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, const std::type_info& type) {
  RequireLoaded();
  // The name is copied because the request outlives the caller's view.
  auto r = std::make_shared<AssetBundleRequest>(Ref<AssetBundle>(this), std::string(name), type, false);
  Start(r);
  return r;
}

std::vector<Ref<Object>> AssetBundle::LoadAllAssets(const std::type_info& type) {
  RequireLoaded();
  std::vector<Ref<Object>> out;
  for (size_t i = 0; i < impl_->index.assets.size(); ++i) {
    if (!KindIs(impl_->index.assets[i].kind, type)) continue;
    if (auto obj = LoadEntry(i)) out.push_back(std::move(obj));
    // Must come before the loop test runs again, as that reads impl_.
    if (IsDestroyed()) break;  // unloaded by something an asset resolved
  }
  return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(const std::type_info& type) {
  RequireLoaded();
  auto r = std::make_shared<AssetBundleRequest>(Ref<AssetBundle>(this), std::string(), type, true);
  Start(r);
  return r;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  RequireLoaded();
  std::vector<std::string> out;
  for (auto& a : impl_->index.assets)
    if (a.kind != BundleAssetKind::Scene) out.push_back(a.name);
  return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
  RequireLoaded();
  std::vector<std::string> out;
  for (auto& a : impl_->index.assets)
    if (a.kind == BundleAssetKind::Scene) out.push_back(a.name);
  return out;
}

bool AssetBundle::isStreamedSceneAssetBundle() const {
  RequireLoaded();
  // One scene is enough, so a bundle that mixes scenes and assets counts too; an empty one does
  // not.
  return std::any_of(impl_->index.assets.begin(), impl_->index.assets.end(),
                     [](auto& a) { return a.kind == BundleAssetKind::Scene; });
}

bool AssetBundle::Contains(std::string_view name) const {
  RequireLoaded();
  return Find(name, &typeid(Object)) >= 0;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (IsDestroyed()) return;
  Ref<AssetBundle> self(this);  // alive until this call ends
  auto& list = Loaded();
  list.erase(std::remove_if(list.begin(), list.end(), [this](auto& b) { return b.raw() == this; }), list.end());
  // The objects are moved out before impl_ is freed with its slots. They are destroyed last, so
  // anything that sets off finds the bundle already unlisted and marked as unloaded.
  std::vector<Ref<Object>> objects;
  for (auto& s : impl_->slots)
    if (s.loaded) objects.push_back(std::move(s.loaded));
  MarkDestroyed();
  impl_.reset();
  if (unloadAllLoadedObjects)
    for (auto& o : objects) DestroyImmediate(o);
}

Ref<Object> AssetBundle::LoadEntry(size_t i) {
  // Not to be used after Make, which may free the slots; they are reached through impl_ again
  // below.
  Impl::Slot& slot = impl_->slots[i];
  if (slot.loaded) return slot.loaded;
  const std::string assetName = impl_->index.assets[i].name;
  // If A refers to B and B to A, loading A reaches B, which asks for A again. That inner call ends
  // here with null instead of recursing without end.
  if (slot.loading) {
    Debug::LogError("Cannot load asset \"" + assetName + "\" from asset bundle '" + name() +
                    "': it refers to itself");
    return Ref<Object>();
  }
  slot.loading = true;
  Ref<Object> obj;
  try {
    obj = Make(i);
  } catch (const std::exception& e) {
    Debug::LogError("Cannot load asset \"" + assetName + "\" from asset bundle '" + name() + "': " + e.what());
  }
  // Resolving references may have unloaded this bundle.
  if (IsDestroyed()) return obj;
  impl_->slots[i].loading = false;
  // After a failure obj is null, so the slot stays empty and the next load tries again.
  impl_->slots[i].loaded = obj;
  return obj;
}

Ref<Object> AssetBundle::Make(size_t i) {
  const BundleIndexEntry& entry = impl_->index.assets[i];
  // Copied because entry points into impl_. The object's name comes from this member file, not
  // from the index name: "assets/icon.png" gives "icon".
  const std::string file = entry.file;
  const std::string source = path_ + "!/" + file;
  const std::string stem = Path::GetFileNameWithoutExtension(Path::GetFileName(file));
  std::vector<uint8_t> bytes = impl_->zip.Read(file, kMaxMemberBytes);
  switch (entry.kind) {
    case BundleAssetKind::Template:
      return ObjectFile::ParseTemplate(Text(bytes), source,
                                       [this](const std::string& n) { return Resolve(n, typeid(Object)); });
    case BundleAssetKind::TextAsset:
      return New<TextAsset>(stem, Text(bytes));
    case BundleAssetKind::Texture2D:
      return Texture2D::FromImage(stem, std::move(bytes));
    case BundleAssetKind::AudioClip:
      return AudioClip::FromFile(stem, std::move(bytes));
    case BundleAssetKind::Shader:
      return Shader::Parse(Text(bytes), source, stem);
    case BundleAssetKind::Material:
      return MaterialFile::Parse(Text(bytes), source, stem,
                                 [this](const std::string& n) { return Resolve(n, typeid(Texture)).As<Texture>(); });
    case BundleAssetKind::Manifest:
      return AssetBundleManifest::Parse(Text(bytes), source);
    // Not reached through LoadEntry, whose callers pick entries with KindIs, and that refuses
    // scenes.
    case BundleAssetKind::Scene:
      break;
  }
  return Ref<Object>();
}

Ref<Object> AssetBundle::Resolve(const std::string& assetName, const std::type_info& type) {
  // An earlier reference of the same asset may have unloaded this bundle; the search then goes on
  // in the others.
  if (!IsDestroyed())
    if (long i = Find(assetName, &type); i >= 0) return LoadEntry(static_cast<size_t>(i));
  for (auto& other : GetAllLoadedAssetBundles()) {
    if (other.raw() == this || !other) continue;
    // The first bundle with a match decides: if its asset fails to load, the result is null and
    // later bundles are not tried.
    if (long i = other->Find(assetName, &type); i >= 0) return other->LoadEntry(static_cast<size_t>(i));
  }
  return Ref<Object>();
}

bool AssetBundle::HasScene(std::string_view sceneName) {
  for (auto& b : Loaded())
    if (b->Find(sceneName, nullptr) >= 0) return true;
  return false;
}

bool AssetBundle::LoadScene(std::string_view sceneName, Scene& scene) {
  // The copied list keeps the bundle alive while ParseScene runs, so the raw pointer in the
  // callback stays valid even if the bundle is unloaded meanwhile.
  for (auto& b : GetAllLoadedAssetBundles()) {
    long i = b->Find(sceneName, nullptr);
    if (i < 0) continue;
    AssetBundle* bundle = b.raw();
    const std::string file = bundle->impl_->index.assets[static_cast<size_t>(i)].file;
    const std::string source = bundle->path_ + "!/" + file;
    std::string json;
    try {
      json = Text(bundle->impl_->zip.Read(file, kMaxMemberBytes));
    } catch (const IOException& e) {
      // A damaged or oversized member is a scene that cannot be read, like a malformed one.
      throw FormatException(source + ": " + e.what());
    }
    ObjectFile::ParseScene(json, source, scene,
                           [bundle](const std::string& n) { return bundle->Resolve(n, typeid(Object)); });
    return true;
  }
  return false;
}

bool AssetBundle::UnloadAsset(const Ref<Object>& asset) {
  // Without this, an empty reference would match the first empty slot and report success.
  if (!asset.raw()) return false;
  for (auto& b : Loaded())
    for (auto& s : b.raw()->impl_->slots)
      if (s.loaded.raw() == asset.raw()) {
        s.loaded.reset();
        return true;
      }
  return false;
}

size_t AssetBundle::ReleaseUnusedAssets() {
  size_t n = 0;
  for (auto& b : Loaded())
    for (auto& s : b.raw()->impl_->slots)
      if (s.loaded.raw() && !s.loading && s.loaded.shared().use_count() == 1) {
        s.loaded.reset();
        ++n;
      }
  return n;
}

// ---- requests ----

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string path)
    : path_(std::move(path)), startFrame_(CurrentFrame()) {}

bool AssetBundleCreateRequest::Poll() {
  if (isDone()) return true;
  if (!LaterFrame(startFrame_)) return false;
  // The whole open happens inside this one poll and blocks the frame until it ends.
  Finish();
  return true;
}

void AssetBundleCreateRequest::Finish() { assetBundle_ = AssetBundle::LoadFromFile(path_); }

// The type is kept as a pointer, which stays valid because type_info objects live as long as the
// program.
AssetBundleRequest::AssetBundleRequest(Ref<AssetBundle> bundle, std::string name, const std::type_info& type, bool all)
    : bundle_(std::move(bundle)), name_(std::move(name)), type_(&type), all_(all), startFrame_(CurrentFrame()) {}

bool AssetBundleRequest::Poll() {
  if (isDone()) return true;
  if (!LaterFrame(startFrame_)) return false;
  Finish();
  return true;
}

void AssetBundleRequest::Finish() {
  if (!bundle_) return;  // unloaded meanwhile
  if (all_) {
    allAssets_ = bundle_->LoadAllAssets(*type_);
    if (!allAssets_.empty()) asset_ = allAssets_.front();
  } else {
    asset_ = bundle_->LoadAsset(name_, *type_);
    // A load by name leaves allAssets_ with one entry or none.
    if (asset_) allAssets_.push_back(asset_);
  }
  bundle_.reset();
}

}  // namespace engine

/*
 * Loads assets by path from one root folder and keeps them in a cache, so that repeated loads give
 * the same object. Load looks in the cache, then for a prefab file, then for another file of that
 * name, which becomes a TextAsset. Unloading drops the entries that only the cache still holds, at
 * once or through an operation that waits for a later frame.
 */
#include "engine/assets/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/data/ObjectFile.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/FrameLoop.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// The engine's resource folder and its loaded assets.
struct State : EngineContext::Part {
  std::string root;
  std::unordered_map<std::string, Ref<Object>> cache;
};
State& S() { return EngineContext::Of<State>("Resources"); }

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Paths stay inside the resource folder.
bool SafePath(std::string_view path) {
  // An absolute path is refused because joining it to the root would replace the root.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Only a whole part counts: "ui/../x" is refused, "a..b" is not.
    if (part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}
}  // namespace

void Resources::SetRoot(std::string folder) {
  State& s = S();
  s.root = std::move(folder);
  // The keys are relative to the old root and could name other files under the new one.
  s.cache.clear();
}

const std::string& Resources::root() { return S().root; }

Ref<Object> Resources::Load(std::string_view path) {
  auto& s = S();
  std::string key(path);
  if (auto it = s.cache.find(key); it != s.cache.end()) {
    // Only non-null assets are stored, so an entry that is null now has become so since; it is
    // loaded afresh.
    if (it->second) return it->second;
    s.cache.erase(it);
  }
  if (s.root.empty() || !SafePath(path)) return Ref<Object>();
  fs::path base = fs::path(s.root) / key;
  fs::path prefab = base;
  prefab += ".prefab.json";
  Ref<Object> asset;
  std::error_code ec;
  if (fs::is_regular_file(prefab, ec)) {
    try {
      // Resources named by the template come through Load too, so they are cached and shared.
      asset = ObjectFile::LoadTemplate(prefab.string(), [](const std::string& name) { return Load(name); });
    } catch (const std::exception& e) {
      Debug::LogError(e.what());
      // Failures are not cached: the next Load tries the file again.
      return Ref<Object>();
    }
  } else {
    fs::path dir = base.parent_path();
    std::string stem = base.filename().string();
    if (fs::is_directory(dir, ec)) {
      for (auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& p = entry.path();
        // stem() removes only the last extension: "hero" finds "hero.txt" but not "hero.lua.txt".
        if (p.stem().string() == stem && p.has_extension()) {
          asset = New<TextAsset>(stem, ReadAll(p));
          break;
        }
      }
    }
  }
  if (asset) s.cache[key] = asset;
  return asset;
}

size_t Resources::UnloadUnusedAssets() {
  auto& s = S();
  size_t n = 0;
  for (auto it = s.cache.begin(); it != s.cache.end();) {
    // A count of one is the cache's own reference. An asset held by another cached one stays if it
    // is visited before its holder is erased.
    if (it->second.shared().use_count() == 1) {
      it = s.cache.erase(it);
      ++n;
    } else {
      ++it;
    }
  }
  return n;
}

namespace {
class UnloadUnusedAssetsOperation : public AsyncOperation {
 public:
  UnloadUnusedAssetsOperation() {
    if (FrameLoop* loop = FrameLoop::Current()) startFrame_ = loop->frameCount();
  }
  bool Poll() override {
    FrameLoop* loop = FrameLoop::Current();
    // An operation made in frame 10 unloads in frame 11 at the earliest; without a loop it does
    // not wait.
    if (loop && loop->frameCount() <= startFrame_) return false;
    Resources::UnloadUnusedAssets();
    AssetBundle::ReleaseUnusedAssets();
    return true;
  }

 private:
  int64_t startFrame_ = 0;
};
}  // namespace

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssetsAsync() {
  auto op = std::make_shared<UnloadUnusedAssetsOperation>();
  if (FrameLoop::Current()) {
    op->Begin();
  } else {
    // No loop is there to poll it, so the operation is finished before it is returned.
    op->Poll();
    op->Complete();
  }
  return op;
}

void Resources::Clear() { S().cache.clear(); }

}  // namespace engine

#pragma once
// The built-in resource folder (content/Resources): assets loaded by path
// without extension. "<path>.prefab.json" is a template; any other file is a
// text asset. A missing path gives null. Loaded assets are cached until
// UnloadUnusedAssets releases the ones nobody references. The folder and the
// cache belong to the current engine (NoEngineException without one). Main
// thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/scene/GameObject.h"

namespace engine {

class AsyncOperation;

class Resources {
 public:
  static void SetRoot(std::string folder);
  static const std::string& root();

  static Ref<Object> Load(std::string_view path);
  template <class T>
  static Ref<T> Load(std::string_view path) {
    return Load(path).As<T>();
  }
  // Releases cached assets that only the cache references.
  static size_t UnloadUnusedAssets();
  // The release as an operation: done in the update phase of a later frame,
  // when the cached resources and the assets loaded from bundles that nothing
  // else references have been released.
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssetsAsync();
  static void Clear();
};

}  // namespace engine

// libFuzzer target for the bundle opener. The first byte chooses the input's
// form: even, the rest is the bundle file itself; odd, the rest is split at
// "\n--\n" into the index text ("bundle.json") and the members "assets/0",
// "assets/1", ... of a well-formed zip, so that the index and the asset readers
// are reached past the zip layer. Opening fails with null and an error entry;
// every asset and scene of an opened bundle is loaded, where only a null asset
// or a FormatException from a scene may come back.
#include "engine/assets/AssetBundle.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/Exceptions.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/ZipWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Scene.h"
#include "engine/test/World.h"

namespace {

std::vector<uint8_t> BundleBytes(const uint8_t* data, size_t size) {
  if (size == 0 || data[0] % 2 == 0) return std::vector<uint8_t>(data + (size ? 1 : 0), data + size);
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  engine::ZipWriter zip;
  size_t start = 0;
  for (int part = 0;; ++part) {
    const size_t end = rest.find("\n--\n", start);
    const std::string_view piece = rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    zip.AddText(part == 0 ? std::string("bundle.json") : "assets/" + std::to_string(part - 1), piece);
    if (end == std::string_view::npos) break;
    start = end + 4;
  }
  return zip.ToBytes();
}

// "maps/Battle.scene.json" -> "Battle".
std::string SceneName(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  return name.substr(0, name.find('.'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::test::World world;
  static const std::string path = engine::test::World::TempDir("bundle-fuzz") + "/fuzz.bundle";
  engine::FileSystem::WriteAllBytes(path, BundleBytes(data, size));
  auto bundle = engine::AssetBundle::LoadFromFile(path);
  if (!bundle) return 0;
  for (const auto& name : bundle->GetAllAssetNames()) bundle->LoadAsset(name);
  bundle->LoadAllAssets();
  engine::Scene& scene = world.scenes().activeScene();
  for (const auto& scenePath : bundle->GetAllScenePaths()) {
    try {
      engine::AssetBundle::LoadScene(SceneName(scenePath), scene);
    } catch (const engine::FormatException&) {
    }
  }
  for (auto& root : scene.GetRootGameObjects()) engine::DestroyImmediate(root);
  bundle->Unload(true);
  return 0;
}

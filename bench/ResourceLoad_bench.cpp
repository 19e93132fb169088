// Synchronous loads by resource id through the resource manager: from a warm
// cache, and from a 200-asset bundle (kept open, or closed after every load
// as bundle kind 0 does).
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <vector>

#include "config_data/Model_configData.h"
#include "core/log/ClientLogger.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/platform/Application.h"
#include "engine/platform/TempFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"
#include "registration/ClientRegistration.h"
#include "resources/AssetLoader.h"
#include "resources/Q7QFileUtil.h"
#include "resources/ResourceManager.h"

namespace {

using OmbrelClient::Resource::AssetLoader;
using OmbrelClient::Resource::ResourceManager;

// 100 templates of five objects and 100 text assets of 1 KiB in one bundle
// "bench", the main bundle with its manifest, the resource table naming all
// 200 with the given bundle kind, and an awake resource manager.
struct Game {
  engine::test::World world;
  engine::TempFolder folder{"resload-bench"};
  std::vector<std::string> ids;

  explicit Game(int bundleKind) {
    engine::ApplicationConfig c;
    c.platform = engine::RuntimePlatform::LinuxEditor;
    c.dataPath = folder / "proj/Assets";
    engine::Application::Configure(c);
    OmbrelClient::RegisterClient();
    ClientLogger::Level() = ClientLogger::LogLevel::Error;

    const std::string dir = OmbrelClient::Utils::Q7QFileUtil::BundleContentPathNew();
    std::filesystem::create_directories(dir);
    engine::BundleWriter bundle("bench");
    std::string table = "{";
    for (int i = 0; i < 200; ++i) {
      const bool text = i % 2 == 1;
      std::string id = (text ? "text_" : "prefab_") + std::to_string(i);
      if (text) {
        bundle.AddText(id + ".txt", engine::BundleAssetKind::TextAsset, "assets/" + id + ".txt",
                       std::string(1024, char('a' + i % 26)));
      } else {
        std::string json = R"({"name": ")" + id + R"(", "children": [)";
        for (int k = 0; k < 4; ++k) json += std::string(k ? "," : "") + R"({"name": "c"})";
        bundle.AddText(id + ".prefab", engine::BundleAssetKind::Template, "assets/" + id + ".prefab.json", json + "]}");
      }
      table += std::string(i ? "," : "") + "\"" + id + "\": {\"type\": " + (text ? "13" : "2") +
               ", \"bundle\": \"bench\", \"bundle_type\": " + std::to_string(bundleKind) + "}";
      ids.push_back(id);
    }
    bundle.Save(dir + "bench");
    engine::BundleWriter main("assetbundles");
    main.AddText("AssetBundleManifest", engine::BundleAssetKind::Manifest, "assets/manifest.json",
                 R"({"bundles": [{"name": "bench", "dependencies": []}]})");
    main.Save(dir + "assetbundles");
    Model_configData::set_resData(Model_configData::ParseResTable(table + "}", "bench table"));
    ResourceManager::CreateMainAssetBundle();
    engine::GameObject::Create("GlobalObject")->AddComponent<ResourceManager>();
  }
  ~Game() { engine::Application::Reset(); }
  // Empties the caches and lets the bundle forget its loaded assets.
  void Cool() {
    AssetLoader::Instance()->ForceClearAllCaches();
    engine::AssetBundle::ReleaseUnusedAssets();
  }
};

void BM_ResourceLoadWarmCache(benchmark::State& state) {
  Game game(1);
  for (auto& id : game.ids) ResourceManager::LoadAsset(id);
  for (auto _ : state)
    for (auto& id : game.ids) benchmark::DoNotOptimize(ResourceManager::LoadAsset(id));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(game.ids.size()));
}
BENCHMARK(BM_ResourceLoadWarmCache);

void BM_ResourceLoadFromOpenBundle(benchmark::State& state) {
  Game game(1);
  for (auto _ : state) {
    for (auto& id : game.ids) benchmark::DoNotOptimize(ResourceManager::LoadAsset(id));
    state.PauseTiming();
    game.Cool();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(game.ids.size()));
}
BENCHMARK(BM_ResourceLoadFromOpenBundle);

// Bundle kind 0: every load opens the bundle file and closes it again.
void BM_ResourceLoadReopeningTheBundle(benchmark::State& state) {
  Game game(0);
  for (auto _ : state) {
    for (auto& id : game.ids) benchmark::DoNotOptimize(ResourceManager::LoadAsset(id));
    state.PauseTiming();
    game.Cool();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(game.ids.size()));
}
BENCHMARK(BM_ResourceLoadReopeningTheBundle);

}  // namespace

// Asset bundle throughput: synchronous loads from a 200-asset bundle.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/platform/TempFolder.h"
#include "engine/test/World.h"

namespace {

// 100 text assets of 1 KiB, 50 templates of five objects, 50 PNG textures.
struct BundleFile {
  // Members initialise in declaration order, so folder has to stay above path, whose initialiser
  // uses it.
  engine::TempFolder folder{"bundle-bench"};
  std::string path = folder / "bench.assetbundle";
  // Filled in the order the assets are added, 200 entries in all; the benchmarks load by these
  // names.
  std::vector<std::string> names;

  BundleFile() {
    engine::BundleWriter w("bench.assetbundle");
    for (int i = 0; i < 100; ++i) {
      std::string n = "text/t" + std::to_string(i) + ".txt";
      // The fill letter cycles through the alphabet: asset 0 holds 1024 times 'a', asset 27 holds
      // 1024 times 'b'.
      w.AddText(n, engine::BundleAssetKind::TextAsset, "assets/" + n, std::string(1024, char('a' + i % 26)));
      names.push_back(n);
    }
    for (int i = 0; i < 50; ++i) {
      std::string n = "ui/p" + std::to_string(i) + ".prefab";
      std::string json = R"({"name": "P)" + std::to_string(i) + R"(", "children": [)";
      // Four children under the root give the five objects. The comma goes before every child but
      // the first, which keeps the array valid JSON.
      for (int c = 0; c < 4; ++c)
        json += std::string(c ? "," : "") + R"({"name": "c", "transform": {"position": [1, 2, 3]}})";
      json += "]}";
      w.AddText(n, engine::BundleAssetKind::Template, "assets/" + n + ".json", json);
      names.push_back(n);
    }
    for (int i = 0; i < 50; ++i) {
      std::string n = "tex/x" + std::to_string(i) + ".png";
      std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0,    0,   1,   0,   0,    0,    1,    0,    8, 6, 0, 0,  0,   0,   0,   0};
      // Zero padding brings each texture entry to 4096 bytes, 200 KiB over the 50 of them.
      png.resize(4096, 0);
      w.Add(n, engine::BundleAssetKind::Texture2D, "assets/" + n, png);
      names.push_back(n);
    }
    w.Save(path);
  }
};

// Every asset loaded once from the open bundle, then released again (not timed).
void BM_BundleSyncLoad200Assets(benchmark::State& state) {
  engine::test::World world;
  BundleFile file;
  auto bundle = engine::AssetBundle::LoadFromFile(file.path);
  for (auto _ : state) {
    // The returned asset is not kept past this statement, so the release below can drop it.
    // Without that release, later iterations would time the lookup of loaded assets, which
    // BM_BundleLoadKeptAsset measures.
    for (auto& n : file.names) benchmark::DoNotOptimize(bundle->LoadAsset(n));
    state.PauseTiming();
    engine::AssetBundle::ReleaseUnusedAssets();
    state.ResumeTiming();
  }
  bundle->Unload(true);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(file.names.size()));
  // kIsRate divides the total by the measured time: 10 iterations are 2000 loads, and over 0.5 s
  // they report 4000 loads/s.
  state.counters["loads/s"] = benchmark::Counter(static_cast<double>(state.iterations() * file.names.size()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BundleSyncLoad200Assets)->Unit(benchmark::kMillisecond);

// A load of an asset already loaded: the lookup by name and type.
void BM_BundleLoadKeptAsset(benchmark::State& state) {
  engine::test::World world;
  BundleFile file;
  auto bundle = engine::AssetBundle::LoadFromFile(file.path);
  // Holds the loaded assets for the whole loop, so that each timed call finds its asset already
  // loaded.
  auto kept = bundle->LoadAllAssets();
  size_t i = 0;
  // One load per iteration, cycling through the names: i = 200 wraps to the first. The counter
  // below therefore needs no factor of 200.
  for (auto _ : state) benchmark::DoNotOptimize(bundle->LoadAsset(file.names[i++ % file.names.size()]));
  bundle->Unload(true);
  state.counters["loads/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BundleLoadKeptAsset);

// Opening the 200-asset bundle (index read and checked) and unloading it.
void BM_BundleOpen(benchmark::State& state) {
  engine::test::World world;
  BundleFile file;
  // The bundle is written before the loop and no asset is loaded from it here, so neither cost
  // enters the figure.
  for (auto _ : state) engine::AssetBundle::LoadFromFile(file.path)->Unload(false);
  state.counters["opens/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BundleOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

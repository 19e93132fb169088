// Frame loop and instantiation throughput on the simulated clock.
#include <benchmark/benchmark.h>

#include "engine/base/TypeRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace {

class Spinner : public engine::Behaviour {
 public:
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

void RegisterSpinner() {
  engine::TypeRegistry::Class<Spinner, engine::Behaviour>("bench.Spinner").Field("angle", &Spinner::angle);
}

// Frames per second with 10,000 objects, each with an updating behaviour.
void BM_FrameWith10000Behaviours(benchmark::State& state) {
  RegisterSpinner();
  engine::test::World world;
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
  world.RunFrames(1);
  for (auto _ : state) world.RunFrames(1);
  state.SetItemsProcessed(state.iterations());
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameWith10000Behaviours)->Unit(benchmark::kMillisecond);

// Instantiate (and destroy again) a 50-object template.
void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
  RegisterSpinner();
  engine::test::World world;
  auto tpl = engine::GameObject::CreateTemplate("Root");
  tpl->AddComponent<Spinner>();
  engine::Transform* parent = tpl->transform();
  for (int i = 1; i < 50; ++i) {
    auto child = engine::GameObject::CreateTemplate("Child" + std::to_string(i));
    child->AddComponent<Spinner>();
    child->transform()->SetParent(i % 7 == 0 ? tpl->transform() : parent);
    parent = child->transform();
  }
  for (auto _ : state) {
    auto clone = engine::Instantiate(tpl);
    benchmark::DoNotOptimize(clone);
    state.PauseTiming();
    engine::DestroyImmediate(clone);
    state.ResumeTiming();
  }
  state.counters["instantiations/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

// The scene system's per-frame and destruction costs, each beside a plain
// baseline doing the same work without the engine, on the simulated clock:
//   frame     one frame of 10,000 updating behaviours / a loop of virtual calls
//             over 10,000 heap objects (and, for reference, the same loop
//             inlined by the compiler);
//   siblings  destroying N siblings in one frame / deleting N heap objects;
//   unstarted destroying N behaviours before their first frame / the same plain
//             deletion;
//   delayed   a frame with N delayed destroys none of which is due / an empty frame;
//   clone     Instantiate of a 50-object template / a hand-written deep copy of
//             the same tree.
// After the usual table the program prints each measure divided by its
// baseline (CPU time), so the figures hold on a loaded machine. The destruction
// measures also report their growth fit (want O(N)). The 100,000 cases can be
// left out with --benchmark_filter=-/100000.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/TypeRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace {

using engine::GameObject;
using engine::Ref;

class Spinner : public engine::Behaviour {
 public:
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

void RegisterSpinner() {
  engine::TypeRegistry::Class<Spinner, engine::Behaviour>("bench.Spinner").Field("angle", &Spinner::angle);
}

}  // namespace

// ---- plain baselines ----

// Outside the unnamed namespace, as Component is, and called out of line as
// the engine calls a behaviour: otherwise the compiler sees that PlainSpinner
// is the only class a PlainBase can be, turns the loop's virtual call into the
// inlined addition, and the baseline makes no call at all (frame/inlined
// below keeps that loop for reference).
namespace bench_plain {

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
  virtual void OnDestroy() = 0;
};

struct PlainSpinner : PlainBase {
  float angle = 0;
  int destroyed = 0;
  [[gnu::noinline]] void Update() override { angle += 1.0f; }
  void OnDestroy() override { ++destroyed; }
};

}  // namespace bench_plain

namespace {

using bench_plain::PlainBase;
using bench_plain::PlainSpinner;

// The same objects and work where the compiler knows every class: the loop
// is the inlined addition, with no call.
struct InlinedBase {
  virtual ~InlinedBase() = default;
  virtual void Update() = 0;
};

struct InlinedSpinner : InlinedBase {
  float angle = 0;
  int destroyed = 0;
  void Update() override { angle += 1.0f; }
};

void Frame_Inlined(benchmark::State& state) {
  std::vector<std::unique_ptr<InlinedBase>> objects;
  for (int i = 0; i < 10000; ++i) objects.push_back(std::make_unique<InlinedSpinner>());
  for (auto _ : state) {
    for (auto& o : objects) o->Update();
    benchmark::ClobberMemory();
  }
}

// Heap objects made one by one, as the engine makes its components.
std::vector<std::unique_ptr<PlainBase>> MakePlain(int n) {
  std::vector<std::unique_ptr<PlainBase>> out;
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(std::make_unique<PlainSpinner>());
  return out;
}

void Frame_Plain(benchmark::State& state) {
  auto objects = MakePlain(10000);
  for (auto _ : state) {
    for (auto& o : objects) o->Update();
    benchmark::ClobberMemory();
  }
}

// One callback per object, then every object freed and the list emptied in one pass.
void Destroy_Plain(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto objects = MakePlain(n);
    state.ResumeTiming();
    for (auto& o : objects) o->OnDestroy();
    objects.clear();
    benchmark::ClobberMemory();
  }
  state.SetComplexityN(n);
}

// ---- engine measures ----

void Frame_Scene(benchmark::State& state) {
  RegisterSpinner();
  engine::test::World world;
  for (int i = 0; i < 10000; ++i) GameObject::Create("o")->AddComponent<Spinner>();
  world.RunFrames(1);
  for (auto _ : state) world.RunFrames(1);
}

// A parent holding n fresh children, made while timing is paused.
Ref<GameObject> MakeFamily(int n, bool withBehaviour) {
  auto parent = GameObject::Create("parent");
  for (int i = 0; i < n; ++i) {
    auto child = GameObject::Create("child");
    if (withBehaviour) child->AddComponent<Spinner>();
    child->transform()->SetParent(parent->transform(), false);
  }
  return parent;
}

// Destroy() on every child, then the frame whose destruction phase removes them.
void Siblings_Scene(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::test::World world;
  for (auto _ : state) {
    state.PauseTiming();
    auto parent = MakeFamily(n, false);
    std::vector<Ref<GameObject>> children;
    children.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) children.emplace_back(parent->transform()->GetChildRaw(i)->gameObject());
    state.ResumeTiming();
    for (auto& c : children) engine::Destroy(c);
    world.RunFrames(1);
    state.PauseTiming();
    if (parent->transform()->childCount() != 0) state.SkipWithError("children left after the frame");
    engine::DestroyImmediate(parent);
    world.RunFrames(1);
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
}

// Woken behaviours waiting for their first Start, destroyed at once.
void Unstarted_Scene(benchmark::State& state) {
  RegisterSpinner();
  const int n = static_cast<int>(state.range(0));
  engine::test::World world;
  for (auto _ : state) {
    state.PauseTiming();
    auto parent = MakeFamily(n, true);
    std::vector<Ref<Spinner>> spinners;
    spinners.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
      spinners.push_back(parent->transform()->GetChildRaw(i)->gameObject()->GetComponent<Spinner>());
    state.ResumeTiming();
    for (auto& s : spinners) engine::DestroyImmediate(s);
    state.PauseTiming();
    engine::DestroyImmediate(parent);
    world.RunFrames(1);
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
}

// A frame while n delayed destroys wait far in the future.
void Delayed_Scene(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::test::World world;
  auto parent = MakeFamily(n, false);
  for (int i = 0; i < n; ++i) engine::Destroy(Ref<GameObject>(parent->transform()->GetChildRaw(i)->gameObject()), 1e6f);
  world.RunFrames(1);
  for (auto _ : state) world.RunFrames(1);
  state.SetComplexityN(n);
}

void Delayed_EmptyFrame(benchmark::State& state) {
  engine::test::World world;
  world.RunFrames(1);
  for (auto _ : state) world.RunFrames(1);
}

// ---- cloning ----

constexpr int kTemplateObjects = 50;

// The template's shape: a chain with every seventh object hung on the root.
template <class F>
void ForEachTemplateLink(F&& link) {
  int parent = 0;
  for (int i = 1; i < kTemplateObjects; ++i) {
    link(i, i % 7 == 0 ? 0 : parent);
    parent = i;
  }
}

void Clone_Scene(benchmark::State& state) {
  RegisterSpinner();
  engine::test::World world;
  std::vector<Ref<GameObject>> objects;
  for (int i = 0; i < kTemplateObjects; ++i) {
    objects.push_back(GameObject::CreateTemplate(i == 0 ? "Root" : "Child" + std::to_string(i)));
    objects.back()->AddComponent<Spinner>();
  }
  ForEachTemplateLink([&](int i, int p) { objects[i]->transform()->SetParent(objects[p]->transform()); });
  for (auto _ : state) {
    auto clone = engine::Instantiate(objects[0]);
    benchmark::DoNotOptimize(clone);
    state.PauseTiming();
    engine::DestroyImmediate(clone);
    world.RunFrames(1);  // the clone's behaviours leave the start list as in a game
    state.ResumeTiming();
  }
}

// The same data as plain structs: name, tag, layer, active flag, placement,
// one component with a float field, children.
struct PlainComponent {
  virtual ~PlainComponent() = default;
  virtual std::unique_ptr<PlainComponent> Clone() const = 0;
};

struct PlainSpinnerComponent : PlainComponent {
  float angle = 0;
  bool enabled = true;
  std::unique_ptr<PlainComponent> Clone() const override { return std::make_unique<PlainSpinnerComponent>(*this); }
};

struct PlainNode {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  float position[3] = {0, 0, 0};
  float rotation[4] = {0, 0, 0, 1};
  float scale[3] = {1, 1, 1};
  PlainNode* parent = nullptr;
  std::vector<std::unique_ptr<PlainComponent>> components;
  std::vector<std::unique_ptr<PlainNode>> children;
};

std::unique_ptr<PlainNode> DeepCopy(const PlainNode& from, PlainNode* parent) {
  auto node = std::make_unique<PlainNode>();
  node->name = from.name;
  node->tag = from.tag;
  node->layer = from.layer;
  node->active = from.active;
  std::copy(std::begin(from.position), std::end(from.position), node->position);
  std::copy(std::begin(from.rotation), std::end(from.rotation), node->rotation);
  std::copy(std::begin(from.scale), std::end(from.scale), node->scale);
  node->parent = parent;
  for (auto& c : from.components) node->components.push_back(c->Clone());
  for (auto& child : from.children) node->children.push_back(DeepCopy(*child, node.get()));
  return node;
}

void Clone_Plain(benchmark::State& state) {
  std::vector<PlainNode*> nodes;
  auto root = std::make_unique<PlainNode>();
  root->name = "Root";
  root->components.push_back(std::make_unique<PlainSpinnerComponent>());
  nodes.push_back(root.get());
  ForEachTemplateLink([&](int i, int p) {
    auto node = std::make_unique<PlainNode>();
    node->name = "Child" + std::to_string(i);
    node->components.push_back(std::make_unique<PlainSpinnerComponent>());
    node->parent = nodes[static_cast<size_t>(p)];
    nodes.push_back(node.get());
    nodes[static_cast<size_t>(p)]->children.push_back(std::move(node));
  });
  for (auto _ : state) {
    auto copy = DeepCopy(*root, nullptr);
    copy->name += "(Clone)";
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    copy.reset();
    state.ResumeTiming();
  }
}

// ---- registration and the ratio table ----

const int kSizes[] = {1000, 10000, 100000};

struct Pair {
  std::string measure, baseline;
};

std::vector<Pair> RegisterAll() {
  std::vector<Pair> pairs;
  benchmark::RegisterBenchmark("frame/scene", Frame_Scene)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("frame/plain", Frame_Plain)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("frame/inlined", Frame_Inlined)->Unit(benchmark::kMicrosecond);
  pairs.push_back({"frame/scene", "frame/plain"});
  pairs.push_back({"frame/scene", "frame/inlined"});

  auto sized = [](benchmark::internal::Benchmark* b) {
    for (int n : kSizes) b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
  };
  sized(benchmark::RegisterBenchmark("destroy/plain", Destroy_Plain));
  sized(benchmark::RegisterBenchmark("siblings/scene", Siblings_Scene)->Complexity());
  sized(benchmark::RegisterBenchmark("unstarted/scene", Unstarted_Scene)->Complexity());
  sized(benchmark::RegisterBenchmark("delayed/scene", Delayed_Scene)->Complexity());
  benchmark::RegisterBenchmark("delayed/empty", Delayed_EmptyFrame)->Unit(benchmark::kMicrosecond);
  for (const char* measure : {"siblings/scene/", "unstarted/scene/"})
    for (int n : kSizes) pairs.push_back({measure + std::to_string(n), "destroy/plain/" + std::to_string(n)});
  for (int n : kSizes) pairs.push_back({"delayed/scene/" + std::to_string(n), "delayed/empty"});

  benchmark::RegisterBenchmark("clone/scene", Clone_Scene)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("clone/plain", Clone_Plain)->Unit(benchmark::kMicrosecond);
  pairs.push_back({"clone/scene", "clone/plain"});
  return pairs;
}

// The console table, then measure / baseline for each pair that ran.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colour only on a terminal, so that a saved run reads as plain text.
  explicit RatioReporter(std::vector<Pair> pairs)
      : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular), pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      // With repetitions the median stands for the name; otherwise the single run.
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.run_type != Run::RT_Iteration && !median) continue;
      const std::string name = r.run_name.str();
      if (median || !fromMedian_.count(name)) {
        cpuSeconds_[name] = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        if (median) fromMedian_[name] = true;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-26s %-20s %12s\n", "measure", "baseline", "ratio");
    for (const Pair& p : pairs_) {
      auto m = cpuSeconds_.find(p.measure);
      auto b = cpuSeconds_.find(p.baseline);
      if (m == cpuSeconds_.end() || b == cpuSeconds_.end() || b->second <= 0) continue;
      std::printf("%-26s %-20s %11.2fx\n", p.measure.c_str(), p.baseline.c_str(), m->second / b->second);
    }
  }

 private:
  std::vector<Pair> pairs_;
  std::map<std::string, double> cpuSeconds_;
  std::map<std::string, bool> fromMedian_;
};

}  // namespace

int main(int argc, char** argv) {
  auto pairs = RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

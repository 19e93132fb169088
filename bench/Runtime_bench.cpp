// Runtime costs, each beside its baseline:
// - Event::Invoke against a plain vector of std::function calls, per handler count;
// - timed calls scheduled and cancelled by owner and name at 1k, 10k and 100k
//   waiting calls (the cost per call should stay flat: linear growth), against
//   filling and clearing a plain vector of the same callbacks;
// - one frame's pass over the timed calls while many wait and few are due.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/TimedCalls.h"

namespace {

struct Owner : engine::Object {
  Owner() : engine::Object("owner") {}
};

// ---- multicast calls ----

void BM_EventInvoke(benchmark::State& state) {
  const int handlers = static_cast<int>(state.range(0));
  engine::Event<void(int)> ev;
  int64_t sum = 0;
  for (int i = 0; i < handlers; ++i) ev += [&sum](int v) { sum += v; };
  for (auto _ : state) {
    ev.Invoke(1);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * handlers);
}
BENCHMARK(BM_EventInvoke)->Arg(1)->Arg(8)->Arg(64);

void BM_EventInvokeBaselineFunctionVector(benchmark::State& state) {
  const int handlers = static_cast<int>(state.range(0));
  std::vector<std::function<void(int)>> list;
  int64_t sum = 0;
  for (int i = 0; i < handlers; ++i) list.push_back([&sum](int v) { sum += v; });
  for (auto _ : state) {
    for (auto& f : list) f(1);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * handlers);
}
BENCHMARK(BM_EventInvokeBaselineFunctionVector)->Arg(1)->Arg(8)->Arg(64);

// ---- timed calls ----

constexpr int kOwners = 100;

struct TimedCallsRig {
  explicit TimedCallsRig(int calls) {
    loop.UseSimulatedClock(0.1);
    for (int i = 0; i < kOwners; ++i) owners.push_back(engine::New<Owner>());
    for (int i = 0; i < calls / kOwners; ++i) names.push_back("call" + std::to_string(i));
  }
  engine::FrameLoop loop;
  std::vector<engine::Ref<Owner>> owners;
  std::vector<std::string> names;
};

// One iteration: n calls spread over 100 owners, each then cancelled by owner and name.
void BM_TimedCallsScheduleCancel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TimedCallsRig rig(n);
  auto& calls = rig.loop.timedCalls();
  for (auto _ : state) {
    for (size_t k = 0; k < rig.names.size(); ++k)
      for (int o = 0; o < kOwners; ++o)
        calls.Add(rig.owners[o], rig.names[k], 10.0f + static_cast<float>(k), -1.0f, [] {});
    for (size_t k = 0; k < rig.names.size(); ++k)
      for (int o = 0; o < kOwners; ++o) calls.Cancel(rig.owners[o].raw(), rig.names[k]);
  }
  if (calls.Count() != 0) state.SkipWithError("calls left over");
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_TimedCallsScheduleCancel)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN);

void BM_TimedCallsScheduleCancelBaselineVector(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TimedCallsRig rig(n);
  struct Entry {
    engine::Ref<Owner> owner;
    std::string name;
    double due;
    std::function<void()> fn;
  };
  std::vector<Entry> list;
  for (auto _ : state) {
    for (size_t k = 0; k < rig.names.size(); ++k)
      for (int o = 0; o < kOwners; ++o) list.push_back({rig.owners[o], rig.names[k], 10.0 + static_cast<double>(k), [] {}});
    list.clear();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_TimedCallsScheduleCancelBaselineVector)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN);

// One frame with n calls waiting far ahead and one repeating call due every frame.
void BM_TimedCallsFrameWithWaiting(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TimedCallsRig rig(n);
  auto& calls = rig.loop.timedCalls();
  for (size_t k = 0; k < rig.names.size(); ++k)
    for (int o = 0; o < kOwners; ++o) calls.Add(rig.owners[o], rig.names[k], 1e6f, -1.0f, [] {});
  int64_t ticks = 0;
  calls.Add(rig.owners[0], "tick", 0.0f, 0.0f, [&ticks] { ++ticks; });
  for (auto _ : state) rig.loop.RunFrame();
  if (ticks < static_cast<int64_t>(state.iterations()) - 1) state.SkipWithError("the due call did not run");
  state.SetComplexityN(n);
}
BENCHMARK(BM_TimedCallsFrameWithWaiting)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();

// The same frame with no timed calls at all.
void BM_TimedCallsFrameBaselineEmpty(benchmark::State& state) {
  engine::FrameLoop loop;
  loop.UseSimulatedClock(0.1);
  for (auto _ : state) loop.RunFrame();
}
BENCHMARK(BM_TimedCallsFrameBaselineEmpty);

}  // namespace

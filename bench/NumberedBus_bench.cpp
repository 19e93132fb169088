// Numbered-bus throughput: messages sent and delivered per second, with 100
// message numbers of 3 handlers each, through the per-frame delivery pass.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/MobaMessageManager.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"

namespace {

using OmbrelClient::Message::MobaMessage;
using OmbrelClient::Message::MobaMessageFunc;
using OmbrelClient::Message::MobaMessageManager;

constexpr int kNumbers = 100;
constexpr int kHandlers = 3;
constexpr int kFirst = 34100;

struct Counter : std::enable_shared_from_this<Counter> {
  int64_t calls = 0;
  void On(const std::shared_ptr<MobaMessage>&) { ++calls; }
};

// One iteration: a batch of messages spread over the numbers, sent, then
// delivered by one frame's pass.
void BM_NumberedBusSendAndDeliver(benchmark::State& state) {
  const int batch = static_cast<int>(state.range(0));
  engine::test::World world;
  auto root = engine::GameObject::Create("GlobalObject");
  auto bus = root->AddComponent<MobaMessageManager>();
  std::vector<std::shared_ptr<Counter>> counters;
  for (int n = 0; n < kNumbers; ++n)
    for (int h = 0; h < kHandlers; ++h) {
      counters.push_back(std::make_shared<Counter>());
      MobaMessageManager::RegistMessage(kFirst + n, MobaMessageFunc::bind<&Counter::On>(counters.back()));
    }
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i)
      MobaMessageManager::DispatchMsg(MobaMessageManager::GetMessage(kFirst + i % kNumbers, engine::Variant(i)));
    world.RunFrames(1);
  }
  int64_t calls = 0;
  for (auto& c : counters) calls += c->calls;
  if (calls != static_cast<int64_t>(state.iterations()) * batch * kHandlers) state.SkipWithError("messages lost");
  state.SetItemsProcessed(state.iterations() * batch);
  state.counters["handler_calls"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
  engine::DestroyImmediate(bus);
}
BENCHMARK(BM_NumberedBusSendAndDeliver)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

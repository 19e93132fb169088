// The numbered bus beside a bare baseline in the same program, so that every
// figure reads as a ratio:
// - delivery: a batch of messages spread over 100 numbers of 3 handlers each,
//   sent and delivered by one frame's pass, against the same messages pushed
//   through a deque of messages and a table of std::function handlers;
// - registration and removal of N handlers on one number (N = 1,000, 10,000,
//   100,000), in registration order and in reverse, against a vector with a
//   hash index doing the same; the ratio per handler should stay flat as N
//   grows.
#include <benchmark/benchmark.h>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/bus/MobaMessageManager.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"

namespace {

using OmbrelClient::Message::MobaMessage;
using OmbrelClient::Message::MobaMessageFunc;
using OmbrelClient::Message::MobaMessageManager;
using OmbrelClient::Message::MobaMessageType;

constexpr int kNumbers = 100;
constexpr int kHandlers = 3;
constexpr int kFirst = 34100;

struct Counter : std::enable_shared_from_this<Counter> {
  int64_t calls = 0;
  void On(const std::shared_ptr<MobaMessage>&) { ++calls; }
};

int64_t Calls(const std::vector<std::shared_ptr<Counter>>& counters) {
  int64_t calls = 0;
  for (auto& c : counters) calls += c->calls;
  return calls;
}

void Report(benchmark::State& state, int64_t calls, int batch) {
  if (calls != static_cast<int64_t>(state.iterations()) * batch * kHandlers) state.SkipWithError("messages lost");
  state.SetItemsProcessed(state.iterations() * batch);
}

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
  Report(state, Calls(counters), batch);
  engine::DestroyImmediate(bus);
}
BENCHMARK(BM_NumberedBusSendAndDeliver)->Arg(100)->Arg(1000)->Arg(10000);

// The baseline: the same messages and handler calls through a deque of
// messages and a table of std::function lists, no frame around it.
void BM_BaselineDequeOfFunctions(benchmark::State& state) {
  const int batch = static_cast<int>(state.range(0));
  using Function = std::function<void(const std::shared_ptr<MobaMessage>&)>;
  std::unordered_map<int32_t, std::vector<Function>> handlers;
  std::deque<std::shared_ptr<MobaMessage>> queue;
  std::vector<std::shared_ptr<Counter>> counters;
  for (int n = 0; n < kNumbers; ++n)
    for (int h = 0; h < kHandlers; ++h) {
      counters.push_back(std::make_shared<Counter>());
      Counter* c = counters.back().get();
      handlers[kFirst + n].push_back([c](const std::shared_ptr<MobaMessage>& m) { c->On(m); });
    }
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i)
      queue.push_back(std::make_shared<MobaMessage>(MobaMessageType::Client, kFirst + i % kNumbers, engine::Variant(i)));
    for (size_t n = queue.size(); n > 0; --n) {
      std::shared_ptr<MobaMessage> msg = std::move(queue.front());
      queue.pop_front();
      auto it = handlers.find(msg->mID);
      if (it == handlers.end()) continue;
      for (const Function& f : it->second) f(msg);
    }
  }
  Report(state, Calls(counters), batch);
}
BENCHMARK(BM_BaselineDequeOfFunctions)->Arg(100)->Arg(1000)->Arg(10000);

// Registers N distinct handlers on one number, then removes them: first to
// last (arg 1 = 0) or last to first (arg 1 = 1).
void BM_NumberedBusRegisterAndRemove(benchmark::State& state) {
  engine::test::World world;  // the bus is its client's
  const int n = static_cast<int>(state.range(0));
  const bool reverse = state.range(1) != 0;
  std::vector<std::shared_ptr<Counter>> counters(n);
  std::vector<MobaMessageFunc> funcs;
  funcs.reserve(n);
  for (auto& c : counters) {
    c = std::make_shared<Counter>();
    funcs.push_back(MobaMessageFunc::bind<&Counter::On>(c));
  }
  for (auto _ : state) {
    for (const auto& f : funcs) MobaMessageManager::RegistMessage(kFirst, f);
    if (MobaMessageManager::CallbackCount(kFirst) != n) state.SkipWithError("handlers lost");
    if (reverse)
      for (auto it = funcs.rbegin(); it != funcs.rend(); ++it) MobaMessageManager::UnRegistMessage(kFirst, *it);
    else
      for (const auto& f : funcs) MobaMessageManager::UnRegistMessage(kFirst, f);
    if (MobaMessageManager::CallbackCount(kFirst) != 0) state.SkipWithError("handlers left");
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_NumberedBusRegisterAndRemove)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The registration baseline: the same N handlers, each a std::function that
// holds its target as the bus's handlers do, appended to a vector and indexed
// by target in a hash table, then dropped in the same order. Its time per
// handler grows with N once the handlers outgrow the caches; the bus's ratio
// to it should stay flat.
void BM_BaselineVectorAndHashIndex(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool reverse = state.range(1) != 0;
  using Function = std::function<void(const std::shared_ptr<MobaMessage>&)>;
  std::vector<std::shared_ptr<Counter>> counters(n);
  for (auto& c : counters) c = std::make_shared<Counter>();
  std::vector<Function> list;
  std::unordered_map<const void*, size_t> index;
  for (auto _ : state) {
    for (auto& c : counters) {
      index.emplace(c.get(), list.size());
      list.emplace_back([c](const std::shared_ptr<MobaMessage>& m) { c->On(m); });
    }
    if (list.size() != static_cast<size_t>(n)) state.SkipWithError("handlers lost");
    auto drop = [&](const std::shared_ptr<Counter>& c) {
      auto it = index.find(c.get());
      list[it->second] = nullptr;
      index.erase(it);
    };
    if (reverse)
      for (auto it = counters.rbegin(); it != counters.rend(); ++it) drop(*it);
    else
      for (auto& c : counters) drop(c);
    if (!index.empty()) state.SkipWithError("handlers left");
    list.clear();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BaselineVectorAndHashIndex)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

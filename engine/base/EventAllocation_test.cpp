#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/base/Event.h"

// Counts the allocations that this test binary makes on the counting thread
// while counting is on. Replaces the global operator new and delete; every
// other form of them forwards to these.
namespace {
thread_local bool t_counting = false;
thread_local size_t t_allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (t_counting) ++t_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace engine {
namespace {

// Allocations made while f runs.
template <class F>
size_t AllocationsIn(F&& f) {
  t_allocations = 0;
  t_counting = true;
  f();
  t_counting = false;
  return t_allocations;
}

struct Target : std::enable_shared_from_this<Target> {
  int hits = 0;
  void Hit(int v) { hits += v; }
};

TEST(EventAllocation, AnInvocationAllocatesNothingOnceTheListStandsStill) {
  Event<void(int)> ev;
  int sum = 0;
  auto target = std::make_shared<Target>();
  ev += [&](int v) { sum += v; };
  ev += Delegate<void(int)>::bind<&Target::Hit>(target.get());
  ev += [&](int v) {
    if (v == 1) ev.Invoke(2);  // re-entrant
  };
  ev.Invoke(0);

  EXPECT_EQ(AllocationsIn([&] {
              for (int i = 0; i < 100; ++i) ev.Invoke(1);
            }),
            0u);
  EXPECT_EQ(sum, 300);
  EXPECT_EQ(target->hits, 300);

  // A change made while an invocation walks the list copies the list once;
  // the invocations after it allocate nothing again.
  Delegate<void(int)> extra = [&](int) { ++sum; };
  bool added = false;
  ev += [&](int v) {
    if (v == 3 && !added) {
      added = true;
      ev += extra;
    }
  };
  EXPECT_GT(AllocationsIn([&] { ev.Invoke(3); }), 0u);
  sum = 0;
  EXPECT_EQ(AllocationsIn([&] {
              for (int i = 0; i < 10; ++i) ev.Invoke(0);
            }),
            0u);
  EXPECT_EQ(sum, 10) << "the handler added during the invocation runs from the next one on";
}

}  // namespace
}  // namespace engine

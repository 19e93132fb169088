#include "engine/base/PoolAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Counted {
  static inline int alive = 0;
  static inline int destroyed = 0;
  int value;
  explicit Counted(int v) : value(v) { ++alive; }
  ~Counted() {
    --alive;
    ++destroyed;
  }
};

struct alignas(64) Wide {
  char bytes[72];
};

// A class of its own, so that no other test has touched its list.
struct Fresh {
  double a, b, c;
};

TEST(PoolAllocator, DestructorRunsOnceWhenTheLastOwnerGoesEvenWithAWeakReferenceLeft) {
  Counted::destroyed = 0;
  std::weak_ptr<Counted> watch;
  {
    auto p = std::allocate_shared<Counted>(PoolAllocator<Counted>(), 7);
    watch = p;
    auto copy = p;
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(copy->value, 7);
  }
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(Counted::destroyed, 1);
  EXPECT_TRUE(watch.expired());
  watch.reset();  // frees the block; no second destructor
  EXPECT_EQ(Counted::destroyed, 1);
}

TEST(PoolAllocator, BlocksKeepTheAlignmentOfTheirClass) {
  std::vector<std::shared_ptr<Wide>> wide;
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    wide.push_back(std::allocate_shared<Wide>(PoolAllocator<Wide>()));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.back().get()) % alignof(Wide), 0u);
  }
  PoolAllocator<Wide> plain;
  Wide* several = plain.allocate(3);  // arrays bypass the pool
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(several) % alignof(Wide), 0u);
  plain.deallocate(several, 3);
}

TEST(PoolAllocator, AFreedBlockIsHandedOutAgainAndFreshBlocksLieSideBySide) {
  if (!PoolAllocator<Fresh>::kPooled) GTEST_SKIP() << "plain allocation under the address sanitizer";
  PoolAllocator<Fresh> pool;
  Fresh* first = pool.allocate(1);
  Fresh* second = pool.allocate(1);
  EXPECT_EQ(reinterpret_cast<char*>(second) - reinterpret_cast<char*>(first),
            static_cast<std::ptrdiff_t>(sizeof(Fresh)));
  pool.deallocate(first, 1);
  Fresh* again = pool.allocate(1);
  EXPECT_EQ(again, first);
  pool.deallocate(again, 1);
  pool.deallocate(second, 1);
}

// Shared objects as the scene makes them: enable_shared_from_this works, the
// destructor runs once, and the blocks of one class lie their own size apart
// because the reference counts are elsewhere.
// (Sizes differ from the counts' block, whose list is then another.)
struct Shared : std::enable_shared_from_this<Shared> {
  static inline int destroyed = 0;
  int value;
  char pad[24] = {};
  explicit Shared(int v) : value(v) {}
  ~Shared() { ++destroyed; }
};

TEST(MakePooled, OwnsTheObjectLikeMakeSharedWithTheCountsElsewhere) {
  Shared::destroyed = 0;
  std::weak_ptr<Shared> watch;
  {
    auto first = MakePooled<Shared>(1);
    auto second = MakePooled<Shared>(2);
    watch = first;
    EXPECT_EQ(first->shared_from_this(), first);
    EXPECT_EQ(second->value, 2);
    if (PoolAllocator<Shared>::kPooled) {
      EXPECT_EQ(reinterpret_cast<char*>(second.get()) - reinterpret_cast<char*>(first.get()),
                static_cast<std::ptrdiff_t>(sizeof(Shared)));
    }
  }
  EXPECT_EQ(Shared::destroyed, 2);
  EXPECT_TRUE(watch.expired());
  watch.reset();
  EXPECT_EQ(Shared::destroyed, 2);
}

struct ThrowsOnce {
  static inline bool fail = false;
  double payload[5] = {};
  ThrowsOnce() {
    if (std::exchange(fail, false)) throw std::runtime_error("no");
  }
};

TEST(MakePooled, AThrowingConstructorGivesItsBlockBack) {
  auto before = MakePooled<ThrowsOnce>();
  ThrowsOnce* next = before.get();
  before.reset();  // its block is now the first free one
  ThrowsOnce::fail = true;
  EXPECT_THROW(MakePooled<ThrowsOnce>(), std::runtime_error);
  auto after = MakePooled<ThrowsOnce>();
  if (PoolAllocator<ThrowsOnce>::kPooled) {
    EXPECT_EQ(after.get(), next) << "the failed object's block is free again";
  }
}

}  // namespace
}  // namespace engine

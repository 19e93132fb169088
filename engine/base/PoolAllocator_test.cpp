#include "engine/base/PoolAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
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

}  // namespace
}  // namespace engine

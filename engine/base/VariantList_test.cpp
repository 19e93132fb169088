#include "engine/base/VariantList.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// A list of n values with an owning one among them, so that a lost or doubled
// release shows in the owner's count.
VariantList Filled(size_t n, const std::shared_ptr<int>& owner) {
  VariantList list;
  for (size_t i = 0; i < n; ++i) {
    if (i == 1) list.emplace_back(owner);
    else list.emplace_back(std::string("v") + std::to_string(i));
  }
  return list;
}

// In place and on the heap alike: copies, moves (both ways between the two
// forms), assignment over a longer list and conversion to a vector keep every
// value once and release the owners they drop.
TEST(VariantList, CopiesMovesAndConversionsKeepEachValueOnce) {
  for (size_t n : {size_t{0}, size_t{2}, VariantList::kInline, VariantList::kInline + 3}) {
    SCOPED_TRACE(n);
    auto owner = std::make_shared<int>(7);
    {
      VariantList a = Filled(n, owner);
      ASSERT_EQ(a.size(), n);
      const long held = n > 1 ? 2 : 1;
      EXPECT_EQ(owner.use_count(), held);
      VariantList copy = a;
      EXPECT_EQ(copy, a);
      EXPECT_EQ(owner.use_count(), n > 1 ? 3 : 1);
      VariantList moved = std::move(copy);
      EXPECT_TRUE(copy.empty());
      EXPECT_EQ(moved, a);
      EXPECT_EQ(owner.use_count(), n > 1 ? 3 : 1);
      moved = Filled(VariantList::kInline + 5, std::make_shared<int>(0));  // over it: releases its share
      EXPECT_EQ(owner.use_count(), held);
      moved = a;
      EXPECT_EQ(moved, a);
      std::vector<Variant> asVector = moved;  // copy out
      EXPECT_EQ(asVector, a);
      std::vector<Variant> taken = std::move(moved);  // move out
      EXPECT_EQ(taken, asVector);
      for (size_t i = 0; i < n; ++i) EXPECT_EQ(a[i], asVector[i]);
    }
    EXPECT_EQ(owner.use_count(), 1) << "every share released";
  }
}

TEST(VariantList, GrowsPastItsRoomAndComparesByValue) {
  VariantList list{1.0, "two", true};
  EXPECT_EQ(list.capacity(), VariantList::kInline);
  for (int i = 0; i < 20; ++i) list.push_back(Variant(i));
  EXPECT_EQ(list.size(), 23u);
  EXPECT_GE(list.capacity(), 23u);
  EXPECT_EQ(list.front(), Variant(1.0));
  EXPECT_EQ(list.back(), Variant(19));
  // An argument that refers into the list survives the growth it causes.
  VariantList self{"kept", 2, 3, 4};
  self.push_back(self[0]);
  EXPECT_EQ(self.back(), Variant("kept"));
  EXPECT_NE(list, (std::vector<Variant>{1.0, "two"}));
  EXPECT_EQ((VariantList{1.0, "two"}), (std::vector<Variant>{1.0, "two"}));
  EXPECT_THROW(list.at(23), std::out_of_range);
  list.clear();
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace engine

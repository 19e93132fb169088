/*
 * Checks that references compare and hash by object identity even after their objects are marked
 * destroyed, when they also test equal to nullptr.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

struct Thing : Object {
  Thing() : Object("thing") {}
};

TEST(Ref, EqualityIsIdentityAndAgreesWithHashing) {
  auto a = New<Thing>();
  auto b = New<Thing>();
  Ref<Thing> a2 = a;
  ObjectAccess::MarkDestroyed(*a.raw());
  ObjectAccess::MarkDestroyed(*b.raw());

  EXPECT_TRUE(a == nullptr) << "destroyed counts as absent";
  EXPECT_FALSE(a);
  EXPECT_NE(a, b) << "two destroyed objects stay two objects";
  EXPECT_EQ(a, a2);
  EXPECT_NE(a, Ref<Thing>()) << "a destroyed object is not the empty reference";
  EXPECT_EQ(std::hash<Ref<Thing>>()(a), std::hash<Ref<Thing>>()(a2));

  // Four entries, one of them a duplicate: a and a2 name the same object, so a, b and the empty
  // reference remain.
  std::unordered_set<Ref<Thing>> set{a, b, a2, Ref<Thing>()};
  EXPECT_EQ(set.size(), 3u);
  EXPECT_EQ(set.count(a2), 1u);

  std::unordered_map<Ref<Thing>, int> map;
  map[a] = 1;
  map[b] = 2;
  EXPECT_EQ(map.at(a2), 1) << "a destroyed key is still found";
}

}  // namespace
}  // namespace engine

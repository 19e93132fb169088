#include "engine/base/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Payload {
  int value = 0;
};

struct Thing : Object {
  Thing() : Object("thing") {}
};

// Variants skip the storage's destructor for the kinds that own nothing: the
// owning kinds must still release what they hold on every path (destruction,
// assignment over them, moves), and the plain kinds keep their values.
TEST(Variant, OwningKindsReleaseOnDestructionAssignmentAndMove) {
  auto payload = std::make_shared<Payload>();
  {
    Variant a(payload);
    EXPECT_EQ(payload.use_count(), 2);
    Variant b = a;  // copy
    EXPECT_EQ(payload.use_count(), 3);
    Variant c = std::move(b);  // move: no new owner
    EXPECT_EQ(payload.use_count(), 3);
    c = 2.5;  // a plain value over an owning one releases it
    EXPECT_EQ(payload.use_count(), 2);
    EXPECT_EQ(c.ToDouble(), 2.5);
    c = a;  // and an owning one over a plain one takes a share
    EXPECT_EQ(payload.use_count(), 3);
    a = Variant();
    EXPECT_EQ(payload.use_count(), 2);
    std::vector<Variant> list{c, c, Variant(true), Variant(int32_t{4})};
    EXPECT_EQ(payload.use_count(), 4);
    list.reserve(64);  // moves every element
    EXPECT_EQ(payload.use_count(), 4);
    EXPECT_EQ(list[3].ToDouble(), 4);
  }
  EXPECT_EQ(payload.use_count(), 1) << "every share released when the variants went";

  auto thing = New<Thing>();
  std::weak_ptr<VariantArray> array;
  {
    auto items = std::make_shared<VariantArray>(VariantArray{Variant("text"), Variant(thing), Variant(payload)});
    array = items;
    Variant v(items);
    items.reset();
    Variant copy = v;
    EXPECT_EQ(payload.use_count(), 2);
    EXPECT_EQ(copy.array()[0].str(), "text");
    EXPECT_EQ(copy.array()[1].as<Ref<Thing>>(), thing);
  }
  EXPECT_TRUE(array.expired()) << "an array held only by variants goes with them";
  EXPECT_EQ(payload.use_count(), 1);
}

TEST(Variant, ToDoubleOfEveryConvertibleKind) {
  struct Case {
    const char* name;
    Variant value;
    double expected;
  };
  const Case cases[] = {
      {"null", Variant(), 0},
      {"true", Variant(true), 1},
      {"false", Variant(false), 0},
      {"int", Variant(int32_t{-7}), -7},
      {"long", Variant(int64_t{1} << 40), 1099511627776.0},
      {"float", Variant(0.5f), 0.5},
      {"double", Variant(-2.25), -2.25},
      {"infinity", Variant(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity()},
      {"numeric text", Variant("12.5"), 12.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.ToDouble(), c.expected);
  }
  EXPECT_TRUE(std::isnan(Variant(std::numeric_limits<double>::quiet_NaN()).ToDouble()));
  EXPECT_THROW(Variant(Vector3(1, 2, 3)).ToDouble(), InvalidCastException);
  EXPECT_THROW(Variant(VariantArray{}).ToDouble(), InvalidCastException);
}

}  // namespace
}  // namespace engine

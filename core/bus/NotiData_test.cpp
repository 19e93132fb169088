/*
 * Checks that NotiData is detached from the array it was built from and rejects other kinds, and
 * that a new ThreadEvent starts empty.
 */
#include <gtest/gtest.h>

#include "core/bus/NotiData.h"
#include "core/tasks/ThreadEvent.h"

namespace {

TEST(NotiDataTest, TakesACopyOfTheArrayAndNeedsOne) {
  auto array = std::make_shared<engine::VariantArray>(engine::VariantArray{engine::Variant(1), engine::Variant("b")});
  NotiData data("UpdateProgress", engine::Variant(array));
  // Growing the array and overwriting its first slot probe the copy in two ways: the record must
  // still have size 2 and begin with 1.
  array->push_back(engine::Variant(3));
  (*array)[0] = engine::Variant(9);
  ASSERT_EQ(data.evParams.size(), 2u);
  EXPECT_EQ(data.evParams[0].as<int32_t>(), 1);
  EXPECT_EQ(data.evParams[1].str(), "b");
  EXPECT_EQ(data.evName, "UpdateProgress");

  EXPECT_THROW(NotiData("UpdateProgress", engine::Variant()), engine::ArgumentException);
  EXPECT_THROW(NotiData("UpdateProgress", engine::Variant(5)), engine::ArgumentException);

  ThreadEvent job;
  EXPECT_TRUE(job.Key.empty());
  EXPECT_TRUE(job.evParams.empty());
}

}  // namespace

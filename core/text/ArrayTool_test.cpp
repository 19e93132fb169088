#include <gtest/gtest.h>

#include "core/text/ArrayTool.h"

namespace {

using engine::Variant;
using engine::VariantArray;

TEST(ArrayTool, NullAndEmptyArrays) {
  const std::vector<int>* none = nullptr;
  std::vector<int> empty, two{1, 2};
  EXPECT_TRUE(ArrayTool::isNullOrEmpty(none));
  EXPECT_TRUE(ArrayTool::isNullOrEmpty(empty));
  EXPECT_FALSE(ArrayTool::isNullOrEmpty(two));
  EXPECT_TRUE(ArrayTool::isNullOrEmpty(std::optional<std::vector<int>>()));
  EXPECT_EQ(ArrayTool::getSize(none), 0);
  EXPECT_EQ(ArrayTool::getSize(&two), 2);
}

TEST(ArrayTool, TotalSizeCountsOnlyNestedArrays) {
  VariantArray arrs{Variant(VariantArray{Variant(1), Variant(2), Variant(3)}), Variant(),
                    Variant(VariantArray{Variant("a"), Variant("b")}), Variant("not an array")};
  EXPECT_EQ(ArrayTool::getTotalSize(arrs), 5);
  EXPECT_EQ(ArrayTool::getTotalSize(Variant(arrs)), 5);
  EXPECT_THROW(ArrayTool::getTotalSize(static_cast<const VariantArray*>(nullptr)), engine::NullReferenceException);
  EXPECT_THROW(ArrayTool::getTotalSize(Variant()), engine::NullReferenceException);
}

}  // namespace

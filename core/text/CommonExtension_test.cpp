#include <gtest/gtest.h>
#include <map>

#include "core/text/CommonExtension.h"

namespace OmbrelClient::Utils {
namespace {

TEST(CommonExtension, GetDictValueReadsAsTheDefaultsType) {
  std::map<int32_t, engine::Variant> options{{1, engine::Variant(7)}, {2, engine::Variant(0.5f)},
                                             {3, engine::Variant("text")}, {4, engine::Variant()}};
  EXPECT_EQ(CommonExtension::GetDictValue(options, 1, 0), 7);
  EXPECT_EQ(CommonExtension::GetDictValue(options, 2, 1.0f), 0.5f);
  EXPECT_EQ(CommonExtension::GetDictValue(options, 3, engine::Variant()).str(), "text");

  EXPECT_EQ(CommonExtension::GetDictValue(options, 9, 42), 42);
  EXPECT_EQ(options.size(), 4u) << "an absent key leaves the map alone";

  EXPECT_THROW(CommonExtension::GetDictValue(options, 2, 0), engine::InvalidCastException) << "float read as int";
  EXPECT_THROW(CommonExtension::GetDictValue(options, 1, 0.0f), engine::InvalidCastException) << "int read as float";
  EXPECT_THROW(CommonExtension::GetDictValue(options, 4, 0), engine::NullReferenceException);
  EXPECT_TRUE(CommonExtension::GetDictValue(options, 4, engine::Variant(1)).isNull());
}

}  // namespace
}  // namespace OmbrelClient::Utils

#include <gtest/gtest.h>

#include "core/text/GameObjectDictionary.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"

namespace {

class GameObjectDictionaryTest : public ::testing::Test {
 protected:
  engine::test::World world;
  engine::Ref<engine::GameObject> a = engine::GameObject::Create("a");
  engine::Ref<engine::GameObject> b = engine::GameObject::Create("b");
};

TEST_F(GameObjectDictionaryTest, KeepsOrderAndRefusesDuplicatesAndUnknownWrites) {
  GameObjectDictionary dict("a", a);
  dict.Add("b", b);
  EXPECT_EQ(dict.IndexOf("b"), 1);
  EXPECT_FALSE(dict.ContainsKey("A")) << "keys are case-sensitive";

  dict.Remove("a");
  EXPECT_EQ(dict.IndexOf("b"), 0);
  EXPECT_EQ(dict.keys.size(), 1u);
  EXPECT_EQ(dict.values.size(), 1u);
  dict.Remove("absent");

  try {
    dict.Add("b", a);
    ADD_FAILURE() << "a duplicate key must fail";
  } catch (const engine::Exception& e) {
    EXPECT_STREQ(e.what(), "b Already Exist");
  }
  EXPECT_EQ(world.log().Count("b Already Exist", static_cast<int>(engine::LogType::Error)), 1u);
  EXPECT_EQ(dict["b"], b) << "the failed add changed nothing";

  try {
    dict.set("c", a);
    ADD_FAILURE() << "writing an absent key must fail";
  } catch (const engine::Exception& e) {
    EXPECT_STREQ(e.what(), "c Not Exist");
  }
  EXPECT_FALSE(dict["c"]);

  dict.set("b", a);
  EXPECT_EQ(dict["b"], a);
  dict.AddWhithoutException("b", b);
  EXPECT_EQ(dict["b"], a);
  dict.AddWhithoutException("c", b);
  EXPECT_EQ(dict.IndexOf("c"), 1);
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/lua/EngineLuaTypes.h"
#include "engine/lua/LuaState.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace engine::lua {
namespace {

TEST(EngineLuaTypes, SceneObjectsAndTransformsFromLua) {
  test::World world;
  LuaState state;
  state.Register(&RegisterEngineLuaTypes);
  auto root = GameObject::Create("Root");
  auto child = GameObject::Create("Child");
  child->transform()->SetParent(root->transform());
  child->transform()->set_localPosition(Vector3(1, 2, 3));
  state.SetField("root", Variant(root));
  auto r = state.DoString(R"(
    local t = root.transform:Find("Child")
    t.gameObject.name = "Renamed"
    local p = t.localPosition
    root:SetActive(false)
    return t.gameObject.name, p.x + p.y + p.z, root.activeSelf, OrvaneEngine.GameObject.Find("Root") == nil
  )");
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].ToString(), "Renamed");
  EXPECT_EQ(r[1].ToDouble(), 6.0);
  EXPECT_FALSE(r[2].as<bool>());
  EXPECT_TRUE(r[3].as<bool>()) << "Find sees active objects only";
  DestroyImmediate(root);
  EXPECT_TRUE(state.DoString("return IsNull(root)")[0].as<bool>()) << "a destroyed object reads as null";
}

}  // namespace
}  // namespace engine::lua

/*
 * Runs Lua chunks against the registered engine classes and checks their effects from native code.
 * Each test builds a test::World, then a LuaState, and registers the types before its first chunk.
 * Native objects enter Lua as fields of the state, and a chunk's results come back as Variants in
 * return order. The scene test moves the game on with RunFrames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/lua/EngineLuaTypes.h"
#include "engine/lua/LuaState.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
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
  // The link has to exist before the chunk runs, since root.transform:Find looks the child up by
  // name below the root.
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
  // The three components of the local position set above: 1 + 2 + 3 = 6.
  EXPECT_EQ(r[1].ToDouble(), 6.0);
  EXPECT_FALSE(r[2].as<bool>());
  EXPECT_TRUE(r[3].as<bool>()) << "Find sees active objects only";
  // The Lua global root still holds its reference after this, which is what the IsNull check
  // needs.
  DestroyImmediate(root);
  EXPECT_TRUE(state.DoString("return IsNull(root)")[0].as<bool>()) << "a destroyed object reads as null";
}

// Lua asks for a scene change (at the end of the frame) and reads the game clock.
TEST(EngineLuaTypes, LuaLoadsASceneAtTheFramesEndAndReadsTheClock) {
  // A content folder of one scene.
  const std::filesystem::path content = test::World::TempDir("luascene");
  std::filesystem::create_directories(content / "Scenes");
  std::ofstream(content / "Scenes" / "Plain.json") << R"({"objects": [{"name": "FromScene"}]})";
  test::World world(1.0 / 30.0, content.string());
  LuaState state;
  state.Register(&RegisterEngineLuaTypes);
  // Starts the error count at zero, so the counts below cover this test's own requests.
  world.log().Clear();
  auto none = state.DoString("return OrvaneEngine.SceneManagement.SceneManager.LoadScene('NoSuchScene')");
  ASSERT_EQ(none.size(), 1u);
  EXPECT_FALSE(none[0].as<bool>());
  EXPECT_EQ(world.log().Count("Scene 'NoSuchScene' couldn't be loaded"), 1u) << world.log().Dump();

  auto old = GameObject::Create("Before");
  auto asked = state.DoString("return OrvaneEngine.SceneManagement.SceneManager.LoadScene('Plain')");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].as<bool>());
  EXPECT_TRUE(old) << "nothing changes inside the call";
  world.RunFrames(1);
  EXPECT_FALSE(old) << "the old scene's objects went at the frame's end";
  EXPECT_TRUE(GameObject::Find("FromScene"));
  // The one error is the failed NoSuchScene request; loading Plain added none.
  EXPECT_EQ(world.log().ErrorCount(), 1u) << world.log().Dump();

  world.RunFrames(2);
  auto clock = state.DoString("return OrvaneEngine.Time.frameCount, OrvaneEngine.Time.time");
  ASSERT_EQ(clock.size(), 2u);
  EXPECT_EQ(clock[0].ToDouble(), Time::frameCount());
  // Lua returns the time as a double, so it is narrowed to float before it is compared with the
  // native value.
  EXPECT_FLOAT_EQ(static_cast<float>(clock[1].ToDouble()), Time::time());
  EXPECT_GT(clock[1].ToDouble(), 0);
  std::error_code ignored;
  // The error_code overload keeps a failed cleanup from throwing and failing the test.
  std::filesystem::remove_all(content, ignored);
}

TEST(EngineLuaTypes, SetParentFromLuaRefusesADestroyedParentAndTakesNilAsTheRoot) {
  test::World world;
  LuaState state;
  state.Register(&RegisterEngineLuaTypes);
  auto gone = GameObject::Create("Gone");
  auto holder = GameObject::Create("Holder");
  auto child = GameObject::Create("Child");
  // The child starts under a holder so that a refused call can be told from a move to the root:
  // without it, child.parent would be nil in both cases.
  child->transform()->SetParent(holder->transform());
  // Both references are stored while the objects live; destroying gone afterwards leaves Lua with
  // a reference to a dead transform, which is not the same as nil.
  state.SetField("gone", Variant(RefOf(gone->transform())));
  state.SetField("child", Variant(RefOf(child->transform())));
  DestroyImmediate(gone);
  auto r = state.DoString(R"(
    local refused = not pcall(function() child:SetParent(gone) end)
    local stayed = child.parent ~= nil
    child:SetParent(nil)
    return refused, stayed, child.parent == nil
  )");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_TRUE(r[0].as<bool>()) << "a destroyed parent is an error, not the root";
  EXPECT_TRUE(r[1].as<bool>()) << "the refused call leaves the object where it was";
  EXPECT_TRUE(r[2].as<bool>()) << "nil moves the object to the root";
}

}  // namespace
}  // namespace engine::lua

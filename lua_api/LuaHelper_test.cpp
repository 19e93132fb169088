#include "lua_api/LuaHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "config_data/SampleTables_test.h"
#include "core/tasks/TaskManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"

namespace OmbrelClient::Framework {
namespace {

// The Lua host with the sample's scripts; each test adds its own functions.
class LuaHelperTest : public Core::Model::test::SampleTablesTest {
 protected:
  // Lua sees a unit as an engine object: the test tells them apart by name.
  static engine::Ref<Character::Entity> Unit(int32_t id) {
    return engine::GameObject::Create(std::to_string(id))->AddComponent<Character::Entity>();
  }
};

TEST_F(LuaHelperTest, SpecialDamageRatioAsksTheLevelWithTargetThenCaster) {
  auto target = Unit(3), caster = Unit(5);
  Lua(R"(
    LevelManager = {}
    function LevelManager.GetSpecialDamageRatio(target, caster)
      local t = tonumber(target.name)
      if t == 7 then return end
      if t == 8 then return nil end
      if t == 9 then return "2.5" end
      return t + tonumber(caster.name) / 10
    end
  )");
  struct Case {
    int32_t target;
    float ratio;
  } cases[] = {{3, 3.5f}, {7, 1.0f}, {8, 0.0f}, {9, 2.5f}};  // no result is 1, a nil result 0
  for (auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_FLOAT_EQ(LuaHelper::GetSpecialDamageRatio(Unit(c.target), caster), c.ratio);
  }
  Lua("LevelManager.GetSpecialDamageRatio = nil");
  EXPECT_FLOAT_EQ(LuaHelper::GetSpecialDamageRatio(target, caster), 1.0f) << "no such function";
}

TEST_F(LuaHelperTest, LuaReachesTheHelperUnderTheScriptNamespace) {
  EXPECT_EQ(lua->DoString("return type(OmbrelScript.LuaHelper.GetPanelManager)").at(0).str(), "function");
  EXPECT_EQ(lua->DoString("return OmbrelClient.Framework.LuaHelper == nil").at(0).ToString(), "True");
}

// Lua's follow request: the follower keeps to the target plus the offset.
TEST_F(LuaHelperTest, LuaKeepsOneObjectOnAnother) {
  engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
  auto target = engine::GameObject::Create("Model");
  auto follow = engine::GameObject::Create("Halo");
  target->transform()->set_position(engine::Vector3(2, 0, 3));
  Lua(R"(OmbrelScript.LuaHelper.FollowObj(OrvaneEngine.GameObject.Find("Model"), OrvaneEngine.GameObject.Find("Halo"),
                                          Vector3(0, 1.5, 0)))");
  world.RunFrames(1);
  EXPECT_EQ(follow->transform()->position(), engine::Vector3(2, 1.5f, 3));
}

// The request starts "shock" through the factory's start action, whose
// dispatch reads the row's kind: an obsolete kind here, so its error line
// shows that the effect reached the dispatch (without a battle there are no
// players to act on).
TEST_F(LuaHelperTest, TheShockRequestStartsItsHighEffect) {
  Lua(R"(ConfigTables.SysSkillHigheffVo["shock"] = { higheff_id = "shock", higheff_type = "8", conditions = {} })");
  LuaHelper::ActionStartHighEffect();
  EXPECT_EQ(Errors("8 已过时,不要配置!不要配置!不要配置！"), 1u) << world.log().Dump();
}

}  // namespace
}  // namespace OmbrelClient::Framework

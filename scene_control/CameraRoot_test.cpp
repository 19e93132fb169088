/*
 * Checks which root counts as the instance as roots wake and are destroyed, and which Lua answers
 * pass as a camera. The first test needs only a client world and counts logged errors. The second
 * runs against a small registry table in Lua, whose fields are filled from C++ before the
 * look-ups.
 */
#include "scene_control/CameraRoot.h"

#include <gtest/gtest.h>

#include <string>

#include "config_data/SampleTables_test.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "lua_host/Util.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Battle {
namespace {

TEST(CameraRootTest, TheLastRootToWakeIsTheInstanceAndNoneIsLogged) {
  test::ClientWorld world;
  EXPECT_FALSE(CameraRoot::Instance());
  EXPECT_EQ(world.log().ErrorCount(), 1u);

  auto first = engine::GameObject::Create("CameraRoot")->AddComponent<CameraRoot>();
  EXPECT_EQ(CameraRoot::Instance(), first);
  auto rig = engine::GameObject::Create("BattleCameraRoot");
  // Cloning the first root's object wakes a second root, which replaces the first as the instance.
  auto second = engine::Instantiate(engine::Ref<engine::GameObject>(first->gameObject()))->GetComponent<CameraRoot>();
  second->battleCameraRoot = engine::Ref<engine::Transform>(rig->transform());
  EXPECT_EQ(CameraRoot::Instance(), second);
  EXPECT_EQ(CameraRoot::Instance()->GetBattleCameraRoot(), second->battleCameraRoot);

  // The first root still exists, but it woke only once and the holder was overwritten since. This
  // look-up therefore fails and logs the second error; the successful ones in between logged
  // nothing.
  engine::DestroyImmediate(engine::Ref<engine::GameObject>(second->gameObject()));
  EXPECT_FALSE(CameraRoot::Instance()) << "the earlier root does not come back";
  EXPECT_EQ(world.log().ErrorCount(), 2u);
}

// A Lua camera registry in the Lua host running the sample's scripts.
class CameraRootLuaTest : public Core::Model::test::SampleTablesTest {
 protected:
  void SetUp() override {
    SampleTablesTest::SetUp();
    // Kind 5 returns an explicit nil, while kind 9 matches no branch and returns no value at all,
    // so both the type check and the emptiness check are exercised.
    Lua(R"(
      CameraRoot = {}
      function CameraRoot.GetCamera(kind)
        if kind == 2 then return CameraRoot.battle end
        if kind == 3 then return CameraRoot.node end
        if kind == 4 then return 4 end
        if kind == 5 then return nil end
      end
    )");
  }
};

TEST_F(CameraRootLuaTest, GetCameraAnswersOnlyACameraFromLua) {
  auto battle = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
  OmbrelScript::Util::SetVariable("CameraRoot", "battle", engine::Variant(battle));
  // The camera's own transform is an engine object too, so kind 3 shows that only the camera type
  // is accepted.
  OmbrelScript::Util::SetVariable("CameraRoot", "node", engine::Variant(engine::Ref<engine::Transform>(battle->transform())));
  EXPECT_EQ(CameraRoot::GetCamera(CameraType::BATTLE), battle);
  struct Case {
    int32_t kind;
    const char* what;
  } none[] = {{CameraType::UI, "another kind of object"}, {CameraType::UIEFFECT, "a number"},
              {CameraType::CHAPTER, "nil"}, {CameraType::Create, "no result"}};
  for (auto& c : none) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(CameraRoot::GetCamera(c.kind));
  }
  // The registry's battle field is not reset here, yet the look-up has to come back empty.
  engine::DestroyImmediate(engine::Ref<engine::GameObject>(battle->gameObject()));
  EXPECT_FALSE(CameraRoot::GetCamera(CameraType::BATTLE)) << "a destroyed camera";
  Lua("CameraRoot = nil");
  EXPECT_FALSE(CameraRoot::GetCamera(CameraType::BATTLE)) << "no registry";
}

}  // namespace
}  // namespace OmbrelClient::Battle

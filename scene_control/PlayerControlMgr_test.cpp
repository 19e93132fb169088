#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "scene_control/PlayerControlMgr.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {
namespace {

TEST(PlayerControlMgrTest, TheControlledHeroAndItsDeathQuestion) {
  {
    test::ClientWorld world;
    const auto& mgr = PlayerControlMgr::Instance();
    EXPECT_FALSE(mgr->GetPlayer());
    EXPECT_TRUE(mgr->isPlayerDeath()) << "no controlled hero";
    auto go = engine::GameObject::Create("hero");
    auto hero = go->AddComponent<Entity>();
    mgr->ResetPlayer(hero);
    EXPECT_EQ(mgr->GetPlayer(), hero);
    EXPECT_TRUE(mgr->isPlayerDeath()) << "not alive yet";
    hero->set_isLive(true);
    EXPECT_FALSE(mgr->isPlayerDeath());
    mgr->SelectedTarget = hero;
    mgr->CleanSelectTag();
    EXPECT_FALSE(mgr->SelectedTarget);
    engine::Destroy(go);
    world.RunFrames(1);
    EXPECT_FALSE(mgr->GetPlayer()) << "a destroyed hero reads as none";
    EXPECT_TRUE(mgr->isPlayerDeath());
    mgr->ResetPlayer(engine::GameObject::Create("next")->AddComponent<Entity>());
  }
  test::ClientWorld fresh;
  EXPECT_FALSE(PlayerControlMgr::Instance()->GetPlayer()) << "a new world starts without a controlled hero";
}

}  // namespace
}  // namespace OmbrelClient::Character

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "engine/data/ObjectFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "scene_control/BattleCameraMgr.h"
#include "scene_control/PlayerControlMgr.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"
#include "units/Hero.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Character {
namespace {

using Battle::BattleManager;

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

// Changing the controlled hero: the previous one becomes a plain hero, the new
// one the player unit followed by the camera; a hero that was not the
// player's takes over locked and on automatic play.
TEST(PlayerControlMgrTest, ChangePlayerHandsTheControlOver) {
  test::ClientWorld world;
  engine::GameObject::Create("GlobalObject")->AddComponent<Message::MobaMessageManager>();
  TeamManager::Instance()->SingletonCreate();
  auto camera = engine::GameObject::Create("BattleCamera")->AddComponent<Battle::BattleCameraMgr>();
  std::vector<std::string> journal;
  auto listen = [&](auto manager, int32_t code, const char* name) {
    manager(code, Message::MobaMessageFunc([&journal, name](const std::shared_ptr<Message::MobaMessage>& m) {
              journal.push_back(std::string(name) + (m->UnitID() ? ":" + std::to_string(m->UnitID()) : "") +
                                (m->Param().template is<bool>() ? (m->Param().template as<bool>() ? "(true)" : "(false)")
                                                                : ""));
            }));
  };
  listen(&Message::EntityMessageManager::AddListener, Message::EntityMessageType::Entity_Host_Changed, "HostChanged");
  listen(&Message::BattleMessageManager::AddListener, Message::BattleMessageType::Battle_Action_AUTO, "AUTO");
  listen(&Message::BattleMessageManager::AddListener, Message::BattleMessageType::Battle_Action_AUTO_Close,
         "AUTO_Close");
  listen(&Message::UIMessageManager::AddListener, Message::UIMessageType::UI_Guide_ShowAutoManual, "ShowAutoManual");
  auto spawn = [](const char* tag, int id) {
    auto tpl =
        engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() + "/sample/templates/SampleHero.prefab.json");
    auto h = engine::Instantiate(tpl)->GetComponent<Hero>();
    h->set_tag(tag);
    h->unique_id = id;
    h->UnitInit();
    h->set_isLive(true);
    return engine::Ref<Entity>(h);
  };
  const auto& mgr = PlayerControlMgr::Instance();
  auto first = spawn("Player", 3), second = spawn("Hero", 6), dead = spawn("Hero", 9);
  dead->set_isLive(false);

  mgr->ChangePlayer(first, false);
  world.RunFrames(1);
  EXPECT_EQ(mgr->GetPlayer(), first);
  EXPECT_EQ(first->combat_positioning, HeroCombatType::Center);
  EXPECT_EQ(camera->roleObj, first);
  EXPECT_FALSE(first->isLockCharaControl) << "the player's own hero keeps its control";
  EXPECT_EQ(journal, std::vector<std::string>{"HostChanged:3"});

  journal.clear();
  for (const auto& ignored : {engine::Ref<Entity>(), first, dead}) mgr->ChangePlayer(ignored, true);
  world.RunFrames(1);
  EXPECT_TRUE(journal.empty()) << "null, the controlled hero and a dead one change nothing";
  EXPECT_EQ(mgr->GetPlayer(), first);

  BattleManager::Instance()->battleInfo->isOnlyAuto = true;
  mgr->ChangePlayer(second, false);
  world.RunFrames(1);
  BattleManager::Instance()->battleInfo->isOnlyAuto = false;
  EXPECT_EQ(mgr->GetPlayer(), second);
  EXPECT_EQ(first->tag(), "Hero") << "the previous hero is a plain hero again";
  EXPECT_EQ(second->tag(), "Player");
  EXPECT_EQ(camera->roleObj, first) << "an auto-only battle does not move the camera";
  EXPECT_TRUE(second->isLockCharaControl);
  EXPECT_TRUE(second->isLockInput);
  // Without a game manager (no role data either) the automatic-play flag
  // cannot be kept: the switch reports it closed.
  EXPECT_EQ(journal, (std::vector<std::string>{"HostChanged:6", "AUTO_Close", "ShowAutoManual(false)"}));
}

}  // namespace
}  // namespace OmbrelClient::Character

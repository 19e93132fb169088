#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Character {
namespace {

engine::Ref<Entity> Unit(const char* tag, int team = 0) {
  auto go = engine::GameObject::Create("unit");
  go->set_tag(tag);
  auto unit = go->AddComponent<Entity>();
  unit->set_teamType(team);
  return unit;
}

TEST(EntityQueriesTest, KindTestsReadTheTag) {
  test::ClientWorld world;
  struct Case {
    const char* tag;
    bool player, npc, character, moving, tower, building, item, buffItem;
  } cases[] = {
      {"Player", true, false, true, true, false, false, false, false},
      {"Hero", false, false, true, true, false, false, false, false},
      {"Monster", false, true, true, true, false, false, false, false},
      {"Boss", false, true, true, true, false, false, false, false},
      {"Building", false, false, true, false, true, true, false, false},
      {"Home", false, false, true, false, false, true, false, false},
      {"Item", false, false, false, false, false, false, true, false},
      {"BuffItem", false, false, false, false, false, false, false, true},
      {"Untagged", false, false, false, false, false, false, false, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.tag);
    auto unit = Unit(c.tag);
    EXPECT_EQ(unit->isPlayer(), c.player);
    EXPECT_EQ(unit->isNPC(), c.npc);
    EXPECT_EQ(unit->isCharacter(), c.character);
    EXPECT_EQ(unit->isMovingEntity(), c.moving);
    EXPECT_EQ(unit->isTower(), c.tower);
    EXPECT_EQ(unit->isBuilding(), c.building);
    EXPECT_EQ(unit->isItem(), c.item);
    EXPECT_EQ(unit->isBuffItem(), c.buffItem);
    EXPECT_FALSE(unit->isCreep());
  }
}

TEST(EntityQueriesTest, SideTestsAndEnemies) {
  test::ClientWorld world;
  TeamManager::Instance()->SingletonCreate();
  struct Case {
    const char* tag;
    int team;
    bool lm, bl, neutral, lmHeros, blHeros, blBosses;
  } cases[] = {
      {"Player", 0, true, false, false, true, false, false}, {"Hero", 1, false, true, false, false, true, false},
      {"Boss", 1, false, true, false, false, false, true},   {"Boss", 0, true, false, false, false, false, false},
      {"Monster", 2, false, false, true, false, false, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " of team " + std::to_string(c.team));
    auto unit = Unit(c.tag, c.team);
    EXPECT_EQ(unit->isLM(), c.lm);
    EXPECT_EQ(unit->isBL(), c.bl);
    EXPECT_EQ(unit->isNeutral(), c.neutral);
    EXPECT_EQ(unit->isLMHeros(), c.lmHeros);
    EXPECT_EQ(unit->isBLHeros(), c.blHeros);
    EXPECT_EQ(unit->isBLBosses(), c.blBosses);
  }
  auto lm = Unit("Hero", 0), bl = Unit("Hero", 1), friendOfLm = Unit("Hero", 0);
  for (auto& u : {lm, bl, friendOfLm}) u->set_isLive(true);
  EXPECT_TRUE(lm->isEnemy(bl));
  EXPECT_TRUE(bl->isEnemy(lm));
  EXPECT_FALSE(lm->isEnemy(friendOfLm));
  TeamManager::Instance()->SingletonDestroy();
}

TEST(EntityQueriesTest, ControlTypeTests) {
  test::ClientWorld world;
  using U = UnitControlType;
  struct Case {
    U type;
    bool master, free, replay, pvp;
  } cases[] = {
      {U::None, true, false, false, false},        {U::Free, true, true, false, false},
      {U::Replay, false, false, true, false},      {U::PvpMyControl, true, false, false, true},
      {U::PvpAIControl, true, false, false, true}, {U::PvpNetControl, false, false, false, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto unit = Unit("Hero");
    unit->set_unitControlType(c.type);
    EXPECT_EQ(unit->IsMaster(), c.master);
    EXPECT_EQ(unit->IsFree(), c.free);
    EXPECT_EQ(unit->IsReplayControl(), c.replay);
    EXPECT_EQ(unit->isPvpControl(), c.pvp);
    EXPECT_FALSE(unit->CanUpdate());  // not alive
    unit->set_isLive(true);
    EXPECT_EQ(unit->CanUpdate(), c.master);
  }
}

}  // namespace
}  // namespace OmbrelClient::Character

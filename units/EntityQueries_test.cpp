/*
 * Checks a unit's kind, side, control, local and hidden-effect questions against tables of tags,
 * team numbers, control types and object names. The helper Unit builds a tagged unit, and each row
 * reads its answers under a SCOPED_TRACE that identifies the row on failure. Teams come from two
 * sources: the side tests set the team number, while the local and hidden-effect tests rely on a
 * marker in the object's name. Tests that involve teams create the TeamManager singleton first and
 * destroy it at the end, so no team table is left behind for the next test.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "scene_control/PlayerControlMgr.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Character {
namespace {

// The tag is set before the component is added because the unit reads its object's tag once, and a
// later write to the object would go unnoticed. The object's name carries no team marker, so tests
// that depend on names must set one afterwards.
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
    // The groups overlap: a Boss counts as an NPC, a Building is both tower and building, and a
    // Home is a building but no tower. BuffItem is a kind of its own and does not count as an
    // Item.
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

// The kinds follow the unit tag: each write through the unit changes them;
// the object's own tag is read once, when the unit first needs its tag.
TEST(EntityQueriesTest, KindTestsFollowTheUnitTagThroughItsWrites) {
  test::ClientWorld world;
  auto unit = Unit("Hero");
  // CanRoatate is false for a unit that is not alive, so without this the checks on turning would
  // say nothing about the tag.
  unit->set_isLive(true);
  EXPECT_TRUE(unit->isHero());
  EXPECT_FALSE(unit->isPlayer());
  EXPECT_TRUE(unit->CanRoatate());
  // Writes the tag through to the object as well. Being a player does not end being a hero: isHero
  // accepts both tags.
  unit->SetPlayer(true);
  EXPECT_TRUE(unit->isPlayer());
  EXPECT_TRUE(unit->isHero());
  EXPECT_EQ(unit->gameObject()->tag(), "Player");
  unit->set_tag("Building");
  EXPECT_TRUE(unit->isBuilding());
  EXPECT_FALSE(unit->isHero());
  EXPECT_FALSE(unit->CanRoatate()) << "a building never turns";
  unit->gameObject()->set_tag("Monster");  // behind the unit's back
  EXPECT_TRUE(unit->isTower());
  EXPECT_FALSE(unit->isMonster());
  EXPECT_EQ(unit->tag(), "Building");
}

TEST(EntityQueriesTest, SideTestsAndEnemies) {
  test::ClientWorld world;
  // Needed before the rows run: without the team table teamType reads 0, and the units of team 1
  // and 2 would look like LM.
  TeamManager::Instance()->SingletonCreate();
  struct Case {
    const char* tag;
    int team;
    // The hero columns combine side and kind, and a Player counts as a hero. A Boss sets blBosses
    // with team 1 but none of the last three columns with team 0.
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
    // Master covers None, Free and the two PvP types driven on this side; Replay and PvpNetControl
    // are excluded. PvpNetControl is thus pvp without being master.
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
    // CanUpdate needs both life and mastery: it is false for each type here, and after set_isLive
    // it equals the master column.
    EXPECT_FALSE(unit->CanUpdate());  // not alive
    unit->set_isLive(true);
    EXPECT_EQ(unit->CanUpdate(), c.master);
  }
}

TEST(EntityQueriesTest, LocalUnitIsOnTheControlledHerosTeamByObjectName) {
  test::ClientWorld world;
  TeamManager::Instance()->SingletonCreate();
  // Gives the object a name whose marker, such as LM_TEAM, decides the team that CheckTeam sees.
  auto named = [](const char* name, int team) {
    auto unit = Unit("Hero", team);
    unit->gameObject()->set_name(name);
    return unit;
  };
  // No hero is controlled yet, so the answer is false even for an LM unit, and the warning ends
  // with the unit's name.
  auto unit = named("ally_LM_TEAM", 0);
  EXPECT_FALSE(unit->isLocalUnit());
  EXPECT_TRUE(world.log().Contains("when should it be null???ally_LM_TEAM"));

  struct Case {
    int playerTeam;
    const char* name;
    int team;
    bool local;
  } cases[] = {
      // The object's name decides, not the unit's team field.
      {0, "ally_LM_TEAM", 0, true}, {0, "foe_BL_TEAM", 1, false}, {0, "renamed_LM_TEAM", 1, true},
      {0, "turned_BL_TEAM", 0, false}, {1, "foe_BL_TEAM", 1, true}, {1, "ally_LM_TEAM", 0, false},
      {2, "camp_NE_TEAM", 2, true}, {0, "plain", 0, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " under player team " + std::to_string(c.playerTeam));
    // The hero's name has no team marker on purpose: isLocalUnit takes the hero's side from
    // teamType() and the other unit's side from its object.
    auto player = named("player", c.playerTeam);
    PlayerControlMgr::Instance()->ResetPlayer(player);
    EXPECT_EQ(named(c.name, c.team)->isLocalUnit(), c.local);
  }

  // Once the controlled hero's object is gone nobody is local.
  auto player = named("player_LM_TEAM", 0);
  PlayerControlMgr::Instance()->ResetPlayer(player);
  EXPECT_TRUE(unit->isLocalUnit());
  // Immediate destruction empties the manager's reference without running a frame, so the next
  // question already finds no hero.
  engine::DestroyImmediate(engine::Ref<engine::GameObject>(player->gameObject()));
  EXPECT_FALSE(unit->isLocalUnit());
  TeamManager::Instance()->SingletonDestroy();
}

TEST(EntityQueriesTest, EffectsHideFromAHostileControlledHeroWhileInvisible) {
  test::ClientWorld world;
  TeamManager::Instance()->SingletonCreate();
  struct Case {
    const char* what;
    bool hideSwitch, invisible;
    const char* player;  // object name of the controlled hero; null: none
    const char* unit;
    bool hidden;
  } cases[] = {
      {"the switch alone", true, false, nullptr, "u_LM_TEAM", true},
      {"invisible without a controlled hero", false, true, nullptr, "u_BL_TEAM", false},
      {"invisible to a hostile hero", false, true, "p_LM_TEAM", "u_BL_TEAM", true},
      {"invisible to a companion", false, true, "p_LM_TEAM", "u_LM_TEAM", false},
      {"invisible to a neutral hero", false, true, "p_NE_TEAM", "u_BL_TEAM", false},
      {"a neutral unit, invisible", false, true, "p_BL_TEAM", "u_NE_TEAM", false},
      {"visible to a hostile hero", false, false, "p_LM_TEAM", "u_BL_TEAM", false},
      {"invisible, unit on no team", false, true, "p_LM_TEAM", "plain", false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the hero left by the previous row; otherwise the row without a controlled hero would
    // still meet one.
    PlayerControlMgr::Instance()->ResetPlayer(nullptr);
    if (c.player) {
      auto player = Unit("Player");
      // IsHideEffect compares the two game objects, so the hero's side must be in its name; its
      // team number stays 0 in each row.
      player->gameObject()->set_name(c.player);
      PlayerControlMgr::Instance()->ResetPlayer(player);
    }
    auto unit = Unit("Monster");
    unit->gameObject()->set_name(c.unit);
    // This switch hides effects by itself, before state, hero or team is looked at, as the first
    // row shows.
    unit->SetHideEffectForEnemy(c.hideSwitch);
    if (c.invisible) unit->State(StateType::Invisible).Add();
    EXPECT_EQ(unit->IsHideEffect(), c.hidden);
  }
  TeamManager::Instance()->SingletonDestroy();
}

}  // namespace
}  // namespace OmbrelClient::Character

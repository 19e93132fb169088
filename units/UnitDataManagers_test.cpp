/*
 * Checks how the data managers fill a unit's attribute pools and configuration fields. The hero
 * and monster tests spawn a unit from a sample template, give it the ids that pick its rows, run
 * UnitInit and compare pools, fields and logged errors with the sample tables. Changes to the Lua
 * tables, the battle info or preset fields have to come before UnitInit, because that call reads
 * them. The item test builds a bare entity by hand instead.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "config_data/DataInfo.h"
#include "config_data/SampleTables_test.h"
#include "engine/data/ObjectFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/Hero.h"
#include "units/HeroDataManager.h"
#include "units/ItemDataManager.h"
#include "units/MonsterDataManager.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::Character {
namespace {

using A = AttrType;
using Strings = std::vector<std::string>;

// The sample's scripts running, and units spawned from the sample templates.
class UnitDataManagersTest : public Core::Model::test::SampleTablesTest {
 protected:
  // The battle info hangs on a singleton and so outlives a test. A fresh one drops the heroSkills
  // written by the skills test, which would otherwise add skills to heroes of later tests.
  void TearDown() override {
    Battle::BattleManager::Instance()->battleInfo = std::make_shared<Battle::BattleInfo>();
    SampleTablesTest::TearDown();
  }
  // The ids are set after instantiation and before the caller's UnitInit, so the test and not the
  // template decides which rows are read. T has to be a unit class the template carries, because
  // the component is used without a check.
  template <class T>
  engine::Ref<T> Spawn(const char* name, const std::string& npc, int32_t heroId = 0) {
    auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() + "/sample/templates/" + name +
                                                ".prefab.json");
    auto unit = engine::Instantiate(tpl)->GetComponent<T>();
    unit->npc_id = npc;
    unit->hero_id = heroId;
    return unit;
  }
  // For tests that need nothing between spawn and init. A test that presets fields or uses other
  // ids calls Spawn and UnitInit itself.
  engine::Ref<Hero> InitHero(const std::string& npc, int32_t heroId = 1208) {
    auto h = Spawn<Hero>("SampleHero", npc, heroId);
    h->UnitInit();
    return h;
  }
};

TEST_F(UnitDataManagersTest, HeroFromItsTemplateGetsItsPoolsAndConfiguration) {
  auto h = InitHero("1208");
  EXPECT_EQ(h->mUnitComponentManager->keys().front(), "HeroDataManager");
  ASSERT_TRUE(std::dynamic_pointer_cast<HeroDataManager>(h->data));
  EXPECT_FLOAT_EQ(h->hp(), 1000);
  EXPECT_FLOAT_EQ(h->hp_max(), 1000);
  EXPECT_FLOAT_EQ(h->GetProperty(A::CritProp), 0.2f);
  EXPECT_FLOAT_EQ(h->data->GetProperty(DataPoolType::BasicData, static_cast<int32_t>(A::Attack)), 80);
  // The flat copy is indexed by the attribute's number, so it must agree with the pools entry by
  // entry.
  EXPECT_FLOAT_EQ((*h->GetAllProperty())[static_cast<int32_t>(A::MoveSpeed)], 4);
  EXPECT_EQ(h->display_name, "Template Hero");
  EXPECT_EQ(h->combat_positioning, HeroCombatType::Combat_Melee);
  EXPECT_EQ(h->skills, (Strings{"1002", "1003"}));  // the first part is not a skill of the unit
  EXPECT_EQ(h->attacks, (Strings{"1001"}));
  EXPECT_EQ(h->cskills, (Strings{"1005"}));
  EXPECT_EQ(h->character_type, 1);
  EXPECT_EQ(h->avatar_icon, "hero_1208");
  EXPECT_EQ(h->model_id, "SampleHero");
  EXPECT_FLOAT_EQ(h->scale, 1);
  EXPECT_FLOAT_EQ(h->sourceAnimSpeed, 1.25f);
  EXPECT_FLOAT_EQ(h->sourceMoveSpeed, 4);
  EXPECT_EQ(h->GetCachedData(CachedDataType::Level), 0) << "a hero's data stores no cached level";
  // Handlers are registered: a flat change goes through the pools.
  auto d = std::make_shared<DataInfo>();
  d->key = static_cast<int32_t>(A::Attack);
  d->value = 20;
  h->ChangeProperty(d);
  // The basic 80 read above plus the flat 20 makes 100.
  EXPECT_FLOAT_EQ(h->GetProperty(A::Attack), 100);
}

// Each case writes the row's skill_id and positioning as well as the battle's skills, since the
// edits of the case before are still in place. In the second case "1001, 1002,1003" loses its
// first part and the blank, then 2001 is appended because the battle lists it under this hero's
// id, 1208. Under 1206 it is ignored. With positioning 5 neither the row's skills nor 2001 appear,
// only those taken from the team mates.
TEST_F(UnitDataManagersTest, HeroSkillsFromTheRowTheBattleAndTheCentreRole) {
  struct Case {
    const char* name;
    const char* skillId;  // nullptr: the field is absent
    int combat;
    std::map<int32_t, std::string> battleSkills;
    Strings expected;
  } cases[] = {
      {"three parts", "1001,1002,1003", 3, {}, {"1002", "1003"}},
      {"three parts and the battle's skill", "1001, 1002,1003", 1, {{1208, "2001"}}, {"1002", "1003", "2001"}},
      {"another hero's battle skill", "1001,1002,1003", 3, {{1206, "2001"}}, {"1002", "1003"}},
      {"one part", "1001", 4, {}, {}},
      {"invalid text keeps the skills", "null", 3, {}, {"kept"}},
      {"absent field keeps them, then the battle's", nullptr, 3, {{1208, "2001"}}, {"kept", "2001"}},
      // Centre: the first skill of every other hero of the player's team (1206, 1207).
      {"centre", "1001,1002,1003", 5, {{1208, "2001"}}, {"1002", "1005"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A nil removes the field from the row, whereas 'null' leaves a field whose text yields no
    // list. Both must leave the unit's skills untouched.
    Lua(std::string("local r = ConfigTables.SysHeroMainVo['1208']; r.skill_id = ") +
        (c.skillId ? std::string("'") + c.skillId + "'" : "nil") + "; r.combat_positioning = " +
        std::to_string(c.combat));
    Battle::BattleManager::Instance()->battleInfo->heroSkills = c.battleSkills;
    auto h = Spawn<Hero>("SampleHero", "1208", 1208);
    // The preset tells a list left alone from one that was emptied: "1001" alone ends in an empty
    // list, while invalid text ends in "kept".
    h->skills = {"kept"};
    h->UnitInit();
    EXPECT_EQ(h->skills, c.expected);
    EXPECT_EQ(static_cast<int>(h->combat_positioning), c.combat);
  }
}

TEST_F(UnitDataManagersTest, MonsterFromItsTemplateGetsItsPoolsConfigurationAndScale) {
  auto m = Spawn<Monster>("SampleMonster", "10002");
  m->UnitInit();
  EXPECT_EQ(m->mUnitComponentManager->keys().front(), "MonsterDataManager");
  ASSERT_TRUE(std::dynamic_pointer_cast<MonsterDataManager>(m->data));
  EXPECT_FLOAT_EQ(m->hp(), 500);
  EXPECT_FLOAT_EQ(m->mp_max(), 50);
  EXPECT_EQ(m->display_name, "Template Creep");
  EXPECT_EQ(m->skills, (Strings{"1003", "1002"}));  // every part
  EXPECT_EQ(m->attacks, (Strings{"1001"}));
  EXPECT_EQ(m->cskills, (Strings{"1005"}));
  EXPECT_EQ(m->model_id, "SampleMonster");
  EXPECT_EQ(m->attack_type, 1);
  EXPECT_EQ(m->item_type, 0);
  EXPECT_FLOAT_EQ(m->scale, 1.2f);
  // The scale has to reach the transform as well as the field, or the model would keep its
  // template size.
  EXPECT_FLOAT_EQ(m->transform()->localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(m->sourceAnimSpeed, 0.8f);
  EXPECT_FLOAT_EQ(m->sourceMoveSpeed, 2.8f);
  m->UnitStart();
  // The level is compared after UnitStart. The item test makes the same call and expects no Level
  // entry at all.
  EXPECT_EQ(m->GetCachedData(CachedDataType::Level), static_cast<float>(m->level));
}

// Both units get the same flat change of 5 and the same OnDeath call. The hero must still hold the
// added 5 and the basic 80 afterwards, while the monster's two pools read 0.
TEST_F(UnitDataManagersTest, DeathClearsAMonstersPoolsButNotAHeros) {
  auto h = InitHero("1208");
  auto m = Spawn<Monster>("SampleMonster", "10002");
  m->UnitInit();
  for (const engine::Ref<Entity>& u : {engine::Ref<Entity>(h), engine::Ref<Entity>(m)}) {
    auto d = std::make_shared<DataInfo>();
    d->key = static_cast<int32_t>(A::Attack);
    d->value = 5;
    u->ChangeProperty(d);
    // OnDeath is called on the data itself, with an empty entity reference, so only the data
    // manager's part of a death is tested.
    u->data->OnDeath(engine::Ref<Entity>());
  }
  EXPECT_FLOAT_EQ(h->data->GetProperty(DataPoolType::AddData, static_cast<int32_t>(A::Attack)), 5);
  EXPECT_FLOAT_EQ(h->data->GetProperty(DataPoolType::BasicData, static_cast<int32_t>(A::Attack)), 80);
  EXPECT_FLOAT_EQ(m->data->GetProperty(DataPoolType::AddData, static_cast<int32_t>(A::Attack)), 0);
  EXPECT_FLOAT_EQ(m->data->GetProperty(DataPoolType::BasicData, static_cast<int32_t>(A::Attack)), 0);
  // With the other two pools reading 0, the 45 can only come from the current pool, so a dead
  // monster's attributes can still be asked for.
  EXPECT_FLOAT_EQ(m->GetProperty(A::Attack), 45) << "the current pool stays";
}

// Attributes and configuration come from separate tables. Id 4321 gets attributes only: key 1
// gives hp 70 and key 16 gives the maximum 90, while the name and skills set before the init
// survive because no row replaces them.
TEST_F(UnitDataManagersTest, AMissingRowIsLoggedAndThePoolsAreStillFilled) {
  Lua("HeroDataTool.heroAttrs['4321'] = { [1] = 70, [16] = 90 }");
  auto h = Spawn<Hero>("SampleHero", "4321", 4321);
  h->display_name = "before";
  h->skills = {"kept"};
  h->UnitInit();
  EXPECT_EQ(Errors(" Data Error : npc_id = 4321"), 1u);
  EXPECT_FLOAT_EQ(h->hp(), 70);
  EXPECT_FLOAT_EQ(h->hp_max(), 90);
  EXPECT_EQ(h->display_name, "before");
  EXPECT_EQ(h->skills, (Strings{"kept"}));

  // This id has neither a row nor attributes, so the init must log once and finish with empty
  // pools.
  auto m = Spawn<Monster>("SampleMonster", "no_monster");
  m->UnitInit();
  EXPECT_EQ(Errors(" Data Error : npc_id = no_monster"), 1u);
  EXPECT_FLOAT_EQ(m->hp(), 0) << "no attribute table: empty pools";
}

// Both attribute functions are replaced by ones that raise an error before any unit is
// initialised. The failure must cost the unit its attributes only: hp reads 0, but the display
// name still arrives from the configuration row.
TEST_F(UnitDataManagersTest, AScriptErrorIsLoggedAndTheUnitStillGetsItsConfiguration) {
  Lua("function HeroDataTool.GetHeroAttr() error('hero table broken') end;"
      "function HeroDataTool.GetMonsterAttr() error('monster table broken') end");
  auto h = InitHero("1208");
  auto m = Spawn<Monster>("SampleMonster", "10002");
  m->UnitInit();
  EXPECT_EQ(Errors("hero table broken"), 1u);
  EXPECT_EQ(Errors("monster table broken"), 1u);
  EXPECT_FLOAT_EQ(h->hp(), 0);
  EXPECT_FLOAT_EQ(m->hp(), 0);
  EXPECT_EQ(h->display_name, "Template Hero");
  EXPECT_EQ(m->display_name, "Template Creep");
}

// Attack is key 3. The numeric entry is removed first, so the 90 can only come from the text key
// '3'. The key 'speed' does not read as a number and must be logged, not stop the fill.
TEST_F(UnitDataManagersTest, AttributeTableKeysReadAsNumbersAndAReInitRefillsTheCurrentPool) {
  // A text key that reads as a number counts; one that does not is logged and skipped.
  Lua("HeroDataTool.heroAttrs['1208'][3] = nil; HeroDataTool.heroAttrs['1208']['3'] = 90;"
      "HeroDataTool.heroAttrs['1208']['speed'] = 7");
  auto h = InitHero("1208");
  EXPECT_FLOAT_EQ(h->GetProperty(A::Attack), 90);
  EXPECT_GE(Errors("attribute table entry skipped"), 1u);
  // A second init takes the table as it is now: an attribute gone from it is gone from the current pool.
  Lua("HeroDataTool.heroAttrs['1208'][12] = nil");
  h->UnitInit();
  // Presence is tested, not value, because a leftover entry of 0 would also read as 0.
  EXPECT_FALSE(h->data->GetDataPool(DataPoolType::CurrentData)->count(static_cast<int32_t>(A::MoveSpeed)));
  EXPECT_EQ((*h->GetAllProperty())[static_cast<int32_t>(A::MoveSpeed)], 0) << "nor from the flat copy";
  EXPECT_FLOAT_EQ(h->GetProperty(A::Hp), 1000);
}

TEST_F(UnitDataManagersTest, AnItemsDataOnlyRegistersTheHandlers) {
  auto go = engine::GameObject::Create("item");
  auto unit = go->AddComponent<Entity>();
  unit->npc_id = "10002";
  // No template sets up this entity, so the test adds the component and links it as the unit's
  // data before UnitInit uses it.
  unit->data = unit->FacadeUnitComponentManager()->AddUnitComponent<ItemDataManager>();
  unit->UnitInit();
  // The item data fills nothing; the init's refill of a unit without hit
  // points writes its maxima, which an item does not have.
  const auto& current = *unit->data->GetDataPool(DataPoolType::CurrentData);
  EXPECT_EQ(current.size(), 2u);
  EXPECT_FLOAT_EQ(unit->hp(), 0);
  EXPECT_FLOAT_EQ(unit->mp(), 0);
  // The write reaches the pool only if the item data registered its handlers, which is the one
  // thing it does.
  unit->SetHp(30);
  EXPECT_FLOAT_EQ(unit->hp(), 30);
  unit->UnitStart();
  EXPECT_FALSE(unit->data->GetDataPool(DataPoolType::CachedData)->count(static_cast<int32_t>(CachedDataType::Level)));
}

}  // namespace
}  // namespace OmbrelClient::Character

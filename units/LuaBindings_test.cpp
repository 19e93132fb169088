// Lua reads and writes a unit's fields by name and drives its animator
// through the unit's driver, as the game's scripts do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config_data/SampleTables_test.h"
#include "core/tasks/TaskManager.h"
#include "engine/anim/Animator.h"
#include "engine/data/ObjectFile.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"
#include "units/Hero.h"
#include "units/DelayDestroy.h"
#include "units/Motivo.h"
#include "units/Weapon.h"

namespace OmbrelClient::Character::test {
namespace {

// Gives each test a new hero made from the sample template and a way to run Lua on it. The lua
// member and Lua() are inherited from the base fixture, whose SetUp runs first.
class UnitLuaTest : public Core::Model::test::SampleTablesTest {
 protected:
  void SetUp() override {
    SampleTablesTest::SetUp();
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() +
                                                "/sample/templates/SampleHero.prefab.json");
    unit = engine::Instantiate(tpl)->GetComponent<Hero>();
    // A failed assertion in SetUp keeps the test body from running, so the tests use unit without
    // checking it again.
    ASSERT_TRUE(unit);
  }
  // Runs `body` as a Lua function of the unit `u` and answers its results.
  std::vector<engine::Variant> WithUnit(const std::string& body) {
    // The body is pasted into a global function that each call replaces, so it must consist of
    // complete Lua statements.
    Lua("function UnitLuaTestProbe(u) " + body + " end");
    return lua->CallFunction("UnitLuaTestProbe", {engine::Variant(unit)});
  }
  engine::Ref<Hero> unit;
};

TEST_F(UnitLuaTest, ScriptsReadAndWriteTheUnitsFieldsByName) {
  unit->unique_id = 42;
  unit->npc_id = "hero_7";
  unit->attacks = {"a0", "a1"};
  unit->skin = 5;
  unit->level = 3;
  // The text is put together before the writes and returned after them, so it shows what C++
  // stored. The pieces join without line breaks, so the space after 0.5 is needed: 0.5return would
  // be a malformed number.
  auto r = WithUnit(
      "local before = u.unique_id .. '|' .. u.npc_id .. '|' .. u.skin .. '|' .. u.level .. '|' .. "
      "tostring(u.isCanMove) .. '|' .. u.attacks[1] .. '|' .. u.attacks[2] .. '|' .. tostring(u.isLive) "
      "u.level = 9; u.summonerName = 'Ana'; u.isCanMove = false; u.aiType = 4; u.hp_init_p = 0.5 "
      "return before");
  ASSERT_EQ(r.size(), 1u);
  // The test sets neither isCanMove nor isLive; true and false are what the new hero starts with.
  EXPECT_EQ(r[0].ToString(), "42|hero_7|5|3|true|a0|a1|false");
  EXPECT_EQ(unit->level, 9);
  EXPECT_EQ(unit->summonerName, "Ana");
  EXPECT_FALSE(unit->isCanMove);
  EXPECT_EQ(unit->aiType(), 4);
  EXPECT_FLOAT_EQ(unit->hp_init_p(), 0.5f);
}

TEST_F(UnitLuaTest, ScriptsDriveTheAnimatorThroughTheUnitsDriver) {
  ASSERT_TRUE(unit->mmotivo);
  auto animator = unit->mmotivo->animator;
  ASSERT_TRUE(animator);
  // Idle, Conjure and animatSpeed are registered on AnimationBase and called here on a Motivo, so
  // this also checks that names are inherited.
  auto r = WithUnit(
      "local m = u.mMotivo; m:Idle(true); m:Conjure(2); m.animatSpeed = 1.5 "
      "return Motivo.ID_Idle, m:GetBoolIDState(Motivo.ID_Idle), m.character.unique_id");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(static_cast<int32_t>(r[0].ToDouble()), Motivo::ID_Idle()) << "the shared parameter id";
  EXPECT_TRUE(r[1].as<bool>());
  EXPECT_EQ(static_cast<int32_t>(r[2].ToDouble()), unit->unique_id);
  // Read from the animator itself, to show that the calls went through the driver and reached it.
  EXPECT_TRUE(animator->GetBool("IsIdle"));
  EXPECT_EQ(animator->GetInteger("Conjure"), 2);
  EXPECT_FLOAT_EQ(unit->mmotivo->animatSpeed, 1.5f);
}

// Scripts put a weapon's show material on and restart a delayed destruction.
TEST_F(UnitLuaTest, ScriptsSwitchAWeaponsMaterialAndRestartADelayedDestruction) {
  auto go = engine::GameObject::Create("weapon");
  auto r = go->AddComponent<engine::MeshRenderer>();
  auto weapon = go->AddComponent<Weapon>();
  auto battle = engine::Ref<engine::Material>(std::make_shared<engine::Material>("Hero/Battle"));
  auto show = engine::Ref<engine::Material>(std::make_shared<engine::Material>("Hero/Show"));
  // The order counts: Show is expected to select the second entry.
  weapon->mMaterials = {battle, show};
  auto delay = go->AddComponent<DelayDestroy>();
  // The script gives the weapon its renderer first; the material is then expected on that
  // renderer.
  Lua("function UnitLuaTestLook(w, r, d) w.mRenders = { r } w:SetMaterial(OmbrelClient.Character.MaterialType.Show) "
      "d.delayTime = 7 d:SetCurrentTime() return #w.mRenders, d.isNeedDestroy end");
  auto out = lua->CallFunction("UnitLuaTestLook", {engine::Variant(weapon), engine::Variant(r), engine::Variant(delay)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].ToString(), "1");
  EXPECT_TRUE(out[1].as<bool>());
  EXPECT_EQ(r->sharedMaterial(), show);
  EXPECT_EQ(delay->delayTime, 7);
}

}  // namespace
}  // namespace OmbrelClient::Character::test

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ai/AIManager.h"
#include "engine/scene/GameObject.h"
#include "skills/CrickTime.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace OmbrelClient::Character {
namespace {

using Core::Model::SkillInterruptType;
using Unit = engine::Ref<Entity>;

// A bare unit: a registry, but none of the common components.
Unit BareUnit(const char* tag = "Hero") {
  auto go = engine::GameObject::Create("bare");
  go->set_tag(tag);
  return go->AddComponent<Entity>();  // wakes: registry and facade, no component
}

TEST(EntityDelegationsTest, AUnitWithoutTheComponentAnswersTheFallback) {
  test::ClientWorld world;
  auto unit = BareUnit();
  unit->skills = {"s1", "s2"};
  struct Case {
    const char* what;
    std::function<bool(Entity&)> holds;
  } cases[] = {
      {"getSkillById", [](Entity& u) { return !u.getSkillById("s1"); }},
      {"getSkillByIndex", [](Entity& u) { return !u.getSkillByIndex(0); }},
      {"getSkillsByIndex", [](Entity& u) { return !u.getSkillsByIndex(0); }},
      {"getSkillIdByIndex", [](Entity& u) { return !u.getSkillIdByIndex(0); }},
      {"getSkillIndexById", [](Entity& u) { return u.getSkillIndexById("s1") == -1; }},
      {"getAttackByIndex", [](Entity& u) { return !u.getAttackByIndex(0); }},
      {"getSkillOrAttackById", [](Entity& u) { return !u.getSkillOrAttackById("s1"); }},
      {"GetSkillLevel", [](Entity& u) { return u.GetSkillLevel("s1") == 0; }},
      {"GetSkills", [](Entity& u) { return !u.GetSkills() && !u.GetUnlockSkills(); }},
      {"GetInitiativeSkills", [](Entity& u) { return !u.GetInitiativeSkills() && !u.GetPassiveSkills(); }},
      {"GetSkillPropority", [](Entity& u) { return u.GetSkillPropority(1) == 0; }},
      {"isSkillUnLock", [](Entity& u) { return !u.isSkillUnLock("s1"); }},
      {"GetSkillCDTimeInConfig", [](Entity& u) { return u.GetSkillCDTimeInConfig("s1") == -1; }},
      {"GetSkillPublicCDTimeInConfig", [](Entity& u) { return u.GetSkillPublicCDTimeInConfig("s1") == -1; }},
      {"IsAttacking", [](Entity& u) { return !u.IsAttacking() && !u.IsAttackCasting() && !u.IsSkillCasting(); }},
      {"CanInterrupt", [](Entity& u) { return !u.CanInterrupt(SkillInterruptType::Force); }},
      {"CheckSkillCondition", [](Entity& u) { return !u.CheckSkillCondition("s1") && !u.CheckSkillCondition(1); }},
      {"GetCDTime", [](Entity& u) { return u.GetCDTime("s1") == 0 && u.GetPublicCDTime("s1") == 0; }},
      {"GetSkillCacheTime", [](Entity& u) { return u.GetSkillCacheTime("s1") == 0; }},
      {"GetAttackTarget", [](Entity& u) { return !u.GetAttackTarget(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(c.holds(*unit));
  }
  // Commands without their component do nothing (and do not fail).
  unit->ReplaceSkill("s1", "s2");
  unit->Conjure(1, std::nullopt);
  unit->Conjure("s1", unit);
  unit->ComboAttack(unit);
  unit->StopAction("s1");
  unit->InterruptAction(SkillInterruptType::Force);
  unit->SetCDTime("s1", 3);
  unit->SetPublicCDTime(2);
}

TEST(EntityDelegationsTest, PerSkillTimersGoToTheUnitsTimers) {
  test::ClientWorld world;
  auto unit = BareUnit();
  unit->crickTime = unit->FacadeUnitComponentManager()->AddUnitComponent<Skills::CrickTime>();
  unit->skills = {"s1", "s2"};
  unit->SetCDTime("s1", 3);
  EXPECT_FLOAT_EQ(unit->GetCDTime("s1"), 3);
  EXPECT_FLOAT_EQ(unit->GetCDTime("s2"), 0) << "no timer";
  unit->SetPublicCDTime(2);
  EXPECT_FLOAT_EQ(unit->GetPublicCDTime("s1"), 2);
  EXPECT_FLOAT_EQ(unit->GetPublicCDTime("s2"), 2);
  EXPECT_FLOAT_EQ(unit->GetPublicCDTime("other"), 0) << "only the ids of the skill array";
  unit->SetSkillCacheTime("s1", 5);
  EXPECT_FLOAT_EQ(unit->GetSkillCacheTime("s1"), 0);
}

TEST(EntityDelegationsTest, TheAttackTargetIsTheAIsElseALivingFakeTarget) {
  test::ClientWorld world;
  auto unit = BareUnit();
  auto ai = std::make_shared<AI::AIManager>();
  unit->set_aiManager(ai);
  ai->OnInit();  // makes the targeting system that keeps the goals
  auto fake = BareUnit("Monster"), chosen = BareUnit("Monster");
  fake->set_isLive(true);
  chosen->set_isLive(true);
  unit->set_FakeAttackTarget(fake);
  EXPECT_EQ(unit->GetAttackTarget().raw(), fake.raw());
  ai->SetAttackTarget(chosen);
  EXPECT_EQ(unit->GetAttackTarget().raw(), chosen.raw());
  chosen->set_isLive(false);
  EXPECT_EQ(unit->GetAttackTarget().raw(), fake.raw()) << "a dead AI target counts as none";
  fake->set_isLive(false);
  EXPECT_FALSE(unit->GetAttackTarget()) << "no AI target and a dead fake target";
  EXPECT_FALSE(unit->FakeAttackTarget());
}

}  // namespace
}  // namespace OmbrelClient::Character

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/ColliderChecker.h"
#include "actions/DamageAction.h"
#include "actions/DamageVo.h"
#include "actions/DamageWorld_test.h"
#include "config_data/DamageData.h"
#include "engine/base/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Objects.h"
#include "units/DataType.h"

namespace OmbrelClient::Character::test {
namespace {

using engine::Vector3;

class DamageTimingTest : public DamageWorld {};

// Timed hits (trigger type 1) on the creator's targets: relative waits after
// the end of the first frame, frames of 0.05 s.
TEST_F(DamageTimingTest, HitTimesAreRelativeWaitsScaledForBasicAttacksByTheAttackSpeed) {
  auto hero = Hero("hero", {0, 0, 0});
  auto target = Monster("target", {1, 0, 0});
  // Attack speed factor 2: the attack speed twice the animation's.
  hero->sourceAnimSpeed = 1;
  hero->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::AttackSpeed), 2);
  ASSERT_FLOAT_EQ(hero->attack_speed_factor(), 2);

  struct Case {
    const char* name;
    const char* skill;
    Journal hits;
    int destroyedAt;
  } cases[] = {
      // [0.5, 0.5] at factor 2: 0.25 s and 0.5 s after frame 1; gone 0.3 s after
      // the frame that follows the last hit (the delayed destruction is a new
      // task, whose first step comes a frame later).
      {"basic attack [0.5, 0.5]", "1301", {"target@6", "target@11"}, 18},
      // [0, 0, 1]: two hits in frame 1, the third a second later.
      {"skill [0, 0, 1]", "1302", {"target@1", "target@1", "target@21"}, 28},
      // A 3 s channel at 1 s: five hits, at 0, 1, 2, 3 and 4 s; gone 0.1 s after the last.
      {"channel 3 s every 1 s", "1303", {"target@1", "target@21", "target@41", "target@61", "target@81"}, 83},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto damage = Damage(c.skill, hero, List({target}));
    ASSERT_TRUE(damage);
    EXPECT_TRUE(damage->IsMaster());
    RunTo(c.destroyedAt - 1);
    EXPECT_FALSE(damage->isDestroyed());
    RunTo(c.destroyedAt);
    EXPECT_TRUE(damage->isDestroyed());
    EXPECT_EQ(Take(), c.hits);
  }
}

TEST_F(DamageTimingTest, AChannelWithoutAnIntervalHitsOnceAndEnds) {
  auto hero = Hero("hero", {0, 0, 0});
  auto target = Monster("target", {1, 0, 0});
  auto damage = Damage("1307", hero, List({target}));
  RunTo(10);
  EXPECT_EQ(Take(), Journal{"target@1"});
  EXPECT_TRUE(damage->isDestroyed());
  EXPECT_EQ(Errors("guideInterval"), 1u);
}

TEST_F(DamageTimingTest, TimedHitsNeedARecordAndAKnownTriggerType) {
  auto hero = Hero("hero", {0, 0, 0});
  auto missing = Damage("9999", hero, List({hero}));
  ASSERT_TRUE(missing);
  EXPECT_EQ(Errors("DamageAction Error : skillData 9999 is null"), 1u);
  EXPECT_FALSE(missing->gameObject()) << "no node, nothing scheduled";
  EXPECT_FALSE(missing->isDestroyed()) << "idle until its owner ends it";
  // The sample's passive skill has trigger type 0.
  auto untyped = Damage("1003", hero, List({hero}));
  EXPECT_TRUE(untyped->isDestroyed());
  EXPECT_EQ(Errors("==> DamageAction : 未指明命中类型，直接删除!"), 1u);
  RunTo(30);
  EXPECT_EQ(Take(), Journal{});
  missing->Destroy();

  EXPECT_FALSE(ActionManager::AddDamage(SkillDataKey(""), "p1301", hero, nullptr)) << "an invalid skill id";
  EXPECT_FALSE(ActionManager::AddDamage(SkillDataKey("1301"), "p1301", Unit(), nullptr)) << "no caster";
  hero->set_isLive(false);
  EXPECT_FALSE(ActionManager::AddDamage(SkillDataKey("1301"), "p1301", hero, nullptr)) << "a dead caster";
}

// Trigger volumes (trigger type 2): a circle of radius 3 at the caster.
TEST_F(DamageTimingTest, SingleModeEndsAfterTheFirstReportOfAnySide) {
  auto hero = Hero("hero", {0, 0, 0});
  auto ally = Hero("ally", {1, 0, 0});  // inside from the start
  auto enemy = Monster("enemy", {10, 0, 0});
  auto damage = Damage("1304", hero);
  ASSERT_EQ(damage->damageType, ColliderDamageType::Single);
  world.RunFrames(1);  // frame 1: the caster and the ally are reported, and nobody is damaged
  EXPECT_EQ(Take(), Journal{});
  enemy->mTransform()->set_position({2, 0, 0});
  world.RunFrames(1);  // frame 2: the enemy walks in and is damaged on entry
  EXPECT_EQ(Take(), Journal{"enemy@2"});
  RunTo(7);
  EXPECT_FALSE(damage->isDestroyed());
  RunTo(8);  // 0.3 s after the step that took the first report
  EXPECT_TRUE(damage->isDestroyed());
  EXPECT_EQ(Take(), Journal{});
}

TEST_F(DamageTimingTest, AContinuousVolumeDamagesOnEveryEntryUpToItsCap) {
  auto hero = Hero("hero", {0, 0, 0});
  auto a = Monster("a", {1, 0, 0});
  auto b = Monster("b", {0, 0, 1});
  auto c = Monster("c", {10, 0, 0});
  auto damage = Damage("1305", hero);
  ASSERT_EQ(damage->damageType, ColliderDamageType::ContinuesCollider);
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"a@1", "b@1"}));
  c->mTransform()->set_position({-1, 0, 0});
  world.RunFrames(2);
  EXPECT_EQ(Take(), Journal{}) << "two units held already (max_num 2)";
  a->mTransform()->set_position({10, 0, 0});  // a leaves and frees a place...
  world.RunFrames(1);
  EXPECT_EQ(Take(), Journal{}) << "c stays inside without a new entry";
  a->mTransform()->set_position({1, 0, 0});  // ... and comes back: damaged again
  world.RunFrames(1);
  EXPECT_EQ(Take(), Journal{"a@5"});
  RunTo(60);
  EXPECT_FALSE(damage->isDestroyed()) << "its owner ends it";
  damage->Destroy();
}

TEST_F(DamageTimingTest, ANormalVolumeDamagesWhoIsInsideAtTheHitTimeInOrderOfEntry) {
  auto hero = Hero("hero", {0, 0, 0});
  auto late = Monster("late", {10, 0, 0});
  auto early = Monster("early", {1, 0, 0});
  auto leaver = Monster("leaver", {0, 0, 2});
  auto third = Monster("third", {20, 0, 0});
  auto ally = Monster("ally", {-1, 0, 0}, TeamType::LM);
  auto damage = Damage("1306", hero);
  ASSERT_EQ(damage->damageType, ColliderDamageType::Normal);
  world.RunFrames(1);
  late->mTransform()->set_position({0, 0, -1});
  leaver->mTransform()->set_position({0, 0, 10});
  world.RunFrames(1);
  third->mTransform()->set_position({1, 0, 1});  // inside, but two are held
  RunTo(6);  // the hit: 0.2 s after frame 1
  EXPECT_EQ(Take(), Journal{"early,late@5"});
  RunTo(11);
  EXPECT_FALSE(damage->isDestroyed());
  RunTo(12);
  EXPECT_TRUE(damage->isDestroyed()) << "0.3 s after the frame that follows the last hit";
}

TEST_F(DamageTimingTest, AUnitDestroyedInsideIsNotHandedOnAtTheHitTime) {
  auto hero = Hero("hero", {0, 0, 0});
  auto gone = Monster("gone", {1, 0, 0});
  auto stays = Monster("stays", {0, 0, 1});
  auto damage = Damage("1306", hero);
  world.RunFrames(1);
  ASSERT_EQ(damage->hitTargets->size(), 2u);
  engine::Destroy(gone->gameObjectRef());
  RunTo(6);
  EXPECT_EQ(Take(), Journal{"stays@5"});
  EXPECT_EQ(damage->hitColliders.size(), 1u);
}

TEST_F(DamageTimingTest, ThePerformsColliderRangeOrTheSkillsShapesTheVolume) {
  auto hero = Hero("hero", {0, 0, 0});
  hero->mTransform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));  // facing +x
  auto ahead = Monster("ahead", {5, 0, 0});
  auto aside = Monster("aside", {0, 0, 2.5f});
  // p1302: a box 6 long and 2 wide in front of the caster, whatever the skill says.
  auto box = Damage("1306", hero, nullptr, "p1302");
  world.RunFrames(1);
  std::vector<std::string> held;
  for (auto& u : *box->hitTargets) held.push_back(names[u.raw()]);
  EXPECT_EQ(held, std::vector<std::string>{"ahead"});
  box->Destroy();
  // p1301 has no range of its own: the skill's circle of radius 3.
  auto circle = Damage("1306", hero, nullptr, "p1301");
  world.RunFrames(1);
  held.clear();
  for (auto& u : *circle->hitTargets) held.push_back(names[u.raw()]);
  EXPECT_EQ(held, std::vector<std::string>{"aside"});
  circle->Destroy();
}

TEST_F(DamageTimingTest, StoppingDisconnectsTheVolumeAndDestroyingRemovesItsNode) {
  auto hero = Hero("hero", {0, 0, 0});
  auto damage = Damage("1305", hero);
  auto checker = damage->colliderChecker();
  ASSERT_TRUE(checker);
  EXPECT_TRUE(checker->isActiveCollider);
  EXPECT_EQ(checker->OnColliderEnterCallback.Count(), 1u);
  auto node = damage->gameObject();
  damage->Stop();
  EXPECT_FALSE(checker->isActiveCollider);
  EXPECT_TRUE(checker->OnColliderEnterCallback.empty());
  EXPECT_TRUE(checker->OnColliderExitCallback.empty());
  Monster("late", {1, 0, 0});
  world.RunFrames(2);
  EXPECT_EQ(Take(), Journal{});
  damage->Destroy();
  EXPECT_FALSE(damage->colliderChecker());
  world.RunFrames(1);
  EXPECT_FALSE(node) << "the node went with the action";
}

TEST_F(DamageTimingTest, ASingleTargetVolumeWaitsForItsTargetAndEndsOnIt) {
  auto hero = Hero("hero", {0, 0, 0});
  auto other = Monster("other", {1, 0, 0});  // inside from the start, not the awaited one
  auto awaited = Monster("awaited", {10, 0, 0});
  auto damage = Damage("1306", hero, List({awaited}), "p1305");
  EXPECT_TRUE(damage->isCheckSingleTarget);
  RunTo(10);
  EXPECT_EQ(Take(), Journal{}) << "no timed hits, and other units are ignored";
  awaited->mTransform()->set_position({0, 0, 1});
  world.RunFrames(1);
  EXPECT_EQ(Take(), Journal{"awaited@11"});
  EXPECT_TRUE(damage->isDestroyed()) << "at once";

  auto none = Damage("1306", hero, List({}), "p1305");
  RunTo(5);
  EXPECT_EQ(Take(), Journal{}) << "an empty list ignores every entry";
  EXPECT_FALSE(none->isDestroyed());
  none->Destroy();
}

TEST_F(DamageTimingTest, TheTargetCampChoosesWhoIsHit) {
  sample.Lua("ConfigTables.SysSkillMainVo['1391'] = { skill_type = 2, target_type = '1', hit_trigger_type = 2, "
             "effective_range = '2|3', hit_time = '0', max_num = 5 }");
  sample.Lua("ConfigTables.SysSkillMainVo['1392'] = { skill_type = 2, target_type = '0', hit_trigger_type = 2, "
             "effective_range = '2|3', hit_time = '0', max_num = 5 }");
  sample.Lua("ConfigTables.SysSkillMainVo['1393'] = { skill_type = 2, target_type = '2|1', hit_trigger_type = 2, "
             "effective_range = '0', hit_time = '0', max_num = 5 }");
  auto hero = Hero("hero", {0, 0, 0});
  Monster("enemy", {1, 0, 0});
  auto self = Damage("1391", hero);
  RunTo(3);
  EXPECT_EQ(Take(), Journal{"hero@1"}) << "Self: the caster alone, whatever the volume holds";
  auto nobody = Damage("1392", hero);
  RunTo(3);
  EXPECT_EQ(Take(), Journal{}) << "None: never";
  EXPECT_TRUE(Damage("1393", hero)->isDestroyed()) << "no range type after the fall-back: destroyed at once";
  self->Destroy();
  nobody->Destroy();
}

TEST(DamageVoTest, ARecordOfTheDamageRow) {
  OmbrelClient::test::ClientWorld world;
  auto vo = DamageVo::Create("1301");
  ASSERT_TRUE(vo);
  EXPECT_EQ(vo->damageId, "1301");
  EXPECT_TRUE(vo->data);
  EXPECT_EQ(vo->final_damage, 0);
}

}  // namespace
}  // namespace OmbrelClient::Character::test

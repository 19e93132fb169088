// The actions of a cast's phases as the cast plays them: the behaviour the
// start action picks by logic type, the wind-up presentation, the hit path
// from a perform's report through hit resolution to the wound and death of
// the target, the channel that ends when its target is gone, the chained slot,
// and the blink without a point.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "actions/BasePerformAction.h"
#include "actions/PerformAction.h"
#include "effects/HighEffManager.h"
#include "effects/HighEffVo.h"
#include "skills/AnAhaReadyAction.h"
#include "skills/EndSkillAction.h"
#include "skills/FaLisheQuAction.h"
#include "skills/HitSkillAction.h"
#include "skills/HuoYanBaoHongAction.h"
#include "skills/JianRengFengBaoAction.h"
#include "skills/JinDianLianJieAction.h"
#include "skills/MorphSpecialAction.h"
#include "skills/MultiSkillAction.h"
#include "skills/ReadySkillAction.h"
#include "skills/RenWuAction.h"
#include "skills/ShanShuoAction.h"
#include "skills/SiLingMaiChongAction.h"
#include "skills/SiWangLiHuanAction.h"
#include "skills/SimpleReadySkillAction.h"
#include "skills/SimpleSkillAction.h"
#include "skills/SkillCastFixture_test.h"
#include "skills/SkillManager.h"
#include "skills/StartSkillAction.h"
#include "skills/TuxiAction.h"

namespace OmbrelClient::Skills::test {
namespace {

using Character::AttrType;
using Character::BaseAction;
using Character::BaseSkillAction;
using P = SkillCastPhase;

// Gives the tests two start performs and the row "hs"; the other tests write their own rows. The
// helpers walk the tree a cast builds: start action, then behaviour, then perform.
class PhaseActionsTest : public SkillCastFixture {
 protected:
  void SetUp() override {
    SkillCastFixture::SetUp();
    Lua("ConfigTables.SysSkillPerformVo['p1201'] = { effect_id = 'fx_1201', effect_type = '1' }");
    Lua("ConfigTables.SysSkillPerformVo['p1202'] = { effect_id = 'fx_1202', effect_type = '1' }");
    // A single-target enemy skill dealing 100 true damage to one target,
    // with a hit-phase high effect.
    Row("hs", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 2, skill_phase = '0.1,0.3,0.1', "
              "start_action_ids = 'p1201', damage_id = '8', max_num = 1, need_target = 1, target_type = '2|2', "
              "effective_range = '4', hit_higheff_ids = 'h1202', interrupt = 1}");
  }

  // The caster (LM) and its enemy (BL) one metre apart; the enemy's hit points.
  void Pair(const std::string& skill, float enemyHp = 1000) {
    // Only the caster is given the skill. The enemy stands 1 away, inside the range of 4 that the
    // rows use. The default of 1000 hit points leaves room to measure damage without a death.
    caster = TeamUnit("LM_TEAM", {0, 0, 0}, {}, {skill});
    enemy = TeamUnit("BL_TEAM", {1, 0, 0}, {}, {});
    Set(enemy, AttrType::HpMax, 1000);
    Set(enemy, AttrType::Hp, enemyHp);
  }
  // Casts until the start action's routine has made its behaviour.
  std::shared_ptr<StartSkillAction> CastToBehaviour(const std::shared_ptr<Skill>& s) {
    // These are EXPECT checks because the ASSERT macros need a function returning void. A cast
    // that never gets this far is caught by the callers' own checks on the result.
    EXPECT_TRUE(s->StartAction());
    EXPECT_TRUE(world.RunUntil([&] { return s->skillCastPhase == P::Cast_In; }, 30));
    world.RunFrames(1);  // the start routine's step
    auto& in = s->mActions[P::Cast_In];
    return in.empty() ? nullptr : std::dynamic_pointer_cast<StartSkillAction>(in.front());
  }
  // Null, a non-composite action and an empty composite all give null, so calls can be nested:
  // FirstSub(FirstSub(start)) is the first perform, or null if any level is absent.
  static std::shared_ptr<BaseAction> FirstSub(const std::shared_ptr<BaseAction>& a) {
    auto c = std::dynamic_pointer_cast<Character::CompositeAction>(a);
    return c && !c->mActions.empty() ? c->mActions.front() : nullptr;
  }
  // A perform's damage report of these units, as its damage volume gives it.
  static void ReportHit(const std::shared_ptr<BaseAction>& perform, Character::EntityList units) {
    // A failed ASSERT leaves only this helper; the calling test goes on and fails at its later
    // expectations as well.
    auto p = std::dynamic_pointer_cast<Character::BasePerformAction>(perform);
    ASSERT_TRUE(p) << "no perform";
    p->OnDamageCallback.Invoke(p, std::make_shared<Character::EntityList>(std::move(units)));
  }

  Hero caster, enemy;
};

// The perform's damage volume (damage timing) is not in this build, so the
// test reports the perform's hit by hand where the volume would.
TEST_F(PhaseActionsTest, AHerosSkillHitsItsTargetThroughPhaseActionsPerformAndHitResolutionToDeath) {
  // With 1 hit point against 100 damage, a single report is enough to kill.
  Pair("hs", 1);
  CastMessages log;
  auto s = caster->getSkillById("hs");
  // The row has need_target = 1, so the target is set before the cast starts.
  s->set_attackTarget(enemy);
  auto start = CastToBehaviour(s);
  ASSERT_TRUE(start);
  auto behaviour = std::dynamic_pointer_cast<SimpleSkillAction>(FirstSub(start));
  ASSERT_TRUE(behaviour) << "logic type 2 plays the plain behaviour";
  auto perform = FirstSub(behaviour);
  ASSERT_TRUE(std::dynamic_pointer_cast<Character::PerformAction>(perform)) << "the start perform p1201";
  EXPECT_EQ(caster->skillManager()->ActionCount("hs"), 2u) << "ready and start action registered";
  // Drops what the wind-up and start logged, so the counts below cover only the hit and its
  // consequences.
  log.seen.clear();
  ReportHit(perform, {enemy});
  // No frame has run since the report, so this holds only if the damage is applied inside the
  // callback. The death is checked after two further frames.
  EXPECT_LT(enemy->hp(), 1);
  world.RunFrames(2);
  EXPECT_FALSE(enemy->isLive()) << "the wound kills";
  // The messages carry different units: "prehit" and "hit" are counted by the target's id,
  // "prewound" by the caster's.
  const std::string me = std::to_string(caster->unique_id), it = std::to_string(enemy->unique_id);
  EXPECT_EQ(log.Count("prehit:" + it), 1u);
  EXPECT_EQ(log.Count("prewound:" + me), 1u);
  EXPECT_EQ(log.Count("hit:" + it), 1u);
  ASSERT_TRUE(enemy->highEffManager);
  EXPECT_FALSE(enemy->highEffManager->HasHighEffect("h1202")) << "the hit high effect is for living units only";
}

// Traces a cap of 2 over the list dead, enemy, third: the dead unit uses the first place without
// being hit, the enemy takes the second, and nothing is left for the third.
TEST_F(PhaseActionsTest, HitResolutionCountsMissingAndDeadEntriesTowardsTheCap) {
  Row("h2", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 2, skill_phase = '0,0.3,0', "
            "start_action_ids = 'p1201', damage_id = '8', max_num = 2, target_type = '2|2', effective_range = '2|4', "
            "hit_higheff_ids = 'h1202'}");
  Pair("h2");
  auto dead = TeamUnit("BL_TEAM", {2, 0, 0}, {}, {});
  auto third = TeamUnit("BL_TEAM", {3, 0, 0}, {}, {});
  dead->set_isLive(false);
  // The third unit is not made by Pair, so it needs its own known hit points for the check that it
  // lost none.
  Set(third, AttrType::HpMax, 1000);
  Set(third, AttrType::Hp, 1000);
  auto s = caster->getSkillById("h2");
  s->set_attackTarget(enemy);
  auto start = CastToBehaviour(s);
  ASSERT_TRUE(start);
  // Created after the cast has reached its behaviour, so the log holds nothing from the earlier
  // phases.
  CastMessages log;
  ReportHit(FirstSub(FirstSub(start)), {dead, enemy, third});
  // The order matters: with the dead unit last, the enemy and the third would fill both places and
  // the test would no longer show that dead entries count.
  world.RunFrames(1);
  EXPECT_LT(enemy->hp(), 1000);
  EXPECT_FLOAT_EQ(third->hp(), 1000) << "past the cap of 2";
  EXPECT_EQ(log.Count("hit:" + std::to_string(enemy->unique_id)), 1u);
  EXPECT_EQ(log.Count("hit:" + std::to_string(dead->unique_id)), 0u);
  EXPECT_EQ(log.Count("hit:" + std::to_string(third->unique_id)), 0u);
  // The hit phase's high effect goes to every living unit the perform reported.
  for (const auto& u : {enemy, third}) {
    ASSERT_TRUE(u->highEffManager);
    ASSERT_EQ(u->highEffManager->mHighEffList.size(), 1u);
    auto held = u->highEffManager->GetHighEffect("h1202");
    ASSERT_TRUE(held);
    // The effect must remember who cast it, not merely be present on the unit.
    EXPECT_EQ(held->casterUnit.get(), caster.get());
  }
  ASSERT_TRUE(dead->highEffManager);
  EXPECT_FALSE(dead->highEffManager->HasHighEffect("h1202"));
}

// The cap of 1 applies to each report by itself, so the same enemy can be hit once by each
// perform.
TEST_F(PhaseActionsTest, TwoStartPerformsReportTheirHitsAndEndsSeparately) {
  Row("two", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 2, skill_phase = '0,1,0', "
             "start_action_ids = 'p1201,p1202', end_action_ids = 'p1202', damage_id = '8', max_num = 1, "
             "target_type = '2|2', effective_range = '4'}");
  Pair("two");
  auto s = caster->getSkillById("two");
  s->set_attackTarget(enemy);
  auto start = CastToBehaviour(s);
  auto behaviour = std::dynamic_pointer_cast<SimpleSkillAction>(FirstSub(start));
  ASSERT_TRUE(behaviour);
  ASSERT_EQ(behaviour->mActions.size(), 2u);
  // The pointers are copied because the behaviour's list changes when a perform ends: the end
  // action counted below is added to it.
  const auto p1 = behaviour->mActions[0], p2 = behaviour->mActions[1];
  ReportHit(p1, {enemy});
  // The damage of one hit is measured instead of written down, so the check for twice as much does
  // not depend on the exact damage figure.
  const float once = 1000 - enemy->hp();
  EXPECT_GT(once, 0);
  ReportHit(p2, {enemy});
  EXPECT_FLOAT_EQ(1000 - enemy->hp(), 2 * once) << "one hit resolution per report";
  p1->Destroy();
  size_t ends = 0;
  // Only p1 has ended here. A behaviour that waited for both performs would give 0 end actions,
  // and one that ended everything at once would fail the isDestroyed check.
  for (const auto& a : behaviour->mActions) ends += std::dynamic_pointer_cast<EndSkillAction>(a) ? 1 : 0;
  EXPECT_EQ(ends, 1u) << "one end action per perform that ends";
  EXPECT_FALSE(behaviour->isDestroyed()) << "the second perform still runs";
}

// Runs one cast per logic type from 0 to 16, except 4, which has its own test with two skills in
// the slot.
TEST_F(PhaseActionsTest, TheStartActionPicksItsBehaviourByLogicType) {
  struct Case {
    int logic;
    const std::type_info* type;  // null: nothing is held
    bool plays = true;           // it plays its start perform at once
  } cases[] = {
      {1, &typeid(SimpleSkillAction)},   {2, &typeid(SimpleSkillAction)},  {14, &typeid(SimpleSkillAction)},
      // The dash holds nothing until its first hit, the blink plays from its
      // routine's first step; the sub-skill behaviour with a slot of one
      // skill ends at once.
      {3, &typeid(TuxiAction), false},   {5, &typeid(RenWuAction)},        {6, nullptr},
      {9, &typeid(ShanShuoAction), false}, {10, &typeid(FaLisheQuAction)},   {11, &typeid(JianRengFengBaoAction)},
      {12, &typeid(JinDianLianJieAction)}, {13, &typeid(HuoYanBaoHongAction)}, {15, &typeid(SiWangLiHuanAction)},
      {16, &typeid(MorphSpecialAction)}, {0, nullptr}, {7, nullptr}, {8, nullptr},
  };
  for (const auto& c : cases) {
    // Each case has its own skill id and a fresh pair of units, so one case's row and actions do
    // not mix with the next.
    const std::string id = "lg" + std::to_string(c.logic);
    SCOPED_TRACE(id);
    // The middle phase of 2 outlasts the few frames run here, so the cast is still going when
    // IsCastting is checked, even for types that hold no behaviour.
    Row(id, "{skill_type = 2, skill_trigger = 1, skill_logic_type = " + std::to_string(c.logic) +
                ", skill_phase = '0,2,0', start_action_ids = 'p1201', distance = 5, target_type = '2|2', "
                "effective_range = '4'}");
    Pair(id);
    // Cleared per case so that a "not built" message is charged to the logic type that caused it.
    world.log().Clear();
    auto s = caster->getSkillById(id);
    s->set_attackTarget(enemy);
    auto start = CastToBehaviour(s);
    ASSERT_TRUE(start);
    auto made = FirstSub(start);
    if (!c.type) {
      EXPECT_FALSE(made) << "nothing is hit";
    } else {
      ASSERT_TRUE(made);
      // typeid compares the exact class. A dynamic cast would also accept a class derived from the
      // expected one.
      EXPECT_EQ(typeid(*made), *c.type);
      EXPECT_EQ(static_cast<bool>(FirstSub(made)), c.plays) << "the behaviour plays the start perform";
    }
    EXPECT_EQ(world.log().Count("SkillAction is not built") + world.log().Count("ReadyAction is not built"), 0u);
    EXPECT_TRUE(s->IsCastting()) << "the phases run on";
    // The long middle phase would otherwise leave this cast running into the next case.
    s->InterruptAction(Core::Model::SkillInterruptType::Force);
  }
}

// Type 15 has a behaviour in the start phase but none in the wind-up, so the two choices are
// checked separately. Two ready performs are used to show that both are played, not just the
// first.
TEST_F(PhaseActionsTest, TheWindUpPresentationFollowsTheLogicType) {
  Lua("ConfigTables.SysSkillPerformVo['p1203'] = { effect_id = 'fx_1203', effect_type = '1' }");
  struct Case {
    int logic;
    const std::type_info* type;
    size_t performs;
  } cases[] = {{2, &typeid(SimpleReadySkillAction), 2}, {14, &typeid(AnAhaReadyAction), 2}, {15, nullptr, 0},
               {0, nullptr, 0}};
  for (const auto& c : cases) {
    const std::string id = "rd" + std::to_string(c.logic);
    SCOPED_TRACE(id);
    // The first phase of 1 holds the cast in Cast_Before while its actions are inspected.
    Row(id, "{skill_type = 2, skill_trigger = 1, skill_logic_type = " + std::to_string(c.logic) +
                ", skill_phase = '1,0.1,0', ready_action_ids = 'p1201,p1203', target_type = '2|2', "
                "effective_range = '4'}");
    Pair(id);
    auto s = caster->getSkillById(id);
    s->set_attackTarget(enemy);
    ASSERT_TRUE(s->StartAction());
    ASSERT_TRUE(world.RunUntil([&] { return s->skillCastPhase == P::Cast_Before; }, 5));
    // Both performs belong to one ready action; the phase does not get one action per id.
    ASSERT_EQ(s->mActions[P::Cast_Before].size(), 1u);
    auto ready = std::dynamic_pointer_cast<ReadySkillAction>(s->mActions[P::Cast_Before].front());
    ASSERT_TRUE(ready);
    auto made = FirstSub(ready);
    if (!c.type) {
      EXPECT_FALSE(made);
    } else {
      ASSERT_TRUE(made);
      EXPECT_EQ(typeid(*made), *c.type);
      auto composite = std::dynamic_pointer_cast<Character::CompositeAction>(made);
      EXPECT_EQ(composite->mActions.size(), c.performs);
    }
    s->InterruptAction(Core::Model::SkillInterruptType::Force);
    // This also runs for the types without a presentation, since the ready action exists there too
    // and must be released. The count of 0 shows that nothing stays registered with the skill
    // manager.
    EXPECT_TRUE(ready->isDestroyed()) << "a Force interruption destroys the cast's actions";
    EXPECT_EQ(caster->skillManager()->ActionCount(id), 0u);
  }
}

// The row names no start performs, so the behaviour is tested by its target check alone.
TEST_F(PhaseActionsTest, AChannelWhoseTargetDiesStopsTheSkillAndIdlesTheUnit) {
  Row("fl", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 10, skill_phase = '0,3,0', distance = 4, "
            "target_type = '2|2', effective_range = '4', interrupt = 1}");
  Pair("fl");
  CastMessages log;
  auto s = caster->getSkillById("fl");
  s->set_attackTarget(enemy);
  auto start = CastToBehaviour(s);
  ASSERT_TRUE(std::dynamic_pointer_cast<FaLisheQuAction>(FirstSub(start)));
  // These frames pass with a living enemy at distance 1, well within 4, so the later stop can only
  // be put down to the death. The phase of 3 is too long to end by itself in this time.
  world.RunFrames(5);
  EXPECT_TRUE(s->IsCastting()) << "the target lives and stays in range";
  enemy->set_isLive(false);
  world.RunFrames(1);  // the channel's check: the stop request
  world.RunFrames(1);  // the Force interruption over the bus
  EXPECT_TRUE(s->isInterrupt);
  EXPECT_FALSE(s->IsCastting());
  EXPECT_TRUE(start->isDestroyed());
  // The interruption message is counted one frame after the cast has stopped, with exactly one
  // expected.
  world.RunFrames(1);
  EXPECT_EQ(log.Count("interrupted:fl"), 1u);
}

// Both rows have skill_index = 7, which puts two skills in one slot; "mc" is the one with logic
// type 4. Pair gives the caster a single skill, so the units are made by hand.
TEST_F(PhaseActionsTest, AChainedSlotWithTwoSkillsCastsNothing) {
  Row("mc", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 4, skill_index = 7, skill_phase = '0,1,0', "
            "target_type = '2|2', effective_range = '4'}");
  Row("mc2", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 2, skill_index = 7, skill_phase = '0,1,0', "
             "start_action_ids = 'p1201'}");
  caster = TeamUnit("LM_TEAM", {0, 0, 0}, {}, {"mc", "mc2"});
  enemy = TeamUnit("BL_TEAM", {1, 0, 0}, {}, {});
  auto s = caster->getSkillById("mc");
  s->set_attackTarget(enemy);
  ASSERT_TRUE(s->StartAction());
  ASSERT_TRUE(world.RunUntil([&] { return s->skillCastPhase == P::Cast_In; }, 5));
  auto start = s->mActions[P::Cast_In].front();
  auto chained = std::dynamic_pointer_cast<StartSkillAction>(start);
  ASSERT_TRUE(chained);
  // The start action makes its behaviour in a step after the phase begins, so checking before this
  // frame would find nothing in any case and prove nothing.
  world.RunFrames(1);
  EXPECT_FALSE(FirstSub(start)) << "the chained action destroyed itself and was not held";
}

// A blink needs its point: without one the cast ends instead of running on
// without effect.
TEST_F(PhaseActionsTest, ABlinkWithoutAPointEndsTheCast) {
  Row("sh", "{skill_type = 2, skill_trigger = 4, skill_logic_type = 9, skill_phase = '0,1,0', interrupt = 1}");
  Pair("sh");
  CastMessages log;
  auto s = caster->getSkillById("sh");
  // Errors from making the units must not count towards the single one expected below.
  world.log().Clear();
  auto start = CastToBehaviour(s);
  ASSERT_TRUE(start);
  // The start action itself exists but holds no behaviour, while the logged error shows that the
  // blink was tried and refused.
  EXPECT_FALSE(FirstSub(start));
  EXPECT_EQ(Errors(" ShanShuo Error : No skillPos !!"), 1u);
  // The cast stops in the frame after the failed blink, and the message is counted one frame
  // later.
  world.RunFrames(1);
  EXPECT_TRUE(s->isInterrupt);
  EXPECT_FALSE(s->IsCastting());
  world.RunFrames(1);
  EXPECT_EQ(log.Count("interrupted:sh"), 1u);
}

}  // namespace
}  // namespace OmbrelClient::Skills::test

// The timed phases of the three kinds of cast, frame by frame on the
// simulated clock: the unit's locks after each phase's step, when the cast
// commits, the attack's scaled phases, interruption by phase and kind, the
// channelled skill's stop over the bus, a target that leaves during the
// wind-up, and a restart of a running cast.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actions/BaseAction.h"
#include "config_data/SkillTypes.h"
#include "effects/HighEffManager.h"
#include "effects/HighEffVo.h"
#include "skills/SkillCastFixture_test.h"
#include "skills/SkillManager.h"

namespace OmbrelClient::Skills::test {
namespace {

using Core::Model::SkillInterruptType;
using P = SkillCastPhase;
using Character::AttrType;

constexpr double kDt = 1.0 / 30.0;

// The frames a wait of t seconds takes on the simulated clock.
int FramesOf(double t) { return static_cast<int>(std::ceil(t / kDt - 1e-4)); }

class CastPhasesTest : public SkillCastFixture {
 protected:
  void SetUp() override {
    SkillCastFixture::SetUp();
    Lua("ConfigTables.SysSkillDamageVo['km30'] = { formula = '4|2|-30' }");  // mana -30
    Row("i532", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 7, skill_phase = '0.5,0.3,0.2', "
                "cd = '6', cost = 'km30', interrupt = 1}");
    Row("i032", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 7, skill_phase = '0,0.3,0.2', cd = '6'}");
    Row("a112", "{skill_type = 1, skill_trigger = 1, skill_logic_type = 7, skill_phase = '1,1,2', "
                "effective_range = '4', interrupt = 1}");
    Row("a000", "{skill_type = 1, skill_trigger = 1, skill_logic_type = 7, skill_phase = '0,0,0', "
                "effective_range = '4'}");
    Row("pass", "{skill_type = 2, skill_trigger = 3, skill_logic_type = 7, cd = '4', start_higheff_ids = 'h1201', "
                "start_buff_ids = 'b1201'}");
  }
};

TEST_F(CastPhasesTest, AnInitiativeSkillLocksTheUnitPhaseByPhaseAndCommitsAtTheEndOfItsWindUp) {
  struct Case {
    const char* id;
    std::vector<Phase> expected;  // frame 0 of each is filled from the phase times
    double before, in, end;
  } cases[] = {
      // Interrupt kind 1: the unit may move in the in-phase.
      {"i532",
       {{P::Cast_Before, 0, 0.5f, 0.5f, 0.6f, 0}, {P::Cast_In, 0, 0.3f, 0.3f, 0.4f, 0.1f},
        {P::Cast_End, 0, 0.2f, 0.2f, 0.2f, 0}},
       0.5, 0.3, 0.2},
      // No wind-up: the check, the cost and the cooldown come in the first step.
      {"i032", {{P::Cast_In, 0, 0.3f, 0.3f, 0.4f, 0.3f}, {P::Cast_End, 0, 0.2f, 0.2f, 0.2f, 0}}, 0, 0.3, 0.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    CastMessages log;
    auto u = U({}, {c.id});
    u->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(AttrType::MpMax), 100);
    Set(u, AttrType::Mp, 100);
    auto s = u->getSkillById(c.id);
    ASSERT_TRUE(s->StartAction());
    EXPECT_FLOAT_EQ(u->crickTime->aiCool, 0.5f) << "the AI waits from the start";
    EXPECT_FLOAT_EQ(u->GetCDTime(c.id), 0) << "nothing is paid at the start";
    auto phases = RunCast(s, u);
    ASSERT_EQ(phases.size(), c.expected.size() + 1);
    int frame = 1;  // the first step comes a frame after the start
    const double times[] = {c.before, c.in, c.end};
    size_t t = c.before > 0 ? 0 : 1;
    for (size_t i = 0; i < c.expected.size(); ++i, ++t) {
      SCOPED_TRACE(i);
      const Phase& e = c.expected[i];
      EXPECT_EQ(phases[i].phase, e.phase);
      EXPECT_EQ(phases[i].frame, frame);
      EXPECT_NEAR(phases[i].skill, e.skill, 1e-5);
      EXPECT_NEAR(phases[i].ai, e.ai, 1e-5);
      EXPECT_GE(phases[i].attack, e.attack - 1e-5) << "raised at least to the phase time";
      if (e.phase == P::Cast_In) {
        EXPECT_NEAR(phases[i].wait, e.wait, 1e-5) << "the move lock of the in-phase";
      }
      frame += FramesOf(times[t]);
    }
    EXPECT_EQ(phases.back().phase, P::Cast_None);
    EXPECT_EQ(phases.back().frame, frame) << "the end follows the last wait";
    world.RunFrames(1);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"prestart:" + std::string(c.id), "costed:" + std::string(c.id),
                                                  "start:" + std::string(c.id), "end:" + std::string(c.id)}));
    EXPECT_GT(u->GetCDTime(c.id), 0);
  }
}

TEST_F(CastPhasesTest, TheCostIsPaidAndTheCooldownStartsWhenTheWindUpEnds) {
  auto u = U({}, {"i532"});
  u->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(AttrType::MpMax), 100);
  Set(u, AttrType::Mp, 30);  // exactly the cost
  auto s = u->getSkillById("i532");
  ASSERT_TRUE(s->StartAction());
  world.RunFrames(1);
  ASSERT_EQ(s->skillCastPhase, P::Cast_Before);
  int frames = 0;
  while (u->GetCDTime("i532") <= 0 && frames < 40) {
    EXPECT_FLOAT_EQ(u->mp(), 30) << "frame " << frames;
    world.RunFrames(1);
    ++frames;
  }
  EXPECT_EQ(frames, FramesOf(0.5)) << "0.5 s after the first step";
  EXPECT_EQ(s->skillCastPhase, P::Cast_In);
  EXPECT_FLOAT_EQ(u->mp(), 0);
}

TEST_F(CastPhasesTest, AnAttackSharesItsPeriodInThePhasesProportions) {
  struct Case {
    const char* id;
    double waits[4];  // 0.03, then before, in and end
  } cases[] = {
      {"a112", {0.03, 0.135, 0.135, 0.26}},  // 1,1,2 at attack speed 2: T 0.5
      // Phase times that add up to 0: equal thirds of the period, no NaN.
      {"a000", {0.03, 0.5 / 3 + 0.01, 0.5 / 3 + 0.01, 0.5 / 3 + 0.01}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    CastMessages log;
    auto u = TeamUnit("LM_TEAM", {0, 0, 0}, {c.id}, {});
    auto target = TeamUnit("BL_TEAM", {1, 0, 0}, {}, {});
    Set(u, AttrType::AttackSpeed, 2);
    auto s = u->getAttackById(c.id);
    s->set_attackTarget(target);
    ASSERT_TRUE(s->StartAction());
    auto phases = RunCast(s, u);
    ASSERT_EQ(phases.size(), 4u);
    const P order[] = {P::Cast_Before, P::Cast_In, P::Cast_End, P::Cast_None};
    int frame = 1 + FramesOf(c.waits[0]);
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(phases[i].phase, order[i]);
      EXPECT_EQ(phases[i].frame, frame);
      if (i < 3) {
        EXPECT_NEAR(phases[i].attack, c.waits[i + 1], 1e-5) << "the attack lock";
        EXPECT_NEAR(phases[i].ai, c.waits[i + 1], 1e-5) << "the AI lock";
        EXPECT_FALSE(std::isnan(phases[i].attack));
        frame += FramesOf(c.waits[i + 1]);
      }
    }
    world.RunFrames(1);
    const std::string id = c.id;
    EXPECT_EQ(log.seen, (std::vector<std::string>{"aprestart:" + id, "astart:" + id, "aend:" + id}));
    EXPECT_FLOAT_EQ(u->GetCDTime(id), 0) << "an attack starts no cooldown";
  }
}

TEST_F(CastPhasesTest, APassiveSkillCommitsPutsItsStartEffectsAndEndsInOneStep) {
  CastMessages log;
  auto u = U({}, {"pass"});
  auto s = u->getSkillById("pass");
  world.RunFrames(2);  // the manager's start casts the passives once
  log.seen.clear();
  ASSERT_TRUE(u->highEffManager);
  u->highEffManager->RemoveHighEffect_Local("h1201");  // held from the manager's start: this cast adds it again
  ASSERT_TRUE(s->StartAction());
  EXPECT_TRUE(s->IsCastting());
  world.RunFrames(1);
  EXPECT_FALSE(s->IsCastting());
  EXPECT_TRUE(s->isEnd);
  auto held = u->highEffManager->GetHighEffect("h1201");
  ASSERT_TRUE(held);
  EXPECT_EQ(held->casterUnit.get(), u.get());
  EXPECT_EQ(s->PassiveHighEffList, std::vector<std::string>{"h1201"});
  EXPECT_EQ(s->PassiveBuffList, std::vector<std::string>{"b1201"});
  EXPECT_GT(u->GetCDTime("pass"), 0);
  world.RunFrames(1);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"costed:pass", "end:pass"}));
  s->InterruptAction(SkillInterruptType::Force);
  EXPECT_FALSE(s->isInterrupt) << "a passive skill is never interrupted";
}

// Each phase's configured kind decides which requested kinds end the cast:
// the wind-up and the recovery are configured Force, the in-phase by the
// record's interrupt.
TEST_F(CastPhasesTest, InterruptionFollowsThePhasesConfiguredKind) {
  const SkillInterruptType kinds[] = {SkillInterruptType::None, SkillInterruptType::Initiative,
                                      SkillInterruptType::Passive, SkillInterruptType::Force};
  for (int configured = 0; configured <= 3; ++configured)
    Row("k" + std::to_string(configured), "{skill_type = 2, skill_trigger = 1, skill_logic_type = 7, "
                                          "skill_phase = '0.2,0.2,0.2', interrupt = " + std::to_string(configured) +
                                              "}");
  const P phases[] = {P::Cast_Before, P::Cast_In, P::Cast_End};
  for (P phase : phases) {
    for (int configured = 0; configured <= 3; ++configured) {
      // The wind-up and recovery of every record are configured Force.
      if (phase != P::Cast_In && configured != 3) continue;
      for (SkillInterruptType requested : kinds) {
        const std::string id = "k" + std::to_string(configured);
        SCOPED_TRACE("phase " + std::to_string(static_cast<int>(phase)) + " configured " +
                     std::to_string(configured) + " requested " + std::to_string(static_cast<int>(requested)));
        const int r = static_cast<int>(requested);
        const bool expected = r != 0 && (r == 3 || r == configured || configured == 3);
        CastMessages log;
        auto u = U({}, {id});
        auto s = u->getSkillById(id);
        ASSERT_TRUE(s->StartAction());
        ASSERT_TRUE(world.RunUntil([&] { return s->skillCastPhase == phase; }, 40));
        EXPECT_EQ(s->CanInterrupt(requested), expected);
        u->InterruptAction(requested);
        world.RunFrames(1);  // the request arrives on the bus's next pass
        EXPECT_EQ(s->isInterrupt, expected);
        EXPECT_EQ(s->IsCastting(), !expected);
        world.RunFrames(1);
        EXPECT_EQ(log.Count("interrupted:" + id), expected ? 1u : 0u);
        ASSERT_TRUE(world.RunUntil([&] { return !s->IsCastting(); }, 40));
        EXPECT_FALSE(s->CanInterrupt(SkillInterruptType::Force)) << "nothing to interrupt after the cast";
      }
    }
  }
}

TEST_F(CastPhasesTest, AChannelledSkillEndsOnlyThroughTheStopOnTheNextBusPass) {
  Row("ch", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 7, skill_phase = '0.1,2,0.1', "
            "interrupt = 1, guide_time = '1|2|0.5|0'}");
  CastMessages log;
  auto u = U({}, {"ch"});
  auto s = u->getSkillById("ch");
  ASSERT_TRUE(s->StartAction());
  ASSERT_TRUE(world.RunUntil([&] { return s->skillCastPhase == P::Cast_In; }, 20));
  u->InterruptAction(SkillInterruptType::Initiative);
  world.RunFrames(1);  // the request reaches the skill, which asks for a stop
  EXPECT_FALSE(s->isInterrupt) << "not stopped by the allowed kind itself";
  EXPECT_TRUE(s->IsCastting());
  world.RunFrames(1);  // the stop's Force interruption comes back
  EXPECT_TRUE(s->isInterrupt);
  EXPECT_FALSE(s->IsCastting());
  world.RunFrames(1);
  EXPECT_EQ(log.Count("interrupted:ch"), 1u);
  EXPECT_EQ(log.Count("end:ch"), 1u);
}

TEST_F(CastPhasesTest, AnAttackWhoseTargetLeavesRangeDuringTheWindUpStops) {
  struct Case {
    const char* name;
    float moveTo;  // the target's x after the start; the attack range is 0 + radius
    bool stops;
  } cases[] = {{"stays near", 0.2f, false}, {"walks away", 20.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CastMessages log;
    auto u = TeamUnit("LM_TEAM", {0, 0, 0}, {"a112"}, {});
    auto target = TeamUnit("BL_TEAM", {0.2f, 0, 0}, {}, {});
    Set(u, AttrType::AttackSpeed, 2);
    auto s = u->getAttackById("a112");
    s->set_attackTarget(target);
    ASSERT_TRUE(s->StartAction());
    ASSERT_TRUE(world.RunUntil([&] { return s->skillCastPhase == P::Cast_Before; }, 10));
    target->transform()->set_position({c.moveTo, 0, 0});
    ASSERT_TRUE(world.RunUntil([&] { return !s->IsCastting() || s->skillCastPhase == P::Cast_In; }, 20));
    world.RunFrames(3);  // the stop goes over the bus
    world.RunUntil([&] { return !s->IsCastting(); }, 40);
    world.RunFrames(1);
    EXPECT_EQ(s->isInterrupt, c.stops);
    EXPECT_EQ(log.Count("interrupted:a112"), c.stops ? 1u : 0u);
    EXPECT_EQ(log.Count("aend:a112"), 1u);
    EXPECT_EQ(log.Count("astart:a112"), c.stops ? 0u : 1u);
    EXPECT_FLOAT_EQ(u->crickTime->attackCool <= 0 ? 0 : 1, 0) << "an interrupted attack releases its timers";
  }
}

// Starting a cast that still runs starts it over: the old cast's phase
// actions end with it, and the unit's requests reach the skill once.
TEST_F(CastPhasesTest, ARestartEndsTheOldCastsPhaseActionsAndListensOnce) {
  Row("rs", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 2, skill_phase = '0.2,0.5,0.2', interrupt = 1}");
  CastMessages log;
  auto u = U({}, {"rs"});
  auto s = u->getSkillById("rs");
  ASSERT_TRUE(s->StartAction());
  ASSERT_TRUE(world.RunUntil([&] { return s->skillCastPhase == P::Cast_In; }, 20));
  std::vector<std::shared_ptr<Character::BaseAction>> old;
  for (const auto& [phase, list] : s->mActions) old.insert(old.end(), list.begin(), list.end());
  ASSERT_EQ(old.size(), 2u) << "the ready and the start action";
  EXPECT_EQ(u->skillManager()->ActionCount("rs"), 2u);
  ASSERT_TRUE(s->StartAction());
  for (const auto& a : old) EXPECT_TRUE(a->isDestroyed());
  EXPECT_EQ(u->skillManager()->ActionCount("rs"), 0u) << "the old actions left the manager";
  ASSERT_TRUE(world.RunUntil([&] { return s->skillCastPhase == P::Cast_In; }, 20));
  EXPECT_EQ(u->skillManager()->ActionCount("rs"), 2u);
  u->InterruptAction(SkillInterruptType::Force);
  world.RunFrames(2);
  EXPECT_EQ(log.Count("interrupted:rs"), 1u) << "one registration of the handlers";
  EXPECT_EQ(log.Count("end:rs"), 1u);
  EXPECT_EQ(u->skillManager()->ActionCount("rs"), 0u);
}

}  // namespace
}  // namespace OmbrelClient::Skills::test

// A cast's start, commit and end as the unit bus and the unit's timers see
// them: restarts, when each kind of skill pays and starts its cooldown, and
// what a stopped wind-up leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "engine/runtime/Time.h"
#include "skills/Skill.h"
#include "skills/SkillsFixture_test.h"
#include "units/DataManager.h"

namespace OmbrelClient::Skills::test {
namespace {

using Core::Model::SkillInterruptType;
using Message::EntityMessageType;
using Phase = SkillCastPhase;

// The cast messages of the unit bus, as "name:param" in order.
struct CastLog {
  // Ties a bus message id to the short name under which the log records it.
  struct Code {
    int32_t code;
    const char* name;
  };
  // One table drives subscribing, naming and unsubscribing, so a message added here is logged with
  // no other change. Attack messages carry an "a" prefix, which lets a test tell the two kinds of
  // report apart.
  static constexpr Code kCodes[] = {
      {EntityMessageType::Entity_Skill_PreStart, "prestart"},  {EntityMessageType::Entity_Skill_Start, "start"},
      {EntityMessageType::Entity_Skill_End, "end"},            {EntityMessageType::Entity_Skill_Interrupted, "interrupted"},
      {EntityMessageType::Entity_Skill_Costed, "costed"},      {EntityMessageType::Entity_Skill_Failed, "failed"},
      {EntityMessageType::Entity_Attack_PreStart, "aprestart"}, {EntityMessageType::Entity_Attack_Start, "astart"},
      {EntityMessageType::Entity_Attack_End, "aend"},          {EntityMessageType::Entity_Attack_Failed, "afailed"},
  };
  std::vector<std::string> seen;
  // The handler captures this, so a log has to stay at the same address while it is registered. An
  // end message with the parameter s1 becomes the entry "end:s1".
  Message::MobaMessageFunc func{[this](const std::shared_ptr<Message::MobaMessage>& m) {
    for (const auto& c : kCodes)
      if (c.code == m->ID()) seen.push_back(std::string(c.name) + ":" + m->Param().ToString());
  }};
  CastLog() {
    for (const auto& c : kCodes) Message::EntityMessageManager::AddListener(c.code, func);
  }
  ~CastLog() {
    // Removal passes the same func object that was added. Without it, a handler pointing at a
    // destroyed log would stay on the bus after the test or loop pass ends.
    for (const auto& c : kCodes) Message::EntityMessageManager::RemoveListener(c.code, func);
  }
  // Whole entries are compared, so counting "end:s1" does not pick up "aend:s1".
  size_t Count(const std::string& entry) const { return static_cast<size_t>(std::count(seen.begin(), seen.end(), entry)); }
};

class SkillCastTest : public SkillsTest {
 protected:
  // The base set-up runs first because the rows below are written into the configuration tables it
  // prepares.
  void SetUp() override {
    SkillsTest::SetUp();
    Lua("ConfigTables.SysSkillDamageVo['km30'] = { formula = '4|2|-30' }");  // mana -30
    // A skill with a 0.5 s wind-up costing 30 mana, and a passive skill with a cooldown.
    Row("cm", "{skill_type = 2, skill_trigger = 1, skill_index = 3, skill_phase = '0.5,0.1,0.1', cd = '6', "
              "cost = 'km30'}");
    Row("pcd", "{skill_type = 2, skill_trigger = 3, skill_index = 4, cd = '4'}");
  }
  float Mana(const engine::Ref<Character::Hero>& u) {
    return u->data->GetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(Character::AttrType::Mp));
  }
  // The maximum is set together with the current value, so the amounts used here, 50 and 20, stay
  // within it.
  void SetMana(const engine::Ref<Character::Hero>& u, float v) {
    u->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(Character::AttrType::MpMax), 100);
    u->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(Character::AttrType::Mp), v);
  }
};

TEST_F(SkillCastTest, StartingACastingSkillStartsItOver) {
  CastLog log;
  auto unit = Unit({}, {"s1"});  // before 0.1 s, in 0.5 s, end 0.2 s
  auto s = unit->getSkillById("s1");
  ASSERT_TRUE(s->StartAction());
  ASSERT_TRUE(world.RunUntil([&] { return s->skillCastPhase == Phase::Cast_In; }, 30));
  unit->SetCDTime("s1", 0);  // its own cooldown would refuse the restart
  ASSERT_TRUE(s->StartAction()) << "a running cast starts over";
  // Right after the restart the phase is none although the cast is already running, so the phase
  // alone does not tell whether a skill is casting.
  EXPECT_EQ(s->skillCastPhase, Phase::Cast_None);
  EXPECT_TRUE(s->IsCastting());
  // Taken after the restart, so the time spent in the first cast is left out.
  const double t0 = engine::Time::time();
  ASSERT_TRUE(world.RunUntil([&] { return !s->IsCastting(); }, 60));
  // The phases add up to 0.1 + 0.5 + 0.2 = 0.8 s, plus one frame, and the tolerance accepts about
  // 0.73 to 0.93 s. A cast that merely went on from its in-phase would need at most 0.7 s and fail
  // here.
  EXPECT_NEAR(engine::Time::time() - t0, 0.8 + 1.0 / 30, 3.0 / 30) << "the whole cast again from the restart";
  // One more frame lets messages still waiting on the bus reach the log before they are counted.
  world.RunFrames(1);
  EXPECT_EQ(log.Count("prestart:s1"), 2u);
  EXPECT_EQ(log.Count("start:s1"), 2u);
  EXPECT_EQ(log.Count("end:s1"), 1u) << "the first cast was not ended, only replaced";
  EXPECT_TRUE(s->isEnd);
}

TEST_F(SkillCastTest, OnlySkillsAndPassivesStartTheirCooldownAndOnlyWhenTheyCommit) {
  struct Case {
    const char* id;
    bool attack;
    bool cooldown;  // after the cast
  } cases[] = {
      {"s1", false, true},   // an initiative skill: at the end of its wind-up
      {"a0", true, false},   // an attack never, though its record has a cooldown
      {"pcd", false, true},  // a passive skill in its one step
  };
  auto unit = Unit({"a0"}, {"s1", "pcd"});
  unit->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(Character::AttrType::AttackSpeed),
                          2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    CastLog log;
    auto s = c.attack ? unit->getAttackById(c.id) : unit->getSkillById(c.id);
    ASSERT_TRUE(s);
    // The caster serves as its own target, so no second unit is needed.
    s->set_attackTarget(unit);
    ASSERT_TRUE(s->StartAction());
    EXPECT_FLOAT_EQ(unit->GetCDTime(c.id), 0) << "nothing is paid at the start";
    float peak = 0;  // the cooldown may run out within the cast
    ASSERT_TRUE(world.RunUntil(
        [&] {
          // The cooldown is sampled inside the wait, since a reading taken only at the end could
          // find a short one already back at 0.
          peak = std::max(peak, unit->GetCDTime(c.id));
          return !s->IsCastting();
        },
        90));
    peak = std::max(peak, unit->GetCDTime(c.id));
    // Only the presence of a cooldown is checked, not its length, because the peak depends on when
    // it was sampled.
    EXPECT_EQ(peak > 0, c.cooldown);
    world.RunFrames(1);
    // Paying and cooling down go together: s1 and pcd report one cost each, while a0 reports none
    // even though its row has a cooldown of 0.8.
    EXPECT_EQ(log.Count(std::string("costed:") + c.id), c.cooldown ? 1u : 0u);
    EXPECT_EQ(log.Count(std::string(c.attack ? "aend:" : "end:") + c.id), 1u);
  }
}

TEST_F(SkillCastTest, AWindUpThatIsStoppedPaysNothingAndLeavesNoCooldown) {
  struct Case {
    const char* name;
    bool interrupt;   // a Force interrupt during the wind-up
    // Every cast starts with 50 mana, enough for the cost of 30. Setting 20 afterwards makes only
    // the later check fail.
    float manaAfter;  // the mana set during the wind-up (the second check)
    bool commits;
  } cases[] = {
      {"interrupted", true, 50, false},
      {"mana gone during the wind-up", false, 20, false},
      {"the wind-up ends", false, 50, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CastLog log;
    // A new unit for each case keeps the cooldown and mana of one cast from influencing the next.
    auto unit = Unit({}, {"cm"});
    auto s = unit->getSkillById("cm");
    SetMana(unit, 50);
    ASSERT_TRUE(s->StartAction());
    // The change has to land inside the 0.5 s wind-up, after the start was accepted and before the
    // cost is taken.
    ASSERT_TRUE(world.RunUntil([&] { return s->skillCastPhase == Phase::Cast_Before; }, 30));
    if (c.interrupt) unit->InterruptAction(SkillInterruptType::Force);
    SetMana(unit, c.manaAfter);
    ASSERT_TRUE(world.RunUntil([&] { return !s->IsCastting(); }, 60));
    world.RunFrames(2);  // a failed check stops through the bus
    EXPECT_EQ(unit->GetCDTime("cm") > 0, c.commits);
    // For the committed cast a drop below 50 is enough; a stopped one must keep exactly the mana
    // that was set.
    if (c.commits) EXPECT_LT(Mana(unit), c.manaAfter) << "the cost is paid";
    else EXPECT_FLOAT_EQ(Mana(unit), c.manaAfter) << "nothing is paid";
    EXPECT_EQ(log.Count("costed:cm"), c.commits ? 1u : 0u);
    EXPECT_EQ(log.Count("interrupted:cm"), c.commits ? 0u : 1u);
    // A stopped cast still reports one end besides its interruption, so a listener waiting for the
    // end is not left hanging.
    EXPECT_EQ(log.Count("end:cm"), 1u);
    EXPECT_EQ(s->isInterrupt, !c.commits);
  }
}

TEST_F(SkillCastTest, ARefusedStartIsLoggedAndReportedByKind) {
  auto unit = Unit({"a0"}, {"s1"});
  struct Case {
    const char* name;
    Character::StateType state;
    bool attack;
    const char* report;
  } cases[] = {
      {"a silenced skill", Character::StateType::ChengMo, false, "failed:s1"},
      {"a blinded attack", Character::StateType::ZhiMang, true, "afailed:a0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CastLog log;
    // Both cases share one world, so the log is emptied to make the count below cover this case
    // alone.
    world.log().Clear();
    unit->State(c.state).Add();
    auto s = c.attack ? unit->getAttackById("a0") : unit->getSkillById("s1");
    EXPECT_FALSE(s->StartAction());
    EXPECT_FALSE(s->IsCastting());
    world.RunFrames(1);
    // The whole list is compared, which also proves that a refused start sends no prestart or
    // start message.
    EXPECT_EQ(log.seen, std::vector<std::string>{c.report});
    EXPECT_EQ(world.log().Count(" ++++ " + s->skillMainId() + " 不满足释放条件"), 1u);
    // The unit is shared by both cases, so the silence must be gone before the blinded attack is
    // tried.
    unit->State(c.state).Remove();
  }
}

}  // namespace
}  // namespace OmbrelClient::Skills::test

/*
 * Drives casts, hits, interrupts and combos on units built by the fixture's Unit(attack ids, skill
 * ids) and checks what skills, units and controllers report. RunUntil steps the world until a
 * skill reaches the wanted phase, and the test reads it there. Bus messages arrive a pass after
 * they are sent, so a frame is run before BusLog or HitLog is compared. A log listens from its
 * construction to its destruction and has to exist before the requests it should see.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "engine/anim/Animator.h"
#include "engine/base/Exceptions.h"
#include "engine/runtime/Time.h"
#include "skills/AttackController.h"
#include "skills/HeroAttackController.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"
#include "skills/SkillsFixture_test.h"
#include "units/CrickTime.h"
#include "units/DataChangeManager.h"
#include "units/Motivo.h"

namespace OmbrelClient::Skills::test {
namespace {

using Core::Model::SkillInterruptType;
using Message::EntityMessageType;
using Phase = SkillCastPhase;
using Character::StateType;
// The order is the column order of the expected lists in the cast phase test: {false, true, true,
// true} there reads None refused, and Initiative, Passive and Force accepted.
constexpr SkillInterruptType kTypes[] = {SkillInterruptType::None, SkillInterruptType::Initiative,
                                         SkillInterruptType::Passive, SkillInterruptType::Force};

// The unit bus requests seen: (code, unit id, parameter as text).
struct BusLog {
  struct Entry {
    int32_t code;
    int32_t unit;
    std::string param;
  };
  std::vector<Entry> seen;
  // The lambda holds this, so a log must stay where it was built while it listens. As a member,
  // the same function can be handed to AddListener and RemoveListener.
  Message::MobaMessageFunc func{[this](const std::shared_ptr<Message::MobaMessage>& m) {
    seen.push_back({m->ID(), m->UnitID(), m->Param().ToString()});
  }};
  static constexpr int32_t kInterrupt = static_cast<int32_t>(EntityMessageType::Entity_Control_Interrupt_Skill);
  static constexpr int32_t kEnd = static_cast<int32_t>(EntityMessageType::Entity_Control_End_Skill);
  BusLog() {
    Message::EntityMessageManager::AddListener(kInterrupt, func);
    Message::EntityMessageManager::AddListener(kEnd, func);
  }
  ~BusLog() {
    Message::EntityMessageManager::RemoveListener(kInterrupt, func);
    Message::EntityMessageManager::RemoveListener(kEnd, func);
  }
};

// s1 winds up for 0.1 s, acts for 0.5 s and winds down for 0.2 s, so its phases turn over near
// 0.1, 0.6 and 0.8 s, plus the frame before the routine's first step. The tolerances widen from
// one to three frames because each phase can end up to a frame late and the delays add up.
TEST_F(SkillsTest, ACastWalksItsThreePhasesByGameTimeAndStartsItsCooldownAtTheEndOfItsWindUp) {
  auto unit = Unit({}, {"s1"});
  auto s = unit->getSkillById("s1");
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->IsCastting());
  ASSERT_TRUE(s->StartAction());
  EXPECT_TRUE(s->IsCastting());
  EXPECT_EQ(s->skillCastPhase, Phase::Cast_None) << "the routine's first step comes a frame later";
  EXPECT_GT(s->CD(), 0);
  const double t0 = engine::Time::time();
  std::vector<std::pair<Phase, double>> changes;
  std::vector<float> cooldownAt;  // the unit's cooldown of s1 at each change
  Phase last = s->skillCastPhase;
  ASSERT_TRUE(world.RunUntil(
      [&] {
        // Recording comes before the exit test below, so the return to Cast_None is still caught
        // in the check that ends the wait, as the fourth change. The assignment inside
        // emplace_back keeps a phase from being noted twice.
        if (s->skillCastPhase != last) {
          changes.emplace_back(last = s->skillCastPhase, engine::Time::time() - t0);
          cooldownAt.push_back(unit->GetCDTime("s1"));
        }
        return !s->IsCastting();
      },
      60));
  ASSERT_EQ(changes.size(), 4u);
  const double frame = 1.0 / 30;
  EXPECT_EQ(changes[0].first, Phase::Cast_Before);
  EXPECT_NEAR(changes[0].second, frame, 1e-6);
  EXPECT_FLOAT_EQ(cooldownAt[0], 0) << "no cooldown during the wind-up";
  EXPECT_EQ(changes[1].first, Phase::Cast_In);
  EXPECT_NEAR(changes[1].second, 0.1 + frame, frame + 1e-6);
  EXPECT_NEAR(cooldownAt[1], s->CD(), frame + 1e-4) << "the cast commits at the end of its wind-up";
  EXPECT_EQ(changes[2].first, Phase::Cast_End);
  EXPECT_NEAR(changes[2].second, 0.6 + frame, 2 * frame);
  EXPECT_EQ(changes[3].first, Phase::Cast_None);
  EXPECT_NEAR(changes[3].second, 0.8 + frame, 3 * frame);
  EXPECT_TRUE(s->isEnd);
  EXPECT_TRUE(s->IsSkillOver());
}

// The Conjure parameter is set by hand to tell the two outcomes apart: a cast ending on a living
// unit takes it from 2 to 0, one ended after the unit's death leaves the 2.
TEST_F(SkillsTest, ACastsEndSwitchesItsAnimationOffOnALivingUnit) {
  auto unit = Unit({"a0"}, {"s2"});
  auto animator = unit->mmotivo->animator;
  ASSERT_TRUE(animator);
  animator->SetInteger("Conjure", 2);
  auto s2 = unit->getSkillById("s2");
  ASSERT_TRUE(s2->StartAction());
  ASSERT_TRUE(world.RunUntil([&] { return !s2->IsCastting(); }, 30));
  EXPECT_EQ(animator->GetInteger("Conjure"), 0);
  animator->SetInteger("Conjure", 2);
  unit->SetCDTime("s2", 0);
  ASSERT_TRUE(s2->StartAction());
  unit->set_isLive(false);
  s2->EndAction();
  EXPECT_EQ(animator->GetInteger("Conjure"), 2) << "a dead unit's animation is left alone";
}

// The hit messages seen: "code:unit>param", in order.
struct HitLog {
  std::vector<std::string> seen;
  Message::MobaMessageFunc func{[this](const std::shared_ptr<Message::MobaMessage>& m) {
    const char* name = m->ID() == EntityMessageType::Entity_PreHitTarget ? "prehit"
                       : m->ID() == EntityMessageType::Entity_PreWound    ? "prewound"
                                                                           : "hit";
    seen.push_back(std::string(name) + ":" + std::to_string(m->UnitID()) + ">" + m->Param().ToString());
  }};
  static constexpr int32_t kCodes[] = {EntityMessageType::Entity_PreHitTarget, EntityMessageType::Entity_PreWound,
                                       EntityMessageType::Entity_HitTarget};
  HitLog() {
    for (int32_t c : kCodes) Message::EntityMessageManager::AddListener(c, func);
  }
  ~HitLog() {
    for (int32_t c : kCodes) Message::EntityMessageManager::RemoveListener(c, func);
  }
};

// The empty reference between a and b must be skipped without ending the loop, and a null list
// must add nothing. Damage is stored during the call while the messages come a pass later, so
// damage_values can be checked before a frame is run.
TEST_F(SkillsTest, ASkillHitWoundsEachTargetThroughItsDataChangeAndIsAnnounced) {
  HitLog log;
  Row("bolt", "{skill_type = 2, skill_trigger = 2, damage_id = '2', max_num = 3}");
  auto caster = Unit({}, {"bolt"});
  caster->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(Character::AttrType::HitProp),
                            1);  // always hits
  auto a = Unit({}, {}), b = Unit({}, {});
  auto skill = caster->getSkillById("bolt");
  ASSERT_TRUE(skill);
  auto targets = std::make_shared<Character::EntityList>(Character::EntityList{a, engine::Ref<Character::Entity>(), b});
  skill->OnSkillDamage(nullptr, targets);
  skill->OnSkillDamage(nullptr, nullptr);
  EXPECT_FALSE(a->dataChange()->damage_values.empty()) << "the hit's damage was worked out";
  EXPECT_FALSE(b->dataChange()->damage_values.empty());
  EXPECT_EQ(a->GetSkillHitedYouTarget().raw(), caster.raw()) << "the target's AI notes who hit it";
  world.RunFrames(1);
  const std::string c = std::to_string(caster->unique_id), ia = std::to_string(a->unique_id),
                    ib = std::to_string(b->unique_id);
  // Three messages per target, a's before b's. The prewound message is sent for the target with
  // the caster as parameter, the other two the other way round.
  EXPECT_EQ(log.seen, (std::vector<std::string>{"prehit:" + c + ">" + ia, "prewound:" + ia + ">" + c,
                                                "hit:" + c + ">" + ia, "prehit:" + c + ">" + ib,
                                                "prewound:" + ib + ">" + c, "hit:" + c + ">" + ib}));
}

// max_num limits the entries looked at, not the hits landed. With a cap of 2, {dead, living,
// living} covers entries 0 and 1 and hits entry 1 alone; the living third is out of reach.
TEST_F(SkillsTest, AHitReachesOnlyLivingTargetsAmongTheFirstMaxNumEntries) {
  Row("bolt2", "{skill_type = 2, skill_trigger = 2, damage_id = '2', max_num = 2}");
  auto caster = Unit({}, {"bolt2"});
  caster->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(Character::AttrType::HitProp),
                            1);
  auto skill = caster->getSkillById("bolt2");
  ASSERT_TRUE(skill);
  struct Case {
    const char* name;
    std::vector<bool> alive;  // of the three targets
    std::vector<bool> hit;
  } cases[] = {
      {"all living: the first two", {true, true, true}, {true, true, false}},
      {"a dead first counts towards the cap", {false, true, true}, {false, true, false}},
      {"the dead are never hit", {false, false, true}, {false, false, false}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    HitLog log;
    std::vector<engine::Ref<Character::Hero>> units;
    auto targets = std::make_shared<Character::EntityList>();
    for (bool alive : k.alive) {
      units.push_back(Unit({}, {}));
      units.back()->set_isLive(alive);
      targets->push_back(units.back());
    }
    skill->OnSkillDamage(nullptr, targets);
    world.RunFrames(1);
    std::vector<std::string> expected;
    for (size_t i = 0; i < units.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(!units[i]->dataChange()->damage_values.empty(), k.hit[i]);
      if (k.hit[i]) expected.push_back("hit:" + std::to_string(caster->unique_id) + ">" +
                                       std::to_string(units[i]->unique_id));
    }
    std::vector<std::string> hits;
    for (const auto& e : log.seen)
      if (e.rfind("hit:", 0) == 0) hits.push_back(e);
    EXPECT_EQ(hits, expected);
    // A hit is announced by three messages, so two hits make 6 lines and no hit makes 0; a lone
    // prehit or prewound for a skipped entry would break the sum.
    EXPECT_EQ(log.seen.size(), 3 * expected.size()) << "no pre-hit message for a skipped entry";
  }
}

TEST_F(SkillsTest, ASkillHittingItsCasterWoundsItButIsNotNotedAsItsOwnTarget) {
  Row("self", "{skill_type = 2, skill_trigger = 1, damage_id = '2', max_num = 1}");
  auto caster = Unit({}, {"self"});
  caster->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(Character::AttrType::HitProp),
                            1);
  auto other = Unit({}, {});
  // Another unit is noted first, so that the last check can tell an untouched note from one
  // overwritten with the caster.
  caster->SetSkillHitedTarget(other);
  caster->getSkillById("self")->OnSkillDamage(nullptr, std::make_shared<Character::EntityList>(
                                                           Character::EntityList{caster}));
  EXPECT_FALSE(caster->dataChange()->damage_values.empty());
  EXPECT_EQ(caster->GetSkillHitedYouTarget().raw(), caster.raw());
  EXPECT_EQ(caster->GetSkillHitedTarget().raw(), other.raw()) << "not noted as a target its skill hit";
}

// Walks one cast and asks the four types in each phase. A phase whose rule is Force yields to
// Initiative, Passive and Force; one whose rule is Passive refuses Initiative. None is refused
// throughout.
TEST_F(SkillsTest, TheCastPhaseRuleDecidesWhichInterruptsApply) {
  auto unit = Unit({}, {"s1", "p0"});
  auto s = unit->getSkillById("s1");  // before: Force, in: Passive, end: Force
  auto passive = unit->getSkillById("p0");
  auto row = [&](const char* when, std::vector<bool> expected) {
    SCOPED_TRACE(when);
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(static_cast<int>(kTypes[i]));
      EXPECT_EQ(s->CanInterrupt(kTypes[i]), expected[i]);
      EXPECT_FALSE(passive->CanInterrupt(kTypes[i])) << "a passive skill is never interrupted";
    }
  };
  row("no cast", {false, false, false, false});
  ASSERT_TRUE(s->StartAction());
  // p0 is started too, so that its refusal in the next row does not come merely from not having
  // been started.
  ASSERT_TRUE(passive->StartAction());
  // StartAction has returned, but the phase stays Cast_None until the routine's first step, so no
  // type applies yet although the skill counts as casting.
  row("starting", {false, false, false, false});
  ASSERT_TRUE(world.RunUntil([&] { return s->skillCastPhase == Phase::Cast_Before; }, 30));
  row("before", {false, true, true, true});
  ASSERT_TRUE(world.RunUntil([&] { return s->skillCastPhase == Phase::Cast_In; }, 30));
  row("in", {false, false, true, true});
  ASSERT_TRUE(world.RunUntil([&] { return s->skillCastPhase == Phase::Cast_End; }, 30));
  row("end", {false, true, true, true});
  ASSERT_TRUE(world.RunUntil([&] { return !s->IsCastting(); }, 30));
  row("ended", {false, false, false, false});
}

// s1 is in its in-phase while s2 is in its wind-up, so one Initiative request shows both answers:
// s2 breaks off, s1 goes on. o1 is the same skill on another unit and shows that requests are
// filtered by unit.
TEST_F(SkillsTest, StopAndInterruptAreUnitBusRequestsThatCastingSkillsObey) {
  BusLog bus;
  auto unit = Unit({"a0"}, {"s1", "s2"});
  auto other = Unit({}, {"s1"});
  auto s1 = unit->getSkillById("s1"), s2 = unit->getSkillById("s2"), o1 = other->getSkillById("s1");
  auto ctl = unit->atkController;
  for (auto& s : {s1, o1}) ASSERT_TRUE(s->StartAction());
  world.RunUntil([&] { return s1->skillCastPhase == Phase::Cast_In; }, 30);
  ASSERT_EQ(s1->skillCastPhase, Phase::Cast_In);
  // s2 starts after s1 has reached Cast_In. That phase lasts about 0.5 s, some 15 frames, which
  // leaves room for the few frames run below before s1 would end by itself.
  ASSERT_TRUE(s2->StartAction());
  ASSERT_TRUE(world.RunUntil([&] { return s2->skillCastPhase == Phase::Cast_Before; }, 30));
  // s2 is in its before-phase, which yields to everything.

  ctl->Interrupt(SkillInterruptType::Initiative);
  ASSERT_EQ(bus.seen.size(), 0u) << "delivered on the bus's next pass";
  world.RunFrames(1);
  ASSERT_EQ(bus.seen.size(), 1u);
  EXPECT_EQ(bus.seen[0].code, BusLog::kInterrupt);
  EXPECT_EQ(bus.seen[0].unit, unit->unique_id);
  EXPECT_EQ(bus.seen[0].param, "1");
  EXPECT_TRUE(s1->IsCastting()) << "its in-phase yields only to Passive";
  EXPECT_FALSE(s2->IsCastting());
  EXPECT_TRUE(s2->isInterrupt);

  ctl->Stop("s9");
  world.RunFrames(1);
  EXPECT_EQ(bus.seen.back().code, BusLog::kEnd);
  EXPECT_EQ(bus.seen.back().param, "s9");
  EXPECT_TRUE(s1->IsCastting()) << "another skill's end";
  // The empty id ends what the unit is casting. Such an end sets isEnd but not isInterrupt, which
  // separates it from s2's interruption above.
  ctl->Stop("");
  world.RunFrames(1);
  EXPECT_FALSE(s1->IsCastting());
  EXPECT_TRUE(s1->isEnd);
  EXPECT_FALSE(s1->isInterrupt);
  EXPECT_TRUE(o1->IsCastting()) << "another unit's requests";
}

// A conjured skill counts for IsSkillCasting and IsAttacking but not for IsAttackCasting. CurSkill
// stays set after the cast, so it tells what was started last, not what is running.
TEST_F(SkillsTest, TheControllerAnswersForItsCurrentAttackAndSkill) {
  auto unit = Unit({"a0"}, {"s1"});
  auto ctl = unit->atkController;
  EXPECT_FALSE(unit->IsAttacking());
  EXPECT_FALSE(unit->CanInterrupt(SkillInterruptType::Force));
  unit->Conjure("s1", unit);
  ASSERT_EQ(ctl->CurSkill(), unit->getSkillById("s1"));
  EXPECT_TRUE(unit->IsSkillCasting());
  EXPECT_FALSE(unit->IsAttackCasting());
  EXPECT_TRUE(unit->IsAttacking());
  ASSERT_TRUE(world.RunUntil([&] { return unit->getSkillById("s1")->skillCastPhase == Phase::Cast_Before; }, 30));
  EXPECT_TRUE(unit->CanInterrupt(SkillInterruptType::Initiative));
  world.RunUntil([&] { return !unit->IsAttacking(); }, 60);
  EXPECT_FALSE(unit->IsAttacking());
  EXPECT_EQ(ctl->CurSkill(), unit->getSkillById("s1")) << "kept after the cast";
  EXPECT_FALSE(unit->CanInterrupt(SkillInterruptType::Force));
}

// combo_index is the slot the next request begins with, and it wraps at max_combo_index: after a2
// in slot 2 it is 0 again. An entry is written after its request, so "a0@1" means a0 was started
// and slot 1 is next.
TEST_F(SkillsTest, CombosWalkTheAttackSlotsOnSuccessOnly) {
  auto unit = Unit({"a0", "a1", "a2"}, {});
  auto ctl = std::static_pointer_cast<HeroAttackController>(unit->atkController);
  EXPECT_EQ(ctl->max_combo_index, 3);
  std::vector<std::string> started;
  for (int i = 0; i < 4; ++i) {
    unit->ComboAttack(unit);
    started.push_back(ctl->CurAttack()->skillMainId() + "@" + std::to_string(ctl->combo_index));
  }
  // The fourth request finds a0 still casting: it starts over.
  EXPECT_EQ(started, (std::vector<std::string>{"a0@1", "a1@2", "a2@0", "a0@1"}));
  world.RunUntil([&] { return !unit->getAttackById("a0")->IsCastting(); }, 60);
  unit->ComboAttack(unit);
  EXPECT_EQ(ctl->CurAttack()->skillMainId(), "a1");
  EXPECT_EQ(ctl->combo_index, 2);
}

// A null target makes ComboAttack fall back on the unit's FakeAttackTarget, an attack cooldown
// refuses the request, and a unit without attacks logs an error for each of its two requests.
TEST_F(SkillsTest, ComboTargetsAndRefusals) {
  auto unit = Unit({"a0"}, {});
  auto foe = Unit({}, {});
  auto ctl = std::static_pointer_cast<HeroAttackController>(unit->atkController);
  auto a0 = unit->getAttackById("a0");
  unit->set_FakeAttackTarget(foe);
  unit->ComboAttack(engine::Ref<Character::Entity>());
  EXPECT_EQ(a0->attackTarget().raw(), foe.raw()) << "the unit's attack target";
  EXPECT_EQ(ctl->combo_index, 0) << "one attack: the index stays 0";
  // a0 must be idle before the cooldown is set, or the check below would see the first attack
  // still casting.
  world.RunUntil([&] { return !a0->IsCastting(); }, 60);
  unit->SetAttackCool(1, true);
  unit->ComboAttack(foe);
  EXPECT_FALSE(a0->IsCastting()) << "the unit may not attack";

  auto empty = Unit({}, {});
  world.log().Clear();
  empty->ComboAttack(foe);
  empty->ComboAttack(foe);
  // Both errors name index 0, so a failed lookup does not move the index on.
  EXPECT_EQ(Errors("attack is not exist ! index = 0"), 2u);
}

// Conjure sends the Initiative interrupt, then looks the skill up, then aims. An unknown id
// therefore still sends the interrupt, which is why the log holds one request although no skill
// was started.
TEST_F(SkillsTest, CastsInterruptFirstThenAimAtTheTargetThePointOrTheAttackTarget) {
  BusLog bus;
  auto unit = Unit({}, {"s1", "s2"});
  auto foe = Unit({}, {});
  unit->set_FakeAttackTarget(foe);
  auto s1 = unit->getSkillById("s1"), s2 = unit->getSkillById("s2");

  world.log().Clear();
  unit->Conjure("x9", engine::Ref<Character::Entity>());
  EXPECT_EQ(Errors("skill is not exist ! skillId = x9"), 1u);
  world.RunFrames(1);
  ASSERT_EQ(bus.seen.size(), 1u) << "the interrupt is sent before the lookup";
  EXPECT_EQ(bus.seen[0].param, "1");

  unit->Conjure("s2", engine::Vector3{1, 0, 2});  // a drag skill keeps the given point
  EXPECT_FALSE(s2->attackTarget()) << "aims at the point";
  EXPECT_EQ(s2->attackPosition, (engine::Vector3{1, 0, 2}));
  EXPECT_EQ(unit->atkController->CurSkill(), s2);
  // Slots count from 1 here; counted from 0, this would start s2.
  unit->Conjure(1, std::nullopt);  // by slot: s1
  EXPECT_EQ(s1->attackTarget().raw(), foe.raw()) << "neither target nor point: the attack target";
  EXPECT_EQ(unit->atkController->CurSkill(), s1);
}

// Conjure obeys the action cooldown and Conjure_Force passes over it, but the forced cast still
// has to satisfy the skill's own checks.
TEST_F(SkillsTest, CastCooldownsStopConjureButNotTheForcedCast) {
  auto unit = Unit({}, {"s1", "s2"});
  auto s1 = unit->getSkillById("s1"), s2 = unit->getSkillById("s2");
  unit->SetActionCool(1, true);
  unit->Conjure("s1", unit);
  EXPECT_FALSE(s1->IsCastting());
  unit->Conjure_Force("s1", unit);
  EXPECT_TRUE(s1->IsCastting());
  // Lifts the action cooldown again, so that the silence state is what refuses s2.
  unit->SetActionCool(0, true);
  unit->State(StateType::ChengMo).Add();
  unit->Conjure_Force_ForLua("s2", unit, {0, 0, 0});
  EXPECT_FALSE(s2->IsCastting()) << "the skill's own checks still refuse a silenced unit";
}

// Counts are compared with those taken beforehand, since the managers are shared and may hold
// other handlers. The unit goes in mid-cast through its game object, so the subscriptions must be
// dropped without the cast's normal end.
TEST_F(SkillsTest, AUnitDestroyedByItsObjectMidCastLeavesNoBusHandler) {
  const int32_t interrupt = EntityMessageType::Entity_Control_Interrupt_Skill;
  const int32_t loaded = Message::BattleMessageType::Battle_Action_HeroSkillLoaded;
  const int32_t before = Message::EntityMessageManager::CallbackCount(interrupt);
  const int32_t loadedBefore = Message::MobaMessageManager::CallbackCount(loaded);
  {
    auto unit = Unit({"a0"}, {"s1"});
    ASSERT_TRUE(unit->getSkillById("s1")->StartAction());
    world.RunFrames(1);  // the cast listens from its first step
    EXPECT_EQ(Message::EntityMessageManager::CallbackCount(interrupt), before + 1);
    EXPECT_EQ(Message::MobaMessageManager::CallbackCount(loaded), loadedBefore + 1);
    engine::Destroy(unit->gameObjectRef());  // no exit hook runs
  }
  world.RunFrames(2);
  EXPECT_EQ(Message::EntityMessageManager::CallbackCount(interrupt), before);
  EXPECT_EQ(Message::MobaMessageManager::CallbackCount(loaded), loadedBefore);
  Message::EntityMessageManager::SendMsg(interrupt, 101, engine::Variant(3));
  world.RunFrames(1);  // nothing reaches the gone unit
}

// The unit passes its requests to atkController, so with the base controller in place the
// exception surfaces from the unit's own methods. No attack or skill is recorded, so IsAttacking
// still answers false.
TEST_F(SkillsTest, TheBaseControllerLeavesTheRequestsToItsKinds) {
  auto unit = Unit({"a0"}, {"s1"});
  unit->atkController = std::make_shared<AttackController>(unit);
  EXPECT_THROW(unit->ComboAttack(unit), engine::NotImplementedException);
  EXPECT_THROW(unit->Conjure("s1", unit), engine::NotImplementedException);
  EXPECT_THROW(unit->Conjure_Force("s1", unit, std::nullopt), engine::NotImplementedException);
  EXPECT_THROW(unit->CheckSkillCondition("s1"), engine::NotImplementedException);
  EXPECT_THROW(unit->CheckSkillCondition(1), engine::NotImplementedException);
  EXPECT_FALSE(unit->IsAttacking()) << "nothing was started";
  EXPECT_FALSE(unit->getAttackById("a0")->IsCastting());
}

// An empty entry of the attack array leaves its slot without an attack: the
// combo passes over it instead of stopping there for good.
TEST_F(SkillsTest, ACombosEmptySlotIsPassedOver) {
  // In the first case the index after a0 is 1, the empty slot; the next request moves on to a2 and
  // leaves 0. In the last case the search passes the end and wraps to a0, leaving 1.
  struct Case {
    const char* what;
    Ids attacks;
    std::vector<std::string> want;  // attack@next index after each success
  } cases[] = {
      {"an empty entry in the middle", {"a0", "", "a2"}, {"a0@1", "a2@0", "a0@1", "a2@0"}},
      {"an empty entry first", {"", "a1", "a2"}, {"a1@2", "a2@0", "a1@2", "a2@0"}},
      {"\"null\" last", {"a0", "a1", "null"}, {"a0@1", "a1@2", "a0@1", "a1@2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto unit = Unit(c.attacks, {});
    auto ctl = std::static_pointer_cast<HeroAttackController>(unit->atkController);
    EXPECT_EQ(ctl->max_combo_index, 3) << "empty entries count";
    world.log().Clear();
    std::vector<std::string> started;
    for (size_t i = 0; i < c.want.size(); ++i) {
      unit->ComboAttack(unit);
      ASSERT_TRUE(ctl->CurAttack());
      started.push_back(ctl->CurAttack()->skillMainId() + "@" + std::to_string(ctl->combo_index));
      // Lets the attack run out before the next request, so that the order comes from the empty
      // slots and not from an attack still casting.
      world.RunUntil([&] { return !ctl->CurAttack()->IsCastting(); }, 60);
    }
    EXPECT_EQ(started, c.want);
    EXPECT_EQ(Errors("attack is not exist"), 0u);
  }
}

}  // namespace
}  // namespace OmbrelClient::Skills::test

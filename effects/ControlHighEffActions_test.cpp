// The control kinds: each holds its state and locks for its duration and
// gives them back, overlapping controls of one kind and of two, what a
// controlled unit may still do, and an early stop; a stun that stops an
// attack in its wind-up, started by hand and by a skill row's own hit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "core/tasks/TaskManager.h"
#include "effects/ControlHighEffActions.h"
#include "effects/HighEffManager.h"
#include "effects/StartHighEffectAction.h"
#include "engine/runtime/Time.h"
#include "skills/HeroAttackController.h"
#include "skills/Skill.h"
#include "skills/SkillCastFixture_test.h"
#include "skills/SkillsFixture_test.h"
#include "units/CombatWorld_test.h"
#include "units/StateType.h"
#include "units/TeamManager.h"
#include "units/UnitCollider.h"

namespace OmbrelClient::Character::test {
namespace {

using AM = ActionManager;

// Units on the simulated clock, four frames to the second.
class ControlTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    world.loop().UseSimulatedClock(0.25);
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    TeamManager::Instance()->SingletonCreate();
    caster = Spawn("Hero", "player", 1);
    target = Spawn("Hero", "player", 2);
  }
  void TearDown() override {
    TeamManager::Instance()->SingletonDestroy();
    CombatTest::TearDown();
  }
  static EntityListRef List(std::vector<engine::Ref<Entity>> units) {
    return std::make_shared<EntityList>(std::move(units));
  }
  // The kind's action made by the dispatch, or by its creator for the kinds
  // the dispatch reports as obsolete.
  std::shared_ptr<BaseAction> Start(const std::string& id, const engine::Ref<Entity>& unit) {
    const auto list = List({unit});
    if (id == "3609") return AM::Fear(id, list, caster);
    if (id == "3610") return AM::Temptation(id, list, caster);
    if (id == "3611") return AM::Chaos(id, list, caster, unit->transform()->position());
    if (id == "3612") return AM::Funeral(id, list, caster);
    return AM::StartHighEffect(id, 1, list, caster, std::nullopt, nullptr, true);
  }

  engine::Ref<JournalUnit> caster, target;
  int draws = 0;
};

struct Kind {
  const char* name;
  std::string id;
  StateType state;
  bool locks;                          // movement, actions and AI locked
  bool canMove, canSkill, canAttack;  // while it holds, after the first step
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds{
      {"stun", "3601", StateType::YunXuan, true, false, false, false},
      {"root", "3602", StateType::DingShen, false, false, true, true},
      {"silence", "3603", StateType::ChengMo, false, true, true, true},
      {"freeze", "3604", StateType::BingDong, true, false, false, false},
      {"petrification", "3605", StateType::ShiHua, true, false, false, false},
      {"imprisonment", "3606", StateType::Imprisonment, true, false, false, false},
      {"charm", "3607", StateType::MeiHuo, false, true, false, true},
      {"taunt", "3608", StateType::ChaoFeng, false, true, false, true},
      {"fear", "3609", StateType::KongJu, false, true, true, true},
      {"temptation", "3610", StateType::Temptation, false, true, false, false},
      {"funeral", "3612", StateType::BoZang, false, true, true, true},
  };
  return kinds;
}

TEST_F(ControlTest, EachKindHoldsItsStateAndLocksForItsSecondAndGivesThemBack) {
  int id = 10;
  for (const auto& k : Kinds()) {
    SCOPED_TRACE(k.name);
    auto unit = Spawn("Hero", "player", id++);
    auto action = Start(k.id, unit);
    ASSERT_TRUE(action);
    // The state by frame: the stun's count comes with its routine's first
    // step, one frame after the start; every other kind's at once.
    std::string held;
    for (int frame = 0; frame <= 7; ++frame) {
      if (frame > 0) world.RunFrames(1);
      held += unit->In(k.state) ? '1' : '0';
      if (frame == 2) {
        EXPECT_EQ(unit->CanMove(), k.canMove);
        EXPECT_EQ(unit->CanSkill(), k.canSkill);
        EXPECT_EQ(unit->CanAttack(), k.canAttack);
        EXPECT_EQ(unit->CanAIControl(), !k.locks);
      }
    }
    EXPECT_EQ(held, std::string(k.id == "3601" ? "01111000" : "11111000"));
    EXPECT_EQ(unit->State(k.state).count, 0);
    EXPECT_TRUE(unit->CanMove());
    EXPECT_TRUE(unit->CanSkill());
    EXPECT_TRUE(unit->CanAttack());
    EXPECT_TRUE(unit->CanAIControl());
    EXPECT_TRUE(unit->CanRoatate());
    EXPECT_FALSE(unit->isLockCharaControl);
    EXPECT_FALSE(unit->isLockCharaEffect);
    EXPECT_FALSE(unit->isLockAnimState);
    EXPECT_FALSE(unit->isFrozenAnimtion);
    EXPECT_EQ(unit->teamType(), 0) << "its own side again";
    EXPECT_TRUE(action->isDestroyed()) << "the group ends with its last target";
  }
}

// Chaos counts its second in steps of 0.01 s, one step a frame at most: on a
// clock of 0.01 s a frame its one second is about a hundred frames, while the
// unit is locked and wanders around the skill position.
TEST_F(ControlTest, ChaosHoldsItsUnitForAHundredStepsAndThenLetsGo) {
  world.loop().UseSimulatedClock(0.01);
  engine::Random::SetDrawHook([this](float lo, float hi) { return ++draws, (lo + hi) / 2; });
  auto action = Start("3611", target);
  ASSERT_TRUE(action);
  EXPECT_TRUE(target->In(StateType::HunLuan)) << "at once";
  EXPECT_FALSE(target->CanMove());
  int frames = 0;
  while (target->In(StateType::HunLuan) && frames < 400) {
    world.RunFrames(1);
    ++frames;
    if (frames == 50) {
      EXPECT_FALSE(target->CanAIControl());
    }
  }
  EXPECT_GE(frames, 100);
  EXPECT_LE(frames, 210);
  EXPECT_TRUE(action->isDestroyed());
  EXPECT_GT(draws, 0) << "a new wander point every fifty steps";
  EXPECT_TRUE(target->CanAIControl());
  world.RunFrames(2);
  EXPECT_TRUE(target->CanMove()) << "the lock's cooldowns have run out";
}

// Overlaps of one kind: two stuns of one frame both take hold (the count
// comes a frame later) and the unit stays stunned until the longer ends; a
// stun started while one holds is refused and does not extend it.
TEST_F(ControlTest, TwoStunsOfOneFrameHoldUntilTheLaterEndsALaterOneIsRefused) {
  auto one = Start("3601", target);  // 1 s
  auto two = Start("3613", target);  // 2 s
  std::string held;
  for (int frame = 1; frame <= 10; ++frame) {
    world.RunFrames(1);
    held += target->In(StateType::YunXuan) ? '1' : '0';
    if (frame == 6) {
      EXPECT_EQ(target->State(StateType::YunXuan).count, 1) << "the shorter has ended";
      EXPECT_FALSE(target->CanMove()) << "the longer's lock still holds";
    }
  }
  EXPECT_EQ(held, "1111111100");
  EXPECT_TRUE(target->CanMove());

  Start("3613", target);
  world.RunFrames(2);
  ASSERT_TRUE(target->In(StateType::YunXuan));
  Start("3613", target);  // refused
  std::string later;
  for (int frame = 1; frame <= 9; ++frame) {
    world.RunFrames(1);
    later += target->In(StateType::YunXuan) ? '1' : '0';
  }
  EXPECT_EQ(later, "111111000") << "not extended";
  EXPECT_EQ(target->State(StateType::YunXuan).count, 0);
}

// Overlaps of two kinds: a one-second stun over a two-second root. When the
// stun ends the unit may cast and attack again but still not move.
TEST_F(ControlTest, AStunOverARootReleasesOnlyWhatItHeld) {
  Start("3615", target);  // root, 2 s
  Start("3601", target);  // stun, 1 s
  world.RunFrames(2);
  EXPECT_TRUE(target->In(StateType::YunXuan));
  EXPECT_TRUE(target->In(StateType::DingShen));
  EXPECT_FALSE(target->CanSkill());
  world.RunFrames(5);
  EXPECT_FALSE(target->In(StateType::YunXuan));
  EXPECT_TRUE(target->In(StateType::DingShen));
  EXPECT_FALSE(target->CanMove());
  EXPECT_TRUE(target->CanSkill());
  EXPECT_TRUE(target->CanAttack());
  world.RunFrames(3);
  EXPECT_FALSE(target->In(StateType::DingShen));
  EXPECT_TRUE(target->CanMove());
}

// The refusals: invincible or magic-immune units, funeral only by its own
// state, charm on a neutral unit or one without a team; and a duration of 0
// still applies and releases within two frames.
TEST_F(ControlTest, RefusedTargetsAreLeftAsTheyWereAndADurationOfZeroStillReleases) {
  struct Case {
    const char* name;
    std::string id;
    StateType state;
    std::function<void(Entity&)> prepare;
    bool takes;
  };
  const std::vector<Case> cases{
      {"stun on an invincible unit", "3601", StateType::YunXuan, [](Entity& u) { u.State(StateType::WuDi).Add(); },
       false},
      {"freeze on a magic-immune unit", "3604", StateType::BingDong,
       [](Entity& u) { u.State(StateType::MoFaMianYi).Add(); }, false},
      {"funeral on an invincible unit", "3612", StateType::BoZang, [](Entity& u) { u.State(StateType::WuDi).Add(); },
       true},
      {"charm on a neutral unit", "3607", StateType::MeiHuo, [](Entity& u) { u.set_teamType(2); }, false},
  };
  int id = 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto unit = Spawn("Hero", "player", id++);
    c.prepare(*unit);
    const int32_t team = unit->teamType();
    auto action = Start(c.id, unit);
    world.RunFrames(2);
    EXPECT_EQ(unit->In(c.state), c.takes);
    EXPECT_EQ(unit->teamType(), team);
    if (!c.takes) {
      EXPECT_TRUE(unit->isCanMove);
      EXPECT_FALSE(unit->isLockCharaControl);
    }
  }

  auto zero = Start("3614", target);
  world.RunFrames(1);
  EXPECT_TRUE(target->In(StateType::YunXuan)) << "applied with the routine's first step";
  world.RunFrames(1);
  EXPECT_FALSE(target->In(StateType::YunXuan));
  EXPECT_TRUE(target->CanMove());
  EXPECT_TRUE(target->CanRoatate());
}

// Stopping the group early gives every target back at once: the charmed
// unit its side and control, the taunted one its control.
TEST_F(ControlTest, StoppingTheGroupEarlyReleasesEveryTargetAtOnce) {
  auto other = Spawn("Hero", "player", 3);
  auto charm = AM::Charm("3607", List({target, other}), caster);
  ASSERT_TRUE(charm);
  EXPECT_EQ(target->teamType(), 1) << "on the other side";
  EXPECT_EQ(other->teamType(), 1);
  EXPECT_TRUE(target->isLockCharaControl);
  auto taunt = AM::Taunt("3608", List({caster}), target);
  ASSERT_TRUE(taunt);
  EXPECT_TRUE(caster->isLockCharaControl);
  world.RunFrames(1);
  charm->Destroy();
  taunt->Destroy();
  for (auto& u : {target, other, caster}) {
    SCOPED_TRACE(u->unique_id);
    EXPECT_EQ(u->teamType(), 0);
    EXPECT_FALSE(u->isLockCharaControl);
    EXPECT_FALSE(u->In(StateType::MeiHuo));
    EXPECT_FALSE(u->In(StateType::ChaoFeng));
    EXPECT_TRUE(u->CanSkill());
  }
}

}  // namespace

// A stun a hero starts at the hit of its skill stops a monster's attack in
// the middle of its wind-up: the attack never reaches its in-phase.
class StunWindUpTest : public Skills::test::SkillsTest {};

TEST_F(StunWindUpTest, AHerosStunStopsAMonstersAttackInItsWindUp) {
  auto hero = Unit({}, {"s1"});
  auto monster = Unit({"a0"}, {});
  auto attack = monster->getAttackById("a0");
  auto skill = hero->getSkillById("s1");
  ASSERT_TRUE(attack && skill);
  monster->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::AttackSpeed), 1.0f);
  monster->ComboAttack(hero);
  ASSERT_TRUE(attack->IsCastting());
  ASSERT_TRUE(skill->StartAction());  // wind-up 0.1 s, then its hit
  bool reachedIn = false;
  ASSERT_TRUE(world.RunUntil(
      [&] {
        reachedIn |= attack->skillCastPhase == Skills::SkillCastPhase::Cast_In;
        return skill->skillCastPhase == Skills::SkillCastPhase::Cast_In;
      },
      30));
  ASSERT_EQ(attack->skillCastPhase, Skills::SkillCastPhase::Cast_Before) << "mid wind-up";
  ActionManager::StartHighEffect("3601", 1, std::make_shared<EntityList>(std::vector<engine::Ref<Entity>>{monster}),
                                 hero, std::nullopt, nullptr, true);
  world.RunUntil(
      [&] {
        reachedIn |= attack->skillCastPhase == Skills::SkillCastPhase::Cast_In;
        return !attack->IsCastting();
      },
      3);
  EXPECT_FALSE(attack->IsCastting());
  EXPECT_TRUE(attack->isInterrupt);
  EXPECT_FALSE(reachedIn) << "the attack never hit";
  EXPECT_TRUE(monster->In(StateType::YunXuan));
  EXPECT_FALSE(monster->CanAttack());
}

}  // namespace OmbrelClient::Character::test

namespace OmbrelClient::Character::test {
namespace {

// The same through a real cast on a real monster: the hero's skill 1701 hits
// the monster through its perform's volume, and the hit's own high effect
// (stun 3712) stops the monster's attack (1702, a one-second wind-up) before
// its in-phase.
class MonsterStunTest : public Skills::test::SkillCastFixture {};

TEST_F(MonsterStunTest, ASkillRowsHitStunsAMonsterInTheMiddleOfItsWindUp) {
  auto hero = TeamUnit("LM_TEAM", {0, 0, 0}, {}, {"1701"});
  auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() +
                                              "/sample/templates/SampleMonster.prefab.json");
  auto monster = engine::Instantiate(tpl)->GetComponent<Monster>();
  ASSERT_TRUE(monster);
  monster->unique_id = ++nextId;
  monster->attacks = {"1702"};
  monster->atkController = monster->FacadeUnitComponentManager()->AddUnitComponent<Skills::HeroAttackController>();
  monster->gameObject()->set_name("BL_TEAM_" + std::to_string(monster->unique_id));
  monster->transform()->set_position({1, 0, 0});
  monster->UnitInit();
  monster->set_teamType(static_cast<int32_t>(TeamType::BL));
  for (auto [attr, value] : {std::pair{AttrType::HpMax, 1000.f}, {AttrType::Hp, 1000.f}, {AttrType::AttackSpeed, 1.f}})
    monster->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(attr), value);
  ASSERT_EQ(monster->tag(), "Monster");

  auto attack = monster->getAttackById("1702");
  auto skill = hero->getSkillById("1701");
  ASSERT_TRUE(attack && skill);
  monster->ComboAttack(hero);
  ASSERT_TRUE(attack->IsCastting());
  world.RunFrames(2);
  ASSERT_TRUE(skill->StartAction()) << world.log().Dump();
  bool reachedIn = false;
  ASSERT_TRUE(world.RunUntil(
      [&] {
        reachedIn |= attack->skillCastPhase == Skills::SkillCastPhase::Cast_In;
        return monster->In(StateType::YunXuan) || !attack->IsCastting();
      },
      120))
      << world.log().Dump();
  world.RunFrames(1);
  EXPECT_FALSE(reachedIn) << "the attack never reached its in-phase";
  EXPECT_FALSE(attack->IsCastting());
  EXPECT_TRUE(attack->isInterrupt);
  EXPECT_TRUE(monster->In(StateType::YunXuan)) << "stunned by the skill row's hit";
  ASSERT_TRUE(monster->highEffManager);
  EXPECT_TRUE(monster->highEffManager->HasHighEffect("3712"));
  EXPECT_LT(monster->hp(), 1000) << "the hit's damage landed too";
  EXPECT_FALSE(monster->CanAttack());
}

}  // namespace
}  // namespace OmbrelClient::Character::test

// The AI manager and the AI kinds of sample units in a battle: what each unit
// gets, the radar-rate thinking, wounds, selections, skill choice, locks,
// speeds and follow orders, on the simulated clock.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ai/AIBattle_test.h"
#include "ai/AI_Boss.h"
#include "ai/AI_Hero.h"
#include "ai/AI_Monster.h"
#include "ai/BehaviorSystem.h"
#include "ai/HeroTargetingSystem.h"
#include "ai/MonsterTargetingSystem.h"
#include "ai/Queue.h"
#include "ai/QueueManager.h"
#include "ai/SensoryMemory.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "units/CrickTime.h"

namespace OmbrelClient::AI::ai_tests {
namespace {

using V = engine::Vector3;

class AIKindsTest : public AIBattle {
 protected:
  static std::vector<AIStateType> StateList(const Unit& u) {
    std::vector<AIStateType> out;
    for (const auto& s : u->mAI->fsm->states) out.push_back(s->type);
    return out;
  }
  void RunSteps(const std::string& label, size_t steps) {
    const size_t target = Steps(label).size() + steps;
    for (int f = 0; f < 320 && Steps(label).size() < target; ++f) world.RunFrames(1);
  }
  // The slot of the skill id in the unit's skill list.
  static int32_t Slot(const Unit& u, const std::string& id) {
    const auto* ids = u->GetSkills();
    for (size_t i = 0; ids && i < ids->size(); ++i)
      if ((*ids)[i] == id) return static_cast<int32_t>(i);
    return -1;
  }
  void Send(int32_t code, const Unit& u, engine::Variant param) {
    EntityMessageManager::SendMsg(code, u->unique_id, std::move(param));
    world.RunFrames(1);
  }
};

// Every unit gets its AI kind, memory, behaviour system (holding that AI) and
// targeting kind; the kinds build their state lists and default states.
TEST_F(AIKindsTest, EveryUnitGetsItsAIKindMemoryBehaviourAndTargetingSystem) {
  using S = AIStateType;
  struct Case {
    const char* what;
    Unit unit;
    const char* kind;
    bool monsterTargeting;
    AIBehaviorType type;
    std::vector<S> states;
    S initial;
  } cases[] = {
      {"LM hero", Hero("1301", TeamType::LM, {0, 0, 0}), "hero", false, AIBehaviorType::Hero_Pve,
       {S::Wait, S::Pursue, S::Fighting, S::Follow}, S::Wait},
      {"player's hero", Hero("1302", TeamType::LM, {3, 0, 0}, "Player"), "hero", false, AIBehaviorType::Hero_Pve,
       {S::Wait, S::Pursue, S::Fighting}, S::Wait},
      {"BL hero", Hero("1303", TeamType::BL, {6, 0, 0}), "hero", true, AIBehaviorType::Hero_Pve,
       {S::Wait, S::Pursue, S::Fighting, S::Follow}, S::Wait},
      {"BL monster", Monster("10101", TeamType::BL, {9, 0, 0}), "monster", true, AIBehaviorType::Monster,
       {S::Wait, S::Pursue, S::Fighting, S::Follow, S::Warning}, S::Pursue},
      {"neutral monster", Monster("10101", TeamType::Neutral, {12, 0, 0}), "monster", false, AIBehaviorType::Creep,
       {S::Wait, S::Pursue, S::Fighting, S::Follow, S::Warning}, S::Pursue},
      {"BL boss", Monster("4201", TeamType::BL, {15, 0, 0}, "Boss"), "boss", true, AIBehaviorType::Monster,
       {S::Wait, S::Follow, S::Pursue, S::Fighting, S::Warning}, S::Wait},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.unit);
    auto manager = c.unit->aiManager();
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager->isActive);
    const std::string kind = c.unit->mAI.As<AI_Boss>()      ? "boss"
                             : c.unit->mAI.As<AI_Monster>() ? "monster"
                             : c.unit->mAI.As<AI_Hero>()    ? "hero"
                                                            : "none";
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(manager->GetAiType(), c.type);
    EXPECT_TRUE(manager->GetSensoryMemory());
    ASSERT_TRUE(manager->GetBehaviorSystem());
    EXPECT_EQ(manager->GetBehaviorSystem()->mAI.raw(), c.unit->mAI.raw());
    EXPECT_EQ(dynamic_cast<MonsterTargetingSystem*>(manager->GetTargetingSystem().get()) != nullptr,
              c.monsterTargeting);
    EXPECT_TRUE(dynamic_cast<HeroTargetingSystem*>(manager->GetTargetingSystem().get()));
    ASSERT_TRUE(c.unit->mAI->fsm);
    EXPECT_EQ(StateList(c.unit), c.states);
    EXPECT_EQ(c.unit->mAI->fsm->default_state, c.initial);
    EXPECT_TRUE(c.unit->mAI->CheckActive());
  }
}

// The behaviour type follows the tag (and the side for monsters).
TEST_F(AIKindsTest, TheBehaviourTypeFollowsTheTagAndForMonstersTheSide) {
  auto u = Monster("10101", TeamType::BL, {0, 0, 0});
  ASSERT_TRUE(u);
  struct Case {
    const char* tag;
    AIBehaviorType type;
  } cases[] = {{"Player", AIBehaviorType::Hero_Pve}, {"Hero", AIBehaviorType::Hero_Pve},
               {"Home", AIBehaviorType::Tower},       {"Building", AIBehaviorType::Tower},
               {"Monster", AIBehaviorType::Monster}, {"Boss", AIBehaviorType::Monster},
               {"Untagged", AIBehaviorType::None}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    u->gameObject()->set_tag(c.tag);
    EXPECT_EQ(u->aiManager()->GetAiType(), c.type);
  }
}

// The AI thinks at radar rate, not per frame, and skips whole ticks while its
// AI cooldown runs.
TEST_F(AIKindsTest, TheAIStepsOncePerRadarTickAndNotDuringItsCooldown) {
  auto hero = Hero("1301", TeamType::LM, {0, 0, 0});
  ASSERT_TRUE(hero);
  Watch(hero, "hero");
  Seconds(1);
  EXPECT_TRUE(Steps("hero").empty()) << "not before the game plays";
  Play();
  Seconds(2);
  EXPECT_NEAR(static_cast<double>(Steps("hero").size()), 10.0, 1.0);
  hero->SetAICool(1, true);
  const size_t before = Steps("hero").size();
  Seconds(0.9);
  EXPECT_EQ(Steps("hero").size(), before) << "the cooldown skips the tick";
  Seconds(1.1);
  EXPECT_GE(Steps("hero").size(), before + 4) << "thinking again";
}

// A wound from a unit within the warning range makes it the attacks-you goal
// and calls the hero's allied monsters near the attacker to guard, each for 2 s.
TEST_F(AIKindsTest, AWoundedHeroCallsNearbyAlliedMonstersToGuardForTwoSeconds) {
  auto hero = Hero("1301", TeamType::LM, {0, 0, 0});
  auto attacker = Monster("10101", TeamType::BL, {0, 0, 3});
  auto near = Monster("10101", TeamType::LM, {0, 0, 5});
  auto far = Monster("10101", TeamType::LM, {0, 0, 40});
  ASSERT_TRUE(hero && attacker && near && far);
  for (const auto& u : {hero, near, far}) Set(u, AttrType::WarningRange, 10);
  hero->aiManager()->OnWound(attacker, 10);
  world.RunFrames(2);
  EXPECT_EQ(hero->GetAttackYouTarget().raw(), attacker.raw());
  EXPECT_EQ(near->aiManager()->GuardTarget().raw(), attacker.raw());
  EXPECT_FALSE(far->aiManager()->GuardTarget()) << "beyond its warning range of the attacker";
  Seconds(2.1);
  EXPECT_FALSE(hero->GetAttackYouTarget());
  EXPECT_FALSE(near->aiManager()->GuardTarget());
  // Its own data changes and an ally's heal are no wounds by an attacker.
  for (const auto& from : {hero, near}) {
    hero->aiManager()->OnWound(from, 10);
    world.RunFrames(2);
    EXPECT_FALSE(hero->GetAttackYouTarget());
    EXPECT_FALSE(near->aiManager()->GuardTarget());
    EXPECT_TRUE(hero->aiManager()->GetRecentAttacker(10).size() == 1u) << "only the attacker";
  }
  // A monster's wound calls nobody.
  near->aiManager()->OnWound(attacker, 10);
  world.RunFrames(2);
  EXPECT_FALSE(far->aiManager()->GuardTarget());
  EXPECT_FALSE(hero->aiManager()->GuardTarget());
}

// The player's selection: no parameter changes nothing; an unknown id clears
// every unit's selection; a unit is taken only by LM units, which cancel the
// move target.
TEST_F(AIKindsTest, ASelectionIsTakenByLMUnitsAndAnUnknownIdClearsEverySelection) {
  auto lm = Hero("1301", TeamType::LM, {0, 0, 0});
  auto bl = Hero("1302", TeamType::BL, {0, 0, 4});
  auto picked = Monster("10101", TeamType::BL, {0, 0, 6});
  auto other = Monster("10101", TeamType::BL, {0, 0, 7});
  ASSERT_TRUE(lm && bl && picked && other);
  bl->aiManager()->SetSelectTarget(lm);
  auto selected = [](const Unit& u) { return u->aiManager()->GetTargetingSystem()->GetSelectTarget(); };
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_SetTarget, engine::Variant(picked->unique_id));
  world.RunFrames(1);
  EXPECT_EQ(selected(lm).raw(), picked.raw());
  EXPECT_EQ(selected(bl).raw(), lm.raw()) << "BL units ignore a valid selection";
  EXPECT_EQ(std::count_if(battleJournal.begin(), battleJournal.end(),
                          [](auto& e) { return e.rfind("bus:Battle_Action_MoveTarget_Cancel", 0) == 0; }),
            0) << "delivered in the next pass";
  world.RunFrames(1);
  const auto cancels = std::count_if(battleJournal.begin(), battleJournal.end(), [](auto& e) {
    return e.rfind("bus:Battle_Action_MoveTarget_Cancel", 0) == 0;
  });
  EXPECT_EQ(cancels, 1) << "one LM unit with an AI took it (the monsters are BL)";
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_SetTarget, engine::Variant());
  world.RunFrames(1);
  EXPECT_EQ(selected(lm).raw(), picked.raw()) << "a deselection without parameter changes nothing";
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_SetTarget, engine::Variant(int32_t{9999}));
  world.RunFrames(1);
  EXPECT_FALSE(selected(lm));
  EXPECT_FALSE(selected(bl)) << "BL units clear theirs too";
}

// The skill choice walks the active initiative skills in list order without
// the locked ids; each lock adds the id once more, each unlock removes one.
TEST_F(AIKindsTest, TheSkillChoiceIsTheFirstUnlockedSkillInListOrder) {
  auto caster = Monster("4202", TeamType::BL, {0, 0, 0});
  auto hero = Hero("1301", TeamType::LM, {0, 0, -1});
  ASSERT_TRUE(caster && hero);
  caster->aiManager()->SetAttackTarget(hero);
  struct Case {
    const char* what;
    std::vector<const char*> locks, unlocks;
    const char* chosen;  // "" for none
  } cases[] = {
      {"nothing locked", {}, {}, "4203"},
      {"the first locked", {"4203"}, {}, "4204"},
      {"locked twice, unlocked once", {"4203", "4203"}, {"4203"}, "4204"},
      {"locked twice, unlocked twice", {"4203", "4203"}, {"4203", "4203"}, "4203"},
      {"the first two locked", {"4203", "4204"}, {}, "4205"},
      {"all locked", {"4203", "4204", "4205"}, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Send(EntityMessageType::Entity_Skill_LockAll, caster, engine::Variant(false));
    for (auto id : c.locks) Send(EntityMessageType::Entity_Skill_LockSingle, caster, engine::Variant(Slot(caster, id)));
    for (auto id : c.unlocks)
      Send(EntityMessageType::Entity_Skill_UnLockSingle, caster, engine::Variant(double(Slot(caster, id))));
    auto choice = caster->mAI->GetRandomSkill();
    EXPECT_EQ(choice ? choice->skillId : std::string(), c.chosen);
  }
  // Slots outside the list and messages for other units change nothing.
  Send(EntityMessageType::Entity_Skill_LockAll, caster, engine::Variant(false));
  Send(EntityMessageType::Entity_Skill_LockSingle, caster, engine::Variant(int32_t{-1}));
  Send(EntityMessageType::Entity_Skill_LockSingle, caster, engine::Variant(int32_t{99}));
  Send(EntityMessageType::Entity_Skill_LockSingle, hero, engine::Variant(Slot(caster, "4203")));
  EXPECT_TRUE(caster->mAI->lockedSkillList.empty());
  Send(EntityMessageType::Entity_Skill_LockAll, caster, engine::Variant(true));
  EXPECT_EQ(caster->mAI->lockedSkillList, *caster->GetSkills());
  EXPECT_FALSE(caster->mAI->GetRandomSkill());
  // A dead unit chooses nothing.
  Send(EntityMessageType::Entity_Skill_LockAll, caster, engine::Variant(false));
  ASSERT_TRUE(caster->mAI->GetRandomSkill());
  caster->set_isLive(false);
  EXPECT_FALSE(caster->mAI->GetRandomSkill());
}

// During the first-chapter guide the boss draws any active skill through the
// engine's generator, the last one included, without a target.
TEST_F(AIKindsTest, TheGuidedBossDrawsEveryActiveSkillTheLastOneIncluded) {
  auto boss = Monster("4201", TeamType::BL, {0, 0, 0}, "Boss");
  ASSERT_TRUE(boss);
  sample.Lua("GuideManager = { isGuidingInFubenFirstChapter = function() return true end }");
  std::set<std::string> drawn;
  std::vector<std::string> first, again;
  for (int seed = 1; seed <= 24; ++seed) {
    engine::Random::InitState(seed);
    auto c = boss->mAI->GetRandomSkill();
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->skillTarget) << "no target";
    drawn.insert(c->skillId);
    first.push_back(c->skillId);
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"4201", "4202"}));
  for (int seed = 1; seed <= 24; ++seed) {
    engine::Random::InitState(seed);
    again.push_back(boss->mAI->GetRandomSkill()->skillId);
  }
  EXPECT_EQ(again, first) << "the seed decides the draw";
  sample.Lua("GuideManager = { isGuidingInFubenFirstChapter = function() return false end }");
  for (int seed = 1; seed <= 4; ++seed) {
    engine::Random::InitState(seed);
    auto c = boss->mAI->GetRandomSkill();
    EXPECT_EQ(c ? c->skillId : std::string(), "4201") << "outside the guide: the first in list order";
  }
}

// The speed ratios: auto battle and combat change the speed of LM heroes, the
// end of auto battle that of heroes of every side.
TEST_F(AIKindsTest, SpeedRatiosChangeLMHeroesAndTheEndOfAutoBattleEveryHero) {
  auto lm = Hero("1301", TeamType::LM, {0, 0, 0});
  auto bl = Hero("1302", TeamType::BL, {0, 0, 30});
  ASSERT_TRUE(lm && bl);
  const float base = 3.5f;  // "move_speed" of the sample battle heroes
  const float blStart = bl->move_speed();
  struct Case {
    int32_t code;
    float lmSpeed, blSpeed;
  } cases[] = {{BattleMessageType::Battle_Action_AUTO, base * 1.2f, blStart},
               {BattleMessageType::Battle_Action_CombatStart, base * 1.2f * 0.8f, blStart},
               {BattleMessageType::Battle_Action_AUTO_Close, base * 0.8f, base * 0.8f},
               {BattleMessageType::Battle_Action_CombatEnd, base, base * 0.8f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    BattleMessageManager::SendMsg(c.code, {});
    world.RunFrames(1);
    EXPECT_NEAR(lm->move_speed(), c.lmSpeed, 1e-4);
    EXPECT_NEAR(bl->move_speed(), c.blSpeed, 1e-4);
  }
}

// A follow order turns auto attack off: the hero ignores its live target and
// may neither act nor attack until the order ends.
TEST_F(AIKindsTest, AFollowOrderMakesAHeroIgnoreItsTargetUntilTheOrderEnds) {
  auto hero = Hero("1301", TeamType::LM, {0, 0, 0});
  auto foe = Monster("10101", TeamType::BL, {0, 0, 1});
  ASSERT_TRUE(hero && foe);
  foe->SetCanAIControl(false);
  Set(hero, AttrType::HpMax, 100000);
  Set(hero, AttrType::Hp, 100000);
  Watch(hero, "hero");
  Send(EntityMessageType::Entity_Control_Follow_Start, hero, {});
  EXPECT_FALSE(hero->mAI->AutoAttack);
  EXPECT_FALSE(hero->isCanAction);
  EXPECT_FALSE(hero->isCanAttack);
  Play();
  RunSteps("hero", 3);
  EXPECT_EQ(Squeeze(Steps("hero")), (std::vector<std::string>{"Wait"}));
  Send(EntityMessageType::Entity_Control_Follow_End, hero, {});
  EXPECT_TRUE(hero->mAI->AutoAttack);
  EXPECT_TRUE(hero->isCanAction);
  RunSteps("hero", 2);
  EXPECT_EQ(Steps("hero").back(), "Fighting");
}

// The team leader (team slot 1) loses the skill in the skill order's place of
// a dead team-mate; the leader's own death locks all its skills and cancels
// the move target.
TEST_F(AIKindsTest, TheTeamLeaderLosesTheSkillOfADeadMateAndAllAtItsOwnDeath) {
  sample.Lua(R"(
    SampleBattle.selfHeros = { { id = 1301, teamindex = 1 }, { id = 1302, teamindex = 2 } }
    ModelTools.roleData = { skill_order = "[2, 1]" }
    ModelTools.heroesByTeamIndex = { [1] = { configid = "1301" }, [2] = { configid = "1302" } }
  )");
  auto leader = Hero("1301", TeamType::LM, {0, 0, 0});
  auto mate = Hero("1302", TeamType::LM, {3, 0, 0});
  ASSERT_TRUE(leader && mate);
  ASSERT_EQ(leader->mAI->GetTeamIndex(leader), 1);
  ASSERT_EQ(leader->mAI->GetSkillOrder(mate), 0) << "slot 2 stands first in the order";
  const auto skills = *leader->GetSkills();
  ASSERT_FALSE(skills.empty());
  Kill(mate);
  world.RunFrames(3);
  EXPECT_EQ(leader->mAI->lockedSkillList, std::vector<std::string>{skills[0]});
  EXPECT_TRUE(mate->mAI->lockedSkillList.empty()) << "only the leader locks";
  Kill(leader);
  world.RunFrames(3);
  EXPECT_EQ(leader->mAI->lockedSkillList, skills);
  EXPECT_EQ(std::count_if(battleJournal.begin(), battleJournal.end(),
                          [](auto& e) { return e.rfind("bus:Battle_Action_MoveTarget_Cancel", 0) == 0; }),
            1);
}

// A melee or strong hero left behind by its host notes it (isBoost); its
// speed stays its configured speed times the ratios: no boost factor grows it.
TEST_F(AIKindsTest, AMeleeHeroLeftBehindNotesItAndKeepsItsConfiguredSpeedTimesTheRatios) {
  auto player = Hero("1301", TeamType::LM, {0, 0, 0}, "Player");
  auto melee = Hero("1302", TeamType::LM, {0, 0, -20});  // "Sample Blade": melee
  auto ranged = Hero("1303", TeamType::LM, {2, 0, -20});  // "Sample Bow": ranged
  ASSERT_TRUE(player && melee && ranged);
  QueueManager::BuildSeats(std::vector<V>(11, V{1, 0, -2}));
  player->set_Queue(QueueManager::CreateQueue(engine::Ref<engine::Transform>(player->transform()), QueueType::NoClose, 3));
  ASSERT_TRUE(player->Queue());
  ASSERT_FALSE(player->Queue()->QueueOffsets().empty());
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_AUTO, {});
  world.RunFrames(1);
  for (const auto& u : {melee, ranged}) Set(u, AttrType::MoveSpeed, 1);
  melee->mAI->UpdateHoster();
  ranged->mAI->UpdateHoster();
  auto* m = dynamic_cast<AI_Hero*>(melee->mAI.raw());
  auto* r = dynamic_cast<AI_Hero*>(ranged->mAI.raw());
  ASSERT_TRUE(m && r);
  EXPECT_EQ(melee->mAI->Hoster().raw(), player.raw());
  EXPECT_TRUE(m->isBoost);
  EXPECT_NEAR(melee->move_speed(), 3.5f * 1.2f, 1e-4);
  EXPECT_FALSE(r->isBoost);
  EXPECT_NEAR(ranged->move_speed(), 1, 1e-4) << "only melee and strong heroes";
}

// The meet-target message goes out once, at the first step that sees a live
// target within warning range.
TEST_F(AIKindsTest, TheMeetTargetMessageGoesOutOnceAtTheFirstSightOfATarget) {
  auto hero = Hero("1301", TeamType::LM, {0, 0, 0});
  auto foe = Monster("10101", TeamType::BL, {0, 0, 30});
  ASSERT_TRUE(hero && foe);
  foe->SetCanAIControl(false);
  Watch(hero, "hero");
  Play();
  RunSteps("hero", 3);
  auto meets = [&] {
    return std::count_if(battleJournal.begin(), battleJournal.end(),
                         [](auto& e) { return e.rfind("bus:Battle_Action_MeetTarget", 0) == 0; });
  };
  EXPECT_EQ(meets(), 0) << "no target in sight";
  foe->transform()->set_position({0, 0, 4});
  RunSteps("hero", 5);
  EXPECT_EQ(meets(), 1);
  EXPECT_TRUE(hero->mAI->meetTarget);
}

}  // namespace
}  // namespace OmbrelClient::AI::ai_tests

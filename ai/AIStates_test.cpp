// The AI state machines of sample units in a battle, as journals of their
// steps ("label:State.Callback@frame") and messages, on the simulated clock.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ai/AIBattle_test.h"
#include "ai/AI_Boss.h"
#include "ai/Fighting.h"
#include "ai/Warning.h"
#include "engine/base/Random.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::AI::ai_tests {
namespace {

using V = engine::Vector3;

class AIStatesTest : public AIBattle {
 protected:
  // The unit's entries of the journal without frames, callbacks and messages
  // alike, but for the AI's start and stop reports.
  std::vector<std::string> Of(const std::string& label) const {
    std::vector<std::string> out;
    for (auto& e : Entries(label + ":"))
      if (e.find("Entity_AI_") == std::string::npos) out.push_back(e);
    return out;
  }
  // The frame of the journal entry (with its frame), -1 when absent.
  static int FrameOf(const std::string& entry) {
    const auto at = entry.rfind('@');
    return at == std::string::npos ? -1 : std::stoi(entry.substr(at + 1));
  }
  // Runs frames until the watched unit has taken `steps` more steps (or 10 s pass).
  void RunSteps(const std::string& label, size_t steps) {
    const size_t target = Steps(label).size() + steps;
    for (int f = 0; f < 320 && Steps(label).size() < target; ++f) world.RunFrames(1);
  }
  static void Place(const Unit& u, V at) { u->transform()->set_position(at); }
};

// On the very first step the default state runs: its action, then its entry
// hook, then its transition, which picks the second step's state.
TEST_F(AIStatesTest, TheFirstStepRunsTheDefaultStatesActionThenItsEntryHookThenItsTransition) {
  struct Case {
    const char* what;
    bool monster;
    std::vector<std::string> firstTwoSteps;
  } cases[] = {
      {"a hero starts waiting",
       false,
       {"u:Wait.Action", "u:Wait.OnTransitIn", "u:Wait.CheckTransition", "u:Wait.Action", "u:Wait.CheckTransition"}},
      {"a monster starts in pursuit and, without a target, waits",
       true,
       {"u:Pursue.Action", "u:Pursue.OnTransitIn", "u:Pursue.CheckTransition", "u:Wait.Action",
        "u:Wait.OnTransitIn", "u:Wait.CheckTransition"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    journal.clear();
    const V at{static_cast<float>(20 * n++), 0, 0};
    auto u = c.monster ? Monster("10101", TeamType::BL, at) : Hero("1301", TeamType::LM, at);
    ASSERT_TRUE(u);
    Watch(u, "u");
    Play();
    RunSteps("u", 2);
    auto seen = Entries("u:", false);
    std::vector<std::string> steps;
    for (const auto& e : seen)
      if (e.find(".") != std::string::npos && e.find("bus:") == std::string::npos) steps.push_back(e);
    steps.resize(std::min(steps.size(), c.firstTwoSteps.size()));
    EXPECT_EQ(steps, c.firstTwoSteps);
    // The two steps are one radar tick apart.
    auto framed = Entries("u:", true);
    std::vector<int> actions;
    for (const auto& e : framed)
      if (e.find(".Action@") != std::string::npos) actions.push_back(FrameOf(e));
    ASSERT_GE(actions.size(), 2u);
    EXPECT_NEAR(actions[1] - actions[0], 0.2 * 32, 1.0);
    Battle::GameManager::SetGameState(Battle::GameState::Game_None);
    Kill(u);
    world.RunFrames(1);
  }
}

// A hero pursues a live target within its warning range (reporting the
// combat start), fights it within attack range + 0.2, and waits once it is
// dead (reporting the combat end, an LM unit's).
TEST_F(AIStatesTest, AHeroPursuesFightsAndWaitsAgainWhenItsTargetDies) {
  auto hero = Hero("1301", TeamType::LM, {0, 0, 0});
  auto foe = Monster("10101", TeamType::BL, {0, 0, 0});
  ASSERT_TRUE(hero && foe);
  Set(hero, AttrType::HpMax, 100000);
  Set(hero, AttrType::Hp, 100000);
  foe->SetCanAIControl(false);
  const float reach = hero->GetAttackRange(foe);
  ASSERT_LT(reach + 1.5f, hero->GetWarningRange(foe));
  Place(foe, {0, 0, reach + 1.5f});
  Watch(hero, "hero");
  Play();
  RunSteps("hero", 1);
  world.RunFrames(1);  // the bus delivers in its next pass
  EXPECT_EQ(Of("hero"), (std::vector<std::string>{"hero:Wait.Action", "hero:Wait.OnTransitIn",
                                                   "hero:Wait.CheckTransition", "hero:bus:Entity_CombatStart"}));
  RunSteps("hero", 1);
  EXPECT_EQ(Steps("hero").back(), "Pursue");
  // The target steps within reach: the next transition fights.
  Place(foe, hero->transform()->position() + V{0, 0, reach});
  RunSteps("hero", 3);
  EXPECT_EQ(Squeeze(Steps("hero")), (std::vector<std::string>{"Wait", "Pursue", "Fighting"}));
  EXPECT_TRUE(hero->isFighting());
  Kill(foe);
  RunSteps("hero", 2);
  world.RunFrames(1);
  EXPECT_EQ(Squeeze(Steps("hero")), (std::vector<std::string>{"Wait", "Pursue", "Fighting", "Wait"}));
  EXPECT_EQ(Entries("hero:bus:Entity_Combat").back(), "hero:bus:Entity_CombatEnd");
  EXPECT_FALSE(hero->isFighting());
}

// Between attack range + 0.2 and + 0.5 a fighting unit stops fighting without
// pursuing: Fighting -> Wait (combat end) -> Pursue (combat start).
TEST_F(AIStatesTest, ATargetInTheBandBetweenPointTwoAndPointFiveAlternatesFightingWaitAndPursue) {
  auto hero = Hero("1301", TeamType::LM, {0, 0, 0});
  auto foe = Monster("10101", TeamType::BL, {0, 0, 1});
  ASSERT_TRUE(hero && foe);
  Set(hero, AttrType::HpMax, 100000);
  Set(hero, AttrType::Hp, 100000);
  foe->SetCanAIControl(false);
  foe->SetCanMove(false);
  Place(foe, {0, 0, hero->GetAttackRange(foe) - 0.5f});
  Watch(hero, "hero");
  Play();
  RunSteps("hero", 3);
  ASSERT_EQ(Steps("hero").back(), "Fighting") << testing::PrintToString(journal);
  journal.clear();
  hero->SetCanMove(false);  // so that the pursuit leaves the distance as it is
  Place(foe, hero->transform()->position() + V{0, 0, hero->GetAttackRange(foe) + 0.35f});
  RunSteps("hero", 3);
  world.RunFrames(1);
  auto steps = Squeeze(Steps("hero"));
  steps.resize(std::min<size_t>(steps.size(), 3));
  EXPECT_EQ(steps, (std::vector<std::string>{"Fighting", "Wait", "Pursue"}));
  // (Each later pursuit step that still sees the target out of reach reports the start again.)
  auto combat = Entries("hero:bus:Entity_Combat");
  combat.resize(std::min<size_t>(combat.size(), 2));
  EXPECT_EQ(combat, (std::vector<std::string>{"hero:bus:Entity_CombatEnd", "hero:bus:Entity_CombatStart"}));
}

// The combat start is sent by units of every side, the combat end by LM units only.
TEST_F(AIStatesTest, EverySideReportsTheCombatStartOnlyTheLMSideTheCombatEnd) {
  struct Case {
    TeamType side, foeSide;
    bool end;
  } cases[] = {{TeamType::LM, TeamType::BL, true}, {TeamType::BL, TeamType::LM, false}};
  float x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.side));
    journal.clear();
    auto u = Hero("1302", c.side, {x, 0, 0});
    auto foe = Hero("1303", c.foeSide, {x, 0, 0});
    x += 30;
    ASSERT_TRUE(u && foe);
    foe->SetCanAIControl(false);
    u->SetCanMove(false);
    Place(foe, u->transform()->position() + V{0, 0, u->GetAttackRange(foe) + 1.5f});
    Watch(u, "u");
    Play();
    RunSteps("u", 2);
    Kill(foe);
    RunSteps("u", 2);
    world.RunFrames(1);
    std::vector<std::string> want = {"u:bus:Entity_CombatStart"};
    if (c.end) want.push_back("u:bus:Entity_CombatEnd");
    EXPECT_EQ(Squeeze(Entries("u:bus:Entity_Combat")), want);
    Kill(u);
    Battle::GameManager::SetGameState(Battle::GameState::Game_None);
    world.RunFrames(1);
  }
}

// The player's hero has no Follow state: a request for it runs the Wait
// object while the current state reads Follow.
TEST_F(AIStatesTest, APlayersHeroAskedToFollowRunsItsWaitStateWhileTheStateReadsFollow) {
  // The host is not the player's hero: its seat for others is the origin.
  auto player = Hero("1301", TeamType::LM, {0, 0, 6}, "Player");
  auto host = Hero("1302", TeamType::LM, {12, 0, 0});
  ASSERT_TRUE(player && host);
  ASSERT_TRUE(player->isPlayer());
  host->SetCanAIControl(false);
  player->mAI->set_Hoster(host);
  Watch(player, "p");
  Play();
  RunSteps("p", 3);
  EXPECT_EQ(player->mAI->currentState(), AIStateType::Follow);
  EXPECT_EQ(Squeeze(Steps("p")), (std::vector<std::string>{"Wait"})) << "the default object runs";
  EXPECT_EQ(player->mAI->fsm->getStateObj(AIStateType::Follow)->type, AIStateType::Wait);
}

// An LM hero without a target takes the player's hero as its host and
// follows it to its seat, then waits there.
TEST_F(AIStatesTest, AnLMHeroWithoutATargetFollowsThePlayersHeroToItsSeatAndWaits) {
  auto player = Hero("1301", TeamType::LM, {0, 0, 0}, "Player");
  auto hero = Hero("1302", TeamType::LM, {0, 0, -8});
  ASSERT_TRUE(player && hero);
  player->SetCanAIControl(false);
  Watch(hero, "hero");
  Play();
  RunSteps("hero", 2);
  EXPECT_EQ(hero->mAI->Hoster().raw(), player.raw());
  EXPECT_EQ(Squeeze(Steps("hero")), (std::vector<std::string>{"Wait", "Follow"}));
  const auto seat = hero->GetHosterQueuePoint(player);
  ASSERT_TRUE(seat);
  const float before = (hero->transform()->position() - *seat).magnitude();
  Seconds(4);
  const float after = (hero->transform()->position() - *seat).magnitude();
  EXPECT_LT(after, before) << "it walked toward the seat";
  if (after <= hero->mAI->MaxFollowDistance) {
    EXPECT_EQ(Steps("hero").back(), "Wait") << "arrived: it waits";
  }
}

// A BL boss whose chosen skill has a warning freezes until the first step
// after 3 s, then casts it by force at the warning point, even though its
// target has moved away.
TEST_F(AIStatesTest, ABossWithAWarnedSkillFreezesJustOverThreeSecondsThenCastsByForce) {
  auto boss = Monster("4201", TeamType::BL, {0, 0, 0}, "Boss");
  auto hero = Hero("1301", TeamType::LM, {0, 0, -1});
  ASSERT_TRUE(boss && hero);
  ASSERT_TRUE(boss->mAI.As<AI_Boss>());
  Set(hero, AttrType::HpMax, 100000);
  Set(hero, AttrType::Hp, 100000);
  hero->SetCanAIControl(false);
  Watch(boss, "boss");
  Play();
  for (int f = 0; f < 320 && Entries("boss:Warning.OnTransitIn").empty(); ++f) world.RunFrames(1);
  auto entry = Entries("boss:Warning.OnTransitIn", true);
  ASSERT_EQ(entry.size(), 1u) << testing::PrintToString(journal);
  const int entered = FrameOf(entry[0]);
  world.RunFrames(1);
  // Frozen: no movement, no action, locked animation, the warning shown.
  EXPECT_FALSE(boss->CanMove());
  EXPECT_FALSE(boss->isCanAction);
  EXPECT_TRUE(boss->isLockAnimState);
  EXPECT_TRUE(boss->CanAIControl()) << "the machine keeps stepping";
  EXPECT_EQ(std::count(battleJournal.begin(), battleJournal.end(),
                       "bus:Battle_BossStartWarning@" + std::to_string(entered + 1)),
            1);
  auto warning = dynamic_cast<Warning*>(boss->mAI->fsm->getStateObj(AIStateType::Warning));
  ASSERT_TRUE(warning);
  EXPECT_EQ(warning->skillId, "4201");
  // Type 2: one unit ahead of the boss (it faces south), raised by the ground height.
  EXPECT_NEAR(warning->skillPos.x, 0, 1e-4);
  EXPECT_NEAR(warning->skillPos.y, 0.1f, 1e-4);
  EXPECT_NEAR(warning->skillPos.z, -1, 1e-4);
  // The target walks away; the warning goes on.
  Place(hero, {0, 0, -30});
  const size_t castsBefore = Entries("boss:bus:Entity_Skill_PreStart").size();
  for (int f = 0; f < 200 && Steps("boss").back() == "Warning"; ++f) world.RunFrames(1);
  for (int f = 0; f < 200 && Steps("boss").back() != "Wait"; ++f) world.RunFrames(1);
  // The last Warning step is the first after 3 s: between 3 s and one tick more.
  int lastWarning = -1;
  for (const auto& e : Entries("boss:Warning.CheckTransition", true)) lastWarning = FrameOf(e);
  const double frozen = (lastWarning - entered) / 32.0;
  EXPECT_GT(frozen, 3.0);
  EXPECT_LE(frozen, 3.0 + 0.2 + 1.0 / 32);
  world.RunFrames(2);
  auto casts = Entries("boss:bus:Entity_Skill_PreStart");
  ASSERT_GT(casts.size(), castsBefore) << testing::PrintToString(journal);
  EXPECT_EQ(casts[castsBefore], "boss:bus:Entity_Skill_PreStart(4201)");
  EXPECT_TRUE(boss->isCanAction) << "released";
  EXPECT_FALSE(boss->isLockAnimState);
  // Entering the warning stopped and restarted the AI, in that order.
  auto ai = Entries("boss:bus:Entity_AI_");
  ASSERT_GE(ai.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(ai.end() - 2, ai.end()),
            (std::vector<std::string>{"boss:bus:Entity_AI_Stop", "boss:bus:Entity_AI_Start"}));
}

// A type-1 warning aims at the attack target; entered again after the target
// is gone it aims ahead of the unit and raises that point once, instead of
// raising the last point by the ground height on every entry.
TEST_F(AIStatesTest, ATypeOneWarningWithoutItsTargetAimsAheadAndRaisesThePointOnce) {
  auto boss = Monster("4201", TeamType::BL, {2, 0, 5}, "Boss");
  auto hero = Hero("1301", TeamType::LM, {3, 0, 4});
  ASSERT_TRUE(boss && hero);
  auto warning = dynamic_cast<Warning*>(boss->mAI->fsm->getStateObj(AIStateType::Warning));
  ASSERT_TRUE(warning);
  warning->SetSkillId("4202");
  boss->aiManager()->SetAttackTarget(hero);
  ASSERT_EQ(boss->GetAttackTarget().raw(), hero.raw());
  struct Case {
    const char* what;
    bool withTarget;
    V point;
  } cases[] = {{"at the target", true, {3, 0.1f, 4}},
               // The first entry turned the boss toward (3, 4): one unit along that.
               {"target gone: ahead of the boss", false, {2 + 0.70710678f, 0.1f, 5 - 0.70710678f}},
               {"again without a target", false, {2 + 0.70710678f, 0.1f, 5 - 0.70710678f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.withTarget) boss->aiManager()->SetAttackTarget(Unit());
    warning->OnTransitIn();
    EXPECT_NEAR(warning->skillPos.x, c.point.x, 1e-4);
    EXPECT_NEAR(warning->skillPos.y, c.point.y, 1e-4);
    EXPECT_NEAR(warning->skillPos.z, c.point.z, 1e-4);
    boss->EnableAction(true);
  }
}

// Each fighting step counts the skill wait down: from 1 the next step
// strikes a basic attack, the one after may use a skill, so at most every
// second step casts.
TEST_F(AIStatesTest, FightingAlternatesBasicAttacksAndSkillsInListOrder) {
  auto caster = Monster("4202", TeamType::BL, {0, 0, 0});
  auto hero = Hero("1301", TeamType::LM, {0, 0, -1});
  ASSERT_TRUE(caster && hero);
  Set(hero, AttrType::HpMax, 100000);
  Set(hero, AttrType::Hp, 100000);
  hero->SetCanAIControl(false);
  hero->SetCanMove(false);
  Watch(caster, "c");
  Play();
  for (int f = 0; f < 640 && Entries("c:bus:Entity_Skill_PreStart").size() < 2; ++f) world.RunFrames(1);
  std::vector<std::string> casts;
  for (const auto& e : Of("c"))
    if (e.find("PreStart") != std::string::npos) casts.push_back(e);
  ASSERT_GE(casts.size(), 4u) << testing::PrintToString(journal);
  casts.resize(4);
  for (auto& e : casts) e = e.substr(0, e.find('('));
  EXPECT_EQ(casts, (std::vector<std::string>{"c:bus:Entity_Attack_PreStart", "c:bus:Entity_Skill_PreStart",
                                             "c:bus:Entity_Attack_PreStart", "c:bus:Entity_Skill_PreStart"}));
  EXPECT_EQ(Entries("c:bus:Entity_Skill_PreStart").front(), "c:bus:Entity_Skill_PreStart(4203)")
      << "the first skill in list order";
}

}  // namespace
}  // namespace OmbrelClient::AI::ai_tests

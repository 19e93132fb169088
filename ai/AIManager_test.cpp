/*
 * Exercises the AI manager on units spawned into a simulated client world: wounds, goals and
 * taunts are handed to it by direct calls, and the outcome is read back through the unit's or the
 * manager's getters. What a wound starts runs as a task, so a check made right after the call
 * still sees the old goal, and the cases step the world by frames or seconds in between. The last
 * three tests leave the manager aside and cover the fighting and pursuing answers drawn from the
 * state machine, the state numbers and the priority comparison.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ai/AI.h"
#include "ai/AIManager.h"
#include "ai/AI_Monster.h"
#include "ai/MobaVehicle.h"
#include "battle/GameManager.h"
#include "config_data/AttrType.h"
#include "core/bus/MobaMessageManager.h"
#include "core/tasks/TaskManager.h"
#include "engine/data/ObjectFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"
#include "units/DataManager.h"
#include "units/Hero.h"
#include "units/StateType.h"

namespace OmbrelClient::AI {
namespace {

using Character::AttrType;
using Character::StateType;
using engine::Vector3;
using Unit = engine::Ref<Character::Entity>;

// The world member is built before the constructor body runs, so it already exists when the task
// and message managers are created. Both must be there before the first Spawn, because a unit's AI
// starts tasks and registers message handlers.
struct AIWorld {
  test::ClientWorld world;
  int32_t nextId = 20;
  AIWorld() {
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    engine::GameObject::Create("GlobalObject")->AddComponent<Message::MobaMessageManager>();
  }
  // A started sample unit at the position with the tag and warning range.
  engine::Ref<Character::Hero> Spawn(Vector3 at, const char* tag = "Hero", float warning = 10,
                                     const char* name = "SampleHero") {
    // Each unit comes from the same kind of hero template by default, so a "Monster" or "Boss"
    // here is a Hero component with another tag; the rules under test tell units apart by that
    // tag.
    auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() + "/sample/templates/" + name +
                                                ".prefab.json");
    auto go = engine::Instantiate(tpl);
    go->transform()->set_position(at);
    auto unit = go->GetComponent<Character::Hero>();
    // Tag and id go in before UnitInit, since the manager picks its behaviour type from the tag
    // during init. Ids are incremented first, so the first unit gets 21.
    unit->set_tag(tag);
    unit->unique_id = ++nextId;
    unit->UnitInit();
    unit->UnitStart();
    unit->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(AttrType::WarningRange),
                            warning);
    return unit;
  }
  // Converts at 30 frames a second and rounds to the nearest frame, so a product that lands just
  // under a whole number loses no frame: 1.9 s gives 57 frames, 0.2 s gives 6.
  void Seconds(double s) { world.RunFrames(static_cast<int>(s * 30 + 0.5)); }
};

TEST(AIManagerTest, ThePlayersLivingSelectedTargetWinsUnlessTaunted) {
  AIWorld w;
  auto player = w.Spawn({}, "Player");
  auto hero = w.Spawn({1, 0, 0});
  auto foe = w.Spawn({5, 0, 0}, "Monster"), picked = w.Spawn({6, 0, 0}, "Monster");
  // Both units get the same two goals, so a different answer can come only from the tag.
  for (auto& u : {player, hero}) {
    u->aiManager()->SetAttackTarget(foe);
    u->aiManager()->SetSelectTarget(picked);
  }
  EXPECT_EQ(player->GetAttackTarget().raw(), picked.raw());
  EXPECT_EQ(hero->GetAttackTarget().raw(), foe.raw()) << "only the player's hero";
  player->State(StateType::ChaoFeng).Add();
  EXPECT_EQ(player->GetAttackTarget().raw(), foe.raw()) << "taunted";
  // The taunt has to be lifted before the next check, or it would hide the effect of the dead
  // selection.
  player->State(StateType::ChaoFeng).Remove();
  picked->set_isLive(false);
  EXPECT_EQ(player->GetAttackTarget().raw(), foe.raw()) << "a dead selection";
  // The attack target is still alive at this point, so an empty answer can come only from the
  // goals being cleared.
  player->UnitStop();
  EXPECT_FALSE(player->GetAttackTarget()) << "stopping clears the goals";
}

TEST(AIManagerTest, WithoutATargetingSystemEveryOperationIsANoOp) {
  AIWorld w;
  auto foe = w.Spawn({5, 0, 0}, "Monster");
  // Built without a game object or an owner, so the calls below must also cope with a missing
  // unit, the taunt included, which otherwise stops the unit's movement first.
  auto ai = std::make_shared<AIManager>();  // never initialised
  ai->SetAttackTarget(foe);
  ai->SetTauntTarget(foe);
  ai->UpdateAI_Targets({foe});
  EXPECT_FALSE(ai->GetAttackTarget());
  EXPECT_FALSE(ai->GetAttackYouTarget());
  EXPECT_FALSE(ai->GetTreeAtkTarget());
  EXPECT_TRUE(ai->GetNeighbors().empty());
  EXPECT_EQ(ai->GetTargetHatredValue(foe), 0);
  auto unit = w.Spawn({});
  unit->UnitDestroy();
  EXPECT_FALSE(unit->aiManager()) << "gone with the registry";
  EXPECT_FALSE(unit->GetAttackTarget());
}

TEST(AIManagerTest, AWoundNearbyMakesTheAttackerTheAttacksYouTargetForTwoSeconds) {
  AIWorld w;
  auto unit = w.Spawn({}, "Hero", 10);
  // Exactly on the limit, sqrt(36 + 64) = 10, which pins the range test as inclusive.
  auto near = w.Spawn({6, 0, 8}, "Monster");  // ground distance 10: within
  auto far = w.Spawn({8, 5, 7}, "Monster");   // ground distance ~10.6
  auto ai = unit->aiManager();
  ai->OnWound(far, 5);
  w.world.RunFrames(1);
  EXPECT_FALSE(ai->GetAttackYouTarget()) << "beyond the warning range";
  ai->OnWound(near, 5);
  EXPECT_FALSE(ai->GetAttackYouTarget()) << "the goal is set in the task's first step";
  w.world.RunFrames(1);
  EXPECT_EQ(unit->GetAttackYouTarget().raw(), near.raw());
  // The goal was set one frame ago, so these two waits look at it 1.9 s and 2.1 s after it was
  // set, on either side of the 2 s limit.
  w.Seconds(1.9);
  EXPECT_EQ(unit->GetAttackYouTarget().raw(), near.raw());
  w.Seconds(0.2);
  EXPECT_FALSE(unit->GetAttackYouTarget()) << "cleared after 2 s";
  const auto recent = ai->GetRecentAttacker(10);
  ASSERT_EQ(recent.size(), 2u) << "far ones are remembered as attackers too";
  EXPECT_EQ(recent[0].raw(), far.raw());
  EXPECT_EQ(recent[1].raw(), near.raw());
}

TEST(AIManagerTest, TheAttacksYouTargetChangesOnlyForTheRuleCases) {
  AIWorld w;
  // The first attacker keeps its place only while it targets the unit and the newcomer is neither
  // a hero nor a boss. In the last row the first attacker simply has no attack target set.
  struct Case {
    const char* what;
    const char* secondTag;
    bool firstKeepsAttacking;
    bool replaced;
  } cases[] = {
      {"a second monster while the first attacks the unit", "Monster", true, false},
      {"a hero replaces an attacking monster", "Hero", true, true},
      {"a boss replaces an attacking monster", "Boss", true, true},
      {"the first attacks someone else", "Monster", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh trio for each row, so no goal or pending task carries over from the row before.
    auto unit = w.Spawn({}, "Hero", 10);
    auto first = w.Spawn({2, 0, 0}, "Monster"), second = w.Spawn({0, 0, 2}, c.secondTag);
    auto ai = unit->aiManager();
    if (c.firstKeepsAttacking) first->set_FakeAttackTarget(unit);
    ai->OnWound(first, 1);
    // This frame lets the first attacker become the goal; without it the second wound would arrive
    // while the first task is still pending and no replacement would be tested.
    w.world.RunFrames(1);
    ai->OnWound(second, 1);
    w.world.RunFrames(1);
    EXPECT_EQ(ai->GetAttackYouTarget().raw(), (c.replaced ? second : first).raw());
  }
}

TEST(AIManagerTest, RecentAttackersAgeOutAfterFourSecondsAtTheNextWound) {
  AIWorld w;
  // With a warning range of 0 and attackers at least 20 away, no attacks-you goal interferes; only
  // the list of attackers is in play.
  auto unit = w.Spawn({}, "Hero", 0);
  auto a = w.Spawn({20, 0, 0}, "Monster"), b = w.Spawn({21, 0, 0}, "Monster"), c = w.Spawn({22, 0, 0}, "Monster");
  auto ai = unit->aiManager();
  // Spells the list as letters, so one comparison checks both its members and their order.
  auto ids = [&](float window) {
    std::string out;
    for (const auto& u : ai->GetRecentAttacker(window)) out += u.raw() == a.raw() ? "A" : u.raw() == b.raw() ? "B" : "C";
    return out;
  };
  ai->OnWound(a, 1);
  w.Seconds(2);
  ai->OnWound(b, 1);
  w.Seconds(0.5);
  // At 2.5 s A's wound is 2.5 s old and B's 0.5 s. One second later A's is 3.5 s old and falls
  // outside the 3 s window, though nothing has removed it from the list yet.
  EXPECT_EQ(ids(3), "AB");
  w.Seconds(1);
  EXPECT_EQ(ids(3), "B");
  w.Seconds(1.5);
  // Now 5 s after A's wound and 3 s after B's: recording C drops A, past the 4 s keep time, and
  // leaves B.
  ai->OnWound(c, 1);
  EXPECT_EQ(ids(100), "BC") << "A, older than 4 s, is dropped";
  ai->OnWound(Unit(), 1);
  EXPECT_EQ(ids(100), "BC") << "a null attacker changes nothing";
}

TEST(AIManagerTest, ATauntStopsTheUnitAndSetsTheTauntGoal) {
  AIWorld w;
  Battle::GameManager::SetGameState(Battle::GameState::Game_Playing);
  auto unit = w.Spawn({});
  auto taunter = w.Spawn({4, 0, 0}, "Monster");
  unit->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(AttrType::MoveSpeed), 2);
  unit->MoveToPoint(Vector3{0, 0, 9}, 0.1f);
  // Without this the check after the taunt would also pass for a unit that had never moved.
  ASSERT_TRUE(unit->isMoving());
  unit->SetTauntTarget(taunter);
  EXPECT_FALSE(unit->isMoving());
  auto goal = unit->aiManager()->GetTargetingSystem()->GetGoalTarget(InputTargetType::TauntTarget);
  ASSERT_TRUE(goal);
  EXPECT_EQ(goal->mUnit.raw(), taunter.raw());
  unit->SetTauntTarget(Unit());
  EXPECT_FALSE(unit->aiManager()->GetTargetingSystem()->GetGoalTarget(InputTargetType::TauntTarget));
  // The game state is set through a static call and would otherwise carry over into later tests.
  Battle::GameManager::SetGameState(Battle::GameState::Game_None);
}

TEST(AIBehaviourTest, FightingAndPursuingFollowTheState) {
  test::ClientWorld world;
  auto go = engine::GameObject::Create("unit");
  auto unit = go->AddComponent<Character::Entity>();
  EXPECT_FALSE(unit->isFighting()) << "no AI behaviour";
  // The behaviour is attached by hand to a bare entity, without an AI manager; Init is what
  // creates the state machine used below.
  unit->mAI = go->AddComponent<AI_Monster>();
  unit->mAI->Init();
  ASSERT_TRUE(unit->mAI->fsm);
  struct Case {
    AIStateType state;
    bool fighting, pursue;
  } cases[] = {{AIStateType::None, false, false},    {AIStateType::Wait, false, false},
               {AIStateType::Pursue, true, true},    {AIStateType::Fighting, true, false},
               {AIStateType::Follow, false, false}, {AIStateType::Warning, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // Written directly, so no state callback runs and only the mapping is tested: pursuing counts
    // as fighting too, but fighting does not count as pursuing.
    unit->mAI->fsm->current_state = c.state;
    EXPECT_EQ(unit->isFighting(), c.fighting);
    EXPECT_EQ(unit->isPursue(), c.pursue);
  }
  EXPECT_EQ(unit->mAI->ai_character().raw(), unit.raw()) << "the unit on its object";
  // A second reference, kept because RemoveAI empties the unit's own at once; it shows that the
  // component itself is gone after the next frame.
  auto ai = unit->mAI;
  unit->RemoveAI();
  EXPECT_FALSE(unit->mAI);
  world.RunFrames(1);
  EXPECT_FALSE(ai) << "destroyed";
  EXPECT_FALSE(unit->isFighting());
}

// The state numbers are part of the AI's contract with the battle and Lua.
TEST(AIBehaviourTest, StateNumbersAreFixed) {
  // The numbers are literals, so renumbering any state fails here.
  struct Case {
    AIStateType state;
    int32_t number;
  } cases[] = {{AIStateType::None, 0},     {AIStateType::Wait, 1},     {AIStateType::Patrol, 2},
               {AIStateType::Follow, 3},   {AIStateType::Pursue, 4},   {AIStateType::Flee, 5},
               {AIStateType::Fighting, 6}, {AIStateType::Run, 7},      {AIStateType::Warning, 8},
               {AIStateType::Reached, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(static_cast<int32_t>(c.state), c.number);
  }
}

TEST(AIBehaviourTest, PrioritiesCompareFirstThenSecondNumber) {
  struct Case {
    const char *a, *b;
    bool aFirst, bFirst;
  } cases[] = {
      {"3|0", "2|9", true, false}, {"2|5", "2|4", true, false}, {"2|4", "2|4", false, false},
      {"x", "2|4", false, false},  {"2", "1|1", false, false},   {"-1|0", "0|0", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    // Both directions are checked because one does not follow from the other: for equal or
    // malformed pairs both are false.
    EXPECT_EQ(AI::HigherPriority(c.a, c.b), c.aFirst);
    EXPECT_EQ(AI::HigherPriority(c.b, c.a), c.bFirst);
  }
}

}  // namespace
}  // namespace OmbrelClient::AI

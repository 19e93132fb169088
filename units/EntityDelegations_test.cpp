/*
 * Exercises the unit's forwarding operations in two situations: on a bare unit, where the
 * component is missing and a fallback must come back, and on units that have the component, where
 * the call must reach it. Components come from the sample hero template or are added by hand to a
 * bare unit, and results are compared with what the component itself reports. A ClientWorld is
 * made first in each test, before the game objects. Frames are run only where messages are
 * counted; the other checks read state straight after the call.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "ai/AIManager.h"
#include "ai/MoveController.h"
#include "ai/NavgationMeshAgent.h"
#include "ai/QueueManager.h"
#include "config_data/AttrType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "core/tasks/TaskManager.h"
#include "engine/data/ObjectFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "skills/HeroAttackController.h"
#include "testsupport/ClientWorld.h"
#include "units/CrickTime.h"
#include "units/DataManager.h"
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
  // Off the origin on purpose of the checks below: the nearest walkable node fallback answers the
  // unit's own place, which must differ from an all-zero vector, and the last check of the first
  // test compares with the same numbers.
  go->transform()->set_position({1, 0, 2});
  return go->AddComponent<Entity>();  // wakes: registry and facade, no component
}

// Each row holds a predicate that is true when the operation gives its fallback. Not all fallbacks
// are empty: an index or a configured time is -1, CheckReached and IsPointWalkable answer true,
// and the nearest walkable node to (7, 0, 7) is the unit's own position (1, 0, 2).
TEST(EntityDelegationsTest, AUnitWithoutTheComponentAnswersTheFallback) {
  test::ClientWorld world;
  auto unit = BareUnit();
  // The ids are in the unit's array, yet lookups such as getSkillById("s1") must still come back
  // empty, because the array alone does not provide a skill object.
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
      {"isMoving", [](Entity& u) { return !u.isMoving(); }},
      {"CheckReached", [](Entity& u) { return u.CheckReached(); }},
      {"IsPointWalkable", [](Entity& u) { return u.IsPointWalkable({7, 0, 7}); }},
      {"GetNearestWalkableNode", [](Entity& u) { return u.GetNearestWalkableNode({7, 0, 7}) == engine::Vector3{1, 0, 2}; }},
      {"GetNavgationAgent", [](Entity& u) { return !u.GetNavgationAgent(); }},
      {"GetTagsChange", [](Entity& u) { return u.GetTagsChange() == 0; }},
      {"AssignNavTarget", [](Entity& u) { return !u.AssignNavTarget(Unit(&u), AI::DistanceToTargetType::FarFromTarget); }},
      {"GetNearestPoint", [](Entity& u) { return !u.GetNearestPoint(Unit(&u)) && !u.GetNearestPointOffset(Unit(&u)); }},
      {"TurnToTarget", [](Entity& u) { return !u.TurnToTarget(engine::Vector3{5, 0, 5}, true, true); }},
      {"GetVechicle", [](Entity& u) { return !u.GetVechicle(); }},
      {"GetNeighbors", [](Entity& u) { return u.GetNeighbors().empty(); }},
      {"AI targets", [](Entity& u) {
         return !u.GetTreeAtkTarget() && !u.GetAttackYouTarget() && !u.GetSkillHitedTarget() &&
                !u.GetSkillHitedYouTarget() && !u.GetAttackedYouTarget() && !u.GetLastKilledTarget();
       }},
      {"GetTargetHatredValue", [](Entity& u) { return u.GetTargetHatredValue(Unit()) == 0 && u.GetTargetPorityValue(Unit()) == 0; }},
      {"isFighting", [](Entity& u) { return !u.isFighting() && !u.isPursue(); }},
  };
  for (const auto& c : cases) {
    // The rows share one expectation, so the trace is what names the operation that failed. EXPECT
    // lets the remaining rows run after a failure.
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
  // Returns before its loop over the two skill ids, since the timer component is null.
  unit->SetPublicCDTime(2);
  unit->StopMove();
  // The target differs from the start in both x and z, so a jump to it would show in the position
  // check at the end.
  unit->MoveToPoint(engine::Vector3{3, 0, 0}, 1);
  unit->MoveToTarget(unit, -1);
  unit->ReleaseArroundPoint(unit);
  unit->SetTauntTarget(unit);
  unit->EnableAIStrategy(1, false);
  unit->UpdateAI_Targets({unit});
  unit->SortPlayerSkills();
  unit->RemoveAI();
  EXPECT_EQ(unit->transform()->position(), (engine::Vector3{1, 0, 2})) << "nothing moved";
}

// With an attack controller but no skill manager, a slot number cannot be turned into a skill, so
// the request ends before an interrupt message is sent. A request by id needs no such lookup and
// does send one.
TEST(EntityDelegationsTest, CastingBySlotWithoutASkillManagerDoesNothing) {
  test::ClientWorld world;
  engine::GameObject::Create("GlobalObject")->AddComponent<Message::MobaMessageManager>();
  auto unit = BareUnit();
  unit->set_isLive(true);
  // The facade registers a new controller and calls Create on it with this unit before returning
  // it; the test then stores it in the unit's field itself.
  unit->atkController = unit->FacadeUnitComponentManager()->AddUnitComponent<Skills::HeroAttackController>();
  int sent = 0;
  // The listener captures the counter by reference, so it has to be removed before the counter
  // goes out of scope. Adding and removing use the same function object.
  Message::MobaMessageFunc count([&](const std::shared_ptr<Message::MobaMessage>&) { ++sent; });
  const int32_t interrupt = Message::EntityMessageType::Entity_Control_Interrupt_Skill;
  Message::EntityMessageManager::AddListener(interrupt, count);
  unit->Conjure(1, std::nullopt);
  unit->Conjure(2, unit);
  // A frame runs before the count is read, so that a message sent or delivered during the frame
  // would be counted as well.
  world.RunFrames(1);
  EXPECT_EQ(sent, 0) << "no cast step ran";
  unit->Conjure("x", unit);  // by id the controller still takes the request
  world.RunFrames(1);
  EXPECT_EQ(sent, 1);
  Message::EntityMessageManager::RemoveListener(interrupt, count);
}

// Two heroes from one template get their components through UnitInit and UnitStart. Calls are made
// on the unit and checked against its move controller, nav agent and AI component, or the other
// way round.
TEST(EntityDelegationsTest, MovementAndAIOperationsForwardToTheUnitsComponents) {
  test::ClientWorld world;
  engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
  auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() + "/sample/templates/SampleHero.prefab.json");
  auto unit = engine::Instantiate(tpl)->GetComponent<Entity>();
  auto other = engine::Instantiate(tpl)->GetComponent<Entity>();
  other->transform()->set_position({4, 0, 0});
  for (auto& u : {unit, other}) {
    u->UnitInit();
    u->UnitStart();
  }
  unit->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::MoveSpeed), 2);
  auto move = unit->moveController();
  auto ai = unit->aiManager();
  // The rest of the test dereferences all three pointers, so a missing one has to end it here.
  ASSERT_TRUE(move && move->navAgent && ai);
  EXPECT_EQ(unit->GetNavgationAgent(), move->navAgent);
  EXPECT_FALSE(unit->AssignNavTarget(other, AI::DistanceToTargetType::FarFromTarget)) << "nothing followed yet";
  unit->MoveToTarget(other, 1);
  EXPECT_EQ(move->navAgent->mTarget().raw(), other.raw());
  // The expected value is taken from the agent instead of being assumed to be the followed unit,
  // so this checks the forwarding and not the choice of target.
  EXPECT_EQ(unit->AssignNavTarget(other, AI::DistanceToTargetType::FarFromTarget).raw(),
            move->navAgent->NavTarget().raw());
  // This overload takes a transform. The target position read below is (4, 0, 0), the place given
  // to the other unit above.
  unit->MoveToPoint(engine::Ref<engine::Transform>(other->transform()), 1);
  EXPECT_TRUE(unit->isMoving());
  EXPECT_EQ(unit->isMoving(), move->isMoving());
  EXPECT_EQ(unit->CheckReached(), move->CheckReached());
  EXPECT_EQ(move->navAgent->TargetPosition(), (engine::Vector3{4, 0, 0})) << "a node's position";
  unit->StopMove();
  EXPECT_FALSE(move->isMoving());
  // The bare unit answers its own position to the same question; with an agent the point asked for
  // comes back.
  EXPECT_EQ(unit->GetNearestWalkableNode({7, 0, 7}), (engine::Vector3{7, 0, 7})) << "the agent's answer";

  unit->SetSkillHitedTarget(other);
  unit->SetSkillHitedYouTarget(other);
  unit->SetAttackedYouTarget(other);
  unit->SetLastKilledTarget(other);
  unit->SetLastKilledTarget(Unit());  // ignored
  // One goal is read from the AI component and the next ones through the unit, so both the setters
  // and the getters are shown to use the same store.
  EXPECT_EQ(ai->SkillHitedTarget().raw(), other.raw());
  EXPECT_EQ(unit->GetSkillHitedYouTarget().raw(), other.raw());
  EXPECT_EQ(unit->GetAttackedYouTarget().raw(), other.raw());
  EXPECT_EQ(unit->GetLastKilledTarget().raw(), other.raw());
  unit->SetAttackYouTarget(other);
  EXPECT_EQ(ai->GetAttackYouTarget().raw(), other.raw());
  unit->EnableAIStrategy(2, false);
  EXPECT_FALSE(ai->autoMove);
  // Compared with the field itself, so the check also holds when the hero has no vehicle.
  EXPECT_EQ(unit->GetVechicle(), unit->mVehicle);
}

// A follower takes the place of its seat in the leader's queue, and only while the leader exists
// and is alive.
TEST(EntityDelegationsTest, MoveToHosterGoesToTheSeatOfALivingLeaderOnly) {
  test::ClientWorld world;
  engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
  auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() + "/sample/templates/SampleHero.prefab.json");
  auto leader = engine::Instantiate(tpl)->GetComponent<Entity>();
  auto follower = engine::Instantiate(tpl)->GetComponent<Entity>();
  leader->set_tag("Player");
  leader->transform()->set_position({6, 0, 0});
  for (auto& u : {leader, follower}) u->UnitInit();
  AI::QueueManager::BuildSeats({{0, 0, 2}});  // seat 0 = (-2, 0, 0)
  leader->set_Queue(AI::QueueManager::CreateQueue(engine::Ref<engine::Transform>(leader->transform()),
                                                   AI::QueueType::ThreeClose, 5));
  follower->QueueIndex = 0;
  // The refused calls come before the accepted one: once the follower is moving, the checks for
  // not moving would no longer tell whether a call was ignored.
  leader->set_isLive(false);
  follower->MoveToHoster(leader);
  EXPECT_FALSE(follower->isMoving()) << "a dead leader";
  follower->MoveToHoster(Unit());
  EXPECT_FALSE(follower->isMoving());
  leader->set_isLive(true);
  follower->MoveToHoster(leader);
  ASSERT_TRUE(follower->isMoving());
  // The leader stands at (6, 0, 0) and seat 0 is offset by (-2, 0, 0), which gives x = 6 - 2 = 4.
  EXPECT_EQ(follower->GetNavgationAgent()->TargetPosition(), (engine::Vector3{4, 0, 0}));
}

// No frame runs between setting and reading, so a time of 3 is expected back in full. The shared
// time is set by looping over the unit's skill array, which gives both listed ids 2 and leaves an
// unlisted id at 0.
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

// Walks through the order of choice by changing one thing at a time: fake target only, then a
// living AI target as well, then that one dead, then both dead.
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
  // The test still holds the fake unit, so the weak reference can be locked; the empty answer
  // comes from the life check, not from an expired reference.
  EXPECT_FALSE(unit->FakeAttackTarget());
}

}  // namespace
}  // namespace OmbrelClient::Character

/*
 * Tests BehaviorSystem as a store of named goals, as a reader of output targets and as the switch
 * that starts and stops an AI. The first tests use a system without a unit, which leaves only the
 * variables in play. The later ones use a real hero and compare a journal of bus messages, filled
 * by the fixture's listeners when Deliver runs, or the system's state.
 */
#include "ai/BehaviorSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/SensesBattle_test.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"

namespace OmbrelClient::AI::senses_tests {
namespace {

using Message::EntityMessageManager;
using Message::EntityMessageType;
using Message::MobaMessage;
using Message::MobaMessageFunc;

class BehaviorSystemTest : public SensesBattle {
 protected:
  void SetUp() override {
    SensesBattle::SetUp();
    // Each code is paired with its name so that one listener body can write readable entries for
    // both messages.
    for (auto [code, name] : {std::pair{EntityMessageType::Entity_AI_Start, "Entity_AI_Start"},
                              std::pair{EntityMessageType::Entity_AI_Stop, "Entity_AI_Stop"}})
      EntityMessageManager::AddListener(
          code, MobaMessageFunc([this, name = name](const std::shared_ptr<MobaMessage>& m) {
            // An entry reads like "bus:Entity_AI_Start:7@12" for unit 7 in frame 12. At builds the
            // same text for the expected side, so the two formats have to change together.
            journal.push_back(std::string("bus:") + name + ":" + std::to_string(m->UnitID()) + "@" +
                              std::to_string(engine::Time::frameCount()));
          }));
  }
  std::string At(const char* name, const Unit& u, int frame) {
    return std::string("bus:") + name + ":" + std::to_string(u->unique_id) + "@" + std::to_string(frame);
  }
  std::vector<std::string> journal;
};

TEST_F(BehaviorSystemTest, GoalsAreNamedVariables) {
  auto owner = Hero(0, {});
  auto foe = Monster(1, {3, 0, 0});
  BehaviorSystem bs(Unit(), AIBehaviorType::None);  // a blackboard without an AI
  struct Case {
    InputTargetType kind;
    const char* key;
  } cases[] = {{InputTargetType::AttackTarget, "AttackTarget"},       {InputTargetType::KillTarget, "KillTarget"},
               {InputTargetType::BuffTarget, "BuffTarget"},           {InputTargetType::FixedTarget, "FixedTarget"},
               {InputTargetType::ItemTarget, "ItemTarget"},           {InputTargetType::SelectTarget, "SelectedTarget"},
               {InputTargetType::AttackYouTarget, "AttackYouTarget"}, {InputTargetType::TauntTarget, "TauntTarget"},
               {InputTargetType::GuardTarget, "GuardTarget"}};
  // The cases share one system, so the check for a missing key before each write also shows that
  // no earlier kind wrote under this key.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    GoalTarget goal(c.kind, foe);
    EXPECT_FALSE(bs.HasVariable(c.key));
    bs.SetInputTarget(c.kind, &goal);
    EXPECT_EQ(bs.GetVariable(c.key).as<Unit>(), foe);
    // Clearing differs from never setting only in HasVariable, since GetVariable answers null for
    // both.
    bs.SetInputTarget(c.kind, nullptr);
    EXPECT_TRUE(bs.GetVariable(c.key).isNull()) << "cleared: null, as a key never set";
    EXPECT_TRUE(bs.HasVariable(c.key)) << "the key stays";
  }
  // A move goal stores a transform: its own, else its unit's.
  GoalTarget move(InputTargetType::MoveTarget, owner);
  bs.SetInputTarget(InputTargetType::MoveTarget, &move);
  EXPECT_EQ(bs.GetVariable("MoveTarget").as<engine::Ref<engine::Transform>>(), owner->mTransform());
  move.Set(InputTargetType::MoveTarget, foe->mTransform());
  bs.SetInputTarget(InputTargetType::MoveTarget, &move);
  EXPECT_EQ(bs.GetVariable("MoveTarget").as<engine::Ref<engine::Transform>>(), foe->mTransform());
  EXPECT_EQ(move.mUnit, owner) << "setting the transform keeps the unit";
  EXPECT_EQ(move.mGoalId(), owner->unique_id);
  EXPECT_EQ(*move.mGoalNpcId(), owner->npc_id);
  EXPECT_EQ(GoalTarget().mGoalId(), -1);
  EXPECT_FALSE(GoalTarget().mGoalNpcId());

  GoalTarget none(InputTargetType::None, foe);
  bs.SetInputTarget(InputTargetType::None, &none);
  // 11 stands for a kind without a key; the store is left before anything is written.
  bs.SetInputTarget(static_cast<InputTargetType>(11), &none);
  // Nine kinds from the table plus MoveTarget make the ten.
  EXPECT_EQ(bs.Variables().size(), 10u) << "None and unknown kinds have no variable";
  EXPECT_TRUE(bs.GetVariable("NoSuchKey").isNull());
}

TEST_F(BehaviorSystemTest, OutputsReadTheirVariables) {
  auto foe = Monster(1, {3, 0, 0});
  auto picked = Monster(1, {4, 0, 0});
  BehaviorSystem bs(Unit(), AIBehaviorType::None);
  GoalTarget attack(InputTargetType::AttackTarget, foe), select(InputTargetType::SelectTarget, picked);
  bs.SetInputTarget(InputTargetType::AttackTarget, &attack);
  bs.SetInputTarget(InputTargetType::SelectTarget, &select);
  EXPECT_EQ(bs.GetOutputUnit(OutputTargetType::OutputAttackTarget), foe);
  // Both attack kinds read the variable "AttackTarget", so one write serves the two.
  EXPECT_EQ(bs.GetOutputUnit(OutputTargetType::TreeAttackTarget), foe);
  EXPECT_EQ(bs.GetOutputUnit(OutputTargetType::SelectTarget), picked);
  EXPECT_TRUE(bs.GetOutputTarget(OutputTargetType::None).isNull());
  EXPECT_TRUE(bs.GetOutputTarget(static_cast<OutputTargetType>(4)).isNull());
  // A value of another kind in the variable is no unit, and storing over it works.
  bs.SetVariable("AttackTarget", engine::Variant(5));
  EXPECT_FALSE(bs.GetOutputUnit(OutputTargetType::OutputAttackTarget));
  // The number held here counts as null when compared, so the unit differs from it and is stored.
  bs.SetInputTarget(InputTargetType::AttackTarget, &attack);
  EXPECT_EQ(bs.GetOutputUnit(OutputTargetType::OutputAttackTarget), foe);
  // The same unit twice: stored once, the variable keeps its value object.
  bs.SetInputTarget(InputTargetType::AttackTarget, &attack);
  EXPECT_EQ(bs.GetVariable("AttackTarget").as<Unit>(), foe);
}

// An output read once is read again after every kind of write to its
// variable: another unit, the same unit, null, a value of another kind, an
// engine object that is no unit, and its object destroyed in place.
TEST_F(BehaviorSystemTest, AnOutputFollowsEveryWriteOfItsVariable) {
  auto a = Monster(1, {3, 0, 0});
  auto b = Monster(1, {4, 0, 0});
  auto doomed = Monster(1, {5, 0, 0});
  auto picked = Monster(1, {6, 0, 0});
  // A live engine object that is not an Entity: the cast to a unit has to give none, although the
  // reference itself is set.
  auto plain = engine::GameObject::Create("not a unit");
  BehaviorSystem bs(Unit(), AIBehaviorType::None);
  // Reading before the first write matters: the miss must not be remembered, or the variable
  // created later would go unseen.
  EXPECT_FALSE(bs.GetOutputUnit(OutputTargetType::OutputAttackTarget)) << "no variable yet";
  GoalTarget select(InputTargetType::SelectTarget, picked);
  bs.SetInputTarget(InputTargetType::SelectTarget, &select);
  auto goal = [&](const Unit& u) {
    GoalTarget g(InputTargetType::AttackTarget, u);
    // The goal is gone when the lambda returns; that is enough because the system stores the
    // goal's unit, not the goal.
    bs.SetInputTarget(InputTargetType::AttackTarget, u ? &g : nullptr);
  };
  struct Step {
    const char* what;
    std::function<void()> write;
    Unit want;
  } steps[] = {
      {"a unit", [&] { goal(a); }, a},
      {"another unit", [&] { goal(b); }, b},
      {"the same unit again", [&] { goal(b); }, b},
      {"no goal", [&] { goal(Unit()); }, Unit()},
      {"a unit after none", [&] { goal(a); }, a},
      {"a number", [&] { bs.SetVariable("AttackTarget", engine::Variant(5)); }, Unit()},
      {"a unit over the number", [&] { bs.SetVariable("AttackTarget", engine::Variant(b)); }, b},
      {"an object that is no unit",
       [&] { bs.SetVariable("AttackTarget", engine::Variant(engine::Ref<engine::Object>(plain))); }, Unit()},
      {"a unit over the object", [&] { goal(doomed); }, doomed},
      {"its object destroyed", [&] { engine::DestroyImmediate(doomed->gameObjectRef()); }, Unit()},
      {"a live unit after it", [&] { goal(a); }, a},
  };
  // The steps run in order on one system, so each starts from the value the previous one left. The
  // destroyed object is the special case: no write happens, and the read itself has to notice that
  // the object is dead.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.write();
    // The first read after a write may cast the object and remember the unit; the later ones use
    // what was remembered and have to agree.
    for (int read = 0; read < 2; ++read) {
      EXPECT_EQ(bs.GetOutputUnit(OutputTargetType::OutputAttackTarget).raw(), step.want.raw());
      EXPECT_EQ(bs.GetOutputUnit(OutputTargetType::TreeAttackTarget).raw(), step.want.raw());
      // A write to either variable makes both outputs forget their unit, so this one has to be
      // read back correctly from its own variable.
      EXPECT_EQ(bs.GetOutputUnit(OutputTargetType::SelectTarget).raw(), picked.raw()) << "the other output stays";
    }
  }
}

// Each change between start and stop is reported once, from the first request on.
TEST_F(BehaviorSystemTest, StartAndStopAreReportedOncePerChange) {
  auto unit = Hero(0, {});
  ASSERT_TRUE(unit->mAI) << "a sample hero carries an AI component";
  BehaviorSystem fresh(unit, AIBehaviorType::Hero_Pve);
  // Two systems share the unit, but each keeps its own state, so each reports its own first
  // request.
  BehaviorSystem other(unit, AIBehaviorType::Hero_Pve);
  Deliver();  // what the unit's own start reported
  // Deliver first, then clear: messages from the unit's creation would otherwise land among the
  // expected entries.
  journal.clear();
  const int f = engine::Time::frameCount();
  fresh.StartAI();
  fresh.StartAI();
  // The state begins as None, not Stop, so even a stop without an earlier start is a change and is
  // reported.
  other.StopAI();  // right after creation
  Deliver();
  // Three requests give two entries, as the second start changes nothing. They carry frame f + 1,
  // the frame of delivery, not that of sending.
  EXPECT_EQ(journal, (std::vector<std::string>{At("Entity_AI_Start", unit, f + 1), At("Entity_AI_Stop", unit, f + 1)}));
  EXPECT_EQ(fresh.mState, AI_State::Start);
  EXPECT_EQ(other.mState, AI_State::Stop);
  journal.clear();
  fresh.StopAI();
  fresh.StopAI();
  fresh.StartAI();
  Deliver();
  // From Start, the calls stop, stop, start make two changes, delivered one frame after the first
  // pair.
  EXPECT_EQ(journal, (std::vector<std::string>{At("Entity_AI_Stop", unit, f + 2), At("Entity_AI_Start", unit, f + 2)}));

  BehaviorSystem without(Unit(), AIBehaviorType::None);
  journal.clear();
  without.StartAI();
  without.StopAI();
  without.UpdateAI();
  // Delivered before the check, so that a message wrongly sent would show up in the journal.
  Deliver();
  EXPECT_TRUE(journal.empty()) << "nothing without an AI component";
  // Without an AI the calls return before touching the state, so it is still None and not Stop.
  EXPECT_EQ(without.mState, AI_State::None);
}

// The active test decides at every step: a dead unit's AI stops at its next
// step and starts again when the unit lives.
TEST_F(BehaviorSystemTest, EveryStepReEvaluatesTheActiveTest) {
  auto unit = Hero(0, {});
  BehaviorSystem bs(unit, AIBehaviorType::Hero_Pve);
  bs.UpdateAI();
  // The expected state is taken from the active test itself, so the check holds whether or not the
  // sample hero starts out active.
  const bool active = unit->mAI->CheckActive();
  EXPECT_EQ(bs.mState, active ? AI_State::Start : AI_State::Stop);
  unit->set_isLive(false);
  // Nobody calls StopAI here: the step itself runs the active test, which fails for a dead unit.
  bs.UpdateAI();
  EXPECT_EQ(bs.mState, AI_State::Stop);
  unit->set_isLive(true);
  // The active test is applied here without an AI step, which shows that NotifyAIState alone is
  // enough to leave Stop.
  bs.NotifyAIState();
  EXPECT_EQ(bs.mState, unit->mAI->CheckActive() ? AI_State::Start : AI_State::Stop);
}

}  // namespace
}  // namespace OmbrelClient::AI::senses_tests

// The high-effect template and the dispatch by kind: what an accepted and a
// refused action set and give back on stop and destroy, the attached
// effects and performs on each target, invincible targets, and the kinds the
// dispatch makes, refuses or reports as obsolete.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "actions/PerformAction.h"
#include "config_data/HighEffectData.h"
#include "config_data/HighEffectDataMgr.h"
#include "core/tasks/TaskManager.h"
#include "effects/BaseHighEffAction.h"
#include "effects/BuffManager.h"
#include "effects/HighEffManager.h"
#include "effects/SimpleHighEffActions.h"
#include "effects/StartHighEffectAction.h"
#include "engine/base/Log.h"
#include "units/CombatWorld_test.h"
#include "units/StateType.h"

namespace OmbrelClient::Character::test {
namespace {

// A per-target kind in the template's pattern: it stuns its target while it
// runs, and is refused for a target already stunned.
class StunSub : public BaseHighEffAction {
 public:
  engine::Ref<Entity> targetUnit;
  // Optional and not owned: the list must outlive the action, because a stop or destroy still
  // writes to it.
  std::vector<std::string>* journal = nullptr;
  // Asked before SetState, so the stun that this action raises itself cannot refuse it.
  bool IsInState() const override { return targetUnit && targetUnit->In(StateType::YunXuan); }
  void SetState() override {
    BaseHighEffAction::SetState();
    // The state is counted. This adds one, and RevertState must take exactly one away.
    targetUnit->State(StateType::YunXuan).Add();
    EnableAction(targetUnit, false, 2);
    if (journal) journal->push_back("set");
  }
  void RevertState() override {
    BaseHighEffAction::RevertState();
    // Runs only for an accepted stun; a refused one that came here would take the count of the
    // stun still running.
    targetUnit->State(StateType::YunXuan).Remove();
    EnableAction(targetUnit, true, 2);
    if (journal) journal->push_back("revert");
  }
};

class HighEffTemplateTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    // Each hooked draw returns its upper bound, so random results are the same on every run.
    engine::Random::SetDrawHook([](float, float hi) { return hi; });
    // The ids 1 and 2 matter: the recorded font entries begin with them.
    a = Spawn("Hero", "player", 1);
    b = Spawn("Hero", "player", 2);
  }
  // Plays the stun at once, so the returned action has already been accepted or refused. The
  // fixture's journal receives its entries.
  std::shared_ptr<StunSub> Stun(const engine::Ref<Entity>& target, const std::string& id = "3520") {
    auto s = BaseAction::CreateAction<StunSub>();
    s->targetUnit = target;
    s->higheffId = id;
    s->journal = &journal;
    s->Play();
    return s;
  }
  static EntityListRef List(std::vector<engine::Ref<Entity>> units) {
    return std::make_shared<EntityList>(std::move(units));
  }
  size_t Errors(std::string_view text) { return world.log().Count(text, static_cast<int>(engine::LogType::Error)); }

  engine::Ref<JournalUnit> a, b;
};

TEST_F(HighEffTemplateTest, AnAcceptedActionRevertsOnStopARefusedOneGivesNothingBack) {
  auto first = Stun(a);
  EXPECT_TRUE(first->isSetState);
  EXPECT_TRUE(a->In(StateType::YunXuan));
  EXPECT_FALSE(a->isCanMove) << "locked while it runs";
  // The first stun holds the state, so IsInState is true and OnPlay ends before SetState. That is
  // why the journal still has a single "set".
  auto second = Stun(a);  // already stunned: refused
  EXPECT_FALSE(second->isSetState);
  EXPECT_EQ(journal, (std::vector<std::string>{"set"}));
  second->Destroy();
  // Had the refused action reverted on destroy, the count would be 0 here and the unit unlocked
  // while the first stun runs.
  EXPECT_EQ(a->State(StateType::YunXuan).count, 1) << "the refused one keeps its hands off the running stun";
  EXPECT_FALSE(a->isCanMove);
  first->Stop();
  EXPECT_FALSE(a->In(StateType::YunXuan));
  EXPECT_TRUE(a->isCanMove) << "unlocked";
  // The earlier stop has already cleared the accepted flag, so this destroy adds no second
  // "revert".
  first->Destroy();
  EXPECT_EQ(journal, (std::vector<std::string>{"set", "revert"})) << "reverted once";
}

TEST_F(HighEffTemplateTest, DestroyingTheParentStopsItsSubsWhichRevertAutoDestroyedSubsStayStopped) {
  for (bool autoDestroy : {false, true}) {
    SCOPED_TRACE(autoDestroy ? "isAutoDestroy" : "destroyed with the parent");
    journal.clear();
    // Changed before the stuns are made, since OnPlay copies the flag from the record when it
    // plays.
    Core::Model::HighEffectDataMgr::Instance()->GetVoImpl("3521")->isAutoDestroy = autoDestroy;
    auto parent = std::dynamic_pointer_cast<BaseHighEffAction>(ActionManager::SimpleHighEffect("3520", nullptr, a));
    ASSERT_TRUE(parent);
    auto sa = Stun(a, "3521"), sb = Stun(b, "3521");
    EXPECT_EQ(sa->IsAutoDestroy(), autoDestroy) << "the flag comes from the record";
    parent->AddAction(sa);
    parent->AddAction(sb);
    parent->Destroy();
    // Both settings give the same journal: two stuns set, then both reverted by the parent's
    // destroy. The flag decides only whether the subs end up destroyed as well.
    EXPECT_EQ(journal, (std::vector<std::string>{"set", "set", "revert", "revert"}));
    EXPECT_FALSE(a->In(StateType::YunXuan));
    EXPECT_FALSE(b->In(StateType::YunXuan));
    // Without the flag the parent destroys its subs; with it they are stopped and reverted, but
    // not marked destroyed.
    EXPECT_EQ(sa->isDestroyed(), !autoDestroy);
    EXPECT_EQ(sb->isDestroyed(), !autoDestroy);
  }
}

TEST_F(HighEffTemplateTest, AttachedEffectsAndPerformsReachEveryTarget) {
  auto start = std::dynamic_pointer_cast<StartHighEffectAction>(
      ActionManager::StartHighEffect("3533", 1, List({a, b}), a, std::nullopt, nullptr, true));
  ASSERT_TRUE(start);
  EXPECT_FALSE(start->targetList) << "the start action's own steps have no targets";
  // The start action holds one sub-action, the kind action, and it is the kind action that carries
  // the targets and runs the steps on them.
  ASSERT_EQ(start->mActions.size(), 1u);
  auto kind = std::dynamic_pointer_cast<SimpleHighEffectAction>(start->mActions.front());
  ASSERT_TRUE(kind) << "kind 0";
  EXPECT_TRUE(HighEffManager::Of(a)->HasHighEffect("3520"));
  EXPECT_TRUE(HighEffManager::Of(b)->HasHighEffect("3520"));
  size_t performs = 0;
  // Counts only the sub-actions that are performs: one perform id on two targets gives 2.
  for (auto& sub : kind->mActions) performs += std::dynamic_pointer_cast<PerformAction>(sub) != nullptr;
  EXPECT_EQ(performs, 2u) << "p1501 on each target, kept as sub-actions";
}

TEST_F(HighEffTemplateTest, AnInvincibleTargetIsSparedTheDataChangesAndShowsTheImmuneText) {
  b->State(StateType::WuDi).Add();
  ActionManager::StartHighEffect("3501", 1, List({a, b}), a, std::nullopt, nullptr, true);
  world.RunFrames(1);
  // The change of -10 takes this unit from 1000 to 990, while the invincible one stays at 1000.
  EXPECT_FLOAT_EQ(a->hp(), 990);
  EXPECT_FLOAT_EQ(b->hp(), 1000);
  EXPECT_EQ(fonts, (std::vector<std::string>{"1:1:-10", "2:5:0"})) << "the change on one, the immune text on the other";
}

TEST_F(HighEffTemplateTest, TheDispatchMakesTheKindLogsObsoleteKindsAndIgnoresUnknownOnes) {
  // An absent list falls back to the single target a. An empty list is not absent, so it is passed
  // on as it is and reaches the creator's check.
  auto Start = [&](const std::string& id, int level = 1, EntityListRef list = nullptr) {
    return std::dynamic_pointer_cast<StartHighEffectAction>(
        ActionManager::StartHighEffect(id, level, list ? list : List({a}), a, std::nullopt, nullptr, true));
  };
  auto obsolete = Start("3530");
  ASSERT_TRUE(obsolete);
  // The start action itself is still made for an obsolete kind; it just gets no sub-action.
  EXPECT_TRUE(obsolete->mActions.empty());
  EXPECT_EQ(Errors("8 已过时,不要配置!不要配置!不要配置！"), 1u) << world.log().Dump();
  // Emptied so that the following counts of the obsolete text see only lines written from here on.
  world.log().Clear();
  auto none = Start("3531");
  EXPECT_TRUE(none->mActions.empty());
  EXPECT_EQ(world.log().Count("已过时"), 0u) << "kind 11 says nothing";
  auto record = Core::Model::HighEffectDataMgr::Instance()->GetVoImpl("3531");
  // Edits the shared record in place, so the same id is dispatched as another kind by the next
  // start.
  record->higheffType = 68;
  EXPECT_TRUE(Start("3531")->mActions.empty());
  EXPECT_EQ(world.log().Count("已过时"), 0u) << "nor does 68";
  record->higheffType = 3;
  // The creator gives no action for an empty list, and the start action comes back without
  // sub-actions instead of failing.
  EXPECT_TRUE(Start("3531", 1, List({}))->mActions.empty()) << "a stun without targets: its creator refuses";
  EXPECT_EQ(world.log().Count("YunXuanAction is not built"), 0u);

  auto leveled = Start("3501", 3);
  ASSERT_EQ(leveled->mActions.size(), 1u);
  // The level asked for stays on the start action and does not reach the kind's record.
  EXPECT_EQ(leveled->skill_level, 3);
  EXPECT_EQ(std::dynamic_pointer_cast<BaseHighEffAction>(leveled->mActions.front())->data->skill_level, 1)
      << "the kind action loads its record at level 1";
  // Destroying the start action also empties its list of sub-actions.
  leveled->Destroy();
  EXPECT_TRUE(leveled->mActions.empty());
}

TEST_F(HighEffTemplateTest, TheAttachBuffKindPutsItsBuffOnEveryTarget) {
  auto start = std::dynamic_pointer_cast<StartHighEffectAction>(
      ActionManager::StartHighEffect("3534", 1, List({a, b}), a, std::nullopt, nullptr, true));
  ASSERT_TRUE(start);
  ASSERT_EQ(start->mActions.size(), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<AttachBuffAction>(start->mActions.front())) << "kind 10";
  // The buff sits in each target's own manager, so both are asked.
  EXPECT_TRUE(BuffManager::Of(a)->IsHaveBuff("2004"));
  EXPECT_TRUE(BuffManager::Of(b)->IsHaveBuff("2004"));
}

TEST_F(HighEffTemplateTest, AKindThatEndsTakesItsStartActionWithIt) {
  auto start = std::dynamic_pointer_cast<StartHighEffectAction>(
      ActionManager::StartHighEffect("3501", 1, List({a}), a, std::nullopt, nullptr, true));
  ASSERT_EQ(start->mActions.size(), 1u);
  // The kind is the only sub-action, so once it is gone the start action has nothing left to wait
  // for and ends too.
  start->mActions.front()->Destroy();
  EXPECT_TRUE(start->isDestroyed());
}

}  // namespace
}  // namespace OmbrelClient::Character::test

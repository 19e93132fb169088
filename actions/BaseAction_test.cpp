/*
 * Checks the order in which actions and composites run their hooks and raise their notices, along
 * with ids, names, nodes, positions and effect delays. Probe actions write each hook and notice
 * into a shared journal with the frame number, and a test compares that journal with the exact
 * sequence it expects. Several probes can write to one journal under different labels, which shows
 * how the steps of a parent and its sub-actions interleave. Tests often clear the journal after
 * the setup, so that only the step under study is compared.
 */
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "actions/BaseAction.h"
#include "actions/CompositeAction.h"
#include "config_data/AttrType.h"
#include "config_data/PerformData.h"
#include "core/tasks/TaskManager.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "resources/CachedRes.h"
#include "testsupport/ClientWorld.h"
#include "units/DataManager.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace OmbrelClient::Character {
namespace {

using Journal = std::vector<std::string>;

// The frame number tells steps that share a call from steps that wait: a routine's first step
// after a start in frame 0 reads a:step@1.
std::string At(const std::string& entry) { return entry + "@" + std::to_string(engine::Time::frameCount()); }

// Journals its hooks and, once wired, its three notices as label:Callback@frame.
template <class Base>
class Probe : public Base {
 public:
  std::string label;
  Journal* journal = nullptr;
  std::function<void(Probe&)> onPlay;       // extra play work
  std::function<void(Probe&)> onDestroy;    // extra teardown work

  // Called right after creation, so these handlers come first in their lists and the probe's own
  // entry precedes the effects of handlers added later. They capture a plain this, which holds
  // because the lists are members of the same object; a shared pointer here would make the probe
  // keep itself alive.
  void Wire(std::string name, Journal& j) {
    label = std::move(name);
    journal = &j;
    this->OnActionStartCallback.Add([this](const std::shared_ptr<BaseAction>&) { Note("Start"); });
    this->OnActionStopCallback.Add([this](const std::shared_ptr<BaseAction>&) { Note("Stop"); });
    this->OnActionEndCallback.Add([this](const std::shared_ptr<BaseAction>&) { Note("End"); });
  }
  void Note(const std::string& what) {
    // A probe that was not wired has no journal and stays silent, so tests of ids or names can use
    // it as it is.
    if (journal) journal->push_back(At(label + ":" + what));
  }
  // CreateAction runs this before Wire can set a journal, so creation is counted instead of noted.
  void OnCreate() override { ++creates; }
  void OnPlay() override {
    Note("OnPlay");
    Base::OnPlay();
    // The extra work comes last, so a Destroy from here happens with the base's play work done but
    // before Play raises the start notice.
    if (onPlay) onPlay(*this);
  }
  void OnStop() override {
    Note("OnStop");
    // The base call does the real stopping, such as ending the step routines; without it the probe
    // would only note the hook.
    Base::OnStop();
  }
  void OnDestroy() override {
    Note("OnDestroy");
    // Runs before the base teardown, while the action is already flagged as destroyed but its node
    // has not yet been handed to engine::Destroy.
    if (onDestroy) onDestroy(*this);
    Base::OnDestroy();
  }
  int creates = 0;
};
using ProbeAction = Probe<BaseAction>;
using ProbeComposite = Probe<CompositeAction>;

std::shared_ptr<ProbeAction> Made(const std::string& label, Journal& j) {
  auto a = BaseAction::CreateAction<ProbeAction>();
  a->Wire(label, j);
  return a;
}
std::shared_ptr<ProbeComposite> MadeComposite(const std::string& label, Journal& j) {
  auto a = BaseAction::CreateAction<ProbeComposite>();
  a->Wire(label, j);
  return a;
}

// Each test gets a fresh client world, which is why ids begin at 1001 and the expected journals
// begin at frame 0.
class ActionTest : public ::testing::Test {
 protected:
  test::ClientWorld world;
  Journal j;
};

TEST_F(ActionTest, IdsCountFromTheFirstActionOfTheClientWhateverTheClass) {
  auto a = BaseAction::CreateAction<ProbeAction>();
  EXPECT_EQ(a->actionId, 1001) << "the client's first action";
  auto b = BaseAction::CreateAction<ProbeComposite>();
  auto c = BaseAction::CreateAction<ProbeAction>();
  // Both classes draw from the one counter in BaseAction, so a composite between two plain actions
  // takes the id between theirs.
  EXPECT_EQ(b->actionId, a->actionId + 1);
  EXPECT_EQ(c->actionId, b->actionId + 1);
  EXPECT_EQ(BaseAction::skill_action_id(), c->actionId) << "the counter holds the last id given";
  EXPECT_EQ(a->creates, 1) << "the most-derived OnCreate runs once, at creation";
  a->Destroy();
  // Destroying the first action does not lower the counter; the new one follows c, the last id
  // given.
  EXPECT_EQ(BaseAction::CreateAction<ProbeAction>()->actionId, c->actionId + 1) << "ids are never reused";
}

TEST(ActionIds, EachClientCountsItsOwn) {
  {
    test::ClientWorld world;
    EXPECT_EQ(BaseAction::CreateAction<ProbeAction>()->actionId, 1001);
    std::vector<int32_t> otherThreads;
    // The second world is made inside the thread, so it is that thread's client. The join comes
    // before otherThreads is read, and after the other world has been taken down.
    std::thread([&] {
      test::ClientWorld other;
      for (int i = 0; i < 2; ++i) otherThreads.push_back(BaseAction::CreateAction<ProbeAction>()->actionId);
    }).join();
    EXPECT_EQ(otherThreads, (std::vector<int32_t>{1001, 1002})) << "a client on another thread counts from its start";
    EXPECT_EQ(BaseAction::CreateAction<ProbeAction>()->actionId, 1002) << "and leaves this client's counter alone";
  }
  // Made only after the block above has closed, so the first client is gone before this one
  // starts.
  test::ClientWorld next;
  EXPECT_EQ(BaseAction::CreateAction<ProbeAction>()->actionId, 1001) << "the next client starts again";
}

TEST_F(ActionTest, NamesAreBuiltOnceFromTheClassAndIdUnlessANodeNameIsGiven) {
  auto a = BaseAction::CreateAction<ProbeAction>();
  const std::string id = std::to_string(a->actionId);
  // This read stores the built name; the setter below then replaces the stored text, and later
  // reads return it unchanged.
  EXPECT_EQ(a->mActionName(), "Action_Probe<OmbrelClient::Character::BaseAction>_" + id)
      << "namespaces dropped, template arguments kept";
  a->set_mActionName("Mine");
  EXPECT_EQ(a->mActionName(), "Mine");

  auto plain = BaseAction::CreateAction<CompositeAction>();
  EXPECT_EQ(plain->mActionName(), "Action_CompositeAction_" + std::to_string(plain->actionId));
}

TEST_F(ActionTest, NodesAreClonedFromTheKindsTemplateAndNamedAfterTheAction) {
  // The prefix column holds everything up to the id. EffectNode with Skill_A gives Effect_ +
  // Skill_A + _ , while the same kind without a node name falls back to the class-based name,
  // which starts with Action_ for each kind.
  struct Case {
    NodeType type;
    std::optional<std::string> nodeName;
    const char* prefix;  // expected name prefix; null: no node
  } cases[] = {
      {NodeType::SkillNode, "Skill_A", "Action_Skill_A_"},
      {NodeType::EffectNode, "Skill_A", "Effect_Skill_A_"},
      {NodeType::DamageNode, "Skill_A", "Damage_Skill_A_"},
      {NodeType::EffectNode, std::nullopt, "Action_CompositeAction_"},
      {NodeType::DamageNode, std::nullopt, "Action_CompositeAction_"},
      {NodeType::None, "Skill_A", nullptr},
      {static_cast<NodeType>(4), "Skill_A", nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto a = BaseAction::CreateAction<CompositeAction>();
    a->CreateNode(c.type, c.nodeName);
    // None and the out-of-range value 4 both reach the default branch of CreateNode, which returns
    // before it touches the node or the name.
    if (!c.prefix) {
      EXPECT_FALSE(a->gameObject());
      EXPECT_EQ(a->mActionName(), "Action_CompositeAction_" + std::to_string(a->actionId));
      continue;
    }
    ASSERT_TRUE(a->gameObject());
    const std::string expected = c.prefix + std::to_string(a->actionId);
    EXPECT_EQ(a->mActionName(), expected);
    EXPECT_EQ(a->gameObject()->name(), expected);
    EXPECT_EQ(a->mActionTransform().raw(), a->transform()) << "without a unit: the node's transform";

    auto first = a->gameObject();
    // The second call asks for another kind and name on purpose of contrast: CreateNode returns
    // before either is looked at, so node and name both stay.
    a->CreateNode(NodeType::SkillNode, "Other");
    EXPECT_EQ(a->gameObject(), first) << "a second node is never made";
    EXPECT_EQ(a->mActionName(), expected);
  }
}

TEST_F(ActionTest, DestroyRemovesTheNode) {
  auto a = BaseAction::CreateAction<ProbeAction>();
  a->CreateNode(NodeType::EffectNode);
  // A separate reference to the node, so its state can be tested apart from the action's own
  // field.
  auto node = a->gameObject();
  a->Destroy();
  world.RunFrames(1);
  EXPECT_FALSE(node);
  // The reference tests false once the object is gone, yet its raw pointer remains. CreateNode
  // relies on that pointer to refuse a second node.
  EXPECT_TRUE(a->gameObject().raw()) << "the field keeps its value";
}

TEST_F(ActionTest, TheUnitsTransformAndPositionWinOverTheStoredOnes) {
  auto a = BaseAction::CreateAction<ProbeAction>();
  EXPECT_FALSE(a->mActionPosition()) << "nothing to place it";
  a->set_mActionPosition(engine::Vector3{1, 2, 3});
  // With neither unit nor node there is no transform, so the stored point is returned as it was
  // set.
  EXPECT_EQ(a->mActionPosition()->x, 1);

  auto go = engine::GameObject::Create("unit");
  go->transform()->set_position(engine::Vector3{5, 0, 7});
  a->set_actionUnit(go->AddComponent<Entity>());
  EXPECT_EQ(a->mActionTransform().raw(), go->transform());
  // The stored point was (1, 2, 3); with a unit at (5, 0, 7) the read takes the unit's position
  // and overwrites it.
  EXPECT_EQ(a->mActionPosition()->x, 5);
  EXPECT_EQ(a->mActionPosition()->z, 7);
}

// The step orders of Play, Stop and Destroy as seen by the hooks and notices.
TEST_F(ActionTest, LifecycleStepOrders) {
  // Each row runs its script on a fresh wired action and gives the full journal plus the three
  // flags at the end. A missing entry matters as much as a present one, since the journals must
  // match exactly.
  struct Case {
    const char* name;
    std::function<void(ProbeAction&)> script;
    Journal expected;
    bool playing, stopped, destroyed;
  } cases[] = {
      {"play", [](ProbeAction& a) { a.Play(); }, {"a:OnPlay@0", "a:Start@0"}, true, false, false},
      {"play then stop",
       [](ProbeAction& a) {
         a.Play();
         a.Stop();
         // The second call finds the Playing flag cleared and returns, so the journal has one
         // OnStop and one Stop.
         a.Stop();
       },
       {"a:OnPlay@0", "a:Start@0", "a:OnStop@0", "a:Stop@0"},
       false, true, false},
      {"play then destroy",
       [](ProbeAction& a) {
         a.Play();
         a.Destroy();
       },
       {"a:OnPlay@0", "a:Start@0", "a:OnStop@0", "a:Stop@0", "a:OnDestroy@0", "a:End@0"},
       false, true, true},
      {"stop without play does nothing", [](ProbeAction& a) { a.Stop(); }, {}, false, false, false},
      {"never played: no stop hook, one end notice", [](ProbeAction& a) { a.Destroy(); },
       {"a:OnDestroy@0", "a:End@0"}, false, true, true},
      {"double destroy: the second does nothing",
       [](ProbeAction& a) {
         a.Play();
         a.Destroy();
         a.Destroy();
         a.Stop();
       },
       {"a:OnPlay@0", "a:Start@0", "a:OnStop@0", "a:Stop@0", "a:OnDestroy@0", "a:End@0"},
       false, true, true},
      {"destroyed inside its own play stays destroyed",
       [](ProbeAction& a) {
         // Destroy runs inside OnPlay and empties the handler lists, so when Play goes on to its
         // start notice nobody is left to hear it. That is why this row has no a:Start entry.
         a.onPlay = [](ProbeAction& self) { self.Destroy(); };
         a.Play();
       },
       {"a:OnPlay@0", "a:OnStop@0", "a:Stop@0", "a:OnDestroy@0", "a:End@0"},
       false, true, true},
      {"destroyed again by its stop notice during destroy: one teardown, one end notice",
       [](ProbeAction& a) {
         a.Play();
         // The stop notice is raised after the Stopped flag is set, so this inner Destroy skips
         // the stop and does the whole teardown. The outer one then sees the Destroyed flag and
         // returns without a second end notice.
         a.OnActionStopCallback.Add([](const std::shared_ptr<BaseAction>& self) { self->Destroy(); });
         a.Destroy();
       },
       {"a:OnPlay@0", "a:Start@0", "a:OnStop@0", "a:Stop@0", "a:OnDestroy@0", "a:End@0"},
       false, true, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    j.clear();
    auto a = Made("a", j);
    c.script(*a);
    EXPECT_EQ(j, c.expected);
    EXPECT_EQ(a->isPlaying(), c.playing);
    EXPECT_EQ(a->isStopped(), c.stopped);
    EXPECT_EQ(a->IsDestroyed(), c.destroyed);
    if (c.destroyed) {
      // The lists are emptied after the end notice has gone out, so a:End is in the journal even
      // though no handler remains.
      EXPECT_TRUE(a->OnActionEndCallback.handlers().empty()) << "the callbacks are cleared";
      auto parent = BaseAction::CreateAction<CompositeAction>();
      parent->AddAction(a);
      EXPECT_TRUE(parent->mActions.empty()) << "a destroyed action is refused";
    }
  }
}

// isEnding marks only the stop that Destroy runs first; it is clear before
// and after, also when a stop handler leaves that stop by an exception.
TEST_F(ActionTest, OnlyTheStopThatDestroyRunsIsEnding) {
  struct Case {
    const char* name;
    std::function<void(ProbeAction&)> script;
    Journal expected;
  } cases[] = {
      {"a plain stop",
       [](ProbeAction& a) {
         a.Play();
         a.Stop();
         // The action is stopped already, so Destroy goes straight to the teardown; the row
         // expects one entry, from the plain stop.
         a.Destroy();
       },
       {"stop ending=0"}},
      {"destroy while playing",
       [](ProbeAction& a) {
         a.Play();
         a.Destroy();
       },
       {"stop ending=1"}},
      {"destroyed inside its own play",
       [](ProbeAction& a) {
         a.onPlay = [](ProbeAction& self) { self.Destroy(); };
         a.Play();
       },
       {"stop ending=1"}},
      {"a stop handler throws inside destroy",
       [](ProbeAction& a) {
         a.Play();
         // The recording handler was added before the script ran, so it has noted the flag by the
         // time this one throws.
         a.OnActionStopCallback.Add([](const std::shared_ptr<BaseAction>&) { throw std::runtime_error("boom"); });
         // The exception passes out through Destroy, and the scope object there clears the Ending
         // flag while the stack unwinds.
         EXPECT_THROW(a.Destroy(), std::runtime_error);
       },
       {"stop ending=1"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Journal seen;
    auto a = BaseAction::CreateAction<ProbeAction>();
    // Added ahead of the script, so it sees the flag as it stands during the stop notice,
    // whichever call led to that stop.
    a->OnActionStopCallback.Add([&seen](const std::shared_ptr<BaseAction>& self) {
      seen.push_back(std::string("stop ending=") + (self->isEnding() ? "1" : "0"));
    });
    EXPECT_FALSE(a->isEnding());
    c.script(*a);
    EXPECT_EQ(seen, c.expected);
    EXPECT_FALSE(a->isEnding()) << "clear once the stop is over";
  }
}

// The routine never finishes by itself; the action's stop ends it. It takes the action by
// reference, so the caller must keep the action alive for as long as the routine can still step.
engine::Routine EveryFrame(ProbeAction& a) {
  for (;;) {
    a.Note("step");
    co_yield engine::WaitForNextFrame{};
  }
}

TEST_F(ActionTest, StepRoutinesStartNextFrameOnTheLazyGroupAndStopWithTheAction) {
  // This is the one test here that starts a routine, and it puts a TaskManager into the scene
  // before doing so.
  engine::GameObject::Create("GlobalObject")->AddComponent<Tasks::TaskManager>();
  auto a = Made("a", j);
  EXPECT_FALSE(a->HasCoroutineManager()) << "made on first use only";
  a->Play();
  // The first read of the accessor makes the task group, which the check above found absent even
  // after creation.
  a->mCoroutineManager()->StartCoroutine(EveryFrame(*a));
  EXPECT_EQ(j, (Journal{"a:OnPlay@0", "a:Start@0"})) << "nothing runs during the call that starts it";
  world.RunFrames(2);
  a->Destroy();
  // Two further frames pass after the destroy; the expected journal has no step@3 or step@4, which
  // shows that the routine was ended.
  world.RunFrames(2);
  EXPECT_EQ(j, (Journal{"a:OnPlay@0", "a:Start@0", "a:step@1", "a:step@2", "a:OnStop@2", "a:Stop@2",
                        "a:OnDestroy@2", "a:End@2"}));
}

TEST_F(ActionTest, PerformEffectDelayScalesOnlyAttackEffectsOfAUnit) {
  auto go = engine::GameObject::Create("unit");
  auto unit = go->AddComponent<Entity>();
  // With the factor at 0.1, a delay of 2 becomes 2 * (1 / 0.1) = 20. The expected 20 therefore
  // marks the rows that scale and 2 the rows that do not: a capital A, no attack in the id, or no
  // unit.
  unit->sourceAnimSpeed = 0.5f;  // attack speed 0 now: the factor is floored at 0.1
  struct Case {
    const char* actionId;
    bool withUnit;
    float expected;
  } cases[] = {
      {"attack1", true, 20.0f}, {"skill_attack", true, 20.0f}, {"Attack1", true, 2.0f},
      {"skill1", true, 2.0f},   {"attack1", false, 2.0f},      {"", true, 2.0f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.actionId);
    Core::Model::PerformData data("Perform_test");
    data.action_id = c.actionId;
    data.effect_delay = 2.0f;
    EXPECT_FLOAT_EQ(BaseAction::GetPerformEffectDelay(c.withUnit ? unit : engine::Ref<Entity>(), &data), c.expected);
  }
  // Without a record the answer is 0 even though a unit is given.
  EXPECT_EQ(BaseAction::GetPerformEffectDelay(unit, nullptr), 0.0f);
  unit->sourceAnimSpeed = 0;
  Core::Model::PerformData data("Perform_test");
  data.action_id = "attack";
  data.effect_delay = 2.0f;
  EXPECT_FLOAT_EQ(BaseAction::GetPerformEffectDelay(unit, &data), 2.0f) << "no captured speed: factor 1";
}

// The factor is the unit's own, with its clamp of the attack speed at 2.5.
TEST_F(ActionTest, PerformEffectDelayUsesTheUnitsAttackSpeedFactor) {
  auto unit = engine::GameObject::Create("unit")->AddComponent<Entity>();
  unit->data = unit->FacadeUnitComponentManager()->AddUnitComponent<DataManager>();
  unit->sourceAnimSpeed = 0.5f;
  // With a captured speed of 0.5 the factors are 0.5 / 0.5 = 1, 1 / 0.5 = 2 and 2.5 / 0.5 = 5, so
  // a delay of 2 becomes 2, 1 and 0.4.
  struct Case {
    float attackSpeed;
    float expected;
  } cases[] = {{0.5f, 2.0f}, {1.0f, 1.0f}, {5.0f, 0.4f} /* speed 2.5, factor 5 */};
  Core::Model::PerformData data("Perform_test");
  data.action_id = "attack1";
  data.effect_delay = 2.0f;
  for (auto& c : cases) {
    SCOPED_TRACE(c.attackSpeed);
    std::map<int32_t, float> pool{{static_cast<int32_t>(AttrType::AttackSpeed), c.attackSpeed}};
    // Loading the pool again for each row puts the new attack speed in place on the same unit.
    unit->data->InitDataPool(&pool);
    EXPECT_FLOAT_EQ(BaseAction::GetPerformEffectDelay(unit, &data), c.expected);
  }
}

// ---- composites

TEST_F(ActionTest, AnEmptyCompositeNeverEnds) {
  auto c = MadeComposite("c", j);
  c->Play();
  // An empty list counts as all destroyed, but that alone ends nothing: the end is triggered from
  // a sub-action's end notice, and here there is none to raise one.
  EXPECT_TRUE(c->isActionsDestroyed());
  world.RunFrames(3);
  EXPECT_FALSE(c->IsDestroyed());
  EXPECT_EQ(j, (Journal{"c:OnPlay@0", "c:Start@0"}));
}

TEST_F(ActionTest, ACompositeEndsWithItsLastSubAction) {
  auto c = MadeComposite("c", j);
  auto s1 = Made("s1", j), s2 = Made("s2", j);
  c->Play(), s1->Play(), s2->Play();
  c->AddAction(s1);
  c->AddAction(s2);
  j.clear();
  s1->Destroy();
  EXPECT_FALSE(c->IsDestroyed());
  // Moves on one frame, so the entries of the second destroy carry @1 and stand apart from those
  // of the first.
  world.RunFrames(1);
  s2->Destroy();
  EXPECT_TRUE(c->IsDestroyed());
  EXPECT_EQ(j, (Journal{"s1:OnStop@0", "s1:Stop@0", "s1:OnDestroy@0", "s1:End@0", "s2:OnStop@1", "s2:Stop@1",
                        "s2:OnDestroy@1", "s2:End@1", "c:OnStop@1", "c:Stop@1", "c:OnDestroy@1", "c:End@1"}))
      << "the composite ends inside its last sub's end notice";
}

TEST_F(ActionTest, ACompositeDroppedByItsCallerStillEndsWithItsSubActions) {
  // The factory's callers may drop what it returns: a composite lives on through
  // the hooks it registered with its running sub-actions and raises its end.
  int ends = 0;
  std::shared_ptr<ProbeAction> s = Made("s", j);
  std::weak_ptr<BaseAction> gone;
  {
    // The only local strong pointer to the composite lives in this block. After it closes, what
    // keeps the composite is the handler it placed in the sub-action's end list.
    auto c = MadeComposite("c", j);
    c->Play(), s->Play();
    c->AddAction(s);
    c->OnActionEndCallback.Add([&](const std::shared_ptr<BaseAction>&) { ++ends; });
    gone = c;
  }
  ASSERT_FALSE(gone.expired()) << "the sub-action's end hook keeps its composite";
  world.RunFrames(1);
  // The sub-action's end notice reaches the composite through that handler, and the composite then
  // ends and raises its own notice once.
  s->Destroy();
  EXPECT_EQ(ends, 1);
}

TEST_F(ActionTest, StopAndTeardownReachTheSubsInListOrder) {
  auto c = MadeComposite("c", j);
  auto s1 = Made("s1", j), s2 = Made("s2", j);
  c->Play(), s1->Play(), s2->Play();
  c->AddAction(s1);
  c->AddAction(s2);
  j.clear();
  // The composite's hook is noted first, then both subs stop in the order they were added, and its
  // own stop notice comes last.
  c->Stop();
  EXPECT_EQ(j, (Journal{"c:OnStop@0", "s1:OnStop@0", "s1:Stop@0", "s2:OnStop@0", "s2:Stop@0", "c:Stop@0"}));
  j.clear();
  // Composite and subs were all stopped above, so this journal holds only teardown and end
  // entries.
  c->Destroy();
  // The last sub's end finds every sub destroyed and destroys the composite
  // again from inside its own teardown: that inner call does nothing.
  EXPECT_EQ(j, (Journal{"c:OnDestroy@0", "s1:OnDestroy@0", "s1:End@0", "s2:OnDestroy@0", "s2:End@0", "c:End@0"}));
  EXPECT_TRUE(c->mActions.empty());
}

TEST_F(ActionTest, ReentrantCompositeDestroyRaisesOneEndNotice) {
  auto c = MadeComposite("c", j);
  auto s = Made("s", j);
  c->Play(), s->Play();
  c->AddAction(s);
  int ends = 0;
  c->OnActionEndCallback.Add([&](const std::shared_ptr<BaseAction>&) { ++ends; });
  j.clear();
  // The sub's end notice fires during the composite's teardown and leads back to the composite's
  // Destroy. The Destroyed flag is already set by then, so the nested call returns and the end
  // count stays at 1.
  c->Destroy();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(j, (Journal{"c:OnStop@0", "s:OnStop@0", "s:Stop@0", "c:Stop@0", "c:OnDestroy@0", "s:OnDestroy@0",
                        "s:End@0", "c:End@0"}));
}

TEST_F(ActionTest, ASubActionMayDestroyItsParentFromItsEndNotice) {
  int parentEnds = 0;
  auto owner = MadeComposite("p", j);
  std::shared_ptr<ProbeAction> s2 = Made("s", j), sib2 = Made("sib", j);
  owner->Play(), s2->Play(), sib2->Play();
  // Added before the parent hooks in: it runs while the sibling still lives.
  s2->OnActionEndCallback.Add([owner](const std::shared_ptr<BaseAction>&) { owner->Destroy(); });
  owner->AddAction(s2);
  owner->AddAction(sib2);
  owner->OnActionEndCallback.Add([&](const std::shared_ptr<BaseAction>&) { ++parentEnds; });
  j.clear();
  s2->Destroy();
  EXPECT_EQ(parentEnds, 1);
  EXPECT_TRUE(owner->IsDestroyed());
  EXPECT_TRUE(sib2->IsDestroyed()) << "the parent's teardown takes the live sibling";
  // Nothing of s follows s:End, because a destroyed action ignores further Stop and Destroy calls;
  // only the sibling is stopped and torn down with the parent.
  EXPECT_EQ(j, (Journal{"s:OnStop@0", "s:Stop@0", "s:OnDestroy@0", "s:End@0", "p:OnStop@0", "sib:OnStop@0",
                        "sib:Stop@0", "p:Stop@0", "p:OnDestroy@0", "sib:OnDestroy@0", "sib:End@0", "p:End@0"}));
}

TEST_F(ActionTest, AddActionRefusesNoneDestroyedAndHeldActions) {
  auto c = MadeComposite("c", j);
  auto s = Made("s", j), dead = Made("dead", j);
  dead->Destroy();
  c->AddAction(nullptr);
  c->AddAction(dead);
  c->AddAction(s);
  // Taken after the first add, so the count covers the probe's own handler and the composite's. A
  // repeated add must leave it as it is, and a remove must lower it by one.
  const size_t handlers = s->OnActionEndCallback.handlers().size();
  c->AddAction(s);
  EXPECT_EQ(c->mActions.size(), 1u);
  EXPECT_EQ(s->OnActionEndCallback.handlers().size(), handlers) << "hooked once";

  c->RemoveAction(s);
  EXPECT_TRUE(c->mActions.empty());
  EXPECT_EQ(s->OnActionEndCallback.handlers().size(), handlers - 1) << "its handler is unhooked";
  // The composite's list is empty by now, yet it stays alive: emptying the list through a remove
  // does not count as an end.
  s->Destroy();
  EXPECT_FALSE(c->IsDestroyed()) << "a removed sub's end does not reach the composite";
}

TEST_F(ActionTest, AnAutoDestroySubIsStoppedButNotDestroyedByItsComposite) {
  auto c = MadeComposite("c", j);
  auto keep = Made("keep", j), other = Made("other", j);
  keep->set_IsAutoDestroy(true);
  c->Play(), keep->Play(), other->Play();
  c->AddAction(keep);
  c->AddAction(other);
  // The ended sub makes the composite look at its list, where keep is still alive, so the
  // composite goes on.
  other->Destroy();
  EXPECT_FALSE(c->isActionsDestroyed()) << "the live auto-destroy sub still counts";
  EXPECT_FALSE(c->IsDestroyed());
  j.clear();
  c->Destroy();
  // The keep action has OnStop and Stop entries but no OnDestroy or End: the flag spares it from
  // the teardown, not from the stop.
  EXPECT_EQ(j, (Journal{"c:OnStop@0", "keep:OnStop@0", "keep:Stop@0", "c:Stop@0", "c:OnDestroy@0", "c:End@0"}));
  EXPECT_FALSE(keep->IsDestroyed());
  EXPECT_TRUE(c->mActions.empty()) << "dropped from the list";
}

TEST_F(ActionTest, TeardownAlsoDestroysSubsAddedDuringIt) {
  auto c = MadeComposite("c", j);
  auto s = Made("s", j);
  std::weak_ptr<ProbeComposite> weak = c;
  // The capture is weak so that the sub-action does not hold the composite that holds it.
  s->onDestroy = [&, weak](ProbeAction&) {
    auto late = Made("late", j);
    // Played before it is added, so its teardown shows the stop entries as well as the destroy
    // ones.
    late->Play();
    // Added while the parent tears down (it is destroyed already, but its list still walks).
    if (auto p = weak.lock()) p->mActions.push_back(late);
  };
  c->Play(), s->Play();
  c->AddAction(s);
  j.clear();
  c->Destroy();
  // The late action is torn down after s has ended and before c:End, so the composite raises its
  // end notice only once the grown list is worked off.
  EXPECT_EQ(j, (Journal{"c:OnStop@0", "s:OnStop@0", "s:Stop@0", "c:Stop@0", "c:OnDestroy@0", "s:OnDestroy@0",
                        "late:OnPlay@0", "late:Start@0", "s:End@0", "late:OnStop@0", "late:Stop@0",
                        "late:OnDestroy@0", "late:End@0", "c:End@0"}));
}

TEST_F(ActionTest, AttachSubActionNeedsNodesOnBothSides) {
  auto c = BaseAction::CreateAction<CompositeAction>();
  auto bare = BaseAction::CreateAction<ProbeAction>();
  // The first two attaches each lack a node on one side, first on the parent and then on the sub;
  // both leave the list empty.
  c->AttachSubAction(bare);
  EXPECT_TRUE(c->mActions.empty()) << "the parent has no node";
  c->CreateNode(NodeType::SkillNode, "P");
  c->AttachSubAction(bare);
  EXPECT_TRUE(c->mActions.empty()) << "the sub has no node";

  c->gameObject()->transform()->set_position(engine::Vector3{10, 0, 0});
  auto sub = BaseAction::CreateAction<ProbeAction>();
  sub->CreateNode(NodeType::EffectNode, "S");
  sub->gameObject()->transform()->set_position(engine::Vector3{3, 4, 5});
  // The sub stood at (3, 4, 5) and the parent at x = 10. Attaching sets its local position to
  // zero, so its world x becomes 10 and not 13.
  c->AttachSubAction(sub);
  ASSERT_EQ(c->mActions.size(), 1u);
  EXPECT_EQ(sub->transform()->parent().raw(), c->transform());
  EXPECT_EQ(sub->transform()->localPosition().x, 0);
  EXPECT_EQ(sub->transform()->position().x, 10) << "placed on the parent";
  c->Destroy();
  // This action was refused by both attaches, so the composite's teardown does not reach it and it
  // is destroyed by hand.
  bare->Destroy();
}

}  // namespace
}  // namespace OmbrelClient::Character

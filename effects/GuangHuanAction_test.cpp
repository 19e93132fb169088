// The aura on the simulated clock (four frames to the second): units that
// walk in and out, die inside, crowd past its limit; its ends by timeout,
// by its owner's death, at the first entry, by removal from its holder; its
// shapes. What the units hold is journaled frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actions/ActionManager.h"
#include "battle/GameManager.h"
#include "battle/HitObj.h"
#include "battle/HitShapeTesters.h"
#include "battle/MapManager.h"
#include "core/tasks/TaskManager.h"
#include "effects/BuffManager.h"
#include "effects/GuangHuanAction.h"
#include "effects/GuangHuanBehavior.h"
#include "effects/HighEffManager.h"
#include "effects/StartHighEffectAction.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "units/CombatWorld_test.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Character::test {
namespace {

using AM = ActionManager;
using Battle::GameManager;
using Battle::GameState;
using V3 = engine::Vector3;

// An owner hero of the LM side at the origin and monsters of the BL side,
// each with a hit object announced as the unit model announces it. Each
// frame, every watched unit's holding is journaled when it changes, as
// "<name>:<in|out> buff<layers> atk<attack> hp<hit points>@<frame>" (in: the
// aura lists it).
class AuraTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    world.loop().UseSimulatedClock(0.25);
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    TeamManager::Instance()->SingletonCreate();
    Battle::MapManager::Instance()->SingletonCreate();
    GameManager::SetGameState(GameState::Game_Playing);
    // The buffs' probability rolls pass.
    engine::Random::SetDrawHook([](float, float hi) { return hi; });
    owner = Make("LM_TEAM_owner", "Hero", 1, {0, 0, 0});
  }
  void TearDown() override {
    // The aura releases its units while the fixture's journal still exists.
    if (action) action->Destroy();
    world.RunFrames(1);
    GameManager::SetGameState(GameState::Game_None);
    TeamManager::Instance()->SingletonDestroy();
    CombatTest::TearDown();
  }

  engine::Ref<JournalUnit> Make(const std::string& name, const std::string& tag, int id, V3 at) {
    auto u = Spawn(tag, "player", id, {{AttrType::Attack, 100}});
    u->gameObject()->set_name(name);
    u->set_isLateUpdate(true);
    u->transform()->set_position(at);
    auto hit = u->gameObject()->AddComponent<HitObj>();
    hit->onInstantiated();
    names[u.raw()] = name.substr(name.rfind('_') + 1);
    return u;
  }
  engine::Ref<JournalUnit> Monster(const std::string& name, int id, V3 at) {
    auto u = Make("BL_TEAM_" + name, "Monster", id, at);
    watched.push_back(u);
    return u;
  }
  // Starts the aura's high effect on the owner through the dispatch.
  void StartAura(const std::string& id) {
    Observe();
    Take();
    start = std::dynamic_pointer_cast<StartHighEffectAction>(
        AM::StartHighEffect(id, 1, nullptr, owner, std::nullopt, nullptr, true));
    ASSERT_TRUE(start);
    ASSERT_EQ(start->mActions.size(), 1u) << world.log().Dump();
    action = std::dynamic_pointer_cast<GuangHuanAction>(start->mActions.front());
    ASSERT_TRUE(action);
    aura = action->mgameObject->GetComponent<GuangHuanBehavior>();
    ASSERT_TRUE(aura);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++frame;
      world.RunFrames(1);
      Observe();
    }
  }
  // Journals the changes since the last look, labelled with the current frame.
  void Observe() {
    for (auto& u : watched) {
      const bool listed = aura && std::find(aura->active_targets.begin(), aura->active_targets.end(), u) !=
                                      aura->active_targets.end();
      auto buffs = BuffManager::Of(u);
      auto buff = buffs ? buffs->GetBuff("61001") : nullptr;
      const std::string state = std::string(listed ? "in" : "out") + " buff" + std::to_string(buff ? buff->layer : 0) +
                                " atk" + Num(u->GetProperty(AttrType::Attack)) + " hp" + Num(u->hp());
      auto& last = seen[u.raw()];
      if (last == state) continue;
      last = state;
      log.push_back(names[u.raw()] + ":" + state + "@" + std::to_string(frame));
    }
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  static void MoveTo(const engine::Ref<JournalUnit>& u, V3 at) { u->transform()->set_position(at); }
  bool OwnHighEffect() { return HighEffManager::Of(owner)->HasHighEffect("61010"); }
  bool AuraGone() { return !aura || aura->IsDestroyed(); }

  engine::Ref<JournalUnit> owner;
  std::vector<engine::Ref<JournalUnit>> watched;
  std::map<const Entity*, std::string> names, seen;
  std::shared_ptr<StartHighEffectAction> start;
  std::shared_ptr<GuangHuanAction> action;
  engine::Ref<GuangHuanBehavior> aura;
  std::vector<std::string> log;
  int frame = 0;
};

// Enter and leave: the data changes, the buff and the owner's own effect on
// entry; on leaving the buff with all its layers and the attack go, the hit
// point loss (not revertible) stays; entering again gives everything again.
// A unit that dies inside keeps its effects until its stop announces its
// hit object gone; dead, it is not admitted again. A friend is never
// admitted. The owner's own effect goes when the aura ends.
TEST_F(AuraTest, UnitsEnteringLeavingAndDyingInsideFrameByFrame) {
  auto a = Monster("a", 2, {5, 0, 0});
  auto c = Monster("c", 3, {0, 0, 5});
  auto friendly = Make("LM_TEAM_friend", "Hero", 4, {1, 0, 0});
  Observe();
  Take();
  StartAura("61001");
  EXPECT_TRUE(aura->isActive);
  EXPECT_TRUE(aura->active_targets.empty()) << "nobody listed before the first pass";
  Run(1);
  EXPECT_EQ(Take(), std::vector<std::string>{}) << "both outside";
  EXPECT_FALSE(OwnHighEffect());
  MoveTo(a, {2, 0, 0});
  Run(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:in buff1 atk150 hp990@2"}));
  EXPECT_TRUE(OwnHighEffect()) << "the owner's own effect comes with the entry";
  EXPECT_EQ(aura->mPlayEffectActions.count(a->unique_id), 1u) << "its effect is recorded";
  MoveTo(a, {4, 0, 0});
  Run(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:out buff0 atk100 hp990@3"}));
  EXPECT_EQ(aura->mPlayEffectActions.count(a->unique_id), 0u);
  MoveTo(a, {1, 0, 0});
  MoveTo(c, {0, 0, 1});
  Run(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:in buff1 atk150 hp980@5", "c:in buff1 atk150 hp990@5"}));
  c->set_isLive(false);
  Observe();
  Take();
  Run(2);
  EXPECT_EQ(Take(), std::vector<std::string>{}) << "a unit dying inside stays listed";
  // The unit's stop announces its hit object gone, inside the call.
  c->gameObject()->GetComponent<HitObj>()->onDestroy();
  Observe();
  // (The data-change manager changes no dead unit: its attack bonus stays.)
  EXPECT_EQ(Take(), (std::vector<std::string>{"c:out buff0 atk150 hp0@7"}));
  c->gameObject()->GetComponent<HitObj>()->onInstantiated();
  Run(2);
  EXPECT_EQ(Take(), std::vector<std::string>{}) << "a dead unit is not admitted";
  EXPECT_EQ(std::count(aura->active_targets.begin(), aura->active_targets.end(), friendly), 0);
  EXPECT_TRUE(OwnHighEffect());
  action->Destroy();
  Run(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:out buff0 atk100 hp980@10"})) << "the end releases everyone";
  EXPECT_TRUE(AuraGone());
  EXPECT_FALSE(OwnHighEffect()) << "the owner's own effect goes with the aura";
  EXPECT_TRUE(start->isDestroyed()) << "the dispatching action goes with its kind";
}

// With maxNum 2, a third unit inside is not admitted; when one of the two
// leaves, the third is admitted only when it enters again (the tester
// reports changes only).
TEST_F(AuraTest, ACrowdBeyondTheLimitWaitsForItsNextEntry) {
  auto a = Monster("a", 2, {1, 0, 0});
  auto b = Monster("b", 3, {-1, 0, 0});
  auto d = Monster("d", 4, {0, 0, 1});
  StartAura("61001");
  Run(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:in buff1 atk150 hp990@1", "b:in buff1 atk150 hp990@1"}));
  MoveTo(a, {6, 0, 0});
  Run(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:out buff0 atk100 hp990@2"})) << "d stays unlisted";
  MoveTo(d, {0, 0, 6});
  Run(1);
  MoveTo(d, {0, 0, 2});
  Run(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"d:in buff1 atk150 hp990@4"}));
  action->Destroy();
}

// Effects that stay on leaving (param2 1): the buff and the attack remain,
// a second entry adds a second layer and a second attack bonus; the end
// takes nothing away.
TEST_F(AuraTest, EffectsThatStayOnLeaving) {
  auto a = Monster("a", 2, {1, 0, 0});
  StartAura("61002");
  Run(1);
  MoveTo(a, {5, 0, 0});
  Run(1);
  MoveTo(a, {1, 0, 0});
  Run(1);
  action->Destroy();
  Run(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:in buff1 atk150 hp1000@1", "a:out buff1 atk150 hp1000@2",
                                              "a:in buff2 atk200 hp1000@3", "a:out buff2 atk200 hp1000@4"}));
}

// The one-shot aura (param3 1): the first entry and any in the same frame
// get the effects; at the next frame the aura ends, releases them and
// removes its owner.
TEST_F(AuraTest, AOneShotAuraEndsAtTheFrameAfterItsFirstEntryAndRemovesItsOwner) {
  auto a = Monster("a", 2, {5, 0, 0});
  auto b = Monster("b", 3, {0, 0, 5});
  StartAura("61003");
  Run(1);
  MoveTo(a, {1, 0, 0});
  MoveTo(b, {0, 0, 1});
  Run(1);
  EXPECT_FALSE(owner->isRemoved);
  Run(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:in buff1 atk150 hp1000@2", "b:in buff1 atk150 hp1000@2",
                                              "a:out buff0 atk100 hp1000@3", "b:out buff0 atk100 hp1000@3"}));
  EXPECT_TRUE(owner->isRemoved);
  Run(1);
  EXPECT_TRUE(AuraGone());
  EXPECT_TRUE(action->isDestroyed());
}

// The ends: after param1 seconds (3 s), with its owner's death, by removal
// of its high effect from the holder, and an aura of an unknown shape that
// catches nobody but still times out (1 s). Each releases its unit, and the
// action and the node go.
TEST_F(AuraTest, TheAuraEndsByTimeOwnerDeathRemovalAndStillTimesOutWithoutAShape) {
  struct Case {
    const char* name;
    std::string id;
    std::function<void(const engine::Ref<JournalUnit>&)> end;  // at frame 2; none: wait for the timeout
    int released;                        // the frame the unit is released; 0: never caught
    int gone;                            // the frame at whose end the node is gone
  };
  const std::vector<Case> cases{
      {"timeout", "61004", nullptr, 13, 13},
      {"owner dies", "61004", [](const engine::Ref<JournalUnit>& o) { o->set_isLive(false); }, 3, 3},
      {"removed from holder", "61004",
       [](const engine::Ref<JournalUnit>& o) { HighEffManager::Of(o)->RemoveHighEffect_PreHandler("61004"); }, 3, 3},
      {"unknown shape", "61006", nullptr, 0, 5},
  };
  int id = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    watched.clear();
    seen.clear();
    frame = 0;
    owner->set_isLive(true);
    const std::string name = "a" + std::to_string(id);
    auto a = Monster(name, id++, {1, 0, 0});
    Observe();
    Take();
    if (std::string(c.name) == "removed from holder") {
      HighEffManager::Of(owner)->AddHighEffect_PreHandler(c.id, 1, owner);
      Run(1);  // the manager starts it in the next frame
      start = std::dynamic_pointer_cast<StartHighEffectAction>(HighEffManager::Of(owner)->mActions[c.id]);
      ASSERT_TRUE(start);
      ASSERT_FALSE(start->mActions.empty());
      action = std::dynamic_pointer_cast<GuangHuanAction>(start->mActions.front());
      aura = action->mgameObject->GetComponent<GuangHuanBehavior>();
      Run(1);
    } else {
      StartAura(c.id);
      Run(2);
    }
    const int in = c.released && std::string(c.name) == "removed from holder" ? 2 : 1;
    if (c.end) c.end(owner);
    int gone = -1;
    while (gone < 0 && frame < 30) {
      if (AuraGone())
        gone = frame;
      else
        Run(1);
    }
    std::vector<std::string> expected;
    if (c.released) {
      expected.push_back(name + ":in buff1 atk100 hp1000@" + std::to_string(in));
      expected.push_back(name + ":out buff0 atk100 hp1000@" + std::to_string(c.released));
    }
    EXPECT_EQ(Take(), expected);
    EXPECT_EQ(gone, c.gone);
    EXPECT_TRUE(action->isDestroyed());
    MoveTo(a, {50, 0, 50});
  }
}

// A rectangle 4 wide and 2 deep around the owner: strict bounds, any height.
TEST_F(AuraTest, ARectangleAuraCatchesOnlyInsideItsStrictBounds) {
  auto in = Monster("in", 2, {1.9f, 3, 0.9f});
  auto edge = Monster("edge", 3, {2, 0, 0});
  auto deep = Monster("deep", 4, {0, 0, 1});
  StartAura("61005");
  Run(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"in:in buff1 atk100 hp1000@1"}));
  action->Destroy();
}

// The aura of "HighEff_149" writes its releases to the log; others do not.
TEST_F(AuraTest, OneAuraLogsTheUnitsItReleases) {
  auto a = Monster("a", 2, {1, 0, 0});
  StartAura("HighEff_149");
  Run(1);
  world.log().Clear();
  action->Destroy();
  Run(1);
  EXPECT_EQ(world.log().Count("Remove Entity : BL_TEAM_a\n"), 1u) << world.log().Dump();
  StartAura("61004");
  Run(1);
  world.log().Clear();
  action->Destroy();
  Run(1);
  EXPECT_EQ(world.log().Count("Remove Entity : "), 0u);
}

}  // namespace
}  // namespace OmbrelClient::Character::test

// The high-effect manager on the simulated clock (four frames to the second):
// starts by trigger, cooldown, scripted probability rolls, delay, clearing by
// polarity, removal and the unit's hooks. The sample's rows 35xx make the
// holder its own target and take 10 hit points per start (damage 108), so
// the hit points count the starts.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "battle/GameManager.h"
#include "config_data/HighEffectData.h"
#include "config_data/HighEffectDataMgr.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/tasks/TaskManager.h"
#include "effects/HighEffManager.h"
#include "effects/HighEffVo.h"
#include "effects/StartHighEffectAction.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "units/CombatWorld_test.h"
#include "units/StateType.h"

namespace OmbrelClient::Character::test {
namespace {

using Battle::GameManager;
using Battle::GameState;
using Message::EntityMessageType;

// Fixture with one ready unit and full control over time and chance. Frames advance only through
// Run, each by 0.25 s, and every roll is written to draws, so a test can check how many were made
// and over which range as well as what they decided.
class HighEffTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    world.loop().UseSimulatedClock(0.25);
    // Rolls answer the scripted values, else the top of their range (a pass).
    engine::Random::SetDrawHook([this](float lo, float hi) {
      draws.push_back(Num(lo) + ".." + Num(hi));
      if (script.empty()) return hi;
      const float v = script.front();
      script.pop_front();
      return v;
    });
    // The units' updates, and with them the cooldowns, run only while the game is playing, so this
    // has to be set before frames are counted.
    GameManager::SetGameState(GameState::Game_Playing);
    unit = Holder(7);
  }
  void TearDown() override {
    // The game state is static and would otherwise carry over into the next test.
    GameManager::SetGameState(GameState::Game_None);
    CombatTest::TearDown();
  }
  // A hero whose components are updated every playing frame.
  engine::Ref<JournalUnit> Holder(int id) {
    auto u = Spawn("Hero", "player", id);
    u->set_isLateUpdate(true);
    return u;
  }
  std::shared_ptr<HighEffManager> M(const engine::Ref<JournalUnit>& u) { return HighEffManager::Of(u); }
  void Add(const std::string& id, int32_t level = 1) { M(unit)->AddHighEffect_PreHandler(id, level, unit); }
  // The starts so far: each costs 10 of the 1000 hit points.
  int Starts() const { return static_cast<int>((1000 - unit->hp()) / 10 + 0.5f); }
  void Run(int frames) { world.RunFrames(frames); }
  size_t Warnings(std::string_view text) { return world.log().Count(text, static_cast<int>(engine::LogType::Warning)); }

  engine::Ref<JournalUnit> unit;
};

// Follows one effect through the whole chain: registered during the add, started by the coroutine
// one frame later, then recorded by AddAction.
TEST_F(HighEffTest, EveryUnitOwnsAManagerThatRegistersAndStartsAnEffectFromTheNextFrame) {
  ASSERT_TRUE(M(unit));
  Add("3501");
  EXPECT_TRUE(M(unit)->HasHighEffect("3501"));
  EXPECT_EQ(Starts(), 0) << "the start task's first step runs in the next frame";
  Run(1);
  EXPECT_EQ(Starts(), 1);
  auto recorded = std::dynamic_pointer_cast<StartHighEffectAction>(M(unit)->mActions["3501"]);
  ASSERT_TRUE(recorded) << "the start action is recorded under the id";
  Add("3501");
  Run(1);
  EXPECT_EQ(Starts(), 2) << "a Normal effect starts at every add";
  // The second start does play, but AddAction finds the id taken and keeps the earlier action.
  EXPECT_EQ(M(unit)->mActions["3501"], recorded) << "only the first start is recorded";
  EXPECT_EQ(M(unit)->mHighEffList.size(), 1u) << "held once";
}

// Two adds before the first frame both start because nothing has set the cooldown yet; the third
// comes after it was set and is refused in StartHighEffect.
TEST_F(HighEffTest, TheCooldownIsTestedAndSetUnderTheHeldId) {
  // Row 3502 keeps "hx3502" in its "higheff_id" column: a test under that
  // column and a set under the key would never meet.
  Add("3502");
  Add("3502");  // the same frame: the cooldown is set by the start task's first step
  Run(1);
  EXPECT_EQ(Starts(), 2);
  EXPECT_TRUE(M(unit)->IsInHighEffCDCacheTime("3502"));
  Run(1);
  Add("3502");
  Run(1);
  EXPECT_EQ(Starts(), 2) << "within the 5 seconds";
  // Set after the updates of frame 1, the entry runs down over frames 2 to 21.
  Run(17);
  // Three frames ran before these 17. By frame 20 the entry has had 19 updates, and 5 - 19 * 0.25
  // = 0.25.
  EXPECT_TRUE(M(unit)->IsInHighEffCDCacheTime("3502")) << "frame 20: a quarter of a second left";
  Run(1);
  EXPECT_FALSE(M(unit)->IsInHighEffCDCacheTime("3502")) << "frame 21";
  // The spent entry is still in the map at 0, so this add also shows that a zero entry does not
  // block.
  Add("3502");
  Run(1);
  EXPECT_EQ(Starts(), 3);
}

TEST_F(HighEffTest, AScriptedRollDecidesEachStart) {
  // Rand(50) passes for a draw in [0, 100] of at least 50.
  struct Case {
    const char* name;
    float draw;
    int starts;
  };
  for (const Case& c : {Case{"49.9 fails", 49.9f, 0}, Case{"50 passes", 50, 1}, Case{"80 passes", 80, 1}}) {
    SCOPED_TRACE(c.name);
    // All cases share one unit whose hit points are not restored, so each compares with the count
    // before it.
    const int before = Starts();
    draws.clear();
    script = {c.draw};
    Add("3503");
    Run(1);
    // Comparing the whole vector proves that one add makes exactly one roll, over the full
    // percentage range.
    EXPECT_EQ(draws, std::vector<std::string>{"0..100"});
    EXPECT_EQ(Starts() - before, c.starts);
  }
}

// The forever mark is set after StartHighEffect returns, whatever the roll said, so a failed first
// roll uses up the only attempt.
TEST_F(HighEffTest, AForeverEffectIsHandledOnceEvenWhenItsFirstRollFails) {
  script = {10};
  Add("3505");
  Run(1);
  EXPECT_EQ(Starts(), 0);
  // A 90 would pass if it were drawn. It stays in the script because the handler returns before
  // reaching the roll.
  script = {90};
  Add("3505");
  Run(1);
  EXPECT_EQ(Starts(), 0) << "never again while the manager exists";
  EXPECT_EQ(draws.size(), 1u) << "the second add rolls nothing";
}

TEST_F(HighEffTest, ADelayedStartSearchesItsTargetsWhenTheDelayIsOver) {
  Add("3504");
  // The first step runs in frame 1 and begins the wait. Frames 2 to 4 cover 0.75 s of it, and
  // frame 5 completes the second.
  Run(4);
  EXPECT_EQ(Starts(), 0) << "1 s after the first step";
  Run(1);
  EXPECT_EQ(Starts(), 1);
}

// Contrasts the two hooks: OnStop goes through Clear, which stops the task group, while OnDeath
// removes the effect but lets the waiting task finish.
TEST_F(HighEffTest, StoppingTheUnitDropsAPendingDelayedStartDeathDoesNot) {
  Add("3504");
  // Two frames put the task inside its wait: the first step is done and the start is due in frame
  // 5.
  Run(2);
  M(unit)->OnStop();
  EXPECT_FALSE(M(unit)->HasHighEffect("3504"));
  // Runs well past frame 5, so a surviving task would have shown itself.
  Run(8);
  EXPECT_EQ(Starts(), 0);

  // A second holder gives the death case its own manager and full hit points.
  auto other = Holder(8);
  M(other)->AddHighEffect_PreHandler("3504", 1, other);
  Run(2);
  M(other)->OnDeath(nullptr);
  // Two frames before and four after make six, one more than the start needs.
  Run(4);
  EXPECT_FLOAT_EQ(other->hp(), 990) << "the delayed start still fires after a death";
}

// Each trigger's message about the holder starts the effect at the bus pass
// after it was sent; a message about another unit does not.
TEST_F(HighEffTest, EachTriggerStartsOnItsMessage) {
  struct Case {
    int trigger;
    int32_t code;
  };
  const std::vector<Case> cases = {
      {2, EntityMessageType::Entity_HitTarget},         {3, EntityMessageType::Entity_Attack_Start},
      {4, EntityMessageType::Entity_Skill_End},         {5, EntityMessageType::Entity_Skill_R},
      {6, EntityMessageType::Entity_KillTarget},        {8, EntityMessageType::Entity_Attack_HitTarget},
      {9, EntityMessageType::Entity_Death},             {10, EntityMessageType::Entity_UnderGroud},
      {11, EntityMessageType::Entity_Skill_PreStart},   {13, EntityMessageType::Entity_Attack_PreStart},
      {14, EntityMessageType::Entity_TriggerEnter},     {15, EntityMessageType::Entity_Destroy},
      {16, EntityMessageType::Entity_Skill_HitTarget},  {17, EntityMessageType::Entity_Attack_HitByOther},
      {18, EntityMessageType::Entity_Skill_HitByOther},
  };
  // This is the record the manager itself will read, so changing its trigger in place lets one row
  // serve all cases. It must be set before each add, because the handler reads it there.
  auto record = Core::Model::HighEffectDataMgr::Instance()->GetVoImpl("3506");
  int id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE("trigger " + std::to_string(c.trigger));
    record->higheff_trigger = c.trigger;
    // A new unit per case starts at 1000 hit points and has no listener or forever mark from an
    // earlier trigger.
    auto u = Holder(++id);
    HighEffManager::Of(u)->AddHighEffect_PreHandler("3506", 1, u);
    Run(2);
    EXPECT_FLOAT_EQ(u->hp(), 1000) << "nothing before the message";
    // The offset gives an id that none of the holders here uses, so only the comparison in
    // OnTriggerMessage can reject the message.
    Message::EntityMessageManager::SendMsg(c.code, u->unique_id + 1000, engine::Variant());
    Run(2);
    EXPECT_FLOAT_EQ(u->hp(), 1000) << "another unit's message";
    Message::EntityMessageManager::SendMsg(c.code, u->unique_id, engine::Variant());
    Run(1);  // the bus pass; the start task runs at the next frame
    EXPECT_FLOAT_EQ(u->hp(), 1000);
    Run(1);
    EXPECT_FLOAT_EQ(u->hp(), 990);
    // Withdraws this unit's listener before the next case begins.
    HighEffManager::Of(u)->OnStop();
  }
  // These values are mapped to no message, so the effect is registered but neither started nor
  // given a listener.
  for (int never : {7, 12, 19, 42}) {
    SCOPED_TRACE("trigger " + std::to_string(never));
    record->higheff_trigger = never;
    auto u = Holder(++id);
    HighEffManager::Of(u)->AddHighEffect_PreHandler("3506", 1, u);
    EXPECT_EQ(HighEffManager::Of(u)->ListenerCount(), 0u);
    Run(2);
    EXPECT_FLOAT_EQ(u->hp(), 1000);
  }
}

// Two effects listening on one unit stay independent: each message starts only the effect whose
// trigger it matches.
TEST_F(HighEffTest, AHitEffectAndAKillEffectStartOnTheirOwnMessagesAddedTwiceStartOncePerMessage) {
  Add("3506");
  Add("3506");  // twice: still one listener
  Add("3507");
  EXPECT_EQ(M(unit)->ListenerCount(), 2u);
  Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_HitTarget, unit->unique_id, engine::Variant());
  Run(2);
  EXPECT_EQ(Starts(), 1) << "once per hit, however often it was added";
  Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_KillTarget, unit->unique_id, engine::Variant());
  Run(2);
  EXPECT_EQ(Starts(), 2);
  // Calls the local removal directly, which withdraws the listener at once, with no frame in
  // between.
  M(unit)->RemoveHighEffect_Local("3506");
  EXPECT_EQ(M(unit)->ListenerCount(), 1u) << "a removed effect stops listening";
  Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_HitTarget, unit->unique_id, engine::Variant());
  Run(2);
  EXPECT_EQ(Starts(), 2);
  // Removal erased the old listener entry, so Listen does not take this add for a repeat and
  // registers anew.
  Add("3506");
  Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_HitTarget, unit->unique_id, engine::Variant());
  Run(2);
  EXPECT_EQ(Starts(), 3) << "added again, it listens again";
}

TEST_F(HighEffTest, ConditionAndInvincibilityRefuseWithTheirWarnings) {
  Add("3508");
  Run(1);
  EXPECT_EQ(Starts(), 0);
  EXPECT_EQ(Warnings("Hero_7 3508 不生效，因为目标不处于设定的状态"), 1u) << world.log().Dump();
  // The effect is already held from the refused add; adding it again only repeats the handler's
  // tests, now with a listed state active.
  unit->State(StateType::YunXuan).Add();
  Add("3508");
  Run(1);
  EXPECT_EQ(Starts(), 1) << "stunned, the condition holds";

  unit->State(StateType::WuDi).Add();
  Add("3509");
  Run(1);
  EXPECT_EQ(Warnings("Hero_7 3509 不生效，因为目标处于无敌状态"), 1u);
  // Registration comes before the handler's tests, so a refusal does not undo it.
  EXPECT_TRUE(M(unit)->HasHighEffect("3509")) << "held all the same";
  // Both invincibility tests refuse debuffs only, so this effect reaches its start and its action
  // is recorded.
  Add("3501");
  Run(1);
  EXPECT_TRUE(M(unit)->mActions.count("3501")) << "a positive effect still starts";
  EXPECT_EQ(Starts(), 1) << "but its data changes spare the invincible unit";
}

TEST_F(HighEffTest, ClearingByPolarityRemovesInTheOrderHeld) {
  struct Case {
    int32_t mode, count;
    int32_t selected;
    std::vector<std::string> left;
  };
  // By the expected lists 3520 and 3522 are buffs, 3521 and 3523 debuffs. Mode 2 with count 1
  // takes only 3521, the first debuff held; a count of 5 is a cap above the two matches; mode 0
  // matches neither polarity.
  const std::vector<Case> cases = {
      {1, 0, 2, {"3521", "3523"}},
      {2, 0, 2, {"3520", "3522"}},
      {2, 1, 1, {"3520", "3522", "3523"}},
      {1, 5, 2, {"3521", "3523"}},
      {0, 0, 0, {"3520", "3521", "3522", "3523"}},
  };
  int id = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " count " + std::to_string(c.count));
    auto u = Holder(++id);
    auto m = HighEffManager::Of(u);
    // No frame runs between the adds and the clearing, so only the held list is examined and no
    // start has happened yet.
    for (const char* e : {"3520", "3521", "3522", "3523"}) m->AddHighEffect_PreHandler(e, 1, u);
    EXPECT_EQ(m->ClearHighEffect(c.mode, c.count), c.selected);
    std::vector<std::string> left;
    for (auto& [key, h] : m->mHighEffList) left.push_back(key);
    EXPECT_EQ(left, c.left);
  }
}

TEST_F(HighEffTest, TheRemoverAndKind59TakeAnEffectAway) {
  Add("3520");
  ASSERT_TRUE(M(unit)->HasHighEffect("3520"));
  // The removal is itself an effect: it needs a frame for its start task before 3520 is taken
  // away.
  Add("3532");
  Run(1);
  EXPECT_FALSE(M(unit)->HasHighEffect("3520")) << "kind 59 removes the effect its record names";
  Add("3521");
  // Goes through the removing action rather than the local call, and is complete on return, since
  // the check follows without a frame.
  M(unit)->RemoveHighEffect_PreHandler("3521");
  EXPECT_FALSE(M(unit)->HasHighEffect("3521"));
  // The lookup finds nothing, so no action is made.
  M(unit)->RemoveHighEffect_PreHandler("3999");  // not held: nothing
}

TEST_F(HighEffTest, RemovalDestroysTheRecordedStartActionAndItsKindAction) {
  Add("3501");
  Run(1);
  auto start = std::dynamic_pointer_cast<StartHighEffectAction>(M(unit)->mActions["3501"]);
  ASSERT_TRUE(start);
  ASSERT_EQ(start->mActions.size(), 1u) << "the kind action is the start action's sub-action";
  // The test keeps its own references to both actions, so their state can still be read after the
  // manager has let them go.
  auto kind = start->mActions.front();
  // Destroying the recorded start action must also reach its sub-action, because the manager
  // records only the start action.
  M(unit)->RemoveHighEffect_Local("3501");
  EXPECT_TRUE(start->isDestroyed());
  EXPECT_TRUE(kind->isDestroyed());
  EXPECT_TRUE(M(unit)->mActions.empty());
}

}  // namespace
}  // namespace OmbrelClient::Character::test

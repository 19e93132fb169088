/*
 * Plays buffs on units in a simulated battle and compares attack, hit points, states, log lines
 * and the notices for Lua with expected values. A quarter-second clock and a hook on random draws
 * make the results repeatable. Changes are made between frames, partly through the factory's
 * actions and partly by direct calls on the manager; Run then advances the world so that expiry,
 * periods and queued notices take place. The listeners set up by the fixture stamp each notice
 * with the shared frame counter, so frames have to be run through Run for the journal to be right.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "battle/GameManager.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "effects/BuffManager.h"
#include "effects/StartBuffAction.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "units/CombatWorld_test.h"
#include "units/StateType.h"

namespace OmbrelClient::Character::test {
namespace {

using A = AttrType;
using Battle::GameManager;
using Battle::GameState;
using Message::BattleMessageType;

// Notices are queued and delivered by the next frame's bus pass: a notice
// sent between frames arrives in the next frame, one sent by a frame's tick
// in the frame after.
// Units on a playing battle, four frames to the second, whose buff notices to
// Lua are journaled as "add|remove:<buff>:<layer>@<frame of delivery>".
// Draws return the scripted values, else the middle of their range.
class BuffTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    world.loop().UseSimulatedClock(0.25);
    // Each draw's range is journaled before its value is chosen, so a test can count the rolls as
    // well as steer them. Tests that leave the script empty rely on the middle value being high
    // enough to let their buffs in.
    engine::Random::SetDrawHook([this](float lo, float hi) {
      draws.push_back(Num(lo) + ".." + Num(hi));
      if (script.empty()) return (lo + hi) / 2;
      const float v = script.front();
      script.pop_front();
      return v;
    });
    // The word is copied into the lambda by an init-capture: the listener outlives the loop's
    // variables, and a structured binding cannot be captured plainly in C++17.
    for (auto [type, word] : {std::pair{BattleMessageType::Battle_Action_AddBuff, "add"},
                              std::pair{BattleMessageType::Battle_Action_RemoveBuff, "remove"}})
      Message::BattleMessageManager::AddListener(type, [this, word = std::string(word)](const std::shared_ptr<Message::MobaMessage>& m) {
        texts.push_back(m->Param().as<std::string>());
        auto j = nlohmann::json::parse(texts.back());
        // The layer is read as a string on purpose, since the notice carries numbers as texts; a
        // JSON number here would make get throw. The frame is the one of delivery, not of sending.
        notices.push_back(word + ":" + j["buff_id"].get<std::string>() + ":" +
                          j["layer"].get<std::string>() + "@" + std::to_string(frame));
      });
    GameManager::SetGameState(GameState::Game_Playing);
  }
  // The game state is put back while the base fixture's world is still up, because a change of
  // state reaches the units' hooks.
  void TearDown() override {
    GameManager::SetGameState(GameState::Game_None);
    CombatTest::TearDown();
  }
  // Frames are run one at a time with the counter raised first, so a notice delivered inside
  // RunFrames reads the number of the frame in progress. A single RunFrames(n) would stamp all its
  // notices alike.
  void Run(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      world.RunFrames(1);
    }
  }
  static std::shared_ptr<BuffManager> Buffs(const engine::Ref<JournalUnit>& u) { return BuffManager::Of(u); }
  // Gives 0 for a buff that is not held. The unit must have a manager, as the result of Of is used
  // without a test.
  static int Layer(const engine::Ref<JournalUnit>& u, const std::string& id) {
    auto b = Buffs(u)->GetBuff(id);
    return b ? b->layer : 0;
  }
  // Repeats kMaxAttachDepth, which is private to the manager; the two have to change together.
  static int BuffManagerDepth() { return 32; }
  size_t Warnings(std::string_view text) { return world.log().Count(text, static_cast<int>(engine::LogType::Warning)); }

  int frame = 0;
  std::vector<std::string> notices, texts;
};

// A step of a script: after `frame` frames, add (layers = 0) or remove that many layers.
struct Op {
  int frame;
  const char* id;
  // Values are passed on to RemoveBuff as they are, so -1 takes all layers and -2 half of them. As
  // 0 means an add, a removal of 0 layers cannot be written as a step.
  int remove = 0;
};

// Expected frames follow from four ticks a second and a strict test for expiry. A 3 s buff added
// at frame 0 stands at exactly 3.0 s in frame 12 and is still held; frame 13 brings 3.25 s and
// removes it, and the notice sent by that tick arrives in frame 14. For 2503, 2.5 s is reached in
// frame 10, so it leaves in frame 11 after applying at 0, 1 and 2 s: 1000 - 3 * 10 = 970 hit
// points.
TEST_F(BuffTest, LayersPeriodExpiryReversalAndRemovalFrameByFrame) {
  struct Case {
    const char* name;
    std::vector<Op> ops;
    int frames;
    std::vector<std::string> notices;
    float attack, hp;
    // Entries must be in rising frame order, as one cursor walks them. Each layer of 2501 or 2502
    // is worth 15 attack, so three layers read 145.
    std::vector<std::pair<int, float>> attackAt;  // (frame, attack) checked on the way
  } cases[] = {
      {"a one-layer buff added twice keeps one layer, applies once, sends one notice and ends 3 s after the first add",
       {{0, "2501"}, {4, "2501"}}, 16, {"add:2501:1@1", "remove:2501:0@14"}, 100, 1000,
       {{4, 115}, {12, 115}, {13, 100}}},
      {"four adds of a three-layer buff: three layers, three applications; the fourth only replaces the caster",
       {{0, "2502"}, {0, "2502"}, {0, "2502"}, {0, "2502"}}, 24,
       {"add:2502:1@1", "add:2502:2@1", "add:2502:3@1", "remove:2502:0@22"}, 100, 1000,
       {{1, 145}, {20, 145}, {21, 100}}},
      {"re-adding after 4 s adds a layer but still ends 5 s after the first add, reverting both layers",
       {{0, "2502"}, {16, "2502"}}, 24, {"add:2502:1@1", "add:2502:2@17", "remove:2502:0@22"}, 100, 1000,
       {{16, 115}, {17, 130}, {20, 130}}},
      {"removing layers reverts once per layer; the last layer leaves with one notice",
       {{0, "2502"}, {0, "2502"}, {0, "2502"}, {2, "2502", 2}, {4, "2502", 1}}, 6,
       {"add:2502:1@1", "add:2502:2@1", "add:2502:3@1", "remove:2502:0@5"}, 100, 1000, {{2, 145}, {3, 115}}},
      {"half of one layer removes nothing; five of two remove the buff",
       {{0, "2502"}, {1, "2502", -2}, {2, "2502"}, {3, "2502", 5}}, 4,
       {"add:2502:1@1", "add:2502:2@3", "remove:2502:0@4"}, 100, 1000, {{2, 115}, {3, 130}}},
      {"a periodic buff applies at the add and each full second, leaves in the first frame past 2.5 s, never reverted",
       {{0, "2503"}}, 14, {"add:2503:1@1", "remove:2503:0@12"}, 100, 970, {}},
      {"a record without a probability value is never added", {{0, "2504"}}, 2, {}, 100, 1000, {}},
      {"an attached buff arrives with its carrier buff and leaves with it",
       {{0, "2507"}, {2, "2507", -1}}, 3, {"add:2501:1@1", "add:2507:1@1", "remove:2501:0@3", "remove:2507:0@3"}, 100,
       1000, {{2, 115}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto caster = Spawn("Hero", "player", 1);
    auto target = Spawn("Hero", "1206", 2, {{A::Attack, 100}});
    // The counter restarts so that the frames in each case are measured from its own first add,
    // although the world's clock runs on.
    frame = 0;
    notices.clear();
    size_t next = 0, check = 0;
    // Steps due at frame f run before the next frame is played, so several steps with the same
    // number act in the order written and their notices arrive together in frame f + 1. The steps
    // too must be in rising order, or the cursor stops at the first one already past.
    for (int f = 0; f <= c.frames; ++f) {
      for (; next < c.ops.size() && c.ops[next].frame == f; ++next) {
        const Op& op = c.ops[next];
        if (op.remove == 0)
          ActionManager::AddBuff(op.id, 1, target, caster, true);
        else
          ActionManager::RemoveBuff(op.id, target, caster, op.remove, true);
      }
      if (f == c.frames) break;
      Run(1);
      for (; check < c.attackAt.size() && c.attackAt[check].first == frame; ++check)
        EXPECT_FLOAT_EQ(target->GetProperty(A::Attack), c.attackAt[check].second) << "at frame " << frame;
    }
    // Catches a checkpoint that was never reached, for example one beyond the last frame, which
    // would otherwise go unchecked.
    EXPECT_EQ(check, c.attackAt.size());
    EXPECT_EQ(notices, c.notices);
    EXPECT_FLOAT_EQ(target->GetProperty(A::Attack), c.attack);
    EXPECT_FLOAT_EQ(target->hp(), c.hp);
    EXPECT_TRUE(Buffs(target)->buffList.empty());
    EXPECT_TRUE(Buffs(target)->buffActionList.empty()) << "a buff's start action leaves with it";
    EXPECT_EQ(target->State(StateType::ZhangDa).count, 0);
  }
}

// The whole text is compared, so the order of the keys counts as much as the values. The
// identities join counter and caster as digits: "0" and "1003" give 1003, "1" and "1003" give
// 11003. This needs the client's counter to stand at 0 when the test begins.
TEST_F(BuffTest, ANoticeCarriesItsFieldsAsTextsInOrder) {
  auto caster = Spawn("Hero", "player", 1003);
  auto target = Spawn("Hero", "1206", 7);
  Buffs(target)->AddBuff_Action("2503", 1, caster);  // the client's first buff: counter 0
  Buffs(target)->AddBuff_Action("2501", 1, caster);
  Run(1);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0],
            R"({"show_icon":"1","buff_icon":"icon_2503","targetUnitUniqueId":"7","casterUnitUniqueId":"1003",)"
            R"("unique_id":"1003","buff_time":"2.5","buff_id":"2503","layer":"1"})");
  EXPECT_EQ(texts[1],
            R"({"show_icon":"1","buff_icon":"icon_2501","targetUnitUniqueId":"7","casterUnitUniqueId":"1003",)"
            R"("unique_id":"11003","buff_time":"3","buff_id":"2501","layer":"1"})");
  EXPECT_EQ(Buffs(target)->GetShowBuffs(), (std::vector<std::string>{"2503", "2501"}));
  EXPECT_EQ(target->State(StateType::ZhangDa).count, 1) << "the buff's state, raised once";
}

TEST_F(BuffTest, AnAddWithoutACasterIsHeldAndNoticedWithCasterZero) {
  auto target = Spawn("Hero", "1206", 7, {{A::Attack, 100}});
  Buffs(target)->AddBuff_Action("2502", 1, nullptr);
  Run(1);
  ASSERT_TRUE(Buffs(target)->IsHaveBuff("2502"));
  ASSERT_EQ(texts.size(), 1u);
  auto j = nlohmann::json::parse(texts[0]);
  EXPECT_EQ(j["casterUnitUniqueId"], "0");
  // Counter 0 and caster 0 join to "00", which reads as 0.
  EXPECT_EQ(j["unique_id"], "0");
  EXPECT_FLOAT_EQ(target->GetProperty(A::Attack), 115) << "applied without a caster";
}

// The third row lands exactly on the largest 32-bit signed value. The last joins to 9999991003,
// and taking off 4294967296 twice leaves 1410056411.
TEST_F(BuffTest, TheUniqueIdJoinsCounterAndCasterAndNeverFailsOnOverflow) {
  struct Case {
    int32_t counter, caster, joined;
  } cases[] = {
      {12, 1003, 121003}, {0, 1, 1}, {214748, 3647, 2147483647},
      {999999, 1003, static_cast<int32_t>(9999991003LL % 4294967296LL)},  // wraps to the 32-bit remainder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.counter) + "|" + std::to_string(c.caster));
    EXPECT_EQ(BuffVo::JoinUniqueId(c.counter, c.caster), c.joined);
  }
}

TEST_F(BuffTest, RefusedAddsAreLoggedOrSilent) {
  struct Case {
    const char* name;
    const char* id;
    // Used directly as an index into the unit's states, so a slot must exist for the number.
    int32_t state;  // the state slot raised on the carrier before the add (0: none)
    std::vector<float> draws;
    bool held;
    const char* warning;
  } cases[] = {
      {"a debuff on an invincible unit", "2503", 22, {}, false, " 2503 不生效，因为目标处于无敌状态"},
      {"a positive buff on an invincible unit", "2502", 22, {}, true, nullptr},
      {"a state condition not met", "2506", 0, {}, false, " 2506 不生效，因为目标不处于设定的状态"},
      {"a state condition met by a later entry", "2506", 16, {}, true, nullptr},
      {"a failed roll of 50 percent is silent", "2505", 0, {49}, false, nullptr},
      {"a roll at 50 of 50 percent passes", "2505", 0, {50}, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto target = Spawn("Hero", "1206", 2, {{A::Attack, 100}});
    if (c.state != 0) target->states()[static_cast<size_t>(c.state)].Add();
    // Cleared after the unit is spawned, so the counts below cover the add alone.
    world.log().Clear();
    script.assign(c.draws.begin(), c.draws.end());
    draws.clear();
    ActionManager::AddBuff(c.id, 1, target, target, true);
    EXPECT_EQ(Buffs(target)->IsHaveBuff(c.id), c.held);
    // A refusal that warns must not have used up a draw, while the silent refusal and the
    // successful adds take exactly one.
    EXPECT_EQ(draws.size(), c.warning ? 0u : 1u) << "the roll comes after the state tests";
    if (c.warning) {
      EXPECT_EQ(Warnings(std::string("Hero_2") + c.warning), 1u);
    }
    EXPECT_EQ(world.log().Count("", static_cast<int>(engine::LogType::Warning)), c.warning ? 1u : 0u);
  }
}

// The held order is 2508, 2503, 2509, 2502; the second add of 2502 raises its layer and makes no
// new entry. Mode 1 with count 2 therefore takes 2508 and 2509 and passes over the debuff 2503
// between them. No frame is run, so the removals have to be complete when ClearBuff returns.
TEST_F(BuffTest, ClearingByPolarityTakesWholeBuffsInTheOrderAdded) {
  struct Case {
    int32_t mode, count, selected;
    std::vector<std::string> left;
  } cases[] = {
      {1, 2, 2, {"2503", "2502"}},
      {1, 0, 3, {"2503"}},
      {2, 0, 1, {"2508", "2509", "2502"}},
      {0, 0, 0, {"2508", "2503", "2509", "2502"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "," + std::to_string(c.count));
    auto target = Spawn("Hero", "1206", 2, {{A::Attack, 100}});
    for (const char* id : {"2508", "2503", "2509", "2502", "2502"}) ActionManager::AddBuff(id, 1, target, target, true);
    EXPECT_EQ(Buffs(target)->ClearBuff(c.mode, c.count), c.selected);
    std::vector<std::string> left;
    for (auto& [id, vo] : Buffs(target)->buffList) left.push_back(id);
    EXPECT_EQ(left, c.left);
    const bool rageGone = !Buffs(target)->IsHaveBuff("2502");
    EXPECT_FLOAT_EQ(target->GetProperty(A::Attack), rageGone ? 100 : 130) << "both layers reverted";
  }
}

// Twenty frames are 5 s, well past the 3 s at which a ticked 2501 would leave. The state is still
// raised and lowered on such a carrier; the attack change is what is left out.
TEST_F(BuffTest, AReplayCarrierHoldsAndNoticesButNeverAppliesOrTicks) {
  auto target = Spawn("Hero", "1206", 2, {{A::Attack, 100}});
  target->set_unitControlType(UnitControlType::Replay);
  ActionManager::AddBuff("2501", 1, target, target, true);
  Run(20);
  EXPECT_TRUE(Buffs(target)->IsHaveBuff("2501")) << "not ticked: never over";
  EXPECT_EQ(target->State(StateType::ZhangDa).count, 1);
  EXPECT_FLOAT_EQ(target->GetProperty(A::Attack), 100);
  ActionManager::RemoveBuff("2501", target, target, -1, true);
  Run(1);
  EXPECT_FLOAT_EQ(target->GetProperty(A::Attack), 100) << "nothing reverted";
  EXPECT_EQ(target->State(StateType::ZhangDa).count, 0);
  EXPECT_EQ(notices, (std::vector<std::string>{"add:2501:1@1", "remove:2501:0@21"}));
}

// Sixteen frames are 4 s: a ticked 2503 would have cost 30 hit points and been gone since frame
// 11.
TEST_F(BuffTest, ATowerIsAppliedOnceButNeverTickedSinceItGetsNoStartAction) {
  auto tower = Spawn("Building", "1206", 9, {{A::Attack, 100}});
  EXPECT_FALSE(ActionManager::AddBuff("2503", 1, tower, tower, true)) << "the factory refuses a tower";
  Buffs(tower)->AddBuff_Action("2503", 1, tower);  // as the attach-buff high effect does
  Run(16);
  EXPECT_TRUE(Buffs(tower)->IsHaveBuff("2503"));
  EXPECT_FLOAT_EQ(tower->hp(), 990) << "applied once, not every second";
  EXPECT_TRUE(Buffs(tower)->buffActionList.empty());
}

TEST_F(BuffTest, StopDeathAndExitOfTheUnitRemoveEveryBuff) {
  auto target = Spawn("Hero", "1206", 2, {{A::Attack, 100}});
  for (const char* id : {"2501", "2502", "2502"}) ActionManager::AddBuff(id, 1, target, target, true);
  Run(1);
  EXPECT_FLOAT_EQ(target->GetProperty(A::Attack), 145);
  auto buffs = Buffs(target);
  // Only the hook is called, the unit itself is not killed, so the same target can take another
  // buff for the stop below.
  buffs->OnDeath(nullptr);  // the unit's death hook
  Run(1);
  EXPECT_TRUE(buffs->buffList.empty());
  EXPECT_FLOAT_EQ(target->GetProperty(A::Attack), 100) << "reverted as they left";
  EXPECT_EQ(target->State(StateType::ZhangDa).count, 0);

  ActionManager::AddBuff("2502", 1, target, target, true);
  GameManager::SetGameState(GameState::Game_Stop);
  // Two frames are needed: the stop removes the buff during the first, and the notice sent there
  // is delivered in the second.
  Run(2);
  EXPECT_TRUE(buffs->buffList.empty()) << "the game's stop reaches the unit's stop hook";
  EXPECT_EQ(notices.back(), "remove:2502:0@" + std::to_string(frame));
}

// The outer add gives one layer and 32 nested adds one each, so 33 layers and 100 + 33 * 15 = 595
// attack. The error is expected once, not once per level, and removing all layers has to end
// although the buff attaches itself.
TEST_F(BuffTest, ABuffThatAttachesItselfWithoutALimitStopsWithAnError) {
  auto target = Spawn("Hero", "1206", 2, {{A::Attack, 100}});
  world.log().Clear();
  ActionManager::AddBuff("2510", 1, target, target, true);
  EXPECT_EQ(Layer(target, "2510"), 1 + BuffManagerDepth());
  EXPECT_FLOAT_EQ(target->GetProperty(A::Attack), 100 + 15.0f * static_cast<float>(1 + BuffManagerDepth()));
  EXPECT_EQ(Errors("Hero_2 2510 attaches 2510: buffs attached to buffs nest too deep"), 1u);
  ActionManager::RemoveBuff("2510", target, target, -1, true);
  EXPECT_FALSE(Buffs(target)->IsHaveBuff("2510"));
}

TEST_F(BuffTest, TheStartActionIsRegisteredOnceAndPlayedAgainAtEveryApplication) {
  auto target = Spawn("Hero", "1206", 2, {{A::Attack, 100}});
  ActionManager::AddBuff("2502", 1, target, target, true);
  // Holding the pointer keeps the action alive after the manager forgets it, so its destroyed flag
  // can still be read at the end.
  auto first = Buffs(target)->buffActionList.at("2502");
  ActionManager::AddBuff("2502", 1, target, target, true);
  EXPECT_EQ(Buffs(target)->buffActionList.at("2502"), first);
  EXPECT_TRUE(first->isPlaying());
  ActionManager::RemoveBuff("2502", target, target, -1, true);
  EXPECT_TRUE(first->isDestroyed());
}

}  // namespace
}  // namespace OmbrelClient::Character::test

#include "battle/TriggerManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/SpawnerBattle_test.h"
#include "battle/Spawner.h"
#include "battle/VTimer.h"
#include "core/tasks/TaskManager.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Time.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Message {
namespace {

using Timer = std::shared_ptr<TimerTrigger>;

class TriggerTest : public ::testing::Test {
 protected:
  static Timer NewTimer() {
    return std::static_pointer_cast<TimerTrigger>(
        TriggerManager::CreateTrigger(static_cast<int32_t>(TriggerType::TimerTrigger)));
  }
  // An action that journals "label@clock" of the clock it fires at.
  TriggerAction Journal(const std::string& label) {
    return TriggerAction([this, label] { fired.push_back(label + "@" + Num(VTimer::Instance()->mcurTime)); });
  }
  static std::string Num(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  // One pass at each clock time, with the clock reading it.
  void Passes(std::initializer_list<float> times) {
    for (float t : times) {
      VTimer::Instance()->mcurTime = t;
      TriggerManager::Instance()->SendTimerEvent(t);
    }
  }
  void SetUp() override {
    // The clock's routine runs in the task runner's frame pass.
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
  }
  void TearDown() override {
    VTimer::Instance()->StopTimer();
    TriggerManager::RemoveAllTriggers();
  }

  static constexpr double kDt = 1.0 / 32;
  test::ClientWorld world{kDt};
  std::vector<std::string> fired;
};

// On the running clock (ticks 1 s of game time apart, one frame's update
// each): a period trigger due 5 s after the tick it was registered in, every
// 10 s, fires at +5 (its first firing), +6 (the remainder 1 equals the tick
// and still fires), +15, +16, +25 and +26, each in the frame of its tick. A
// pause of 50 frames in the middle stands the clock still: the later firings
// come at the same clock times, 50 frames later.
TEST_F(TriggerTest, APeriodTriggerFollowsTheClockAndStandsStillWhilePaused) {
  std::vector<std::pair<float, int32_t>> at;  // clock, frame
  std::vector<float> ticks;
  // The clock's ticks, seen by an elapsed-every-pass trigger registered first.
  auto every = NewTimer();
  TriggerManager::TriggerRegisterPeriodTimer(every, 0, 0, -1);
  TriggerManager::TriggerAddAction(every, TriggerAction([&] { ticks.push_back(VTimer::Instance()->mcurTime); }));
  VTimer::Instance()->StartTimer();
  EXPECT_TRUE(VTimer::Instance()->isStartTimer);
  for (int f = 0; f < 4 && ticks.empty(); ++f) world.RunFrames(1);
  ASSERT_EQ(ticks.size(), 1u);
  const float c0 = VTimer::Instance()->CurTime();
  const int32_t f0 = engine::Time::frameCount();
  EXPECT_EQ(c0, static_cast<float>(engine::Time::time()));

  auto trigger = NewTimer();
  TriggerManager::TriggerRegisterPeriodTimer(trigger, 5, 10, -1);
  EXPECT_EQ(trigger->start_time, c0 + 5);
  EXPECT_EQ(trigger->trigger_event, 21);
  TriggerManager::TriggerAddAction(trigger, TriggerAction([&] {
    at.emplace_back(VTimer::Instance()->mcurTime - c0, engine::Time::frameCount() - f0);
  }));
  world.RunFrames(32 * 7 + 16);  // half-way between the ticks +7 and +8
  engine::Time::set_timeScale(0);
  world.RunFrames(50);
  EXPECT_EQ(VTimer::Instance()->CurTime(), c0 + 7) << "no tick while paused";
  engine::Time::set_timeScale(1);
  world.RunFrames(32 * 20);
  const std::vector<std::pair<float, int32_t>> expected{
      {5, 5 * 32}, {6, 6 * 32}, {15, 15 * 32 + 50}, {16, 16 * 32 + 50}, {25, 25 * 32 + 50}, {26, 26 * 32 + 50}};
  EXPECT_EQ(at, expected);
  ASSERT_GE(ticks.size(), 27u);
  for (size_t k = 0; k < ticks.size(); ++k) EXPECT_EQ(ticks[k], c0 + static_cast<float>(k)) << k;
  EXPECT_TRUE(TriggerManager::HasTrigger(trigger->trigger_id));
}

// Timer triggers by their registration, one pass per listed clock time: when
// each fires and whether it is still registered after the passes.
TEST_F(TriggerTest, EachTimerTriggerFiresAndEndsByItsTimes) {
  struct Case {
    const char* what;
    float clock;  // the clock at registration
    std::function<void(const Timer&)> registration;
    std::vector<float> passes;
    bool holds;  // the trigger's condition
    std::vector<std::string> fired;
    bool stays;
  } cases[] = {
      {"period, interval 0, never ends: every pass", 0,
       [](const Timer& t) { TriggerManager::TriggerRegisterPeriodTimer(t, 0, 0, -1); }, {1, 2, 3}, true,
       {"t@1", "t@2", "t@3"}, true},
      {"period, interval 0, an end ahead: once, then destroyed", 0,
       [](const Timer& t) { TriggerManager::TriggerRegisterPeriodTimer(t, 0, 0, 50); }, {1, 2, 3}, true, {"t@1"},
       false},
      {"period, its end passed at its first due pass: once, destroyed in that pass", 0,
       [](const Timer& t) { TriggerManager::TriggerRegisterPeriodTimer(t, 2, 5, 1); }, {1, 2, 3}, true, {"t@2"},
       false},
      {"period, the end reached: fires at the end pass and goes", 0,
       [](const Timer& t) { TriggerManager::TriggerRegisterPeriodTimer(t, 0, 2, 4); }, {1, 2, 3, 4, 5}, true,
       {"t@1", "t@2", "t@3", "t@4"}, false},
      {"period, end 0 (never set): once", 0,
       [](const Timer& t) { TriggerManager::TriggerRegisterPeriodTimer(t, 0, 2, 0); }, {1, 2, 3}, true, {"t@1"},
       false},
      {"period, failing condition: stays for later passes", 0,
       [](const Timer& t) { TriggerManager::TriggerRegisterPeriodTimer(t, 0, 0, -1); }, {1, 2}, false, {}, true},
      {"elapsed 3 at clock 100: the first pass at or after 103", 100,
       [](const Timer& t) { TriggerManager::TriggerRegisterElapsedTimer(t, 3); }, {100.5f, 101.5f, 102.5f, 103.5f, 104.5f},
       true, {"t@103.5"}, false},
      {"elapsed, failing condition at its due pass: destroyed without acting", 0,
       [](const Timer& t) { TriggerManager::TriggerRegisterElapsedTimer(t, 1); }, {1, 2}, false, {}, false},
      {"elapsed with an end ahead: every pass until the end", 0,
       [](const Timer& t) {
         TriggerManager::TriggerRegisterElapsedTimer(t, 1);
         t->duration_time = 3;
       },
       {1, 2, 3, 4}, true, {"t@1", "t@2", "t@3"}, false},
      {"registered but the clock not yet due", 0,
       [](const Timer& t) { TriggerManager::TriggerRegisterElapsedTimer(t, 10); }, {1, 2}, true, {}, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    fired.clear();
    VTimer::Instance()->mcurTime = c.clock;
    auto t = NewTimer();
    c.registration(t);
    bool holds = c.holds;
    TriggerManager::TriggerAddCondition(t, TriggerCondition([&holds] { return holds; }));
    TriggerManager::TriggerAddAction(t, Journal("t"));
    for (float p : c.passes) Passes({p});
    EXPECT_EQ(fired, c.fired);
    EXPECT_EQ(TriggerManager::HasTrigger(t->trigger_id), c.stays);
    const auto& list = TriggerManager::timer_callbacks();
    EXPECT_EQ(std::count(list.begin(), list.end(), t), c.stays ? 1 : 0);
    if (!c.stays) {
      EXPECT_TRUE(t->func_actions.empty());
      EXPECT_TRUE(t->func_conditions.empty());
    }
    TriggerManager::RemoveAllTriggers();
  }
}

// Triggers changed by the actions of a pass: every trigger still registered
// when its turn comes is examined once (the second fires though the first
// destroyed itself; one destroyed before its turn is not); one registered
// during the pass is examined in the same pass, after the others.
TEST_F(TriggerTest, APassExaminesTheTriggersAsTheActionsLeaveThem) {
  auto first = NewTimer(), second = NewTimer(), third = NewTimer();
  for (const auto& t : {first, second, third}) TriggerManager::TriggerRegisterPeriodTimer(t, 0, 0, -1);
  Timer late;
  TriggerManager::TriggerAddAction(first, TriggerAction([&] {
    fired.push_back("first");
    TriggerManager::DestroyTrigger(first->trigger_id);
    late = NewTimer();
    TriggerManager::TriggerRegisterPeriodTimer(late, 0, 0, -1);
    TriggerManager::TriggerAddAction(late, TriggerAction([&] { fired.push_back("late"); }));
  }));
  TriggerManager::TriggerAddAction(second, TriggerAction([&] {
    fired.push_back("second");
    TriggerManager::DestroyTrigger(std::static_pointer_cast<VTrigger>(third));
  }));
  TriggerManager::TriggerAddAction(third, Journal("third"));
  Passes({1});
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "second", "late"}));
  fired.clear();
  Passes({2});
  EXPECT_EQ(fired, (std::vector<std::string>{"second", "late"}));
}

// StopTimer sets the clock to 0 and ends its ticks but leaves the triggers;
// a later StartTimer resumes firing them at the new clock times.
TEST_F(TriggerTest, AStoppedClockKeepsItsTriggers) {
  auto t = NewTimer();
  VTimer::Instance()->StartTimer();
  world.RunFrames(2);
  TriggerManager::TriggerRegisterPeriodTimer(t, 0, 0, -1);
  TriggerManager::TriggerAddAction(t, Journal("t"));
  world.RunFrames(32 * 2);
  const size_t before = fired.size();
  EXPECT_EQ(before, 2u);
  VTimer::Instance()->StopTimer();
  EXPECT_FALSE(VTimer::Instance()->isStartTimer);
  EXPECT_EQ(VTimer::Instance()->CurTime(), 0);
  world.RunFrames(32 * 3);
  EXPECT_EQ(fired.size(), before);
  EXPECT_TRUE(TriggerManager::HasTrigger(t->trigger_id));
  const float restart = static_cast<float>(engine::Time::time());
  VTimer::Instance()->StartTimer(7);
  EXPECT_EQ(VTimer::Instance()->start_time, 7);
  VTimer::Instance()->StartTimer(9);  // running already: only the recorded time changes
  EXPECT_EQ(VTimer::Instance()->start_time, 9);
  world.RunFrames(32 * 2);
  ASSERT_EQ(fired.size(), before + 2);
  EXPECT_EQ(fired[before], "t@" + Num(VTimer::Instance()->CurTime() - 1));
  EXPECT_GE(VTimer::Instance()->CurTime() - 1, restart);
}

// The registry's operations: creation by kind (no BattleRefreshTriger),
// taking down by kind or all, emptying at once, the functions held once.
TEST_F(TriggerTest, TheRegistryMakesAndTakesDownByKind) {
  using T = TriggerType;
  EXPECT_EQ(TriggerManager::CreateTrigger(static_cast<int32_t>(T::BattleRefreshTriger)), nullptr);
  EXPECT_EQ(TriggerManager::CreateTrigger(0), nullptr);
  EXPECT_TRUE(TriggerManager::triggers().empty());

  auto game = TriggerManager::CreateTrigger(static_cast<int32_t>(T::GameTrigger));
  auto unit = TriggerManager::CreateTrigger(static_cast<int32_t>(T::UnitTrigger));
  ASSERT_TRUE(std::dynamic_pointer_cast<GameTrigger>(game));
  ASSERT_TRUE(std::dynamic_pointer_cast<UnitTrigger>(unit));
  EXPECT_EQ(game->trigger_id.size(), 36u);
  EXPECT_NE(game->trigger_id, unit->trigger_id);
  std::vector<Timer> timers{NewTimer(), NewTimer(), NewTimer()};
  EXPECT_EQ(timers[0]->start_time, -1);
  EXPECT_TRUE(TriggerManager::timer_callbacks().empty()) << "created, not registered";
  for (auto& t : timers) TriggerManager::TriggerRegisterElapsedTimer(t, 1);
  EXPECT_EQ(TriggerManager::timer_callbacks().size(), 3u);

  TriggerManager::DestroyTriggers(T::GameTrigger);
  EXPECT_FALSE(TriggerManager::HasTrigger(game->trigger_id));
  EXPECT_EQ(TriggerManager::triggers().size(), 4u);
  TriggerManager::DestroyAllTriggers();
  EXPECT_TRUE(TriggerManager::triggers().empty());
  EXPECT_TRUE(TriggerManager::timer_callbacks().empty());

  // A function equal to one held (same target and method) is not added twice.
  auto t = NewTimer();
  TriggerAction a = Journal("a");
  TriggerManager::TriggerAddAction(t, a);
  TriggerManager::TriggerAddAction(t, a);
  TriggerManager::TriggerAddAction(t, TriggerAction());
  TriggerManager::TriggerAddAction(nullptr, a);
  EXPECT_EQ(t->func_actions.size(), 1u);
  // Every condition is asked, also after one said no.
  int asked = 0;
  TriggerManager::TriggerAddCondition(t, TriggerCondition([&] { return ++asked, false; }));
  TriggerManager::TriggerAddCondition(t, TriggerCondition([&] { return ++asked, true; }));
  EXPECT_FALSE(t->CheckConditions());
  EXPECT_EQ(asked, 2);

  TriggerManager::TriggerRegisterPeriodTimer(t, 0, 1, -1);
  TriggerManager::RemoveAllTriggers();
  EXPECT_TRUE(TriggerManager::triggers().empty());
  EXPECT_TRUE(TriggerManager::timer_callbacks().empty());
  EXPECT_EQ(t->func_actions.size(), 1u) << "dropped, not taken down";
  // The context of a handled event stays empty.
  for (T kind : {T::GameTrigger, T::UnitTrigger, T::TimerTrigger, T::BattleRefreshTriger})
    EXPECT_EQ(TriggerManager::GetTrigger(kind), nullptr);
  EXPECT_FALSE(TriggerManager::GetTriggerUnit());
  EXPECT_FALSE(TriggerManager::GetTargetUnit());
  EXPECT_THROW(TriggerManager::Instance()->SingletonCreate(), engine::InvalidOperationException);
  EXPECT_THROW(VTimer::Instance()->SingletonDestroy(), engine::InvalidOperationException);
}

// The polling form of the tick: nothing while the clock is stopped or the
// time scale is 0; otherwise a pass once a tick length passed since the last.
TEST_F(TriggerTest, ThePollingTickRunsAPassOncePerInterval) {
  auto t = NewTimer();
  TriggerManager::TriggerRegisterPeriodTimer(t, 0, 0, -1);
  TriggerManager::TriggerAddAction(t, Journal("t"));
  auto& clock = *VTimer::Instance();
  world.RunFrames(40);
  clock.Update();
  EXPECT_TRUE(fired.empty()) << "stopped";
  clock.isStartTimer = true;  // running, without the routine
  std::vector<int32_t> frames;
  const int32_t f0 = engine::Time::frameCount();
  for (int f = 0; f < 32 * 3; ++f) {
    if (f == 40) engine::Time::set_timeScale(0);
    if (f == 60) engine::Time::set_timeScale(1);
    world.RunFrames(1);
    const size_t n = fired.size();
    clock.Update();
    if (fired.size() > n) frames.push_back(engine::Time::frameCount() - f0);
  }
  // Game time 1.28 s at the first poll is past the interval since 0; then a
  // pass per second of game time, the 20 paused frames (from the 40th) added
  // to the third.
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 1 + 32, 1 + 64 + 20}));
  clock.isStartTimer = false;
}

// Waves by timer in a battle: the spawner's period trigger (first wave
// monsterSpawnTime 2 s of trigger clock after the call, the next a tick
// later, each in its tick's frame) waits out a pause: 40 paused frames put
// both waves 40 frames later.
class TimedWavesTest : public Battle::spawn_tests::SpawnerBattle {
 protected:
  std::vector<int32_t> Waves(int32_t pauseFrames) {
    Begin("{sceneId = '9003'}");
    auto spawner = AddSpawner<Battle::Spawner>();
    spawner->InitSpawnData();
    VTimer::Instance()->StartTimer();
    world.RunFrames(1);
    const int32_t start = engine::Time::frameCount();
    spawner->doSpawnEnemies(false);
    std::vector<int32_t> starts;
    for (int f = 0; f < 32 * 6; ++f) {
      if (f == 16) engine::Time::set_timeScale(0);
      if (f == 16 + pauseFrames) engine::Time::set_timeScale(1);
      const int32_t wave = spawner->currentWave;
      world.RunFrames(1);
      if (spawner->currentWave > wave) starts.push_back(engine::Time::frameCount() - start);
    }
    VTimer::Instance()->StopTimer();
    TriggerManager::RemoveAllTriggers();
    TearDown();
    return starts;
  }
};

TEST_F(TimedWavesTest, APauseDelaysTheTimedWaves) {
  // The wave's routine counts the wave two frames after the tick that fired it.
  EXPECT_EQ(Waves(0), (std::vector<int32_t>{2 * 32 + 2, 3 * 32 + 2}));
  EXPECT_EQ(Waves(40), (std::vector<int32_t>{2 * 32 + 2 + 40, 3 * 32 + 2 + 40}));
}

}  // namespace
}  // namespace OmbrelClient::Message

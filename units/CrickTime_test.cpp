/*
 * Runs a unit's lock and cooldown timers through simulated frames and compares what is left of
 * them with hand-worked values. The usual timing test builds a TimerWorld, starts the count with
 * OnInit, lets FirstTick carry the update task to its first tick, then sets timers, runs a known
 * number of frames and reads them back. The tests of the setters and of the resets never call
 * OnInit, so no task runs there and values change only through the calls made. Two tests build
 * their world by hand, because they need the task runner itself or a MovingEntity. The game state
 * is set through static calls, so each test ends by putting it back to Game_None.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "core/tasks/TaskManager.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "testsupport/ClientWorld.h"
#include "units/CrickTime.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace OmbrelClient::Skills {
namespace {

using Battle::GameManager;
using Battle::GameState;

// A playing game with one unit that carries a CrickTime. Counting is not started here: a test
// calls OnInit or OnStart itself, or leaves the timers at rest.
struct TimerWorld {
  // Declared first so that it is built before the unit's object and destroyed after the object and
  // the timers are released.
  test::ClientWorld world;  // a quarter second per frame unless given
  engine::Ref<engine::GameObject> go = engine::GameObject::Create("unit");
  std::shared_ptr<CrickTime> timers;
  explicit TimerWorld(double frame = 0.25) : world(frame) {
    // The runner has to exist before a test calls OnInit: without one StartCounting starts no
    // task, and the loop in FirstTick would not end.
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    GameManager::SetGameState(GameState::Game_Playing);
    auto unit = go->AddComponent<Character::Entity>();
    timers = unit->FacadeUnitComponentManager()->AddUnitComponent<CrickTime>();
  }
  // Restores the state for the next test, which would otherwise inherit whatever this one set
  // last.
  ~TimerWorld() { GameManager::SetGameState(GameState::Game_None); }
  // Runs frames until the task has ticked once (it starts a frame late).
  void FirstTick() {
    // waitCool serves as the probe, and its change shows that a tick has run. That tick also
    // lowers every other timer above 0 by one frame, so callers expect values one frame down.
    // waitCool is left just below 100 and keeps the task ticking; a test that needs resting unit
    // timers must set it to 0 afterwards. The count must be started and the game not pausing, or
    // the loop runs on.
    const float before = timers->waitCool = 100;
    while (timers->waitCool == before) world.RunFrames(1);
  }
};

// The values are multiples of 0.125 and the frame is 0.25 s, so the binary arithmetic is exact.
// Two ticks take actionCool from 0.375 to 0.125 to -0.125, while the cooldown of s1, set to the
// same 0.375, ends at 0.
TEST(CrickTimeTest, TheTaskLowersEveryTimerByTheFrameTimeExceptWhilePausing) {
  TimerWorld w;
  CrickTime& t = *w.timers;
  t.OnInit();
  // The second init raises the count number, so the first task ends at its next resumption. If
  // both went on, the first tick checked below would have taken 0.5 instead of 0.25.
  t.OnInit();  // one task, also when initialised again
  t.actionCool = 0.375f;
  // Starts below 0 to show that a tick skips such a timer: it neither lowers it further nor lifts
  // it to 0.
  t.aiCool = -1;
  t.SetSkillCDTime("s1", 0.375f);
  // Less than one frame is left, so the first tick would reach -0.125 without the floor at 0.
  t.SetSkillCacheCD("s1", 0.125f);
  t.SetPublicCD("s2", 1);
  w.FirstTick();
  EXPECT_FLOAT_EQ(t.actionCool, 0.125f);
  EXPECT_FLOAT_EQ(t.GetSkillCDtime("s1"), 0.125f);
  EXPECT_FLOAT_EQ(t.GetSkillCacheCD("s1"), 0) << "per-skill timers stop at 0";
  EXPECT_FLOAT_EQ(t.GetPublicCD("s2"), 0.75f);
  EXPECT_FLOAT_EQ(t.GetPublicCD("s1"), 0) << "an id holds only the timers set for it";
  w.world.RunFrames(1);
  EXPECT_FLOAT_EQ(t.actionCool, -0.125f) << "the five timers may end below 0";
  EXPECT_FLOAT_EQ(t.aiCool, -1) << "a timer at or below 0 is left alone";
  EXPECT_FLOAT_EQ(t.GetSkillCDtime("s1"), 0);
  EXPECT_FLOAT_EQ(t.GetPublicCD("s2"), 0.5f);
  EXPECT_EQ(t.skillID(), (std::vector<std::string>{"s1", "s2"}));

  GameManager::SetGameState(GameState::Game_Pausing);
  w.world.RunFrames(2);
  EXPECT_FLOAT_EQ(t.GetPublicCD("s2"), 0.5f) << "paused";
  // Only Game_Pausing holds the timers. The task compares with that one state, so any other state,
  // Game_Stop included, lets the tick through.
  GameManager::SetGameState(GameState::Game_Stop);
  w.world.RunFrames(1);
  EXPECT_FLOAT_EQ(t.GetPublicCD("s2"), 0.25f) << "a stopped game still counts down";
}

// The task skips its tick while Counting() is false, so each timer must by itself make Counting()
// true. A timer left out of that test would stay at 0.75 in its own case below.
TEST(CrickTimeTest, EachTimerAloneKeepsTheCountGoingAndIdleFramesChangeNothing) {
  TimerWorld w;
  CrickTime& t = *w.timers;
  t.OnInit();
  w.FirstTick();
  // Ends the probe of FirstTick, which would otherwise keep Counting() true and hide a timer that
  // cannot do so alone.
  t.waitCool = 0;
  // A time of 0 registers the id without raising idTimers_, so the task still counts as idle when
  // the first case begins.
  t.SetSkillCDTime("s1", 0);
  t.SetBuffTime("b1", 0);
  using Field = float CrickTime::*;
  // One timer reached through a setter and a getter, so that plain fields and per-id times go
  // through the same steps.
  struct Case {
    const char* timer;
    std::function<void(CrickTime&, float)> set;
    std::function<float(const CrickTime&)> get;
  } cases[] = {
      {"action", [](CrickTime& c, float v) { c.actionCool = v; }, [](const CrickTime& c) { return c.actionCool; }},
      {"skill", [](CrickTime& c, float v) { c.skillCool = v; }, [](const CrickTime& c) { return c.skillCool; }},
      {"attack", [](CrickTime& c, float v) { c.attackCool = v; }, [](const CrickTime& c) { return c.attackCool; }},
      {"wait", [](CrickTime& c, float v) { c.waitCool = v; }, [](const CrickTime& c) { return c.waitCool; }},
      {"ai", [](CrickTime& c, float v) { c.aiCool = v; }, [](const CrickTime& c) { return c.aiCool; }},
      {"cooldown", [](CrickTime& c, float v) { c.SetSkillCDTime("s1", v); },
       [](const CrickTime& c) { return c.GetSkillCDtime("s1"); }},
      {"public cooldown", [](CrickTime& c, float v) { c.SetPublicCD("s1", v); },
       [](const CrickTime& c) { return c.GetPublicCD("s1"); }},
      {"button cooldown", [](CrickTime& c, float v) { c.SetSkillCacheCD("s1", v); },
       [](const CrickTime& c) { return c.GetSkillCacheCD("s1"); }},
      {"buff", [](CrickTime& c, float v) { c.SetBuffTime("b1", v); },
       [](const CrickTime& c) { return c.GetBuffTime("b1"); }},
  };
  const Field units[] = {&CrickTime::actionCool, &CrickTime::skillCool, &CrickTime::attackCool, &CrickTime::waitCool,
                         &CrickTime::aiCool};
  // Reads the five unit timers, the three times of s1 and the buff time into one list, so a single
  // comparison covers them together.
  auto all = [&] {
    std::vector<float> v;
    for (Field f : units) v.push_back(t.*f);
    for (const char* id : {"s1"}) v.insert(v.end(), {t.GetSkillCDtime(id), t.GetPublicCD(id), t.GetSkillCacheCD(id)});
    v.push_back(t.GetBuffTime("b1"));
    return v;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timer);
    // Taken anew for each case, so it also shows that the timer of the case before has come to
    // rest.
    const auto idle = all();
    w.world.RunFrames(2);
    EXPECT_EQ(all(), idle) << "no timer running: nothing changes";
    // Three frames' worth: 0.75, 0.5, 0.25, 0. An exact multiple lets the unit timers, which have
    // no floor, end at 0 just as the per-id times do.
    c.set(t, 0.75f);
    w.world.RunFrames(1);
    EXPECT_FLOAT_EQ(c.get(t), 0.5f) << "the one running timer is counted down";
    w.world.RunFrames(2);
    EXPECT_FLOAT_EQ(c.get(t), 0);
    c.set(t, 0);
  }
}

TEST(CrickTimeTest, TheTaskEndsWithItsComponent) {
  TimerWorld w;
  // Held weakly, to prove below that nothing else keeps the component alive once it is removed.
  std::weak_ptr<CrickTime> gone = w.timers;
  w.timers->OnInit();
  w.timers->SetSkillCDTime("s1", 10);  // a tick after the end would read freed timers
  w.FirstTick();
  w.go->GetComponent<Character::Entity>()->FacadeUnitComponentManager()->RemoveUnitComponent<CrickTime>();
  // The fixture's own reference has to go too; while it lives the component would survive its
  // removal and the task would simply go on.
  w.timers.reset();
  ASSERT_TRUE(gone.expired());
  w.world.RunFrames(3);  // the task finds the component gone and ends
}

// With every unit timer at 0 the task counts the per-id times only while one
// of them may be above 0: after each change of a table of changes, and after
// each frame that follows, every per-id time equals a plain count-down of
// what was set (each above 0 lowered by the frame time, floored at 0).
TEST(CrickTimeTest, PerIdTimesFollowEveryChangeWhileTheUnitTimersRest) {
  // The expected times, counted down without any shortcut. The component skips ticks while
  // idTimers_ is false, so a flag cleared too early or not raised shows up as a difference from
  // this model.
  struct Model {
    std::map<std::string, float> times;  // "cd:s1", "pub:s1", "cache:s1", "buff:b1"
    void Tick(float dt) {
      for (auto& [key, t] : times)
        if (t > 0) t = std::max(0.0f, t - dt);
    }
  };
  using Change = std::function<void(CrickTime&, Model&)>;
  // Each of these four makers returns a change that sets the same time in the component and in the
  // model, under a key of kind and id. The id and value are captured by copy, as the change runs
  // long after the maker has returned.
  auto cd = [](const char* id, float v) -> Change {
    return [=](CrickTime& c, Model& m) {
      c.SetSkillCDTime(id, v);
      m.times[std::string("cd:") + id] = v;
    };
  };
  auto pub = [](const char* id, float v) -> Change {
    return [=](CrickTime& c, Model& m) {
      c.SetPublicCD(id, v);
      m.times[std::string("pub:") + id] = v;
    };
  };
  auto cache = [](const char* id, float v) -> Change {
    return [=](CrickTime& c, Model& m) {
      c.SetSkillCacheCD(id, v);
      m.times[std::string("cache:") + id] = v;
    };
  };
  auto buff = [](const char* id, float v) -> Change {
    return [=](CrickTime& c, Model& m) {
      c.SetBuffTime(id, v);
      m.times[std::string("buff:") + id] = v;
    };
  };
  // The model is changed only if it already holds the key, since writing through the map's index
  // would add an entry for a cooldown that was never set.
  const Change resertOne = [](CrickTime& c, Model& m) {
    c.ResertSkillCool("s1");
    if (m.times.count("cd:s1")) m.times["cd:s1"] = 0;
  };
  const Change resertAll = [](CrickTime& c, Model& m) {
    c.ResertAllSkillCool();
    for (auto& [key, t] : m.times)
      if (key.rfind("cd:", 0) == 0) t = 0;
  };
  // Needs at least one frame before the next time is set: the new task's first frame only waits,
  // while the model would already lower the time in that frame.
  const Change newLife = [](CrickTime& c, Model& m) {
    c.OnInit();
    m.times.clear();
  };
  // A change followed by a number of frames. With 0 frames the next change comes before any tick,
  // so several times can start together.
  struct Step {
    Change change;
    int frames;
  };
  // The frame counts run past the end of the times where possible. In the third case the public
  // cooldown ends at frame 1, yet the buff must keep idTimers_ set until it reaches 0 at frame 4;
  // frame 5 is idle. The fourth case puts the longer time first in the ticking order, so the short
  // one that ends after it must not clear the flag.
  struct Case {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"one cooldown runs out, then another starts", {{cd("s1", 0.5f), 3}, {cd("s2", 0.75f), 4}}},
      {"a time set to 0 first, then above 0", {{buff("b1", 0), 2}, {buff("b1", 0.5f), 3}}},
      {"a short time ends while a longer one runs on", {{pub("s1", 0.25f), 0}, {buff("b1", 1), 5}}},
      {"a longer time set ahead of a short one", {{cache("s2", 1.25f), 0}, {cd("s1", 0.25f), 6}}},
      {"the reset of one cooldown leaves the others running",
       {{cd("s1", 1), 0}, {pub("s1", 0.75f), 1}, {resertOne, 4}}},
      {"the reset of every cooldown, then a new buff", {{cd("s1", 1), 1}, {resertAll, 2}, {buff("b2", 0.5f), 3}}},
      {"a new life, then a new time", {{cd("s1", 2), 1}, {newLife, 2}, {cache("s1", 0.5f), 3}}},
      {"a time lowered to 0 by its setter, another raised after",
       {{buff("b1", 1), 1}, {buff("b1", 0), 2}, {pub("s3", 0.5f), 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, so no id, time or flag is carried over from the one before.
    TimerWorld w;
    CrickTime& t = *w.timers;
    t.OnInit();
    w.FirstTick();
    t.waitCool = 0;
    // An idle frame with every timer at rest, so the first change meets a task that is skipping
    // its ticks and has to make it count again.
    w.world.RunFrames(1);
    Model m;
    auto expectModel = [&](int frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      for (const auto& [key, v] : m.times) {
        const std::string id = key.substr(key.find(':') + 1);
        // rfind with position 0 matches only at the start of the key, which makes it a prefix
        // test. What matches none of the three skill prefixes is a buff time.
        const float got = key.rfind("cd:", 0) == 0      ? t.GetSkillCDtime(id)
                          : key.rfind("pub:", 0) == 0   ? t.GetPublicCD(id)
                          : key.rfind("cache:", 0) == 0 ? t.GetSkillCacheCD(id)
                                                        : t.GetBuffTime(id);
        EXPECT_FLOAT_EQ(got, v) << key;
      }
    };
    for (const Step& step : c.steps) {
      step.change(t, m);
      // Frame 0 checks the change itself, before any tick has run.
      expectModel(0);
      for (int f = 1; f <= step.frames; ++f) {
        w.world.RunFrames(1);
        // Must equal the frame time of the TimerWorld, a quarter second by default, or model and
        // component drift apart.
        m.Tick(0.25f);
        expectModel(f);
      }
    }
  }
}

// The unit's setters raise a timer (keeping the larger value) or, when asked
// to reset, set it; ResetInterrupt zeroes or only lifts negative timers.
TEST(CrickTimeTest, TheUnitsSettersRaiseOrReset) {
  TimerWorld w;
  auto unit = w.go->GetComponent<Character::Entity>();
  // Gives the unit the fixture's component, so that what the unit's setters write can be read back
  // through timers.
  unit->crickTime = w.timers;
  using Setter = void (Character::Entity::*)(float, bool);
  // Pairs each setter with the field it must write; member pointers let the one table of cases run
  // against all five.
  struct Timer {
    const char* name;
    Setter set;
    float CrickTime::*field;
  } timers[] = {
      {"action", &Character::Entity::SetActionCool, &CrickTime::actionCool},
      {"skill", &Character::Entity::SetSkillCool, &CrickTime::skillCool},
      {"attack", &Character::Entity::SetAttackCool, &CrickTime::attackCool},
      {"wait", &Character::Entity::SetWaitCool, &CrickTime::waitCool},
      {"ai", &Character::Entity::SetAICool, &CrickTime::aiCool},
  };
  // Without reset the larger value wins, also below 0: holding -0.5, a set of -1 leaves -0.5 and a
  // set of 0 gives 0. With reset the new value is taken as it is, so -0.5 becomes -1.
  struct Case {
    float holding, value;
    bool isReset;
    float want;
  } cases[] = {
      {3, 2, false, 3}, {3, 2, true, 2}, {3, 4, false, 4}, {3, 4, true, 4},
      {-0.5f, 0, false, 0}, {-0.5f, -1, false, -0.5f}, {-0.5f, -1, true, -1}, {0, 0, true, 0},
  };
  for (const Timer& t : timers)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(t.name) + " holding " + std::to_string(c.holding) + ", set " + std::to_string(c.value) +
                   (c.isReset ? " reset" : " raised"));
      // The raw pointers are needed because the smart pointer to the timers offers no operator for
      // member pointers.
      w.timers.get()->*t.field = c.holding;
      (unit.get()->*t.set)(c.value, c.isReset);
      EXPECT_FLOAT_EQ(w.timers.get()->*t.field, c.want);
    }

  // With the reset both 2 and -1 become 0. Without it the result is the larger of the held value
  // and 0, so 2 stays and -1 becomes 0.
  struct Interrupt {
    bool resetCool;
    float holding;
    float want;  // action, wait, skill and AI alike
  } interrupts[] = {{true, 2, 0}, {true, -1, 0}, {false, 2, 2}, {false, -1, 0}};
  for (const Interrupt& c : interrupts) {
    SCOPED_TRACE(std::string(c.resetCool ? "reset" : "lift") + " from " + std::to_string(c.holding));
    CrickTime& t = *w.timers;
    t.actionCool = t.waitCool = t.skillCool = t.aiCool = c.holding;
    // A value that differs from each held one, so a write to the attack timer would be noticed.
    t.attackCool = 5;
    unit->ResetInterrupt(c.resetCool);
    for (float v : {t.actionCool, t.waitCool, t.skillCool, t.aiCool}) EXPECT_FLOAT_EQ(v, c.want);
    EXPECT_FLOAT_EQ(t.attackCool, 5) << "the attack timer is not touched";
  }
}

// With 0.033 s frames: a unit timer runs past 0 and says so in its question;
// a per-skill or per-buff time stops at exactly 0; a pause changes nothing.
TEST(CrickTimeTest, UnitTimersMayEndBelowZeroPerSkillTimesStopAtZeroAndPausesKeepAll) {
  // 0.05 s is not a whole number of these frames: it leaves 0.017 after one and would reach -0.016
  // after two. 0.033 has no exact binary form, hence the comparisons within a tolerance.
  TimerWorld w(0.033);
  CrickTime& t = *w.timers;
  t.OnInit();
  w.FirstTick();
  t.waitCool = 0;
  t.skillCool = t.attackCool = t.actionCool = t.aiCool = 0.05f;
  t.SetSkillCDTime("s1", 0.05f);
  t.SetPublicCD("s1", 0.05f);
  t.SetSkillCacheCD("s1", 0.05f);
  t.SetBuffTime("b1", 0.05f);
  // The questions are joined with "or", so one timer wrongly reported as free is enough to fail
  // the check.
  EXPECT_FALSE(t.canSkill() || t.canAttack() || t.canAction() || t.canAI());
  EXPECT_TRUE(t.canMove() && t.canRotate());
  EXPECT_FALSE(t.canClickSkillUI("s1"));
  // An id never set reads as a cooldown of 0, so its button can be clicked.
  EXPECT_TRUE(t.canClickSkillUI("other"));

  w.world.RunFrames(1);
  for (float v : {t.skillCool, t.attackCool, t.actionCool, t.aiCool, t.GetSkillCDtime("s1"), t.GetPublicCD("s1"),
                  t.GetSkillCacheCD("s1"), t.GetBuffTime("b1")})
    EXPECT_NEAR(v, 0.017f, 1e-6);
  EXPECT_FLOAT_EQ(t.waitCool, 0) << "a timer at 0 stays";

  GameManager::SetGameState(GameState::Game_Pausing);
  // Thirty frames are nearly a second, far more than the 0.017 s left, so a single tick let
  // through would show.
  w.world.RunFrames(30);
  EXPECT_NEAR(t.skillCool, 0.017f, 1e-6) << "paused";
  EXPECT_NEAR(t.GetSkillCDtime("s1"), 0.017f, 1e-6);
  EXPECT_NEAR(t.GetBuffTime("b1"), 0.017f, 1e-6);
  GameManager::SetGameState(GameState::Game_Playing);

  w.world.RunFrames(1);
  for (float v : {t.skillCool, t.attackCool, t.actionCool, t.aiCool}) EXPECT_NEAR(v, -0.016f, 1e-6);
  // Compared exactly, since the floor yields 0 itself and not a rounded remainder.
  for (float v : {t.GetSkillCDtime("s1"), t.GetPublicCD("s1"), t.GetSkillCacheCD("s1"), t.GetBuffTime("b1")})
    EXPECT_EQ(v, 0.0f) << "never below 0";
  EXPECT_TRUE(t.canSkill() && t.canAttack() && t.canAction() && t.canAI());
  EXPECT_TRUE(t.canClickSkillUI("s1"));
  // No timer is above 0 any more, so these frames make no tick and the unit timers stay at -0.016
  // instead of sinking further.
  w.world.RunFrames(3);
  EXPECT_NEAR(t.skillCool, -0.016f, 1e-6) << "a negative timer keeps its last value";
}

TEST(CrickTimeTest, IdsAreRegisteredOnceAndResetsTouchOnlyWhatTheyName) {
  // OnInit is not called, so no task is counting and the values below are those the setters wrote.
  TimerWorld w;
  CrickTime& t = *w.timers;
  t.SetSkillCDTime("s1", 2);
  t.SetSkillCDTime("s1", 3);
  // Any of the three skill setters registers the id. s2 gets a record with only its public
  // cooldown above 0, and it comes second because s1 was set first.
  t.SetPublicCD("s2", 1);
  t.SetSkillCacheCD("s1", 1);
  t.SetBuffTime("b1", 4);
  t.SetBuffTime("b1", 5);
  EXPECT_EQ(t.skillID(), (std::vector<std::string>{"s1", "s2"}));
  EXPECT_EQ(t.buffID(), std::vector<std::string>{"b1"});
  EXPECT_FLOAT_EQ(t.GetSkillCDtime("s1"), 3);
  EXPECT_FLOAT_EQ(t.GetBuffTime("b1"), 5);
  for (float v : {t.GetSkillCDtime("never"), t.GetPublicCD("never"), t.GetSkillCacheCD("never"), t.GetBuffTime("never")})
    EXPECT_FLOAT_EQ(v, 0);
  // The reset only looks the id up, whereas the setters add a missing one.
  t.ResertSkillCool("absent");
  EXPECT_EQ(t.skillID().size(), 2u) << "an absent id is not added";
  t.ResertSkillCool("s1");
  EXPECT_FLOAT_EQ(t.GetSkillCDtime("s1"), 0);
  EXPECT_FLOAT_EQ(t.GetSkillCacheCD("s1"), 1) << "only the cooldown";
  // s2 held only a public cooldown until now; it needs a cooldown of its own for the reset of all
  // to have something to clear there.
  t.SetSkillCDTime("s2", 4);
  t.ResertAllSkillCool();
  EXPECT_FLOAT_EQ(t.GetSkillCDtime("s2"), 0);
  EXPECT_FLOAT_EQ(t.GetPublicCD("s2"), 1) << "public cooldowns stay";
  EXPECT_EQ(t.skillID().size(), 2u);
  t.actionCool = t.waitCool = t.aiCool = t.skillCool = 2;
  t.ResetActionCool();
  t.ResetWaitCool();
  t.ResetAICool();
  EXPECT_FLOAT_EQ(t.actionCool + t.waitCool + t.aiCool, 0);
  // None of the three resets called above touches the skill timer, which therefore keeps its 2.
  EXPECT_FLOAT_EQ(t.skillCool, 2);
}

// Each new life replaces the count's task: the earlier one ends at its next
// resumption, without a tick, so the runner never holds more than the
// current count's task a frame later; the exit ends it the same way.
TEST(CrickTimeTest, ANewCountEndsTheEarlierTaskAtItsNextResumption) {
  // Built without TimerWorld because the runner is needed below to count its routines.
  test::ClientWorld world(0.25);
  auto runner = engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
  GameManager::SetGameState(GameState::Game_Playing);
  auto unit = engine::GameObject::Create("unit")->AddComponent<Character::Entity>();
  auto timers = unit->FacadeUnitComponentManager()->AddUnitComponent<CrickTime>();
  auto& routines = engine::FrameLoop::Current()->routines();
  // Counts the routines running on the task runner. The checks compare with a base taken once the
  // first task runs, so other routines of the same runner would not disturb them.
  auto tasks = [&] { return routines.RunningCount(runner.raw()); };
  timers->OnInit();
  world.RunFrames(2);
  const size_t base = tasks();
  ASSERT_GE(base, 1u);
  for (int life = 0; life < 3; ++life) {
    SCOPED_TRACE(life);
    // Both tasks exist for a moment: the old one still waits in its frame and learns of the raised
    // count number only when it resumes.
    timers->OnInit();
    // Set after the init, which would have cleared it. Over the next two frames it must read 1 and
    // then 0.75; a tick by the old task would lower it one frame early.
    timers->skillCool = 1;
    EXPECT_EQ(tasks(), base + 1) << "the earlier task waits for its next resumption";
    world.RunFrames(1);
    EXPECT_EQ(tasks(), base) << "and ends there";
    EXPECT_FLOAT_EQ(timers->skillCool, 1) << "the new task's first step only waits";
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(timers->skillCool, 0.75f) << "one tick per frame";
  }
  timers->OnExit();
  world.RunFrames(1);
  EXPECT_EQ(tasks(), base - 1) << "the exit ends the task";
  EXPECT_TRUE(timers->mCoroutineManager->taskList.empty()) << "nothing stays in the group";
  GameManager::SetGameState(GameState::Game_None);
}

// The start after an init (or after a game stop) keeps what was set and
// counts with the one task.
TEST(CrickTimeTest, StartKeepsTheTimersAndCountsWithOneTask) {
  TimerWorld w;
  CrickTime& t = *w.timers;
  t.OnInit();
  t.skillCool = 1;
  t.SetSkillCDTime("s1", 1);
  // Both calls find the count already running and return at once, so they neither clear the timers
  // nor start another task.
  t.OnStart();
  t.OnStart();
  // Stops at the first tick, however many frames the task needs to begin; the limit of 5 makes a
  // count that never starts fail the check below instead of looping.
  for (int i = 0; i < 5 && t.skillCool == 1; ++i) w.world.RunFrames(1);
  EXPECT_FLOAT_EQ(t.skillCool, 0.75f);
  EXPECT_FLOAT_EQ(t.GetSkillCDtime("s1"), 0.75f) << "the start keeps what was set";
  w.world.RunFrames(1);
  EXPECT_FLOAT_EQ(t.skillCool, 0.5f) << "one task: a quarter second per frame";
}

// A unit that begins a new life (taken again from its pool, revived after a
// stop) starts without cooldowns; a game stop and resume keeps them.
TEST(CrickTimeTest, ANewLifeStartsWithoutCooldownsAndAGameStopKeepsThem) {
  test::ClientWorld world;
  engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
  GameManager::SetGameState(GameState::Game_Playing);
  auto unit = engine::GameObject::Create("unit")->AddComponent<Character::MovingEntity>();
  unit->UnitInit();
  unit->UnitStart();
  // Goes through the unit's pointer at each call, so it sets whichever component the unit holds at
  // that time.
  auto cool = [&](float seconds) {
    CrickTime& t = *unit->crickTime;
    t.attackCool = t.actionCool = t.skillCool = t.waitCool = t.aiCool = seconds;
    t.SetSkillCDTime("s1", seconds);
    t.SetPublicCD("s1", seconds);
    t.SetSkillCacheCD("s1", seconds);
  };
  auto expectAll = [&](float seconds) {
    const CrickTime& t = *unit->crickTime;
    for (float v : {t.attackCool, t.actionCool, t.skillCool, t.waitCool, t.aiCool, t.GetSkillCDtime("s1"),
                    t.GetPublicCD("s1"), t.GetSkillCacheCD("s1")})
      EXPECT_FLOAT_EQ(v, seconds);
  };
  cool(100);
  GameManager::SetGameState(GameState::Game_Stop);
  world.RunFrames(1);
  GameManager::SetGameState(GameState::Game_Playing);
  world.RunFrames(1);
  // The bound is 99 and not 100 because frames run between setting and reading may count down a
  // little; a cleared timer would read 0.
  EXPECT_GT(unit->crickTime->attackCool, 99) << "stopped and resumed: the cooldowns stay";
  EXPECT_GT(unit->crickTime->GetSkillCDtime("s1"), 99);

  // The ways a new life begins. No frame runs between the change and the check, so zeros can come
  // only from the init and not from a count-down.
  struct Case {
    const char* what;
    std::function<void()> newLife;
  } cases[] = {
      {"taken again from the pool: init on the same components", [&] { unit->UnitInit(); }},
      {"revived: stop, then init", [&] {
         unit->UnitStop();
         unit->UnitInit();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cool(100);
    c.newLife();
    expectAll(0);
    EXPECT_TRUE(unit->crickTime->skillID().empty());
    EXPECT_TRUE(unit->CanAttack());
  }
  // Keeps the component alive past the unit's destruction, so that the cleared timers can still be
  // read.
  auto timers = unit->crickTime;
  cool(100);
  unit->UnitDestroy();
  EXPECT_FLOAT_EQ(timers->attackCool, 0) << "exit clears them";
  EXPECT_TRUE(timers->skillID().empty());
  // There is no TimerWorld here to restore the state at the end of the test.
  GameManager::SetGameState(GameState::Game_None);
}

}  // namespace
}  // namespace OmbrelClient::Skills

#include <gtest/gtest.h>

#include <functional>

#include "battle/GameManager.h"
#include "core/tasks/TaskManager.h"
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

struct TimerWorld {
  test::ClientWorld world{0.25};  // a quarter second per frame
  engine::Ref<engine::GameObject> go = engine::GameObject::Create("unit");
  std::shared_ptr<CrickTime> timers;
  TimerWorld() {
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    GameManager::SetGameState(GameState::Game_Playing);
    auto unit = go->AddComponent<Character::Entity>();
    timers = unit->FacadeUnitComponentManager()->AddUnitComponent<CrickTime>();
  }
  ~TimerWorld() { GameManager::SetGameState(GameState::Game_None); }
  // Runs frames until the task has ticked once (it starts a frame late).
  void FirstTick() {
    const float before = timers->waitCool = 100;
    while (timers->waitCool == before) world.RunFrames(1);
  }
};

TEST(CrickTimeTest, TheTaskLowersEveryTimerByTheFrameTimeExceptWhilePausing) {
  TimerWorld w;
  CrickTime& t = *w.timers;
  t.OnInit();
  t.OnInit();  // one task, also when initialised again
  t.actionCool = 0.375f;
  t.aiCool = -1;
  t.SetSkillCDTime("s1", 0.375f);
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
  GameManager::SetGameState(GameState::Game_Stop);
  w.world.RunFrames(1);
  EXPECT_FLOAT_EQ(t.GetPublicCD("s2"), 0.25f) << "a stopped game still counts down";
}

TEST(CrickTimeTest, TheTaskEndsWithItsComponent) {
  TimerWorld w;
  std::weak_ptr<CrickTime> gone = w.timers;
  w.timers->OnInit();
  w.timers->SetSkillCDTime("s1", 10);  // a tick after the end would read freed timers
  w.FirstTick();
  w.go->GetComponent<Character::Entity>()->FacadeUnitComponentManager()->RemoveUnitComponent<CrickTime>();
  w.timers.reset();
  ASSERT_TRUE(gone.expired());
  w.world.RunFrames(3);  // the task finds the component gone and ends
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
  EXPECT_GT(unit->crickTime->attackCool, 99) << "stopped and resumed: the cooldowns stay";
  EXPECT_GT(unit->crickTime->GetSkillCDtime("s1"), 99);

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
  auto timers = unit->crickTime;
  cool(100);
  unit->UnitDestroy();
  EXPECT_FLOAT_EQ(timers->attackCool, 0) << "exit clears them";
  EXPECT_TRUE(timers->skillID().empty());
  GameManager::SetGameState(GameState::Game_None);
}

}  // namespace
}  // namespace OmbrelClient::Skills

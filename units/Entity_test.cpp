/*
 * Tests a unit's state counters, capability questions, timers and its life from create to destroy.
 * UnitFixture builds a living plain Entity with hand-made timers and AI manager, so a row can
 * change one condition and see which questions it affects. PlayingUnit and HookJournal serve the
 * lifecycle tests: the journal is a component that records each hook with its frame number, making
 * order and timing comparable as plain text. The game state is shared outside the objects, so
 * tests that leave it in a running state set it back to Game_None before they end.
 */
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIManager.h"
#include "battle/GameManager.h"
#include "core/tasks/TaskManager.h"
#include "engine/base/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"
#include "units/CrickTime.h"
#include "units/DataManager.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/TeamManager.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::Character {
namespace {

using Battle::GameManager;
using Battle::GameState;

TEST(EntityTest, KindsFollowTheTag) {
  test::ClientWorld world;
  struct Case {
    const char* tag;
    bool hero, monster, boss, building;
  } cases[] = {
      {"Player", true, false, false, false},   {"Hero", true, false, false, false},
      {"Monster", false, true, false, false},  {"Boss", false, false, true, false},
      {"Building", false, false, false, true}, {"Home", false, false, false, true},
      {"Untagged", false, false, false, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.tag);
    auto go = engine::GameObject::Create("unit");
    go->set_tag(c.tag);
    auto unit = go->AddComponent<Entity>();
    EXPECT_EQ(unit->isHero(), c.hero);
    EXPECT_EQ(unit->isMonster(), c.monster);
    EXPECT_EQ(unit->isBoss(), c.boss);
    EXPECT_EQ(unit->isBuilding(), c.building);
    EXPECT_EQ(unit->tag(), c.tag);
  }
}

TEST(CharaStateTest, CountsSourcesAndNeverFallsBelowZero) {
  // Two adds and one remove leave 1, so the state holds. The next remove gives 0, and the two
  // after that change nothing.
  CharaState s;
  s.Add();
  s.Add();
  s.Remove();
  EXPECT_TRUE(s.IsInState());  // the second source still holds it
  s.Remove();
  s.Remove();
  s.Remove();
  EXPECT_EQ(s.count, 0);
  s.Add();
  EXPECT_EQ(s.count, 1);
  // The add turns 2147483647 into -2147483648, which is not in the state. The remove wraps back to
  // 2147483647, and since that is not below zero it is kept.
  s.count = std::numeric_limits<int32_t>::max();
  s.Add();  // wraps as the runtime's unchecked addition does
  EXPECT_FALSE(s.IsInState());
  s.Remove();  // below the lowest: wraps to the highest, which is kept
  EXPECT_EQ(s.count, std::numeric_limits<int32_t>::max());
}

// A living unit with timers and an AI manager, all switches on.
struct UnitFixture {
  // Declared first so that it is built before the unit and destroyed after it.
  test::ClientWorld world;
  engine::Ref<Entity> unit;
  // The fixture shares ownership of the timers, so a row can reset the unit's pointer while the
  // fixture's own stays valid.
  std::shared_ptr<Skills::CrickTime> crick = std::make_shared<Skills::CrickTime>();
  explicit UnitFixture(const char* tag = "Hero") {
    auto go = engine::GameObject::Create("unit");
    go->set_tag(tag);
    unit = go->AddComponent<Entity>();
    unit->crickTime = crick;
    unit->set_aiManager(std::make_shared<AI::AIManager>());
    // A dead unit fails all six capability questions, as the "dead" row shows, so the fixture must
    // bring the unit to life.
    unit->set_isLive(true);
  }
};

TEST(EntityCapabilityTest, QuestionsOverSwitchesStatesAndTimers) {
  using S = StateType;
  // Each row departs from the "all clear" case and lists the six answers. waitCool stops moving
  // and turning, while actionCool stops acting, skills and attacks. The skill, attack and AI
  // timers block just their own question. The master switch stops everything except turning.
  struct Case {
    const char* what;
    std::function<void(UnitFixture&)> setup;
    bool move, rotate, action, skill, attack, ai;
  } cases[] = {
      {"all clear", [](UnitFixture&) {}, true, true, true, true, true, true},
      {"dead", [](UnitFixture& f) { f.unit->set_isLive(false); }, false, false, false, false, false, false},
      {"waitCool", [](UnitFixture& f) { f.crick->waitCool = 0.5f; }, false, false, true, true, true, true},
      {"actionCool", [](UnitFixture& f) { f.crick->actionCool = 0.5f; }, true, true, false, false, false, true},
      {"skillCool", [](UnitFixture& f) { f.crick->skillCool = 0.5f; }, true, true, true, false, true, true},
      {"attackCool", [](UnitFixture& f) { f.crick->attackCool = 0.5f; }, true, true, true, true, false, true},
      {"aiCool", [](UnitFixture& f) { f.crick->aiCool = 0.5f; }, true, true, true, true, true, false},
      {"timers at 0 and below are over",
       [](UnitFixture& f) { f.crick->waitCool = 0; f.crick->actionCool = -0.01f; }, true, true, true, true, true, true},
      {"no timers at all", [](UnitFixture& f) { f.unit->crickTime.reset(); }, true, true, true, true, true, true},
      {"master switch off", [](UnitFixture& f) { f.unit->SetCanEnableActionHighEff(false); },
       false, true, false, false, false, false},
      {"acting off", [](UnitFixture& f) { f.unit->SetCanAction(false); }, true, true, false, false, false, true},
      {"moving off", [](UnitFixture& f) { f.unit->SetCanMove(false); }, false, true, true, true, true, true},
      {"turning off", [](UnitFixture& f) { f.unit->SetCanRotate(false); }, true, false, true, true, true, true},
      {"skills off", [](UnitFixture& f) { f.unit->SetCanSkill(false); }, true, true, true, false, true, true},
      {"attacks off", [](UnitFixture& f) { f.unit->SetCanAttack(false); }, true, true, true, true, false, true},
      {"AI off", [](UnitFixture& f) { f.unit->SetCanAIControl(false); }, true, true, true, true, true, false},
      {"tempted", [](UnitFixture& f) { f.unit->State(S::Temptation).Add(); }, true, true, true, false, false, true},
      {"charmed", [](UnitFixture& f) { f.unit->State(S::MeiHuo).Add(); }, true, true, true, false, true, true},
      {"taunted", [](UnitFixture& f) { f.unit->State(S::ChaoFeng).Add(); }, true, true, true, false, true, true},
      {"stunned: blocked through switches, not asked", [](UnitFixture& f) { f.unit->State(S::YunXuan).Add(); },
       true, true, true, true, true, true},
      {"rooted without a high-effect manager", [](UnitFixture& f) { f.unit->State(S::DingShen).Add(); },
       true, true, true, true, true, true},
      {"asleep", [](UnitFixture& f) { f.unit->State(S::Sleeping).Add(); }, true, true, true, true, true, false},
      {"replayed", [](UnitFixture& f) { f.unit->set_unitControlType(UnitControlType::Replay); },
       true, true, true, true, true, false},
      {"net-driven", [](UnitFixture& f) { f.unit->set_unitControlType(UnitControlType::PvpNetControl); },
       true, true, true, true, true, false},
      {"without an AI manager", [](UnitFixture& f) { f.unit->set_aiManager(nullptr); },
       true, true, true, true, true, false},
      {"all off", [](UnitFixture& f) { f.unit->EnableAction(false); }, false, false, false, false, false, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fixture per row keeps one row's switches and states from leaking into the next.
    UnitFixture f;
    c.setup(f);
    const Entity& u = *f.unit;
    EXPECT_EQ(u.CanMove(), c.move);
    EXPECT_EQ(u.CanRoatate(), c.rotate);
    EXPECT_EQ(u.CanAction(), c.action);
    EXPECT_EQ(u.CanSkill(), c.skill);
    EXPECT_EQ(u.CanAttack(), c.attack);
    EXPECT_EQ(u.CanAIControl(), c.ai);
  }
  // The tag overrides turning but not moving: with the same clear switches a Building may still
  // move.
  UnitFixture tower("Building");
  EXPECT_FALSE(tower.unit->CanRoatate());  // whatever its switches
  EXPECT_TRUE(tower.unit->CanMove());
}

TEST(EntityCapabilityTest, SelectionAndSkillButtonQuestions) {
  using S = StateType;
  // Selection and skill selection differ: Invisible blocks the first but not the second, and
  // Sleeping blocks both. MeiHuo, ChaoFeng and KongJu leave the unit selectable and block its own
  // skill button instead.
  struct Case {
    S state;
    bool selected, skillSelected, click;
  } cases[] = {
      {S::Sleeping, false, false, true},  {S::Invisible, false, true, true}, {S::MeiHuo, true, true, false},
      {S::ChaoFeng, true, true, false},   {S::KongJu, true, true, false},    {S::YunXuan, true, true, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    UnitFixture f;
    f.unit->State(c.state).Add();
    EXPECT_EQ(f.unit->CanBeSelected(), c.selected);
    EXPECT_EQ(f.unit->CanSkillSelected(), c.skillSelected);
    EXPECT_EQ(f.unit->CanClickSkillUI("1001"), c.click);
  }
  UnitFixture f;
  // A cached cooldown above 0 blocks the button for this skill id alone; an id without an entry
  // reads as 0 and stays clickable.
  f.crick->SetSkillCacheCD("1001", 0.2f);
  EXPECT_FALSE(f.unit->CanClickSkillUI("1001"));
  EXPECT_TRUE(f.unit->CanClickSkillUI("1002"));  // not held: 0
  EXPECT_TRUE(f.unit->IsFullHp());  // no data component
}

TEST(EntityCapabilityTest, TimersGrowOnlyUnlessResetAndInterruptClearsNegatives) {
  UnitFixture f;
  auto& c = *f.crick;
  // With reset off a timer keeps the larger value: 1 followed by 0.3 stays 1. With reset on the
  // new value replaces it, so it drops to 0.3.
  f.unit->SetWaitCool(1, false);
  f.unit->SetWaitCool(0.3f, false);
  EXPECT_FLOAT_EQ(c.waitCool, 1);
  f.unit->SetWaitCool(0.3f, true);
  EXPECT_FLOAT_EQ(c.waitCool, 0.3f);
  // Pairs each setter with the timer it should write, so a setter wired to the wrong timer fails
  // in the loop below.
  struct Setter {
    void (Entity::*set)(float, bool);
    float Skills::CrickTime::*timer;
  } setters[] = {{&Entity::SetActionCool, &Skills::CrickTime::actionCool},
                 {&Entity::SetSkillCool, &Skills::CrickTime::skillCool},
                 {&Entity::SetAttackCool, &Skills::CrickTime::attackCool},
                 {&Entity::SetAICool, &Skills::CrickTime::aiCool}};
  for (auto& s : setters) {
    ((*f.unit).*s.set)(2, false);
    ((*f.unit).*s.set)(1, false);
    EXPECT_FLOAT_EQ(c.*s.timer, 2);
    ((*f.unit).*s.set)(1, true);
    EXPECT_FLOAT_EQ(c.*s.timer, 1);
  }

  // waitCool is the one positive timer, which separates the two modes: ResetInterrupt(false)
  // leaves its 0.4 in place, and ResetInterrupt(true) sets it to 0.
  c.actionCool = -0.1f;
  c.waitCool = 0.4f;
  c.skillCool = -0.2f;
  c.aiCool = -0.3f;
  c.attackCool = -0.5f;
  f.unit->ResetInterrupt(false);
  EXPECT_EQ(c.actionCool, 0);
  EXPECT_FLOAT_EQ(c.waitCool, 0.4f);
  EXPECT_EQ(c.skillCool, 0);
  EXPECT_EQ(c.aiCool, 0);
  EXPECT_FLOAT_EQ(c.attackCool, -0.5f);  // never touched
  f.unit->ResetInterrupt(true);
  EXPECT_EQ(c.waitCool, 0);
  EXPECT_FLOAT_EQ(c.attackCool, -0.5f);
}

TEST(EntityCapabilityTest, ClearAllResetsCountersAndLocksButNotTheOtherSwitches) {
  UnitFixture f;
  auto& u = *f.unit;
  // Raises every counter once, so a state that the clearing skipped would show up in the loop
  // afterwards.
  for (auto& s : u.states()) s.Add();
  u.SetCanAction(false);
  u.SetCanMove(false);
  u.SetCanEnableActionHighEff(false);
  u.SetLockCharaEffect(true);
  u.SetLockInputState(true);
  u.SetFrozenAnimation(true);
  // Two timers with the same value show that the clearing is selective: actionCool goes to 0 and
  // attackCool stays at 3.
  f.crick->actionCool = 3;
  f.crick->attackCool = 3;
  EXPECT_NE(u.state(), 0);
  u.ClearAllCharaState();
  for (auto& s : u.states()) EXPECT_EQ(s.count, 0);
  EXPECT_EQ(u.state(), 0);
  EXPECT_TRUE(u.isCanAction);
  EXPECT_TRUE(u.isEnableActionHighEff);
  EXPECT_FALSE(u.isLockCharaEffect);
  EXPECT_FALSE(u.isCanMove);      // untouched
  EXPECT_TRUE(u.isLockInput);     // untouched
  EXPECT_TRUE(u.isFrozenAnimtion);
  EXPECT_EQ(f.crick->actionCool, 0);
  EXPECT_EQ(f.crick->attackCool, 3);
}

TEST(EntityCapabilityTest, TimersRunDownWithTheFrameButNotWhileThePauseHolds) {
  // Each frame lasts 0.1 seconds, which the expected timer values below rely on.
  test::ClientWorld world(0.1);
  engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();  // runs the unit tasks
  // The timers run down while playing, so the state is set before the unit is made and any frame
  // runs.
  GameManager::SetGameState(GameState::Game_Playing);
  auto unit = engine::GameObject::Create("unit")->AddComponent<MovingEntity>();
  unit->UnitInit();
  ASSERT_TRUE(unit->crickTime);
  unit->SetWaitCool(0.25f, true);
  unit->crickTime->SetSkillCDTime("1001", 0.15f);
  world.RunFrames(2);  // the task's first step runs in the frame after init
  // Two frames but one step: 0.25 - 0.1 = 0.15.
  EXPECT_NEAR(unit->crickTime->waitCool, 0.15f, 1e-5);
  GameManager::SetGameState(GameState::Game_Pausing);
  world.RunFrames(3);
  EXPECT_NEAR(unit->crickTime->waitCool, 0.15f, 1e-5);
  GameManager::SetGameState(GameState::Game_Playing);
  // Two more steps take waitCool from 0.15 to -0.05. The skill time went from 0.15 to 0.05 in the
  // first step and would now be negative, but reads 0.
  world.RunFrames(2);
  EXPECT_NEAR(unit->crickTime->waitCool, -0.05f, 1e-5);  // ends slightly below 0
  EXPECT_EQ(unit->crickTime->GetSkillCDtime("1001"), 0);   // floored
  // The game state is not part of this test's world, so it is put back for the tests that follow.
  GameManager::SetGameState(GameState::Game_None);
}

// Journals the unit's component hooks as "<hook>@<frame>".
class HookJournal : public UnitComponent {
 public:
  // The tests hold the journal through a shared pointer, so the entries stay readable after the
  // unit has dropped the component.
  std::vector<std::string> entries;
  // Adding the frame number lets one comparison check order, timing and the absence of repeated
  // calls.
  void Note(const char* hook) { entries.push_back(std::string(hook) + "@" + std::to_string(engine::Time::frameCount())); }
  void OnInit() override { Note("OnInit"); }
  void OnStart() override { Note("OnStart"); }
  void OnStop() override { Note("OnStop"); }
  void OnUpdate(float) override { Note("OnUpdate"); }
  void OnExit() override { Note("OnExit"); }
};

TEST(EntityLifecycleTest, GameStateSwitchRunsEachStepOnceInOrder) {
  test::ClientWorld world;
  GameManager::SetGameState(GameState::Game_None);
  auto go = engine::GameObject::Create("unit");
  auto unit = go->AddComponent<MovingEntity>();  // wakes: create
  EXPECT_TRUE(unit->isCreate());
  // The keys are compared as a sequence, so adding, removing or reordering a component of the
  // create chain requires a change here.
  EXPECT_EQ(unit->mUnitComponentManager->keys(),
            (std::vector<std::string>{"CrickTime", "DataChangeManager", "UnitCollider", "RenderManager",
                                      "AnimController", "EffectManager", "SkillManager", "BuffManager",
                                      "HighEffManager", "ActionController", "MoveController", "AIManager"}));
  // Must be added before UnitInit, or the journal would miss OnInit. It also makes the registry
  // one larger than the created set.
  auto journal = unit->FacadeUnitComponentManager()->AddUnitComponent<HookJournal>();
  unit->UnitInit();
  // Starts the unit by hand, so the first playing frames bring no second OnStart.
  unit->UnitStart();
  EXPECT_TRUE(unit->isLive());

  // Sets the state first and then runs frames: the unit notices the switch in its next update, not
  // at the assignment.
  auto run = [&](GameState s, int frames) {
    GameManager::SetGameState(s);
    world.RunFrames(frames);
  };
  run(GameState::Game_Playing, 2);
  // The stop hook runs in frame 3 and frame 4 records nothing, so staying in a state does not
  // repeat its step.
  run(GameState::Game_Stop, 2);
  run(GameState::Game_Resume, 1);  // the first playing frame: update, then start
  run(GameState::Game_Over, 2);
  run(GameState::Game_Exit, 2);
  // Playing covers frames 1 and 2, stop 3 and 4, resume 5, over 6 and 7, exit 8 and 9. Frames 4, 7
  // and 9 leave no entry because the step had already run.
  EXPECT_EQ(journal->entries,
            (std::vector<std::string>{"OnInit@0", "OnStart@0", "OnUpdate@1", "OnUpdate@2", "OnStop@3", "OnUpdate@5",
                                      "OnStart@5", "OnStop@6", "OnExit@8"}));
  EXPECT_TRUE(unit->isDestroy());
  EXPECT_FALSE(unit->isCreate());
  // Exit empties the registry, so the journal is gone from the unit although the test still holds
  // it.
  EXPECT_EQ(unit->mUnitComponentManager->GetCount(), 0);
  EXPECT_FALSE(unit->CanMove());

  // Restart: a new create builds a new registry and runs the create chain again.
  unit->UnitCreate();
  EXPECT_FALSE(unit->isDestroy());
  // The twelve components of the create chain without the journal, which was added by hand and is
  // not carried over.
  EXPECT_EQ(unit->mUnitComponentManager->GetCount(), 12);
  GameManager::SetGameState(GameState::Game_None);
}

// A moving unit made while the game plays, with a hook journal.
struct PlayingUnit {
  // Member order matters: the world must exist before the next member creates its object, and it
  // is destroyed last.
  test::ClientWorld world;
  engine::Ref<engine::GameObject> go = engine::GameObject::Create("unit");
  engine::Ref<MovingEntity> unit;
  std::shared_ptr<HookJournal> journal;
  PlayingUnit() {
    // Set before the component is added, because adding it wakes the unit and runs its create
    // step.
    GameManager::SetGameState(GameState::Game_Playing);
    unit = go->AddComponent<MovingEntity>();
    journal = unit->FacadeUnitComponentManager()->AddUnitComponent<HookJournal>();
  }
  // The body runs before the members are destroyed, so the state is reset while the world and the
  // unit still exist.
  ~PlayingUnit() { GameManager::SetGameState(GameState::Game_None); }
};

// The per-frame switch is a field of the unit's registered type: templates,
// clones and scripts read and write it by name.
TEST(EntityLifecycleTest, LateUpdateSwitchIsAFieldByNameAndGatesTheUpdateHook) {
  PlayingUnit w;
  // Binds the four members by position, so adding or reordering members of PlayingUnit affects
  // this line.
  auto& [world, go, unit, journal] = w;
  // The field is entered on BaseEntity and found here from a MovingEntity, so the lookup follows
  // the registered bases.
  const engine::FieldDescriptor* field = engine::TypeRegistry::Of(*unit)->FindField("isLateUpdate");
  ASSERT_TRUE(field);
  EXPECT_EQ(field->get(unit.raw()), engine::Variant(true));
  field->set(unit.raw(), engine::Variant(false));
  EXPECT_FALSE(unit->isLateUpdate());
  world.RunFrames(1);
  EXPECT_TRUE(journal->entries.empty()) << "switched off: no update hook";

  // Cloned while the switch is off. The default is on, so a clone that did not copy the field
  // would read true.
  auto clone = engine::Instantiate(go)->GetComponent<MovingEntity>();
  ASSERT_TRUE(clone);
  EXPECT_FALSE(clone->isLateUpdate()) << "a clone copies the switch";
  field->set(unit.raw(), engine::Variant(1));  // a number counts as a bool
  EXPECT_TRUE(unit->isLateUpdate());
  world.RunFrames(1);
  // Frame 1 ran with the switch off and is missing; the entry from frame 2 shows that the update
  // resumes.
  EXPECT_EQ(journal->entries, (std::vector<std::string>{"OnUpdate@2"}));
}

TEST(EntityLifecycleTest, StopDuringExitSkipsTheHookAndDeadUnitsSkipGameOver) {
  test::ClientWorld world;
  auto unit = engine::GameObject::Create("unit")->AddComponent<MovingEntity>();
  auto journal = unit->FacadeUnitComponentManager()->AddUnitComponent<HookJournal>();
  unit->UnitInit();
  // In this state UnitStop takes the exit path: it clears the create and start flags without
  // calling OnStop, so the journal keeps its single entry.
  GameManager::SetGameState(GameState::Game_Restart);
  unit->set_isStart(true);
  unit->UnitStop();
  EXPECT_FALSE(unit->isCreate());
  EXPECT_FALSE(unit->isStart());
  EXPECT_EQ(journal->entries, (std::vector<std::string>{"OnInit@0"}));

  // Life is taken away before the game ends; the flag for game over is still set although no hook
  // runs.
  unit->set_isLive(false);
  GameManager::SetGameState(GameState::Game_Over);
  world.RunFrames(1);
  EXPECT_EQ(journal->entries.size(), 1u);  // a dead unit's game-over does nothing
  EXPECT_TRUE(unit->isGameOver());
  GameManager::SetGameState(GameState::Game_None);
}

TEST(EntityLifecycleTest, DestroyingTheObjectRunsNoHookAndLeavesNothingCallingTheUnit) {
  PlayingUnit w;
  auto& [world, go, unit, journal] = w;
  unit->UnitInit();
  world.RunFrames(1);
  // The destruction is deferred, so the unit still updates in frame 2 and then falls silent in
  // frames 3 and 4.
  engine::Destroy(go);
  world.RunFrames(3);
  // Destruction takes effect at the end of the frame; nothing reaches the unit after.
  EXPECT_EQ(journal->entries, (std::vector<std::string>{"OnInit@0", "OnUpdate@1", "OnUpdate@2"}));
  // The journal outlives the unit through the test's pointer, but its link to the unit must be
  // empty by now.
  EXPECT_FALSE(journal->self());
}

TEST(EntityLifecycleTest, ExitBeforeTheFirstFrameLeavesNoTaskOnTheGoneComponents) {
  test::ClientWorld world;
  // Without it the pending step would not run, and the test would pass without exercising the
  // case.
  engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
  auto unit = engine::GameObject::Create("unit")->AddComponent<MovingEntity>();
  unit->UnitInit();  // starts the timers' task, whose first step is a frame later
  // Comes before any frame, so the timers' task is still waiting for its first step when its
  // component goes away.
  unit->UnitDestroy();
  world.RunFrames(2);  // the step finds its component gone
  EXPECT_EQ(unit->mUnitComponentManager->GetCount(), 0);
}

TEST(EntityLifecycleTest, SinkingBelowGroundIsPutBackInTheSameUpdate) {
  test::ClientWorld world;
  GameManager::SetGameState(GameState::Game_Playing);
  auto go = engine::GameObject::Create("unit");
  auto unit = go->AddComponent<MovingEntity>();
  unit->UnitInit();
  // Starts two units below ground; one frame must bring y to 0 and leave x alone.
  go->transform()->set_position({1, -2, 3});
  world.RunFrames(1);
  EXPECT_EQ(go->transform()->position().y, 0);
  EXPECT_EQ(go->transform()->position().x, 1);
  GameManager::SetGameState(GameState::Game_None);
}

// Init makes the unit alive through its property: a unit without hit points
// (a pooled or revived one) starts with full HP and MP, one with HP keeps them.
TEST(EntityLifecycleTest, InitRefillsAUnitWithoutHitPoints) {
  // HP decides for both values. With -5 HP the unit is refilled to 100 and its MP also rises from
  // 10 to 50; with 20 HP the MP of 10 stays.
  struct Case {
    float hp, mp, hpAfter, mpAfter;
  } cases[] = {{0, 0, 100, 50}, {-5, 10, 100, 50}, {20, 10, 20, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    test::ClientWorld world;
    auto unit = engine::GameObject::Create("unit")->AddComponent<MovingEntity>();
    // The data must be in place before UnitInit, since bringing the unit to life there reads its
    // HP.
    unit->data = std::make_shared<DataManager>();
    std::map<int32_t, float> pool{{static_cast<int32_t>(AttrType::Hp), c.hp},
                                  {static_cast<int32_t>(AttrType::HpMax), 100},
                                  {static_cast<int32_t>(AttrType::Mp), c.mp},
                                  {static_cast<int32_t>(AttrType::MpMax), 50}};
    unit->data->InitDataPool(&pool);
    unit->UnitInit();
    EXPECT_TRUE(unit->isLive());
    EXPECT_FLOAT_EQ(unit->hp(), c.hpAfter);
    EXPECT_FLOAT_EQ(unit->mp(), c.mpAfter);
  }
}

TEST(EntityTest, TeamTypeOutOfRangeReadsLM) {
  test::ClientWorld world;
  TeamManager::Instance()->SingletonCreate();
  auto unit = engine::GameObject::Create("unit")->AddComponent<Entity>();
  // -1 and 3 fall outside 0 to 2 and read as 0. The value 1 comes last on purpose, because the
  // team name checked after the loop depends on it.
  for (int v : {-1, 3, 2, 1}) {
    unit->set_teamType(v);
    EXPECT_EQ(unit->teamType(), v < 0 || v > 2 ? 0 : v);
  }
  EXPECT_EQ(unit->team()->name, "BL_TEAM");
  TeamManager::Instance()->SingletonDestroy();
  unit->set_teamType(1);  // without the table: LM
  EXPECT_EQ(unit->teamType(), 0);
}

}  // namespace
}  // namespace OmbrelClient::Character

/*
 * Checks the sample hero and monster templates as whole units: what an instantiated template
 * carries, in which order and frame the component hooks run as the game state changes, and whether
 * the animator follows its driver. The tests build a client world of their own, and the last two
 * step it frame by frame. The game state is not part of that world, so the test that changes it
 * also resets it.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "core/tasks/TaskManager.h"
#include "engine/data/ObjectFile.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/Hero.h"
#include "units/Motivo.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::Character {
namespace {

using Battle::GameManager;
using Battle::GameState;

engine::Ref<engine::GameObject> Spawn(const char* name) {
  auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() + "/sample/templates/" + name +
                                              ".prefab.json");
  return engine::Instantiate(tpl);
}

// Journals the component hooks as "<label>:<hook>@<frame>" into one shared list.
class Journal : public UnitComponent {
 public:
  // Must be set before the first hook runs, since Note writes through it unchecked, and the list
  // must outlive the component.
  std::vector<std::string>* out = nullptr;
  std::string label;
  void Note(const char* hook) {
    // The frame number exposes a hook that runs in the right order but in the wrong frame.
    out->push_back(label + ":" + hook + "@" + std::to_string(engine::Time::frameCount()));
  }
  void OnInit() override { Note("OnInit"); }
  void OnStart() override { Note("OnStart"); }
  void OnStop() override { Note("OnStop"); }
  void OnUpdate(float) override { Note("OnUpdate"); }
  void OnExit() override { Note("OnExit"); }
};

// UnitInit is not called here, so everything checked is already in place after instantiation.
TEST(UnitTemplatesTest, TemplatesCarryControllerCapsuleModelAndAnimatorDriver) {
  test::ClientWorld world;
  struct Case {
    const char* name;
    const char* layer;
    const char* data;
  } cases[] = {{"SampleHero", "Unit", "HeroDataManager"}, {"SampleMonster", "Monster", "MonsterDataManager"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto go = Spawn(c.name);
    auto unit = go->GetComponent<Entity>();
    ASSERT_TRUE(unit);
    EXPECT_TRUE(unit->isCreate());
    EXPECT_TRUE(unit->mcharacterController);
    EXPECT_TRUE(unit->mcollider);
    ASSERT_TRUE(unit->mmotivo);
    EXPECT_TRUE(unit->mmotivo->animator);
    // The driver must point back at the very unit that holds it.
    EXPECT_EQ(unit->mmotivo->character(), unit);
    EXPECT_TRUE(unit->mModel());
    EXPECT_TRUE(unit->transform()->Find("Model/Bip001/Bip001 Spine/Bip001 Neck/Bip001 Head"));
    EXPECT_EQ(engine::LayerMask::LayerToName(go->layer()), c.layer);
    // The comparison covers order as well as content. Only the first key, the data manager,
    // differs between hero and monster.
    EXPECT_EQ(unit->mUnitComponentManager->keys(),
              (std::vector<std::string>{c.data, "HeroAttackController", "CrickTime", "DataChangeManager",
                                        "UnitCollider", "RenderManager", "AnimController", "EffectManager", "SkillManager",
                                        "BuffManager", "HighEffManager", "ActionController", "MoveController",
                                        "AIManager"}));
    auto clips = unit->mmotivo->animator->runtimeAnimatorController()->animationClips;
    // Stops the test before clips[7] could read past the end.
    ASSERT_GT(clips.size(), 7u);
    EXPECT_EQ(clips[7].name, "death");
    // Character 6 follows "Sample", so it is 'H' for the hero and 'M' for the monster.
    EXPECT_FLOAT_EQ(unit->radius(), c.name[6] == 'H' ? 0.5f : 0.6f);
  }
}

// The run covers eight frames. Frame 1 plays and updates; frames 2 and 3 are stopped, but OnStop
// comes only at 2. Frame 4 plays again, 5 and 6 are over with one OnStop at 5, and 7 and 8 exit
// with one OnExit at 7. A hook repeated in the second frame of a state would add an entry and fail
// the comparison.
TEST(UnitTemplatesTest, HeroAndMonsterRunEveryLifecycleStepOnceInOrder) {
  test::ClientWorld world;
  engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
  GameManager::SetGameState(GameState::Game_None);
  std::vector<std::string> log;
  std::vector<engine::Ref<Entity>> units;
  for (const char* name : {"SampleHero", "SampleMonster"}) {
    auto unit = Spawn(name)->GetComponent<Entity>();
    // The journal joins before UnitInit, or its OnInit would be missing from the log.
    auto j = unit->FacadeUnitComponentManager()->AddUnitComponent<Journal>();
    j->out = &log;
    j->label = name[6] == 'H' ? "hero" : "monster";
    units.push_back(unit);
  }
  // Each unit is initialised and started before the next, which is why both hero entries at frame
  // 0 precede the monster's.
  for (auto& u : units) {
    u->UnitInit();
    u->UnitStart();
  }
  auto run = [&](GameState s, int frames) {
    GameManager::SetGameState(s);
    world.RunFrames(frames);
  };
  run(GameState::Game_Playing, 1);
  run(GameState::Game_Stop, 2);
  run(GameState::Game_Playing, 1);  // the first playing frame after a stop: update, then start
  run(GameState::Game_Over, 2);
  run(GameState::Game_Exit, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"hero:OnInit@0",    "hero:OnStart@0",   "monster:OnInit@0",
                                           "monster:OnStart@0", "hero:OnUpdate@1",  "monster:OnUpdate@1",
                                           "hero:OnStop@2",     "monster:OnStop@2", "hero:OnUpdate@4",
                                           "hero:OnStart@4",    "monster:OnUpdate@4", "monster:OnStart@4",
                                           "hero:OnStop@5",     "monster:OnStop@5", "hero:OnExit@7",
                                           "monster:OnExit@7"}));
  // The state is static and would otherwise carry Game_Exit into the next test.
  GameManager::SetGameState(GameState::Game_None);
}

TEST(UnitTemplatesTest, TheModelsAnimatorAdvancesUnderTheDriver) {
  test::ClientWorld world(0.1);
  engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
  auto unit = Spawn("SampleHero")->GetComponent<Entity>();
  auto& m = *unit->mmotivo;
  EXPECT_TRUE(m.IsInIdle());
  m.Move(true);
  // Move only makes the request; the animator's state is read after frames have run.
  world.RunFrames(2);
  EXPECT_TRUE(m.IsInMove());
  // Movement is switched off before death is requested, so the two requests do not compete.
  m.Move(false);
  m.Death(true);
  world.RunFrames(1);
  EXPECT_TRUE(unit->mmotivo->animator->GetCurrentAnimatorStateInfo(0).IsName("death"));
}

}  // namespace
}  // namespace OmbrelClient::Character

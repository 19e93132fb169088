#pragma once
// Test fixture of the effect and animation actions: the sample battle's
// scene with its unit registry and pools, the sample's effect templates
// (sample/bundles/effect_sample.assetbundle) and perform rows (p14xx), units
// spawned from the sample's rows, the buses delivered every frame and the
// game playing, on the simulated clock of 30 frames a second.
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "actions/ActionManager.h"
#include "actions/EffectManager.h"
#include "actions/LiveActions.h"
#include "actions/PlayEffectAction.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "config_data/AttrType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "resources/PoolRoot.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/DataType.h"
#include "units/Entity.h"
#include "units/TeamManager.h"
#include "units/UnitComponentKeys.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::Character::test {

constexpr double kDt = 1.0 / 30.0;

// The frames a wait of t seconds takes on the simulated clock.
inline int FramesOf(double t) { return static_cast<int>(std::ceil(t / kDt - 1e-4)); }

class EffectWorld : public ::testing::Test {
 protected:
  using Unit = engine::Ref<Entity>;

  void SetUp() override {
    ASSERT_TRUE(sample.ok()) << world.log().Dump();
    sample.LoadScene();
    TeamManager::Instance()->SingletonCreate();
    map().SingletonCreate();
    ASSERT_TRUE(map().poolRoot()) << world.log().Dump();
    Battle::GameManager::SetGameState(Battle::GameState::Game_Playing);
    world.log().Clear();
  }
  void TearDown() override {
    Battle::GameManager::SetGameState(Battle::GameState::Game_None);
    map().SingletonDestroy();
    TeamManager::Instance()->SingletonDestroy();
  }

  static Battle::MapManager& map() { return *Battle::MapManager::Instance(); }

  // The sample's hero 1208 ("SampleHero") with the tag ("Player", "Hero") on
  // the team (0 LM, 1 BL).
  Unit Hero(const std::string& tag = "Hero", int32_t team = 0, engine::Vector3 at = {}) {
    const EntityAttrs attrs = {{AttrKey(DataType::HeroId), 1208},
                               {AttrKey(DataType::NpcId), "1208"},
                               {AttrKey(DataType::ModelId), "SampleHero"},
                               {AttrKey(DataType::TeamType), team}};
    auto unit = map().SpawnHero(tag, attrs, at, engine::Quaternion::identity);
    EXPECT_TRUE(unit) << world.log().Dump();
    return unit;
  }
  // The sample's monster 10002 ("SampleMonster") on the team.
  Unit Monster(int32_t team = 1, engine::Vector3 at = {}) {
    const EntityAttrs attrs = {{AttrKey(DataType::NpcId), "10002"},
                               {AttrKey(DataType::ModelId), "SampleMonster"},
                               {AttrKey(DataType::TeamType), team}};
    auto unit = map().SpawnMonster(attrs, at, engine::Quaternion::identity);
    EXPECT_TRUE(unit) << world.log().Dump();
    return unit;
  }

  static std::shared_ptr<EffectManager> Effects(const Unit& unit) {
    return std::dynamic_pointer_cast<EffectManager>(unit->mUnitComponentManager->FindByKey<UnitKeys::EffectManager>());
  }
  static std::shared_ptr<PlayEffectAction> Effect(const std::string& performId, const Unit& unit,
                                                  ActionManager::Point point = std::nullopt,
                                                  ActionManager::Point rotation = std::nullopt) {
    return std::dynamic_pointer_cast<PlayEffectAction>(ActionManager::PlayEffect(performId, unit, point, rotation));
  }
  // Scene objects whose name starts with the prefix ("Effect_p1401").
  static int Objects(const std::string& prefix) {
    int n = 0;
    for (auto& root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) Count(root->transform(), prefix, n);
    return n;
  }
  static void Count(engine::Transform* t, const std::string& prefix, int& n) {
    if (t->gameObject()->name().rfind(prefix, 0) == 0) ++n;
    for (int i = 0; i < t->childCount(); ++i) Count(t->GetChildRaw(i), prefix, n);
  }

  OmbrelClient::test::ClientWorld world;
  OmbrelClient::test::SampleBattle sample{world};
};

}  // namespace OmbrelClient::Character::test

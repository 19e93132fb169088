#pragma once
// The senses tests' battle: the sample game's battle scene loaded, the teams
// and the unit registry made as a battle's start routine does, and sample
// heroes and monsters spawned into the registry (each with its AI: memory,
// behaviour and targeting systems, steering vehicle and radar). The game
// does not play unless a test says so, so that units think only when a test
// drives them. Messages of the numbered bus are delivered by a frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/AIManager.h"
#include "ai/SensoryMemory.h"
#include "ai/TargetingSystem.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/MapPoints.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "resources/PoolRoot.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/DataType.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::AI::senses_tests {

using Character::AttrKey;
using Character::DataType;
using Character::EntityAttrs;
using Unit = engine::Ref<Character::Entity>;
using engine::Vector3;

class SensesBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sample.ok()) << world.log().Dump();
    ASSERT_TRUE(sample.LoadScene()) << world.log().Dump();
    Character::TeamManager::Instance()->SingletonCreate();
    Map().SingletonCreate();
    ASSERT_TRUE(Map().poolRoot()) << world.log().Dump();
    world.log().Clear();
  }
  void TearDown() override {
    Battle::GameManager::SetGameState(Battle::GameState::Game_None);
    Map().SingletonDestroy();
    Character::TeamManager::Instance()->SingletonDestroy();
  }

  static Battle::MapManager& Map() { return *Battle::MapManager::Instance(); }

  // A hero of the side (0 LM, 1 BL) with the configuration row, "Hero" or "Player".
  Unit Hero(int32_t side, Vector3 at, const std::string& npc = "1208", const std::string& tag = "Hero") {
    const EntityAttrs attrs = {{AttrKey(DataType::NpcId), npc},
                               {AttrKey(DataType::HeroId), std::stoi(npc)},
                               {AttrKey(DataType::ModelId), "SampleHero"},
                               {AttrKey(DataType::TeamType), side}};
    auto u = Map().SpawnHero(tag, attrs, at, engine::Quaternion::identity);
    EXPECT_TRUE(u) << world.log().Dump();
    return u;
  }
  Unit Monster(int32_t side, Vector3 at, const std::string& npc = "10002") {
    const EntityAttrs attrs = {{AttrKey(DataType::NpcId), npc},
                               {AttrKey(DataType::ModelId), "SampleMonster"},
                               {AttrKey(DataType::TeamType), side}};
    auto u = Map().SpawnMonster(attrs, at, engine::Quaternion::identity);
    EXPECT_TRUE(u) << world.log().Dump();
    return u;
  }

  static std::shared_ptr<SensoryMemory> MemoryOf(const Unit& u) { return u->aiManager()->GetSensoryMemory(); }
  static std::shared_ptr<TargetingSystem> TargetingOf(const Unit& u) { return u->aiManager()->GetTargetingSystem(); }
  static void Place(const Unit& u, Vector3 at) { u->transform()->set_position(at); }
  static double Now() { return engine::Time::timeAsDouble(); }
  // Delivers the queued bus messages.
  void Deliver() { world.RunFrames(1); }

  test::ClientWorld world;
  test::SampleBattle sample{world};
};

}  // namespace OmbrelClient::AI::senses_tests

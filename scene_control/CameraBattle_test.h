#pragma once
// Test fixture of the camera tests: a client world with the buses, the task
// runner and the battle's unit registry set up as a battle's start routine
// does, and units taken from the side pools as spawning does.
#include <gtest/gtest.h>

#include <string>

#include "battle/MapManager.h"
#include "core/bus/MobaMessageManager.h"
#include "core/tasks/TaskManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "resources/PoolRoot.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Battle::test {

class CameraBattleTest : public ::testing::Test {
 protected:
  explicit CameraBattleTest(double dt = 1.0 / 30.0) : world(dt) {
    engine::GameObject::Create("GlobalObject")->AddComponent<Message::MobaMessageManager>();
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    Character::TeamManager::Instance()->SingletonCreate();
    map().SingletonCreate();
    prefab = engine::GameObject::CreateTemplate("Unit");
    prefab->AddComponent<Character::Entity>();
  }
  ~CameraBattleTest() override { Character::TeamManager::Instance()->SingletonDestroy(); }

  static MapManager& map() { return *MapManager::Instance(); }

  // A living unit of the side at the position; tag "Player" makes it the
  // registry's player unit.
  MapManager::Unit Spawn(Character::TeamType team, const std::string& tag, engine::Vector3 position = {}) {
    auto unit = map().poolRoot()->GetPool(team)->Spawn(prefab)->gameObject()->GetComponent<Character::Entity>();
    unit->unique_id = MapManager::assign_id(team);
    unit->set_tag(tag);
    unit->set_teamType(static_cast<int32_t>(team));
    map().AddToMapEntity(unit);
    unit->UnitInit();
    unit->UnitStart();
    unit->set_isLive(true);
    unit->transform()->set_position(position);
    return unit;
  }

  OmbrelClient::test::ClientWorld world;
  engine::Ref<engine::GameObject> prefab;
};

}  // namespace OmbrelClient::Battle::test

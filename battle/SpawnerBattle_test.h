#pragma once
// The spawner tests' battle: the sample game's battle scene loaded (the
// sample's set-up brings the numbered bus), its start table handed to
// BattleManager, the teams and the unit registry created as the battle's
// start routine does, and a journal of the battle messages as
// "bus:Name@frame" (the frame of delivery).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/MapPoints.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "engine/base/Log.h"
#include "engine/lua/LuaTable.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "resources/PoolRoot.h"
#include "scene_control/PlayerControlMgr.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Battle::spawn_tests {

using Character::Entity;
using Character::TargetTag;
using Character::TeamType;
using Message::BattleMessageManager;
using Message::BattleMessageType;
using Message::EntityMessageManager;
using Message::EntityMessageType;
using Message::MobaMessage;
using Message::MobaMessageFunc;
using Unit = engine::Ref<Entity>;

inline std::string BattleName(int32_t code) {
  for (const auto& e : BattleMessageType::entries)
    if (e.value == code) return e.name;
  return std::to_string(code);
}

// One delivered battle message.
struct Delivered {
  int32_t code;
  int32_t frame;
  engine::Variant param;
};

class SpawnerBattle : public ::testing::Test {
 protected:
  // The battle messages the journal listens to.
  static std::vector<int32_t> Watched() {
    using B = BattleMessageType;
    return {B::Battle_Spawn_Start,
            B::Battle_Spawn_End,
            B::Battle_Spawn_Player_Finished,
            B::Battle_Spawn_One_Finished,
            B::Battle_Spawn_Finished,
            B::Battle_Spawn_Players_Finished,
            B::Battle_Spawn_OneWaveSpawned,
            B::Battle_Spawn_AllWavesSpawned,
            B::Battle_Spawn_FirstBLUnit,
            B::Battle_Spawn_Fight_Enemies_Finished,
            B::Battle_Finish_Level_Start,
            B::Battle_Action_OneWaveKilled,
            B::Battle_Action_GameEnd,
            B::Battle_Action_PassEnd,
            B::Battle_Action_RoundEnd,
            B::Battle_Control_GameOver,
            B::Battle_Preload_End};
  }

  void SetUp() override {
    ASSERT_TRUE(sample.ok()) << world.log().Dump();
    points = sample.LoadScene();
    ASSERT_TRUE(points) << world.log().Dump();
    for (int32_t code : Watched())
      BattleMessageManager::AddListener(code, MobaMessageFunc([this, code](const std::shared_ptr<MobaMessage>& m) {
                                          delivered.push_back({code, engine::Time::frameCount(), m->Param()});
                                        }));
  }
  void TearDown() override {
    // The spawner lets go of its tasks when its object is destroyed.
    if (host) {
      engine::Destroy(host);
      world.RunFrames(1);
      host = nullptr;
    }
    if (MapManager::Instance()->IsInitMap()) MapManager::Instance()->SingletonDestroy();
    Character::TeamManager::Instance()->SingletonDestroy();
  }

  // A battle of the sample from its start table (Lua options of
  // SampleBattle.StartTable), with the teams and the registry made.
  void Begin(const std::string& options = "") {
    ASSERT_TRUE(sample.InitBattleInfo(options)) << world.log().Dump();
    Character::TeamManager::Instance()->SingletonCreate();
    MapManager::Instance()->SingletonCreate();
    ASSERT_TRUE(MapManager::Instance()->poolRoot()) << world.log().Dump();
    world.log().Clear();
  }

  template <class T>
  engine::Ref<T> AddSpawner() {
    host = engine::GameObject::Create("GameManager");
    return host->AddComponent<T>();
  }

  static BattleInfo& Info() { return *BattleManager::Instance()->battleInfo; }
  static MapManager& Map() { return *MapManager::Instance(); }

  // The unit's real death step: it leaves the side lists at once, its object
  // returns to the pool (or is parked) after its death clip, Entity_Death goes out.
  static void Kill(const Unit& u) {
    u->set_isLive(false);
    u->RealDeath(Unit());
  }
  static std::vector<Unit> List(TeamType side, TargetTag tag) {
    auto list = MapManager::Instance()->GetMapEntity(side, tag, false);
    return list ? *list : std::vector<Unit>{};
  }
  void KillAll(TeamType side) {
    for (const Unit& u : List(side, TargetTag::All))
      if (u->isLive()) Kill(u);
  }

  // The journal: "bus:Name@frame", with a text parameter as "bus:Name(text)@frame".
  std::vector<std::string> Journal(bool withFrames = true) const {
    std::vector<std::string> out;
    for (const auto& d : delivered) {
      std::string e = "bus:" + BattleName(d.code);
      if (d.param.is<std::string>()) e += "(" + d.param.str() + ")";
      if (d.param.is<bool>()) e += d.param.as<bool>() ? "(true)" : "(false)";
      if (withFrames) e += "@" + std::to_string(d.frame);
      out.push_back(e);
    }
    return out;
  }
  size_t Count(int32_t code) const {
    return static_cast<size_t>(
        std::count_if(delivered.begin(), delivered.end(), [&](auto& d) { return d.code == code; }));
  }
  size_t Errors(std::string_view text) { return world.log().Count(text, static_cast<int>(engine::LogType::Error)); }

  // The results Lua's "BattleManager" received, as "isPass,text".
  std::vector<std::string> LuaResults(const char* list = "endBattleCalls") { return sample.BattleResults(list); }

  // The point node of a side's spawn point.
  engine::Vector3 Point(TeamType side, int32_t key) { return Map().GetSpawnPos(side, key)->position(); }

  // 32 frames a second: every time of the battle is an exact binary fraction.
  static constexpr double kDt = 1.0 / 32;
  test::ClientWorld world{kDt};
  test::SampleBattle sample{world};
  engine::Ref<MapPoints> points;
  engine::Ref<engine::GameObject> host;
  std::vector<Delivered> delivered;
};

}  // namespace OmbrelClient::Battle::spawn_tests

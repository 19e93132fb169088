#pragma once
// Test fixture of the combat arithmetic and the data actions: the sample
// tables (Lua), the buses dispatched by a frame, common units with attribute
// pools whose wound and death steps write to a journal, and the engine's
// shared generator answered by a script, so every draw is pinned and the
// order of draws is recorded.
#include <cstdio>
#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config_data/DataInfo.h"
#include "config_data/SampleTables_test.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "units/DataChangeManager.h"
#include "units/DataManager.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace OmbrelClient::Character::test {

inline std::string Num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

inline std::string Who(const engine::Ref<Entity>& unit) { return unit ? std::to_string(unit->unique_id) : "none"; }

// A common unit with attribute pools whose wound and death steps are journaled
// as "Wound:<attacker>:<damage>" and "TryDeath:<attacker>".
class JournalUnit : public CommonEntity {
 public:
  std::vector<std::string>* journal = nullptr;
  void OnCreate() override {
    data = FacadeUnitComponentManager()->AddUnitComponent<DataManager>();
    data->InitPropertyFunctions();
    CommonEntity::OnCreate();
  }
  void Wound(const engine::Ref<Entity>& attacker, float damage) override {
    if (journal) journal->push_back("Wound:" + Who(attacker) + ":" + Num(damage));
  }
  void TryDeath(const engine::Ref<Entity>& attacker) override {
    if (journal) journal->push_back("TryDeath:" + Who(attacker));
  }
};

using Attrs = std::map<AttrType, float>;

class CombatTest : public Core::Model::test::SampleTablesTest {
 protected:
  void SetUp() override {
    SampleTablesTest::SetUp();
    engine::GameObject::Find("GlobalObject")->AddComponent<Message::MobaMessageManager>();
    using Message::EntityMessageType;
    Message::EntityMessageManager::AddListener(
        EntityMessageType::Entity_JumpFont, [this](const std::shared_ptr<Message::MobaMessage>& m) {
          auto j = nlohmann::json::parse(m->Param().as<std::string>());
          fonts.push_back(std::to_string(m->UnitID()) + ":" + std::to_string(j["battleFontType"].get<int>()) + ":" +
                          Num(j["damage"].get<float>()));
        });
    Message::EntityMessageManager::AddListener(
        EntityMessageType::Entity_GeDang,
        [this](const std::shared_ptr<Message::MobaMessage>& m) { blocks.push_back(m->UnitID()); });
    Message::BattleMessageManager::AddListener(
        Message::BattleMessageType::Battle_AddDamage, [this](const std::shared_ptr<Message::MobaMessage>& m) {
          added.push_back(Num(m->Param().as<std::shared_ptr<DataInfo>>()->value));
        });
    engine::Random::SetDrawHook([this](float lo, float hi) {
      draws.push_back(lo == 0 && hi == 1 ? "roll" : lo == 0.95f && hi == 1.05f ? "spread" : Num(lo) + ".." + Num(hi));
      if (script.empty()) {
        ADD_FAILURE() << "an unscripted draw in [" << lo << ", " << hi << "]";
        return lo;
      }
      const float v = script.front();
      script.pop_front();
      return v;
    });
  }

  // A live unit of the tag and configuration row with the given current
  // attributes (hit points 1000 of 1000 unless given).
  engine::Ref<JournalUnit> Spawn(const std::string& tag, const std::string& npc, int id, Attrs attrs = {}) {
    auto go = engine::GameObject::Create(tag + "_" + std::to_string(id));
    go->set_tag(tag);
    auto unit = go->AddComponent<JournalUnit>();
    unit->journal = &journal;
    unit->unique_id = id;
    unit->npc_id = npc;
    attrs.try_emplace(AttrType::HpMax, 1000.0f);
    attrs.try_emplace(AttrType::Hp, attrs[AttrType::HpMax]);
    std::map<int32_t, float> pool;
    for (auto [k, v] : attrs) pool[static_cast<int32_t>(k)] = v;
    unit->data->InitDataPool(&pool);
    unit->UnitInit();
    return unit;
  }

  // Dispatches the queued bus messages.
  void Deliver() { world.RunFrames(1); }
  void ClearRecords() {
    fonts.clear(), blocks.clear(), added.clear(), draws.clear(), journal.clear(), script.clear();
  }

  std::deque<float> script;        // the values the scripted draws return, in order
  std::vector<std::string> draws;  // "roll" [0, 1], "spread" [0.95, 1.05]
  std::vector<std::string> fonts;  // "<unit>:<font>:<damage>"
  std::vector<int32_t> blocks;     // units that sent Entity_GeDang
  std::vector<std::string> added;  // values of Battle_AddDamage records
  std::vector<std::string> journal;
};

}  // namespace OmbrelClient::Character::test

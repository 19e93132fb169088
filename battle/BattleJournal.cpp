/*
 * Turns battle and unit messages into text lines that carry a frame number. The constructor hooks
 * the handlers to the buses and the destructor unhooks them. A state message opens a run and
 * resets the counts and the frame origin; the other handlers write only while a run is open. Their
 * lines go through Write, which stores the text, counts the kind and then calls the sink.
 */
#include "battle/BattleJournal.h"

#include <nlohmann/json.hpp>

#include "battle/BattleInfo.h"
#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "engine/base/Format.h"
#include "engine/runtime/Time.h"
#include "units/Entity.h"

namespace OmbrelClient::Battle {

namespace {

using Message::BattleMessageType;
using Message::EntityMessageType;

// A text parameter read as a JSON object; null when it is none.
nlohmann::json JsonOf(const engine::Variant& param) {
  if (!param.is<std::string>()) return nullptr;
  // The false turns parse exceptions off: broken text gives a discarded value, which is no object
  // and so ends as null too.
  auto j = nlohmann::json::parse(param.as<std::string>(), nullptr, false);
  return j.is_object() ? j : nlohmann::json(nullptr);
}

// A missing key gives "?". A string comes back without its quotes, other values in JSON form, so
// the number 12 reads "12".
std::string TextOf(const nlohmann::json& j, const char* key) {
  if (!j.is_object() || !j.contains(key)) return "?";
  const auto& v = j[key];
  return v.is_string() ? v.get<std::string>() : v.dump();
}

}  // namespace

BattleJournal::BattleJournal(Sink sink) : sink_(std::move(sink)) {
  using Self = BattleJournal;
  // The handler captures this, so the journal must stay at its address while it listens.
  auto on = [this](int32_t code, bool entity, void (Self::*method)(const Msg&)) {
    Message::MobaMessageFunc func([this, method](const Msg& msg) { (this->*method)(msg); });
    if (entity)
      Message::EntityMessageManager::AddListener(code, func);
    else
      Message::BattleMessageManager::AddListener(code, func);
    // The same func object is kept because the destructor hands it back to the bus for removal.
    listeners_.push_back({code, entity, std::move(func)});
  };
  on(BattleMessageType::BattleStateChange, false, &Self::OnState);
  on(BattleMessageType::Battle_Spawn_OneWaveSpawned, false, &Self::OnWave);
  on(BattleMessageType::Battle_Action_GameEnd, false, &Self::OnEnd);
  on(EntityMessageType::Entity_Skill_Start, true, &Self::OnCast);
  on(EntityMessageType::Entity_Wound, true, &Self::OnWound);
  on(EntityMessageType::Entity_Death, true, &Self::OnDeath);
}

BattleJournal::~BattleJournal() {
  for (const auto& l : listeners_) {
    if (l.entity)
      Message::EntityMessageManager::RemoveListener(l.code, l.func);
    else
      Message::BattleMessageManager::RemoveListener(l.code, l.func);
  }
}

int32_t BattleJournal::Count(const std::string& kind) const {
  for (const auto& [k, n] : counts_)
    if (k == kind) return n;
  return 0;
}

void BattleJournal::Write(const std::string& kind, const std::string& rest) {
  // With origin_ 500, an event in frame 620 opens its line with "120".
  std::string line = engine::ToString(static_cast<int64_t>(engine::Time::frameCount()) - origin_) + " " + kind;
  if (!rest.empty()) line += " " + rest;
  text_ += line;
  text_ += '\n';
  bool counted = false;
  for (auto& [k, n] : counts_)
    if (k == kind) {
      ++n;
      counted = true;
    }
  if (!counted) counts_.emplace_back(kind, 1);
  // The sink runs last, so text() and Count already include the line when it is called.
  if (sink_) sink_(line);
}

std::string BattleJournal::UnitText(int32_t id) {
  if (id == 0) return "0";
  auto map = MapManager::Instance();
  auto unit = map ? map->GetUnit(id) : nullptr;
  if (!unit) return engine::ToString(id);
  const char* side = unit->teamType() == static_cast<int32_t>(Character::TeamType::LM)   ? "LM"
                     : unit->teamType() == static_cast<int32_t>(Character::TeamType::BL) ? "BL"
                                                                                          : "NE";
  return engine::ToString(id) + ":" + side + ":" + unit->npc_id;
}

void BattleJournal::OnState(const Msg&) {
  const GameState state = GameManager::GetGameState();
  // Closes the run but leaves the text, counts and result flags readable.
  if (state == GameState::Game_None) {
    running_ = false;
    return;
  }
  // Later state changes of a running battle stop here, so the counts and the origin are not reset
  // midway.
  if (running_) return;
  running_ = true;
  started_ = true;
  ended_ = false;
  passed_ = false;
  counts_.clear();
  origin_ = engine::Time::frameCount();
  if (onStart) onStart();
  const auto& info = BattleManager::Instance()->battleInfo;
  Write("start", "scene=" + (info ? info->sceneId : std::string("?")));
}

void BattleJournal::OnWave(const Msg& msg) {
  if (!running_ || !msg) return;
  const auto j = JsonOf(msg->Param());
  Write("wave", "index=" + TextOf(j, "index") + " count=" + TextOf(j, "count"));
}

void BattleJournal::OnCast(const Msg& msg) {
  if (!running_ || !msg) return;
  Write("cast", UnitText(msg->UnitID()) + " skill=" + msg->Param().ToString());
}

void BattleJournal::OnWound(const Msg& msg) {
  if (!running_ || !msg) return;
  const auto j = JsonOf(msg->Param());
  int32_t attacker = 0;
  try {
    // A missing or non-numeric id makes stoi throw; attacker then stays 0 and the line reads by=0.
    attacker = std::stoi(TextOf(j, "unique_id"));
  } catch (const std::exception&) {
  }
  Write("hit", UnitText(msg->UnitID()) + " by=" + UnitText(attacker) + " damage=" + TextOf(j, "damage"));
}

void BattleJournal::OnDeath(const Msg& msg) {
  if (!running_ || !msg) return;
  const auto& p = msg->Param();
  const auto attacker = p.is<engine::Ref<Character::Entity>>() ? p.as<engine::Ref<Character::Entity>>() : nullptr;
  Write("death", UnitText(msg->UnitID()) + " by=" + (attacker ? UnitText(attacker->unique_id) : std::string("0")));
}

void BattleJournal::OnEnd(const Msg& msg) {
  if (!running_ || !msg) return;
  // A parameter that is not a boolean counts as not passed. running_ stays set, so events after
  // the end are still written until Game_None arrives.
  passed_ = msg->Param().is<bool>() && msg->Param().as<bool>();
  ended_ = true;
  Write("end", std::string("pass=") + (passed_ ? "true" : "false"));
}

}  // namespace OmbrelClient::Battle

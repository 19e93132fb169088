/*
 * Chooses a hero's attack target by hatred, using a sensory memory fed from bus messages. Spawns
 * and deaths of other units keep the list of known units current, while wounds of the owner record
 * who harmed or healed it and by how much. UpdateAttackTarget reads that memory and leaves behind
 * isTargetInDistance, which OnAutoClose uses to decide whether to halt the owner. Messages are
 * followed only between onStart and onStop.
 */
#include "ai/HeroTargetingSystem.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/MapManager.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "engine/base/Parse.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

using Message::BattleMessageManager;
using Message::BattleMessageType;
using Message::EntityMessageManager;
using Message::EntityMessageType;
using Message::MobaMessageFunc;

namespace {
// A wound's field, given as text or as a number.
bool ReadNumber(const nlohmann::json& j, const char* key, double& out) {
  // The result is false when the field is missing, is text that does not parse, or has another
  // type; the caller then drops the whole wound.
  auto it = j.find(key);
  if (it == j.end()) return false;
  if (it->is_number()) {
    out = it->get<double>();
    return true;
  }
  return it->is_string() && engine::TryParseDouble(it->get<std::string>(), out);
}

template <auto M, class T>
MobaMessageFunc Handler(T* self) {
  // The cast back to T lets the bound method be called on the derived type; shared_from_this needs
  // an owning shared_ptr.
  return MobaMessageFunc::bind<M>(std::static_pointer_cast<T>(self->shared_from_this()));
}
}  // namespace

HeroTargetingSystem::HeroTargetingSystem(const Unit& owner, std::shared_ptr<SensoryMemory> memory,
                                         std::shared_ptr<BehaviorSystem> behavior)
    : TargetingSystem(owner, std::move(memory), std::move(behavior)), isAutoBattle(AutoBattleNow()) {}

void HeroTargetingSystem::onStart() {
  if (weak_from_this().expired()) return;  // handlers hold the system: it must be shared
  // Enters the BL units already on the map, whose spawn messages came too early for the listener
  // below. The loop runs over a copy of the map's list.
  if (mSensoryMemory)
    if (auto* map = Battle::MapManager::Instance().get())
      if (auto bl = map->GetMapEntity(Character::TeamType::BL, Character::TargetTag::All, true))
        for (const auto& unit : std::vector<Unit>(*bl)) mSensoryMemory->UpdateBotWithSpawned(unit);
  EntityMessageManager::AddListener(EntityMessageType::Entity_Spawn, Handler<&HeroTargetingSystem::OnSpawn>(this));
  EntityMessageManager::AddListener(EntityMessageType::Entity_Death, Handler<&HeroTargetingSystem::OnDeath>(this));
  EntityMessageManager::AddListener(EntityMessageType::Entity_Wound, Handler<&HeroTargetingSystem::OnWound>(this));
  BattleMessageManager::AddListener(BattleMessageType::Battle_Action_AUTO, Handler<&HeroTargetingSystem::OnAuto>(this));
  BattleMessageManager::AddListener(BattleMessageType::Battle_Action_AUTO_Close,
                                    Handler<&HeroTargetingSystem::OnAutoClose>(this));
}

// Each listener added in onStart is removed here with the same type and method; keep the two lists
// in step.
void HeroTargetingSystem::onStop() {
  if (weak_from_this().expired()) return;
  EntityMessageManager::RemoveListener(EntityMessageType::Entity_Spawn, Handler<&HeroTargetingSystem::OnSpawn>(this));
  EntityMessageManager::RemoveListener(EntityMessageType::Entity_Death, Handler<&HeroTargetingSystem::OnDeath>(this));
  EntityMessageManager::RemoveListener(EntityMessageType::Entity_Wound, Handler<&HeroTargetingSystem::OnWound>(this));
  BattleMessageManager::RemoveListener(BattleMessageType::Battle_Action_AUTO,
                                       Handler<&HeroTargetingSystem::OnAuto>(this));
  BattleMessageManager::RemoveListener(BattleMessageType::Battle_Action_AUTO_Close,
                                       Handler<&HeroTargetingSystem::OnAutoClose>(this));
}

void HeroTargetingSystem::UpdateAttackTarget() {
  // Despite its name the flag ends up true when neither a selected nor a sensed target was found,
  // and false when one was.
  isTargetInDistance = false;
  if (SelectOutTarget()) return;
  if (SelectVisiableTarget()) return;
  isTargetInDistance = true;
  if (!mOwner || !mOwner->isPlayer()) return;
  // In auto battle the player looks across the map; otherwise an empty unit is set as the goal, so
  // an old attack target does not linger. Units that are not the player returned above with their
  // goal untouched.
  if (isAutoBattle)
    SelectMapTarget();
  else
    SetGoalTarget(InputTargetType::AttackTarget, Unit());
}

bool HeroTargetingSystem::SelectVisiableTarget() { return SelectFirstSensedOpponent(SortType::Hatred); }

bool HeroTargetingSystem::SelectMapTarget() { return SelectMapOpponent(SortType::Hatred); }

void HeroTargetingSystem::OnSpawn(const std::shared_ptr<Message::MobaMessage>& msg) {
  // The owner is kept out of its own memory; OnDeath makes the same test.
  if (!msg || !mSensoryMemory || (mOwner.raw() && msg->UnitID() == mOwner.raw()->unique_id)) return;
  mSensoryMemory->UpdateBotWithSpawned(UnitById(msg->UnitID()));
}

void HeroTargetingSystem::OnDeath(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (!msg || !mSensoryMemory || (mOwner.raw() && msg->UnitID() == mOwner.raw()->unique_id)) return;
  mSensoryMemory->UpdateBotWithDeath(UnitById(msg->UnitID()));
}

void HeroTargetingSystem::OnWound(const std::shared_ptr<Message::MobaMessage>& msg) {
  // Only wounds of the owner count; fights between other units do not alter its memory.
  if (!msg || !mSensoryMemory || !mOwner.raw() || msg->UnitID() != mOwner.raw()->unique_id) return;
  const auto& param = msg->Param();
  if (param.kind() != engine::Variant::Kind::String) return;
  // Exceptions are switched off, so malformed text gives a discarded value, which the next test
  // rejects.
  auto j = nlohmann::json::parse(param.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return;
  double id = 0, damage = 0;
  if (!ReadNumber(j, "unique_id", id) || !ReadNumber(j, "damage", damage)) return;
  Unit attacker = UnitById(static_cast<int32_t>(id));
  // The sign tells harm from healing: -120 is remembered as an attack of 120, and 50 as a
  // treatment of 50. Zero counts as an attack of 0.
  if (damage <= 0)
    mSensoryMemory->UpdateBotWithAttack(attacker, static_cast<float>(std::fabs(damage)));
  else
    mSensoryMemory->UpdateBotWithTreatment(attacker, static_cast<float>(damage));
}

void HeroTargetingSystem::OnAuto(const std::shared_ptr<Message::MobaMessage>&) { isAutoBattle = true; }

void HeroTargetingSystem::OnAutoClose(const std::shared_ptr<Message::MobaMessage>&) {
  // Stops the player only if the last update found no selected or sensed target, which is when
  // auto battle may have sent it toward a map opponent. This must run before the flag is cleared;
  // a repeated close message therefore stops nothing.
  if (isAutoBattle && isTargetInDistance && mOwner && mOwner->isPlayer()) mOwner->StopMove();
  isAutoBattle = false;
}

}  // namespace OmbrelClient::AI

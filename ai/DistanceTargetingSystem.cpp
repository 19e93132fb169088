/*
 * Keeps a unit's attack target set by distance. Between onStart and onStop, bus messages feed the
 * sensory memory and the auto battle flag; UpdateAttackTarget then reads both to choose a target.
 * The handlers only record what happened and never choose a target themselves, so a spawn or death
 * affects the choice at the next update. The system must be owned by a shared_ptr before onStart,
 * or it listens to nothing.
 */
#include "ai/DistanceTargetingSystem.h"

#include "battle/MapManager.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

using Message::BattleMessageManager;
using Message::BattleMessageType;
using Message::EntityMessageManager;
using Message::EntityMessageType;
using Message::MobaMessageFunc;

namespace {
template <auto M>
MobaMessageFunc Handler(DistanceTargetingSystem* self) {
  // shared_from_this needs an owning shared_ptr, which is why onStart and onStop test for one
  // before they build a handler.
  return MobaMessageFunc::bind<M>(std::static_pointer_cast<DistanceTargetingSystem>(self->shared_from_this()));
}

}  // namespace

// The flag starts from the present auto battle state, since the messages followed later report
// only changes.
DistanceTargetingSystem::DistanceTargetingSystem(const Unit& owner, std::shared_ptr<SensoryMemory> memory,
                                                 std::shared_ptr<BehaviorSystem> behavior)
    : TargetingSystem(owner, std::move(memory), std::move(behavior)), isAutoBattle(AutoBattleNow()) {}

void DistanceTargetingSystem::onStart() {
  if (weak_from_this().expired()) return;
  EntityMessageManager::AddListener(EntityMessageType::Entity_Spawn, Handler<&DistanceTargetingSystem::OnSpawn>(this));
  EntityMessageManager::AddListener(EntityMessageType::Entity_Death, Handler<&DistanceTargetingSystem::OnDeath>(this));
  EntityMessageManager::AddListener(EntityMessageType::Entity_Destroy,
                                    Handler<&DistanceTargetingSystem::OnDestroyOwner>(this));
  BattleMessageManager::AddListener(BattleMessageType::Battle_Action_AUTO,
                                    Handler<&DistanceTargetingSystem::OnAuto>(this));
  BattleMessageManager::AddListener(BattleMessageType::Battle_Action_AUTO_Close,
                                    Handler<&DistanceTargetingSystem::OnAutoClose>(this));
  // Units already on the map sent their spawn message before this system listened, so the BL ones
  // are entered by hand. The loop walks a copy of the list, so a change to the map's own list
  // cannot upset the iteration.
  if (mSensoryMemory)
    if (auto* map = Battle::MapManager::Instance().get())
      if (auto bl = map->GetMapEntity(Character::TeamType::BL, Character::TargetTag::All, true))
        for (const auto& unit : std::vector<Unit>(*bl)) mSensoryMemory->UpdateBotWithSpawned(unit);
}

// Mirrors onStart pair by pair; a listener added there needs its removal here.
void DistanceTargetingSystem::onStop() {
  if (weak_from_this().expired()) return;
  EntityMessageManager::RemoveListener(EntityMessageType::Entity_Spawn,
                                       Handler<&DistanceTargetingSystem::OnSpawn>(this));
  EntityMessageManager::RemoveListener(EntityMessageType::Entity_Death,
                                       Handler<&DistanceTargetingSystem::OnDeath>(this));
  EntityMessageManager::RemoveListener(EntityMessageType::Entity_Destroy,
                                       Handler<&DistanceTargetingSystem::OnDestroyOwner>(this));
  BattleMessageManager::RemoveListener(BattleMessageType::Battle_Action_AUTO,
                                       Handler<&DistanceTargetingSystem::OnAuto>(this));
  BattleMessageManager::RemoveListener(BattleMessageType::Battle_Action_AUTO_Close,
                                       Handler<&DistanceTargetingSystem::OnAutoClose>(this));
}

void DistanceTargetingSystem::UpdateAttackTarget() {
  if (SelectOutTarget()) return;
  if (SelectVisiableTarget()) return;
  // Reached only when neither a selected nor a sensed target was found. Other units, and the
  // player outside auto battle, keep their present goal here.
  if (isAutoBattle && mOwner && mOwner->isPlayer()) SelectMapTarget();
}

bool DistanceTargetingSystem::SelectVisiableTarget() { return SelectFirstSensedOpponent(SortType::Distance); }

bool DistanceTargetingSystem::SelectMapTarget() { return SelectMapOpponent(SortType::Distance); }

void DistanceTargetingSystem::OnSpawn(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (msg && mSensoryMemory) mSensoryMemory->UpdateBotWithSpawned(UnitById(msg->UnitID()));
}

void DistanceTargetingSystem::OnDeath(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (msg && mSensoryMemory) mSensoryMemory->UpdateBotWithDeath(UnitById(msg->UnitID()));
}

// Destruction of other units is ignored here; they leave the memory through OnDeath.
void DistanceTargetingSystem::OnDestroyOwner(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (msg && mSensoryMemory && mOwner.raw() && msg->UnitID() == mOwner.raw()->unique_id) mSensoryMemory->ClearMemory();
}

void DistanceTargetingSystem::OnAuto(const std::shared_ptr<Message::MobaMessage>&) { isAutoBattle = true; }

void DistanceTargetingSystem::OnAutoClose(const std::shared_ptr<Message::MobaMessage>&) { isAutoBattle = false; }

}  // namespace OmbrelClient::AI

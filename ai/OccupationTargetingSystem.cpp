/*
 * Picks the attack target of a unit from an explicit selection or from its sensory memory, and
 * keeps that memory current through entity messages. onStart and onStop add and remove the same
 * four handlers, and the handlers only touch the memory. The target itself changes when
 * UpdateAttackTarget runs, so a death is felt at the next selection.
 */
#include "ai/OccupationTargetingSystem.h"

#include "battle/MapManager.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

using Message::EntityMessageManager;
using Message::EntityMessageType;
using Message::MobaMessageFunc;

namespace {
// Each call builds a new handler, so removal in onStop relies on two handlers of the same object
// and method counting as equal.
template <auto M>
MobaMessageFunc Handler(OccupationTargetingSystem* self) {
  return MobaMessageFunc::bind<M>(std::static_pointer_cast<OccupationTargetingSystem>(self->shared_from_this()));
}
}  // namespace

void OccupationTargetingSystem::onStart() {
  // shared_from_this throws when no shared_ptr holds the object, so nothing is registered then.
  if (weak_from_this().expired()) return;
  EntityMessageManager::AddListener(EntityMessageType::Entity_Spawn,
                                    Handler<&OccupationTargetingSystem::OnSpawn>(this));
  EntityMessageManager::AddListener(EntityMessageType::Entity_Death,
                                    Handler<&OccupationTargetingSystem::OnDeath>(this));
  EntityMessageManager::AddListener(EntityMessageType::Entity_Destroy,
                                    Handler<&OccupationTargetingSystem::OnOwnerGone>(this));
  EntityMessageManager::AddListener(EntityMessageType::Entity_HeroAvoidence,
                                    Handler<&OccupationTargetingSystem::OnOwnerGone>(this));
}

void OccupationTargetingSystem::onStop() {
  // The handlers cannot be built once the last shared_ptr is gone, so stopping has to happen
  // before that.
  if (weak_from_this().expired()) return;
  EntityMessageManager::RemoveListener(EntityMessageType::Entity_Spawn,
                                       Handler<&OccupationTargetingSystem::OnSpawn>(this));
  EntityMessageManager::RemoveListener(EntityMessageType::Entity_Death,
                                       Handler<&OccupationTargetingSystem::OnDeath>(this));
  EntityMessageManager::RemoveListener(EntityMessageType::Entity_Destroy,
                                       Handler<&OccupationTargetingSystem::OnOwnerGone>(this));
  EntityMessageManager::RemoveListener(EntityMessageType::Entity_HeroAvoidence,
                                       Handler<&OccupationTargetingSystem::OnOwnerGone>(this));
}

void OccupationTargetingSystem::UpdateAttackTarget() {
  if (SelectOutTarget()) return;
  SelectVisiableTarget();
}

bool OccupationTargetingSystem::SelectVisiableTarget() {
  if (!mSensoryMemory) return false;
  const auto& list = mSensoryMemory->GetListOfRecentlySensedOpponents(
      Relation::Hostility, Character::TargetTag::All, false, true, SortType::Distance, FindType::None, 0);
  // Returns before SetGoalTarget, so finding nothing leaves the goal target as it was.
  if (!list || list->empty()) return false;
  Unit target = list->front();
  // Considered only when the list has an entry. With a hostile at 3 and a melee attacker at 6, the
  // attacker wins although the list, sorted by distance, starts with the other.
  if (Unit you = GetAttackYouTarget()) {
    const auto role = you->combat_positioning;
    if (you->isPlayer() || role == Character::HeroCombatType::Combat_Melee ||
        role == Character::HeroCombatType::Combat_Strong)
      target = you;
  }
  SetGoalTarget(InputTargetType::AttackTarget, target);
  return true;
}

void OccupationTargetingSystem::OnDeath(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (!msg || !mSensoryMemory) return;
  auto* map = Battle::MapManager::Instance().get();
  if (map) mSensoryMemory->UpdateBotWithDeath(map->GetUnit(msg->UnitID()));
}

void OccupationTargetingSystem::OnOwnerGone(const std::shared_ptr<Message::MobaMessage>& msg) {
  // The message is sent for other units too; only the owner's id clears the memory.
  if (msg && mSensoryMemory && mOwner.raw() && msg->UnitID() == mOwner.raw()->unique_id) mSensoryMemory->ClearMemory();
}

}  // namespace OmbrelClient::AI

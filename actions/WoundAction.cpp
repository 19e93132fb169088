#include "actions/WoundAction.h"

#include <cmath>
#include <string>

#include "config_data/AttrType.h"
#include "config_data/DataInfo.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void WoundAction::doAction() {
  // No NaN or infinity reaches the hit points, the record or the messages.
  final_damage = Entity::Bounded(final_damage);
  if (final_damage == 0 || !targetUnit || !targetUnit->IsInPlay()) return;
  // The record names the ids joined by ","; none gives an empty text.
  std::string ids;
  if (damage_ids)
    for (size_t i = 0; i < damage_ids->size(); ++i) {
      if (i) ids += ',';
      ids += (*damage_ids)[i];
    }
  const engine::Ref<Entity>& attacker = actionUnit();
  targetUnit->ChangeProperty(DataInfo::Create(skill_id, ids, static_cast<int32_t>(AttrType::Hp), final_damage,
                                              targetUnit, attacker));
  targetUnit->Wound(attacker, final_damage);
  const float hp = targetUnit->hp();
  if (hp <= 0 || std::isnan(hp) || final_damage < 0) targetUnit->TryDeath(attacker);
}

}  // namespace OmbrelClient::Character

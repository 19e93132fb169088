/*
 * Applies damage rows to one unit, then passes on the net hit-point change, measured as the
 * difference before and after instead of being read from the records: 20 hit points hit by a row
 * of -30 yield -20.
 */
#include "actions/DataChangeAction.h"

#include <cmath>

#include "config_data/AttrType.h"
#include "config_data/DataInfo.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void DataChangeAction::doAction() {
  if (!targetUnit || !targetUnit->IsInPlay()) return;
  const engine::Ref<Entity>& attacker = actionUnit();
  const float hp0 = targetUnit->hp();
  float delta = 0;
  if (damage_ids.size() == 1) {
    auto record = DataInfo::Create(damage_ids.front(), skillLevel, isReverse, targetUnit, attacker);
    if (record) targetUnit->ChangeProperty(record);
    delta = targetUnit->hp() - hp0;
    if (record && record->key != static_cast<int32_t>(AttrType::HpMax))
      targetUnit->jumpFontValue(static_cast<int32_t>(AttrType::Hp), delta, engine::Ref<Entity>(), false);
  } else {
    for (const std::string& id : damage_ids)
      targetUnit->ChangeProperty(DataInfo::Create(id, skillLevel, isReverse, targetUnit, attacker));
    delta = targetUnit->hp() - hp0;
  }
  targetUnit->Wound(attacker, delta);
  const float hp = targetUnit->hp();
  // NaN needs its own test because hp <= 0 is false for it. A delta of 0 on a healthy unit skips
  // the death test.
  if (!targetUnit->data || hp <= 0 || std::isnan(hp) || delta < 0) targetUnit->TryDeath(attacker);
}

}  // namespace OmbrelClient::Character

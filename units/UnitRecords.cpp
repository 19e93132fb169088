// What the configuration records read of a unit: the records stand below the
// unit model, so the operations of theirs that take a unit are defined here.
#include "config_data/ConfigRow.h"
#include "config_data/DataInfo.h"
#include "config_data/FormulaDataTool.h"
#include "config_data/HeroDataTool.h"
#include "config_data/SkillInfo.h"
#include "core/log/ClientLogger.h"
#include "core/settings/ServerTime.h"
#include "engine/runtime/Time.h"
#include "units/Entity.h"

// The t_ fields come from the target and the c_ fields from the caster. A missing unit leaves its
// side as it was, so a reused record keeps the earlier unit's values, while the time is renewed on
// every call.
void DataInfo::SetUnits(const Unit& targetUnit, const Unit& casterUnit) {
  time = OmbrelClient::Framework::ServerTime::CurrentTime();
  if (targetUnit) {
    t_uid = targetUnit->hero_id;
    t_nid = targetUnit->npc_id;
    t_attr = targetUnit->GetAllProperty();
  }
  if (casterUnit) {
    c_uid = casterUnit->hero_id;
    c_nid = casterUnit->npc_id;
    c_attr = casterUnit->GetAllProperty();
  }
}

// Without a caster the record is still created, with only the skill id and the time set.
std::shared_ptr<SkillInfo> SkillInfo::Create(const std::string& skill_id,
                                             const engine::Ref<OmbrelClient::Character::Entity>& casterUnit) {
  auto info = std::make_shared<SkillInfo>();
  info->skill_id = skill_id;
  if (casterUnit) {
    info->c_uid = casterUnit->hero_id;
    info->c_nid = casterUnit->npc_id;
    info->uniqueId = casterUnit->unique_id;
  }
  // This is engine time, whereas DataInfo::SetUnits stamps server time, so the two must not be
  // compared.
  info->time = engine::Time::time();
  return info;
}

int32_t DataInfo::UnitAttack(const Unit& casterUnit) { return casterUnit ? casterUnit->attack() : 0; }

namespace OmbrelClient::Core::Model {

float FormulaDataTool::UnitProperty(const Unit& unit, Character::AttrType property) {
  return unit ? unit->GetProperty(property) : 0;
}

float FormulaDataTool::UnitCachedData(const Unit& unit, Character::AttrType property) {
  return unit ? unit->GetCachedData(property) : 0;
}

// The entity's kind picks the table and npc_id, not hero_id, picks the row. A result of -1 means
// failure and has to be tested before it is used as a speed. A null entity fails silently; a
// missing row or another kind of entity is logged.
float HeroDataTool::GetConfigAttackSpeed(const engine::Ref<Character::Entity>& entity) {
  if (!entity) return -1;
  const std::string& id = entity->npc_id;
  if (entity->isHero()) {
    ConfigRow row = ConfigRow::Find(kHero, id);
    if (!row) {
      ClientLogger::Error("heromain表configid报错" + id);
      return -1;
    }
    return row.Float("atk_speed");
  }
  // Bosses have their rows in the monster table.
  if (entity->isMonster() || entity->isBoss()) {
    ConfigRow row = ConfigRow::Find(kMonster, id);
    if (!row) {
      ClientLogger::Error("monstermain表configid报错" + id);
      return -1;
    }
    return row.Float("atk_speed");
  }
  ClientLogger::Error("entity 类型错误" + id);
  return -1;
}

}  // namespace OmbrelClient::Core::Model

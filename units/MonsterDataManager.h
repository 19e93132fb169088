#pragma once
// MonsterDataManager: a monster's (or boss's) attribute pools. Its init hook
// fills the pools from the script-side monster attribute table for the unit's
// npc_id and copies the monster's configuration row ("SysMonsterMainVo" by
// npc_id: name, item kind, attacks, skills, model, icon, scale, attack kind)
// onto the unit, then registers the attribute handlers (once). Its death
// clears the pools as the base does. Called by the unit's init broadcast,
// main thread. Failures as for heroes: a missing row is logged and the pools
// are still filled.
#include "units/DataManager.h"

namespace OmbrelClient::Character {

class MonsterDataManager : public DataManager {
 public:
  void OnInit() override;
  void OnStart() override {}
  void OnUpdate(float) override {}
  void OnWound(const engine::Ref<Entity>&, float) override {}

  // Fills the pools and copies the configuration fields onto the owner.
  void InitData();
};

}  // namespace OmbrelClient::Character

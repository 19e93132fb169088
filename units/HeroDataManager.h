#pragma once
// HeroDataManager: a hero's attribute pools. Its init hook fills the pools
// from the script-side hero attribute table for the hero's (hero_id,
// playerType, npc_id) and copies the hero's configuration row
// ("SysHeroMainVo" by npc_id: name, role, skills, attacks, model, icon) onto
// the unit, then registers the attribute handlers (once). Its other hooks do
// nothing: a hero keeps its pools across death and stores no cached level.
// Called by the unit's init broadcast, main thread. A missing row is logged
// (" Data Error : npc_id = ...") and leaves the unit's fields as they were;
// the pools are filled all the same. A row text that does not read is logged
// and stops the copy there.
#include "units/DataManager.h"

namespace OmbrelClient::Character {

class HeroDataManager : public DataManager {
 public:
  void OnInit() override;
  void OnStart() override {}
  void OnUpdate(float) override {}
  void OnStop() override {}
  void OnDeath(const engine::Ref<Entity>&) override {}
  void OnExit() override {}
  void OnWound(const engine::Ref<Entity>&, float) override {}

  // Fills the pools and copies the configuration fields onto the owner.
  void InitData();
};

}  // namespace OmbrelClient::Character

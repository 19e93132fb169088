#pragma once
// PoolRoot: the battle's spawn pools, one per team side ("LM", "BL", "NE")
// and one resource pool ("Res"), each a child object of the root's own object
// carrying a spawn-pool component. It sits on the battle's pool template and
// is woken by its instantiation; the unit registry asks GetPool for the pool
// of a side and, to hand an instance back, PoolOf. Main thread. The pools are made when the component wakes, in
// the order LM, BL, NE, Res, and destroyed with it.
#include <map>

#include "engine/base/Ref.h"
#include "engine/pool/SpawnPool.h"
#include "engine/scene/Behaviour.h"
#include "units/TeamType.h"

namespace OmbrelClient::Resource {

class PoolRoot : public engine::Behaviour {
 public:
  using TeamType = Character::TeamType;
  using SpawnPool = engine::pool::SpawnPool;

  void Awake() override { CreateSpawnPool(); }
  void OnDestroy() override { DestroySpawnPool(); }

  // A new child object of that name with a spawn-pool component.
  engine::Ref<SpawnPool> CreateOne(const std::string& name);
  // The side's pool while it exists; the resource pool for any other side
  // (None included) and for a side whose pool is gone.
  engine::Ref<SpawnPool> GetPool(TeamType team) const;
  engine::Ref<SpawnPool> GetResourcePool() const { return _resPool; }
  // The pool (side or resource) that spawned the instance and holds it
  // spawned now; the team's pool is asked first. Null when none does.
  engine::Ref<SpawnPool> PoolOf(const engine::Transform* instance, TeamType team) const;

 private:
  void CreateSpawnPool();
  void DestroySpawnPool();

  std::map<TeamType, engine::Ref<SpawnPool>> _entryDict;
  engine::Ref<SpawnPool> _resPool;
};

}  // namespace OmbrelClient::Resource

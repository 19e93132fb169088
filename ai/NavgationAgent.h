#pragma once
// NavgationAgent: the navigation agents' shared table of the battle's target
// markers, by marker name, one per client. The game state machine empties it
// when a battle ends; the markers themselves are not destroyed. Main thread
// only.
//
// A least form: the table and ClearAllNavTargets. The agent base with its
// state machine and path hooks, and marker creation through this table, are
// still missing: NavgationMeshAgent keeps its own marker, so nothing fills
// the table yet.
#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Transform;
}

namespace OmbrelClient::AI {

class NavgationAgent {
 public:
  // Every marker of the battle by name; made on first use.
  static std::map<std::string, engine::Ref<engine::Transform>>& targetList();
  static std::map<std::string, engine::Ref<engine::Transform>>& mNavTargetList() { return targetList(); }
  // Empties targetList without destroying the markers.
  static void ClearAllNavTargets();
};

}  // namespace OmbrelClient::AI

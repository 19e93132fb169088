#pragma once
// DestinationManager: one Destination per unit node. Class-wide (one per
// client), main thread; a node's destination lives until it is removed (its
// move controller's exit) or, for a node destroyed without an exit, until the
// next creation.
#include <map>
#include <memory>

#include "ai/Destination.h"

namespace OmbrelClient::AI {

class DestinationManager {
 public:
  // The node's registered destination, else a new one of the kind, registered.
  static std::shared_ptr<Destination> CreateDestination(const engine::Ref<engine::Transform>& target,
                                                        ArroundPointType kind);
  // The node's registered destination, else a new one with the parameters, registered.
  static std::shared_ptr<Destination> CreateDestination(const engine::Ref<engine::Transform>& target,
                                                        ArroundPointType kind, int32_t count, float param1,
                                                        float param2, float param3);
  static engine::Vector3 GetRandomPosition(engine::Vector3 point, engine::Vector3 randomRadius,
                                           engine::Vector3 randomAllowedAxes);
  static engine::Vector3 GetRandomPosition(engine::Vector3 point) {
    return GetRandomPosition(point, {3, 3, 3}, {1, 0, 1});
  }
  static bool IsPointWalkable(const engine::Ref<Character::Entity>&, engine::Vector3) { return true; }
  static std::shared_ptr<Destination> GetDestination(const engine::Ref<engine::Transform>& target);
  static void RemoveDestination(const engine::Ref<engine::Transform>& target);
  static void ClearDestinations() { destinations().clear(); }
  static size_t Count() { return destinations().size(); }

 private:
  using Map = std::map<std::weak_ptr<engine::Transform>, std::shared_ptr<Destination>,
                       std::owner_less<std::weak_ptr<engine::Transform>>>;
  static Map& destinations();
};

}  // namespace OmbrelClient::AI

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

#include "ai/MobaVehicle.h"

#include "units/Entity.h"

namespace OmbrelClient::AI {

void MobaVehicle::SetNeighbors(const std::vector<Unit>& units) {
  neighbors_.clear();
  for (const auto& u : units)
    if (u) neighbors_.push_back(u.shared());
}

std::vector<MobaVehicle::Unit> MobaVehicle::GetNeighbors() const {
  std::vector<Unit> out;
  for (const auto& w : neighbors_)
    if (Unit u(w.lock()); u) out.push_back(u);
  return out;
}

}  // namespace OmbrelClient::AI

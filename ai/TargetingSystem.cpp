#include "ai/TargetingSystem.h"

#include "units/Entity.h"

namespace OmbrelClient::AI {

void TargetingSystem::Update(const std::vector<Unit>& targets) {
  perceived.clear();
  for (const auto& t : targets)
    if (t) perceived.push_back(t.shared());
}

void TargetingSystem::SetGoalTarget(InputTargetType kind, const Unit& target) {
  if (target) goals_[kind] = target.shared();
  else goals_.erase(kind);
}

TargetingSystem::Unit TargetingSystem::GetGoalTarget(InputTargetType kind) const {
  auto it = goals_.find(kind);
  if (it == goals_.end()) return Unit();
  Unit u(it->second.lock());
  return u && u->isLive() ? u : Unit();
}

}  // namespace OmbrelClient::AI

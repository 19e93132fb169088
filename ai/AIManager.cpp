#include "ai/AIManager.h"

#include "units/Entity.h"

namespace OmbrelClient::AI {

void AIManager::UpdateAI_State() {
  // The behaviour system that re-evaluates the state is part of the AI
  // subsystem; a unit without one has no state to re-evaluate.
}

AIManager::Unit AIManager::GetAttackTarget() const {
  Unit t(attackTarget_.lock());
  return t && t->isLive() ? t : Unit();
}

void AIManager::EnableAIStrategy(int type, bool enabled) {
  switch (type) {
    case 1: autoAttack = enabled; break;
    case 2: autoMove = enabled; break;
    case 3: autoAdvance = enabled; break;
    default: break;
  }
}

}  // namespace OmbrelClient::AI

/*
 * Sends the unit toward its attack target while both are alive and the unit can move.
 */
#include "ai/Pursue.h"

#include "ai/AI.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

void Pursue::Action() {
  auto u = ai_character();
  if (!u || !u->isLive() || !u->CanMove()) return;
  auto target = ai->AttackTarget();
  if (target && target->isLive()) u->MoveToTarget(target, -1);
}

}  // namespace OmbrelClient::AI

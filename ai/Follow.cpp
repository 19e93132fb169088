/*
 * Refreshes the host before each move, so the seat comes from the current one.
 */
#include "ai/Follow.h"

#include "ai/AI.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

void Follow::Action() {
  auto u = ai_character();
  if (!u || !u->isLive() || !u->CanMove()) return;
  ai->UpdateHoster();
  u->MoveToHoster(ai->Hoster());
}

}  // namespace OmbrelClient::AI

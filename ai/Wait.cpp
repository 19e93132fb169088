/*
 * Sums frame deltas across entries, since OnTransitIn resets nothing.
 */
#include "ai/Wait.h"

#include "engine/runtime/Time.h"

namespace OmbrelClient::AI {

void Wait::Action() { waitTime += engine::Time::deltaTime(); }

}  // namespace OmbrelClient::AI

/*
 * Forwards both readings to the engine clock, holding no state.
 */
#include "core/text/RealTime.h"

#include "engine/runtime/Time.h"

float RealTime::time() { return engine::Time::realtimeSinceStartup(); }

float RealTime::deltaTime() { return engine::Time::unscaledDeltaTime(); }

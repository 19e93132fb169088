/*
 * Passes one speed on to each listed part that still exists.
 */
#include "scene_control/EffectSpeedWrapper.h"

#include "scene_control/EffectSpeedItem.h"

namespace OmbrelTools {

void EffectSpeedWrapper::SetSpeed(float speed) {
  for (const auto& part : items)
    if (part) part->SetSpeed(speed);
}

}  // namespace OmbrelTools

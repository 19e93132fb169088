/*
 * Deactivates the object it sits on at start when shadows are switched off.
 */
#include "battle/UseLight.h"

#include "core/settings/GlobalSettings.h"
#include "engine/scene/GameObject.h"

namespace OmbrelClient::Battle {

void UseLight::Start() {
  if (!Framework::GlobalSettings::useShadow()) gameObject()->SetActive(false);
}

}  // namespace OmbrelClient::Battle

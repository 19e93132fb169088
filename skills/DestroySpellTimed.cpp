/*
 * Ties the object's lifetime to its particle effects by scheduling destruction on waking.
 */
#include "skills/DestroySpellTimed.h"

#include "core/text/CommonUtils.h"

void DestroySpellTimed::Awake() {
  OmbrelClient::Utils::CommonUtils::DestroyObject(engine::Ref<engine::Object>(gameObjectRef()), getMaxParticleLife());
}
